import QtQuick 2.15
import QtTest 1.15
import "qrc:/commands/DeptSurvey/UI/Qml"
import "standins"

TestCase {
    id: testCase
    name: "Forms"
    width: 700
    height: 900
    visible: true
    when: windowShown

    Component {
        id: deptModelType
        StandInDeptForm { }
    }
    Component {
        id: unitModelType
        StandInUnitForm { }
    }
    Component {
        id: deptFormType
        DeptSurveyForm {
            width: 650
            height: 880
        }
    }
    Component {
        id: unitFormType
        UnitSurveyForm {
            width: 650
            height: 880
        }
    }

    Component {
        id: loadStateType
        QtObject {
            property bool failed: false
            property bool offline: false
            property bool editable: !failed && !offline
            property bool hasData: !failed
            property bool canRetry: failed || offline
            property string statusText: failed ? "加载失败：无法连接服务器" : offline ? "离线数据，更新于 2026-01-01 08:00" : ""
        }
    }

    function makeDept(props) {
        var model = createTemporaryObject(deptModelType, testCase, props || {})
        var form = createTemporaryObject(deptFormType, testCase, { model: model, nodeType: 3 })
        return { model: model, form: form }
    }

    function makeUnit(props) {
        var model = createTemporaryObject(unitModelType, testCase, props || {})
        var form = createTemporaryObject(unitFormType, testCase, { model: model, nodeType: 6 })
        return { model: model, form: form }
    }

    function child(item, objectName) {
        var found = findChild(item, objectName)
        verify(found, objectName)
        return found
    }

    function test_deptListCodes_data() {
        return [
            { tag: "contract type, 1-based", prop: "contract_Type_Int", code: 2, index: 1, pick: 2, stored: 3 },
            { tag: "contract type code 0 shows nothing", prop: "contract_Type_Int", code: 0, index: -1, pick: 0, stored: 1 },
            { tag: "project type, 1-based", prop: "proj_Type", code: 0, index: -1, pick: 0, stored: 1 },
            { tag: "project attribute, 1-based", prop: "proj_Attribute", code: 3, index: 2, pick: 1, stored: 2 },
            { tag: "status, 0-based", prop: "_status", code: 4, index: 4, pick: 0, stored: 0 },
            { tag: "tax category, 0-based with a blank", prop: "pro_taxCategory", code: 0, index: 0, pick: 3, stored: 3 },
        ]
    }
    function test_deptListCodes(data) {
        var props = {}
        props[data.prop] = data.code
        var d = makeDept(props)
        var box = child(d.form, data.prop)
        compare(box.currentIndex, data.index)
        box.currentIndex = data.pick
        compare(d.model[data.prop], data.stored)
    }

    function test_unitListsHoldTheIndexAsText_data() {
        return [
            { tag: "structure type", prop: "structureType", value: "2", index: 2, pick: 6, stored: "6" },
            { tag: "professional category", prop: "profesType", value: "9", index: 9, pick: 1, stored: "1" },
            { tag: "foundation type blank", prop: "basicsType", value: "0", index: 0, pick: 5, stored: "5" },
            { tag: "text that is no option stays", prop: "structureType", value: "钢结构", index: -1, pick: -1, stored: "钢结构" },
        ]
    }
    function test_unitListsHoldTheIndexAsText(data) {
        var props = {}
        props[data.prop] = data.value
        var u = makeUnit(props)
        var box = child(u.form, data.prop)
        compare(box.currentIndex, data.index)
        compare(u.model[data.prop], data.value)
        box.currentIndex = data.pick
        compare(u.model[data.prop], data.stored)
    }

    function test_textFieldsWriteBack() {
        var d = makeDept({ proj_Name: "旧名称" })
        var field = child(d.form, "proj_Name")
        compare(field.text, "旧名称")
        // Typing changes the text without replacing the field's binding.
        field.remove(0, field.length)
        field.insert(0, "新名称")
        compare(d.model.proj_Name, "新名称")
        d.model.proj_Name = "服务器名称"
        compare(field.text, "服务器名称")
    }

    function test_dateRowsFollowTheModelBothWays() {
        var d = makeDept({ proj_BeginData: "2024-03-01" })
        var picker = child(d.form, "proj_BeginData")
        compare(picker.text, "2024-03-01")
        picker.dateValue = "2024-04-02"
        compare(d.model.proj_BeginData, "2024-04-02")
        // A later load from the server still reaches the picker.
        d.model.proj_BeginData = "2025-01-31"
        compare(picker.dateValue, "2025-01-31")
        compare(picker.text, "2025-01-31")
    }

    function placeholderOf(field) {
        for (var i = 0; i < field.children.length; ++i) {
            if (field.children[i].shown !== undefined)
                return field.children[i]
        }
        return null
    }

    function test_loadStateGovernsEditingTheStatusLineAndHints_data() {
        return [
            { tag: "loaded", failed: false, offline: false, edit: true, line: false, retry: false, hint: true },
            { tag: "failed", failed: true, offline: false, edit: false, line: true, retry: true, hint: false },
            { tag: "offline", failed: false, offline: true, edit: false, line: true, retry: true, hint: true },
        ]
    }

    function test_loadStateGovernsEditingTheStatusLineAndHints(data) {
        var d = makeDept({ phone_Number: "13812345678" })
        var state = createTemporaryObject(loadStateType, testCase, { failed: data.failed, offline: data.offline })
        d.form.loadState = state
        compare(child(d.form, "editButton").enabled, data.edit)
        var line = child(d.form, "statusLine")
        compare(line.visible, data.line)
        compare(child(line, "statusText").text, state.statusText)
        compare(child(line, "retryButton").visible, data.retry)
        var hint = placeholderOf(child(d.form, "proj_Name"))
        verify(hint)
        compare(hint.visible, data.hint)
        if (data.retry) {
            var retried = signalSpy.createObject(testCase, { target: d.form, signalName: "retryClicked" })
            mouseClick(child(line, "retryButton"))
            compare(retried.count, 1)
            retried.destroy()
        }
    }

    Component {
        id: signalSpy
        SignalSpy { }
    }

    function test_editAndSaveButtons() {
        var d = makeDept({ proj_Name: "项目", proj_Manager: "经理", phone_Number: "13812345678",
                           _address: "广东省-深圳市-南山区", building_Surface: "100.00" })
        var edit = child(d.form, "editButton")
        var save = child(d.form, "saveButton")
        verify(edit.enabled)
        verify(!save.enabled)
        mouseClick(edit)
        verify(!d.model.readOnly)
        verify(!edit.enabled)
        verify(save.enabled)
        verify(child(d.form, "requiredHint").visible)

        d.model.saveResult = false
        mouseClick(save)
        compare(d.model.saveCount, 1)
        verify(!d.model.readOnly)

        d.model.saveResult = true
        mouseClick(save)
        compare(d.model.saveCount, 2)
        verify(d.model.readOnly)
    }

    function test_saveNeedsTheLocation() {
        var d = makeDept({ proj_Name: "项目", proj_Manager: "经理", phone_Number: "13812345678",
                           building_Surface: "100.00", proj_BeginData: "2024-03-01", proj_EndData: "2024-09-01",
                           proj_Type: 1, _meleage: "K1", building_Company: "建设单位", _remark: "备注" })
        d.model.readOnly = false
        var save = child(d.form, "saveButton")
        verify(!save.enabled)
        d.model._address = "北京市-市辖区-东城区"
        verify(save.enabled)
    }

    function test_buttonsNeedNodeTypeAndAuthority_data() {
        return [
            { tag: "project department", nodeType: 3, authority: true, edit: true },
            { tag: "unit project", nodeType: 6, authority: true, edit: true },
            { tag: "other node", nodeType: 1, authority: true, edit: false },
            { tag: "no right", nodeType: 3, authority: false, edit: false },
        ]
    }
    function test_buttonsNeedNodeTypeAndAuthority(data) {
        var d = makeDept({ authority: data.authority })
        d.form.nodeType = data.nodeType
        compare(child(d.form, "editButton").enabled, data.edit)
        var u = makeUnit({ authority: data.authority })
        u.form.nodeType = data.nodeType
        compare(child(u.form, "editButton").enabled, data.edit)
    }

    function test_nodeTypeChangeLeavesEditMode() {
        var d = makeDept()
        d.model.readOnly = false
        d.form.nodeType = 6
        verify(d.model.readOnly)
        var u = makeUnit()
        u.model.readOnly = false
        u.form.nodeType = 3
        verify(u.model.readOnly)
    }

    function test_fieldsAreReadOnlyOutsideEditMode() {
        var d = makeDept()
        verify(child(d.form, "proj_Name").readOnly)
        verify(!child(d.form, "_status").enabled)
        verify(!child(d.form, "_status").comboxIconVisble)
        d.model.readOnly = false
        verify(!child(d.form, "proj_Name").readOnly)
        verify(child(d.form, "_status").enabled)
        verify(child(d.form, "_status").comboxIconVisble)
    }

    function test_requiredFieldsFlag_data() {
        return [
            { tag: "an empty required text sets it", name: "", address: "北京市-市辖区-东城区", flag: true },
            { tag: "the placeholder text counts as empty", name: "请输入64个字符内的项目名称", address: "北京市-市辖区-东城区", flag: true },
            { tag: "all five filled clears it", name: "项目", address: "北京市-市辖区-东城区", flag: false },
        ]
    }
    function test_requiredFieldsFlag(data) {
        var d = makeDept({ readOnly: false, proj_Name: data.name, proj_Manager: "经理", phone_Number: "13812345678",
                           _address: data.address, building_Surface: "100.00", requiredFields: !data.flag })
        var field = child(d.form, "proj_Name")
        field.editingFinished()
        compare(d.model.requiredFields, data.flag)
    }

    function test_unitDisplayRows() {
        var u = makeUnit({ engineeringCost: "1,000.00", capitalization: "壹仟元整", target: "5.00", readOnly: false })
        verify(child(u.form, "engineeringCost").readOnly)
        verify(child(u.form, "capitalization").readOnly)
        verify(child(u.form, "target").readOnly)
        compare(child(u.form, "capitalization").text, "壹仟元整")
        u.model.target = "6.00"
        compare(child(u.form, "target").text, "6.00")
    }
}
