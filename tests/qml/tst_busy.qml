import QtQuick 2.15
import QtTest 1.15
import DeptSurvey.Test 1.0
import "qrc:/commands/DeptSurvey/UI/Qml"
import "standins"

// A panel whose job runs takes no input (mouse, wheel, hover, keys, drops) and shows nothing for a
// moment, then a veil with the step and "取消"; the other panels go on as before.
TestCase {
    id: testCase
    name: "Busy"
    width: 1400
    height: 860
    visible: true
    when: windowShown

    property QtObject viewModel: null
    property QtObject theModel: null

    Component {
        id: viewModelType
        StandInViewModel { }
    }
    Component {
        id: pageType
        DeptSurveyView {
            width: 1400
            height: 860
        }
    }
    Component {
        id: editViewType
        DeptSurveyImgEditView {
            width: 1000
            height: 760
        }
    }
    Component {
        id: loadStateType
        QtObject {
            property bool failed: true
            property bool offline: false
            property bool editable: false
            property bool hasData: false
            property bool canRetry: true
            property string statusText: "加载失败：无法连接服务器"
        }
    }
    Component {
        id: fileDragType
        FileDrag { }
    }
    Component {
        id: spyType
        SignalSpy { }
    }

    function init() {
        viewModel = createTemporaryObject(viewModelType, testCase)
        theModel = viewModel
    }

    function child(item, objectName) {
        var found = findChild(item, objectName)
        verify(found, objectName)
        return found
    }

    function fill(n) {
        viewModel.fillImages(n, function (i) { return "qrc:/ui/images/Empty.png?" + i },
                             function (i) { return "qrc:/ui/images/Empty.png" })
    }

    function openPage(nodeType) {
        viewModel.orgModelEditor = true
        var page = createTemporaryObject(pageType, testCase)
        viewModel.orgNodeType = nodeType
        return page
    }

    // The first item below item (itself included) that has the property.
    function findWith(item, property) {
        if (item[property] !== undefined)
            return item
        for (var i = 0; i < item.children.length; ++i) {
            var found = findWith(item.children[i], property)
            if (found)
                return found
        }
        return null
    }

    function act(action, control) {
        if (action === "double")
            mouseDoubleClickSequence(control)
        else
            mouseClick(control)
    }

    // --- the page's three panels ---

    function test_inputToABusyPanelIsRefused_data() {
        return [
            { tag: "project form, edit button", nodeType: 3, busy: "deptBusy", panel: "deptSurveyForm",
              control: "editButton", done: function (c) { return !viewModel.deptSurveyForm.readOnly } },
            { tag: "project form, text field", nodeType: 3, busy: "deptBusy", panel: "deptSurveyForm",
              control: "proj_Name", editing: "deptSurveyForm", done: function (c) { return c.activeFocus } },
            { tag: "unit form, edit button", nodeType: 6, busy: "unitBusy", panel: "unitSurveyForm",
              control: "editButton", done: function (c) { return !viewModel.unitSurveyForm.readOnly } },
            { tag: "unit form, text field", nodeType: 6, busy: "unitBusy", panel: "unitSurveyForm",
              control: "projectNo", editing: "unitSurveyForm", done: function (c) { return c.activeFocus } },
            { tag: "gallery, upload button", nodeType: 3, busy: "galleryBusy", panel: "mainGallery",
              control: "uploadImagesButton", done: function (c) { return viewModel.calls.indexOf("onViewUpLoadClick") >= 0 } },
            { tag: "gallery, double click on the picture", nodeType: 3, busy: "galleryBusy", panel: "mainGallery",
              control: "bigImageArea", action: "double",
              done: function (c) { return viewModel.calls.indexOf("openImageViewer:img_list:0") >= 0 } },
        ]
    }
    function test_inputToABusyPanelIsRefused(data) {
        fill(2)
        var page = openPage(data.nodeType)
        if (data.editing)
            viewModel[data.editing].readOnly = false
        var control = child(child(page, data.panel), data.control)
        var busy = viewModel[data.busy]

        busy.busy = true
        act(data.action, control)
        verify(!data.done(control), "taken while busy")
        busy.shown = true
        act(data.action, control)
        verify(!data.done(control), "taken under the veil")

        busy.busy = false
        busy.shown = false
        act(data.action, control)
        verify(data.done(control), "refused when idle")
    }

    // The tree's other panel, and a form hidden for this node type, do not hold up what is shown.
    function test_onlyTheBusyPanelWaits_data() {
        return [
            { tag: "project form waits, gallery works", nodeType: 3, busy: "deptBusy", panel: "mainGallery",
              control: "uploadImagesButton", done: function () { return viewModel.calls.indexOf("onViewUpLoadClick") >= 0 } },
            { tag: "gallery waits, project form works", nodeType: 3, busy: "galleryBusy", panel: "deptSurveyForm",
              control: "editButton", done: function () { return !viewModel.deptSurveyForm.readOnly } },
            { tag: "hidden unit form waits, project form works", nodeType: 3, busy: "unitBusy", panel: "deptSurveyForm",
              control: "editButton", done: function () { return !viewModel.deptSurveyForm.readOnly } },
            { tag: "hidden project form waits, unit form works", nodeType: 6, busy: "deptBusy", panel: "unitSurveyForm",
              control: "editButton", done: function () { return !viewModel.unitSurveyForm.readOnly } },
            { tag: "edit window waits, page works", nodeType: 3, busy: "editBusy", panel: "deptSurveyForm",
              control: "editButton", done: function () { return !viewModel.deptSurveyForm.readOnly } },
        ]
    }
    function test_onlyTheBusyPanelWaits(data) {
        var page = openPage(data.nodeType)
        viewModel[data.busy].busy = true
        viewModel[data.busy].shown = true
        mouseClick(child(child(page, data.panel), data.control))
        verify(data.done())
    }

    function test_keysGoNowhereWhileBusy() {
        var page = openPage(3)
        var form = viewModel.deptSurveyForm
        form.readOnly = false
        var field = child(child(page, "deptSurveyForm"), "proj_Name")
        mouseClick(field)
        verify(field.activeFocus)
        keyClick(Qt.Key_A)
        compare(form.proj_Name, "a")

        viewModel.deptBusy.busy = true
        verify(!field.activeFocus)
        keyClick(Qt.Key_B)
        compare(form.proj_Name, "a")
        // Focus sent into the panel some other way (Tab, a script) is taken back.
        field.forceActiveFocus()
        verify(!field.activeFocus)
        keyClick(Qt.Key_C)
        compare(form.proj_Name, "a")

        viewModel.deptBusy.busy = false
        verify(field.activeFocus)
        keyClick(Qt.Key_D)
        compare(form.proj_Name, "ad")
    }

    function test_galleryKeysWaitToo() {
        fill(3)
        var page = openPage(3)
        var gallery = child(page, "mainGallery")
        gallery.forceActiveFocus()
        viewModel.galleryBusy.busy = true
        keyClick(Qt.Key_Right)
        keyClick(Qt.Key_Return)
        compare(gallery.selImgIndex, 0)
        compare(viewModel.calls, [])
        viewModel.galleryBusy.busy = false
        keyClick(Qt.Key_Right)
        compare(gallery.selImgIndex, 1)
    }

    function test_hoverAndWheelAreRefused() {
        var page = openPage(3)
        var form = child(page, "deptSurveyForm")
        var edit = child(form, "editButton")
        var flick = findWith(form, "flickableItem").flickableItem
        verify(flick.contentHeight > flick.height, "the form scrolls")

        viewModel.deptBusy.busy = true
        mouseMove(edit, edit.width / 2, edit.height / 2)
        verify(!edit.hovered)
        mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -120)
        compare(flick.contentY, 0)

        viewModel.deptBusy.busy = false
        mouseMove(edit, edit.width / 2 + 1, edit.height / 2)
        verify(edit.hovered)
        mouseWheel(flick, flick.width / 2, flick.height / 2, 0, -120)
        verify(flick.contentY > 0)
    }

    // Nothing changes on screen until the job has run a moment; then the veil shows the step.
    function test_veilOnlyOnceShown_data() {
        return [
            { tag: "idle", busy: false, shown: false, veil: false },
            { tag: "just started", busy: true, shown: false, veil: false },
            { tag: "running a while", busy: true, shown: true, veil: true },
            { tag: "ended before the flag", busy: false, shown: true, veil: false },
        ]
    }
    function test_veilOnlyOnceShown(data) {
        var page = openPage(3)
        var form = child(page, "deptSurveyForm")
        var edit = child(form, "editButton")
        var overlay = child(page, "deptBusyOverlay")
        var veil = child(overlay, "busyVeil")
        verify(edit.enabled)
        viewModel.deptBusy.text = "正在加载，请稍候…"
        viewModel.deptBusy.busy = data.busy
        viewModel.deptBusy.shown = data.shown
        compare(veil.visible, data.veil)
        compare(child(overlay, "busySpinner").visible, data.veil)
        compare(child(overlay, "busyCancel").visible, data.veil)
        compare(child(overlay, "busyText").text, "正在加载，请稍候…")
        // The panel itself is left as it was: no control turns grey.
        verify(edit.enabled)
        compare(form.opacity, 1)
    }

    function test_statusLineStaysAboveTheVeil() {
        var page = openPage(3)
        var form = child(page, "deptSurveyForm")
        form.loadState = createTemporaryObject(loadStateType, testCase)
        var line = child(form, "statusLine")
        verify(line.visible)
        viewModel.deptBusy.busy = true
        viewModel.deptBusy.shown = true
        var veil = child(child(page, "deptBusyOverlay"), "busyVeil")
        verify(veil.visible)
        compare(veil.mapToItem(form, 0, 0).y, line.mapToItem(form, 0, line.height).y)
        // Seen, but not used while the form waits.
        var retried = createTemporaryObject(spyType, testCase, { target: form, signalName: "retryClicked" })
        mouseClick(child(line, "retryButton"))
        compare(retried.count, 0)
    }

    function test_cancelAsksTheBusyPanel_data() {
        return [
            { tag: "project form", nodeType: 3, busy: "deptBusy", overlay: "deptBusyOverlay" },
            { tag: "unit form", nodeType: 6, busy: "unitBusy", overlay: "unitBusyOverlay" },
            { tag: "gallery", nodeType: 3, busy: "galleryBusy", overlay: "galleryBusyOverlay" },
        ]
    }
    function test_cancelAsksTheBusyPanel(data) {
        var page = openPage(data.nodeType)
        var busy = viewModel[data.busy]
        busy.text = "正在保存…"
        busy.busy = true
        busy.shown = true
        var overlay = child(page, data.overlay)
        compare(child(overlay, "busyText").text, "正在保存…")
        mouseClick(child(overlay, "busyCancel"))
        var names = ["deptBusy", "unitBusy", "galleryBusy", "editBusy", "exportBusy"]
        for (var i = 0; i < names.length; ++i)
            compare(viewModel[names[i]].cancelCount, names[i] === data.busy ? 1 : 0, names[i])
    }

    // The view model is replaced at every opening: a missing busy object holds nothing up.
    function test_busyObjectGoingAwayFreesThePanel() {
        var page = openPage(3)
        var overlay = child(page, "deptBusyOverlay")
        viewModel.deptBusy.busy = true
        verify(overlay.working)
        viewModel.deptBusy = null
        verify(!overlay.working)
        mouseClick(child(child(page, "deptSurveyForm"), "editButton"))
        verify(!viewModel.deptSurveyForm.readOnly)
    }

    // --- drops, on the page's gallery and on the edit window ---

    function test_dropsFollowTheBusyState_data() {
        var rows = []
        var targets = [{ name: "gallery", area: "galleryDropArea", busy: "galleryBusy", edit: false },
                       { name: "edit window", area: "editDropArea", busy: "editBusy", edit: true }]
        for (var i = 0; i < targets.length; ++i) {
            var t = targets[i]
            rows.push({ tag: t.name + ", idle", area: t.area, busy: t.busy, edit: t.edit, when: "never", taken: true })
            rows.push({ tag: t.name + ", busy", area: t.area, busy: t.busy, edit: t.edit, when: "before", taken: false })
            rows.push({ tag: t.name + ", busy once the drag is in", area: t.area, busy: t.busy, edit: t.edit,
                        when: "after", taken: false })
        }
        return rows
    }
    function test_dropsFollowTheBusyState(data) {
        var view = data.edit ? createTemporaryObject(editViewType, testCase) : openPage(3)
        viewModel.orgModelEditor = true
        var area = child(view, data.area)
        var hint = child(area, "dropHint")
        var drag = createTemporaryObject(fileDragType, testCase)
        var urls = ["file:///tmp/a.png", "file:///tmp/b.png"]
        var x = area.width / 2
        var y = area.height / 2

        if (data.when === "before")
            viewModel[data.busy].busy = true
        compare(drag.enter(area, x, y, urls), data.when !== "before")
        if (data.when === "after")
            viewModel[data.busy].busy = true
        compare(hint.visible, data.taken)
        compare(drag.drop(area, x, y), data.taken)
        if (data.taken) {
            tryCompare(viewModel, "calls", ["dropImageFiles:2"])
        } else {
            wait(0)
            compare(viewModel.calls, [])
        }
    }

    // --- the edit window ---

    function test_editWindowBodyWaits() {
        fill(3)
        var view = createTemporaryObject(editViewType, testCase)
        var uploads = createTemporaryObject(spyType, testCase, { target: view, signalName: "upLoadClick" })
        child(view, "modeBox").currentIndex = 1
        view.forceActiveFocus()
        viewModel.editBusy.busy = true

        mouseClick(child(view, "uploadButton"))
        mouseClick(child(view, "deleteButton"))
        keyClick(Qt.Key_A, Qt.ControlModifier)
        keyClick(Qt.Key_Delete)
        compare(uploads.count, 0)
        compare(viewModel.calls, [])
        verify(!viewModel.img_form_list.at(0).selected)

        viewModel.editBusy.busy = false
        mouseClick(child(view, "uploadButton"))
        keyClick(Qt.Key_A, Qt.ControlModifier)
        keyClick(Qt.Key_Delete)
        compare(uploads.count, 1)
        verify(viewModel.img_form_list.at(0).selected)
        compare(viewModel.calls, ["removeCheckImgClicked:0"])
    }

    function test_editWindowClosesWhileBusy() {
        var view = createTemporaryObject(editViewType, testCase)
        waitForRendering(view)
        var closes = createTemporaryObject(spyType, testCase, { target: view, signalName: "close" })
        viewModel.editBusy.busy = true
        viewModel.editBusy.shown = true
        var overlay = child(view, "editBusyOverlay")
        var titleBar = child(view, "titleBar")
        // The veil starts below the title bar.
        verify(overlay.mapToItem(view, 0, 0).y >= titleBar.mapToItem(view, 0, titleBar.height).y)
        mouseClick(child(view, "closeButton"))
        compare(closes.count, 1)
        view.forceActiveFocus()
        keyClick(Qt.Key_Escape)
        compare(closes.count, 2)

        mouseClick(child(overlay, "busyCancel"))
        compare(viewModel.editBusy.cancelCount, 1)
    }
}
