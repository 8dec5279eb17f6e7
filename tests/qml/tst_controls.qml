import QtQuick 2.15
import QtTest 1.15
import "qrc:/commands/DeptSurvey/UI/Qml"
import "standins"

TestCase {
    id: testCase
    name: "Controls"
    width: 600
    height: 500
    visible: true
    when: windowShown

    Component {
        id: tipFieldType
        UxTextToolTipField {
            x: 20
            y: 20
        }
    }
    Component {
        id: comboType
        UxComboBox {
            x: 20
            y: 20
            width: 150
            model: ["一", "二", "三"]
        }
    }
    Component {
        id: addressModelType
        StandInAddressModel { }
    }
    Component {
        id: locationType
        LocationSelection {
            x: 20
            y: 260
            width: 300
            height: 30
        }
    }
    Component {
        id: toolBarType
        WindowToolBar { }
    }
    Component {
        id: spyType
        SignalSpy { }
    }

    function child(item, objectName) {
        var found = findChild(item, objectName)
        verify(found, objectName)
        return found
    }

    function test_toolTipFieldShowsTheWholeTextOnHover_data() {
        return [
            { tag: "with text", text: "深圳市城东建设投资有限公司", shown: true },
            { tag: "empty", text: "", shown: false },
        ]
    }
    function test_toolTipFieldShowsTheWholeTextOnHover(data) {
        var field = createTemporaryObject(tipFieldType, testCase, { text: data.text })
        var tip = child(field, "fieldToolTip")
        // The hover logic is under test, not the opening delay.
        tip.delay = 0
        mouseMove(field, 10, 10)
        compare(tip.visible, data.shown)
        if (data.shown)
            compare(tip.text, data.text)
        mouseMove(testCase, 590, 490)
        verify(!tip.visible)
    }

    function test_comboWithoutArrowStillOpens() {
        var box = createTemporaryObject(comboType, testCase, { comboxIconVisble: false })
        verify(!child(box, "comboArrow").visible)
        mouseClick(box)
        tryCompare(box.popup, "opened", true)
        box.popup.close()
    }

    function test_disabledComboDoesNotOpen() {
        var box = createTemporaryObject(comboType, testCase, { enabled: false })
        mouseClick(box)
        verify(!box.popup.visible)
    }

    function openPicker(field) {
        mouseClick(child(field, "locationButton"))
        tryCompare(child(field, "locationPopup"), "opened", true)
    }

    function test_locationPickerCascadesAndConfirms() {
        var model = createTemporaryObject(addressModelType, testCase)
        var field = createTemporaryObject(locationType, testCase, { model: model })
        openPicker(field)
        var province = child(field, "provinceBox")
        var city = child(field, "cityBox")
        var county = child(field, "countyBox")
        var confirm = child(field, "confirmButton")
        compare(province.model, ["", "北京市", "广东省"])
        verify(!city.enabled)
        verify(!confirm.enabled)

        province.currentIndex = 2
        compare(model.vctCitys, ["", "广州市", "深圳市"])
        verify(city.enabled)
        verify(!county.enabled)
        city.currentIndex = 2
        compare(model.vctCountys, ["", "南山区"])
        verify(!confirm.enabled)
        county.currentIndex = 1
        verify(confirm.enabled)

        mouseClick(confirm)
        compare(model.reported, [44, 4403, 440305])
        compare(field.text, "广东省-深圳市-南山区")
        verify(!child(field, "locationPopup").visible)
    }

    function test_cancelLeavesTheText() {
        var model = createTemporaryObject(addressModelType, testCase)
        var field = createTemporaryObject(locationType, testCase, { model: model, locationValue: "北京市-市辖区-东城区" })
        openPicker(field)
        mouseClick(child(field, "cancelButton"))
        verify(!child(field, "locationPopup").visible)
        compare(field.text, "北京市-市辖区-东城区")
        compare(model.reported, [])
    }

    function test_locationValueClosesThePopup() {
        var model = createTemporaryObject(addressModelType, testCase)
        var field = createTemporaryObject(locationType, testCase, { model: model })
        openPicker(field)
        field.locationValue = "北京市"
        compare(field.text, "北京市")
        verify(!child(field, "locationPopup").visible)
    }

    function test_maximiseButtonFlipsItsState() {
        var bar = createTemporaryObject(toolBarType, testCase)
        var max = child(bar, "maxButton")
        var spy = createTemporaryObject(spyType, testCase, { target: bar, signalName: "toggleMaximized" })
        verify(String(max.icon.source).indexOf("window_toolbar/max") >= 0)
        mouseClick(max)
        compare(spy.count, 1)
        verify(bar.isMaximized)
        mouseMove(testCase, 590, 490)
        compare(String(max.icon.source), "qrc:/ui/Images/window_toolbar/normal.png")
    }
}
