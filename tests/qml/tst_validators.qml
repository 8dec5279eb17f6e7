import QtQuick 2.15
import QtTest 1.15
import "qrc:/commands/DeptSurvey/UI/Qml"

TestCase {
    id: testCase
    name: "Validators"

    DeptSurveyForm {
        id: deptForm
    }
    UnitSurveyForm {
        id: unitForm
    }

    Component {
        id: inputType
        TextInput { }
    }

    function accepts(validator, text) {
        var input = createTemporaryObject(inputType, testCase, { validator: validator })
        input.text = text
        return input.text === text && input.acceptableInput
    }

    function test_mobile_data() {
        return [
            { tag: "11 digits, 138", text: "13812345678", ok: true },
            { tag: "11 digits, 199", text: "19912345678", ok: true },
            { tag: "166 only", text: "16612345678", ok: true },
            { tag: "165 refused", text: "16512345678", ok: false },
            { tag: "154 refused", text: "15412345678", ok: false },
            { tag: "10 digits", text: "1381234567", ok: false },
            { tag: "12 digits", text: "138123456789", ok: false },
            { tag: "landline", text: "02112345678", ok: false },
            { tag: "letters", text: "1381234567a", ok: false },
            { tag: "empty", text: "", ok: false },
        ]
    }
    function test_mobile(data) {
        compare(accepts(deptForm.mobileValidator, data.text), data.ok)
    }

    function test_decimal_data() {
        return [
            { tag: "0.50", text: "0.50", ok: true },
            { tag: "12.00", text: "12.00", ok: true },
            { tag: "52300.25", text: "52300.25", ok: true },
            { tag: ".5", text: ".5", ok: false },
            { tag: "0.5", text: "0.5", ok: false },
            { tag: "no decimals", text: "12", ok: false },
            { tag: "three decimals", text: "1.234", ok: false },
            { tag: "leading zero", text: "012.00", ok: false },
            { tag: "negative", text: "-1.00", ok: false },
            { tag: "thousands separator", text: "1,234.50", ok: false },
        ]
    }
    function test_decimal(data) {
        compare(accepts(deptForm.decimalValidator, data.text), data.ok)
        compare(accepts(unitForm.decimalValidator, data.text), data.ok)
    }

    function test_integer_data() {
        return [
            { tag: "18", text: "18", ok: true },
            { tag: "-2", text: "-2", ok: true },
            { tag: "0", text: "0", ok: false },
            { tag: "-0", text: "-0", ok: false },
            { tag: "leading zero", text: "07", ok: false },
            { tag: "decimal", text: "1.5", ok: false },
            { tag: "plus sign", text: "+3", ok: false },
        ]
    }
    function test_integer(data) {
        compare(accepts(unitForm.integerValidator, data.text), data.ok)
    }

    function test_date_data() {
        return [
            { tag: "ordinary day", text: "2024-03-01", ok: true },
            { tag: "31 January", text: "2023-01-31", ok: true },
            { tag: "30 April", text: "2023-04-30", ok: true },
            { tag: "31 April", text: "2023-04-31", ok: false },
            { tag: "28 February", text: "2023-02-28", ok: true },
            { tag: "29 February, leap year", text: "2024-02-29", ok: true },
            { tag: "29 February, not a leap year", text: "2023-02-29", ok: false },
            { tag: "29 February 2000", text: "2000-02-29", ok: true },
            { tag: "29 February 1900", text: "1900-02-29", ok: false },
            { tag: "30 February", text: "2024-02-30", ok: false },
            { tag: "month 13", text: "2024-13-01", ok: false },
            { tag: "day 00", text: "2024-05-00", ok: false },
            { tag: "year 0000", text: "0000-01-01", ok: false },
            { tag: "slashes", text: "2024/03/01", ok: false },
            { tag: "one-digit month", text: "2024-3-01", ok: false },
        ]
    }
    function test_date(data) {
        compare(accepts(deptForm.dateValidator, data.text), data.ok)
        compare(accepts(unitForm.dateValidator, data.text), data.ok)
    }
}
