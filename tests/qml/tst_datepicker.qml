import QtQuick 2.15
import QtTest 1.15
import "qrc:/commands/DeptSurvey/UI/Qml"

TestCase {
    id: testCase
    name: "Datepicker"
    width: 400
    height: 400
    visible: true
    when: windowShown

    Component {
        id: pickerType
        Datepicker {
            y: 250
            width: 200
            height: 30
        }
    }

    function child(item, objectName) {
        return findChild(item, objectName)
    }

    function test_dateValueWritesTextAndClosesThePopup() {
        var picker = createTemporaryObject(pickerType, testCase)
        var popup = child(picker, "datePopup")
        popup.open()
        tryCompare(popup, "opened", true)
        picker.dateValue = "2024-02-29"
        compare(picker.text, "2024-02-29")
        verify(!popup.visible)
        var calendar = child(picker, "calendar")
        compare(calendar.selectedDate.getFullYear(), 2024)
        compare(calendar.selectedDate.getMonth(), 1)
        compare(calendar.selectedDate.getDate(), 29)
    }

    function test_buttonOpensThePopup() {
        var picker = createTemporaryObject(pickerType, testCase)
        var popup = child(picker, "datePopup")
        mouseClick(child(picker, "dateButton"))
        tryCompare(popup, "opened", true)
    }

    function test_pickingADayWritesTheLocalDay_data() {
        return [
            { tag: "first of March", year: 2024, month: 2, day: 1, text: "2024-03-01" },
            { tag: "leap day", year: 2024, month: 1, day: 29, text: "2024-02-29" },
            { tag: "new year's eve", year: 2025, month: 11, day: 31, text: "2025-12-31" },
        ]
    }
    function test_pickingADayWritesTheLocalDay(data) {
        var picker = createTemporaryObject(pickerType, testCase)
        var popup = child(picker, "datePopup")
        var calendar = child(picker, "calendar")
        popup.open()
        tryCompare(popup, "opened", true)
        // The calendar reports the day the user let go of, at local midnight.
        calendar.released(new Date(data.year, data.month, data.day))
        compare(picker.text, data.text)
        compare(picker.dateValue, data.text)
        verify(!popup.visible)
    }

    function test_releasingOnTheCalendarPicksThatDay() {
        var picker = createTemporaryObject(pickerType, testCase)
        var popup = child(picker, "datePopup")
        var calendar = child(picker, "calendar")
        picker.dateValue = "2024-05-15"
        popup.open()
        tryCompare(popup, "opened", true)
        waitForRendering(calendar)
        var spy = createTemporaryObject(spyType, testCase, { target: calendar, signalName: "released" })
        mouseClick(calendar, calendar.width / 2, calendar.height * 0.6)
        compare(spy.count, 1)
        var day = spy.signalArguments[0][0]
        // A day of the month on show, written as the day the user saw.
        compare(day.getMonth(), 4)
        compare(picker.dateValue, Qt.formatDate(day, "yyyy-MM-dd"))
        compare(picker.text, picker.dateValue)
        verify(!popup.visible)
    }

    Component {
        id: spyType
        SignalSpy { }
    }
}
