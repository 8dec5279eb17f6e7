import QtQuick 2.15
import QtTest 1.15
import "qrc:/commands/DeptSurvey/UI/Qml"
import "standins"

// "导出" beside the edit and save buttons of both forms, and its three actions.
TestCase {
    id: testCase
    name: "ExportButton"
    width: 700
    height: 900
    visible: true
    when: windowShown

    Component {
        id: deptFormType
        DeptSurveyForm {
            width: 650
            height: 880
            model: StandInDeptForm { }
            nodeType: 3
        }
    }
    Component {
        id: unitFormType
        UnitSurveyForm {
            width: 650
            height: 880
            model: StandInUnitForm { }
            nodeType: 6
        }
    }
    Component {
        id: recorderType
        QtObject {
            property var calls: []
            property var img_list: null
            property QtObject exportBusy: StandInPanelBusy { }
            function exportPdf() { calls.push("pdf"); return true }
            function printReport() { calls.push("print"); return true }
            function exportRenderings() { calls.push("renderings"); return 0 }
        }
    }

    function test_bothFormsOfferTheThreeActions_data() {
        return [ { tag: "project form", form: deptFormType }, { tag: "unit form", form: unitFormType } ]
    }
    function test_bothFormsOfferTheThreeActions(data) {
        var form = createTemporaryObject(data.form, testCase)
        var button = findChild(form, "exportButton")
        verify(button)
        compare(button.text, "导出")
        // Without a load state to ask, the button is there to be used.
        verify(button.enabled)
        // Beside the save button, in the same row.
        var save = findChild(form, "saveButton")
        compare(button.parent, save.parent)
        verify(button.x > save.x)

        var recorder = createTemporaryObject(recorderType, testCase)
        button.target = recorder
        var items = [["exportPdfItem", "导出PDF…", "pdf"], ["printItem", "打印…", "print"],
                     ["exportRenderingsItem", "导出效果图…", "renderings"]]
        for (var i = 0; i < items.length; ++i) {
            var item = findChild(button, items[i][0])
            verify(item, items[i][0])
            compare(item.text, items[i][1])
            verify(item.enabled)
            item.triggered()
            compare(recorder.calls[recorder.calls.length - 1], items[i][2])
        }
        compare(recorder.calls.length, 3)
    }

    Component {
        id: galleryType
        QtObject { property int length: 0 }
    }
    function test_renderingsNeedPicturesInTheGallery() {
        var form = createTemporaryObject(deptFormType, testCase)
        var button = findChild(form, "exportButton")
        var recorder = createTemporaryObject(recorderType, testCase)
        var gallery = createTemporaryObject(galleryType, testCase)
        recorder.img_list = gallery
        button.target = recorder
        var item = findChild(button, "exportRenderingsItem")
        verify(!item.enabled)
        verify(findChild(button, "exportPdfItem").enabled)
        gallery.length = 2
        verify(item.enabled)
    }

    function test_menuOpensBelowTheButton() {
        var form = createTemporaryObject(deptFormType, testCase)
        var button = findChild(form, "exportButton")
        var menu = findChild(button, "exportMenu")
        verify(menu)
        verify(!menu.visible)
        mouseClick(button)
        tryCompare(menu, "opened", true)
        menu.close()
    }

    // While an export runs the button takes no input and, after a moment, shows the step and "取消".
    function test_exportWaitsWhileItRuns_data() {
        return [ { tag: "project form", form: deptFormType }, { tag: "unit form", form: unitFormType } ]
    }
    function test_exportWaitsWhileItRuns(data) {
        var form = createTemporaryObject(data.form, testCase)
        var button = findChild(form, "exportButton")
        var menu = findChild(button, "exportMenu")
        var tip = findChild(button, "exportBusyTip")
        verify(tip)
        var recorder = createTemporaryObject(recorderType, testCase)
        button.target = recorder
        var busy = recorder.exportBusy
        busy.text = "正在导出PDF…"
        busy.busy = true

        mouseClick(button)
        verify(!menu.visible)
        button.forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(!menu.visible)
        // Nothing to see for a moment.
        verify(!tip.visible)
        compare(button.opacity, 1)

        busy.shown = true
        verify(tip.visible)
        verify(button.opacity < 1)
        compare(findChild(tip, "busyText").text, "正在导出PDF…")
        mouseClick(findChild(tip, "busyCancel"))
        compare(busy.cancelCount, 1)
        verify(!menu.visible)

        busy.busy = false
        busy.shown = false
        verify(!tip.visible)
        compare(button.opacity, 1)
        mouseClick(button)
        tryCompare(menu, "opened", true)
        menu.close()
        compare(recorder.calls, [])
    }

    function test_withoutAViewModelTheActionsAreOff() {
        var form = createTemporaryObject(unitFormType, testCase)
        var button = findChild(form, "exportButton")
        compare(button.target, null)
        verify(!findChild(button, "exportPdfItem").enabled)
    }
}
