import QtQuick 2.15
import DeptSurvey.Test 1.0

// Stand-in for the overview view model: the members the views read, and a record of the calls they make.
QtObject {
    id: vm
    property int orgNodeType: 0
    property QtObject deptSurveyForm: StandInDeptForm { }
    property QtObject unitSurveyForm: StandInUnitForm { }
    property QtObject img_list: StandInCollection { }
    property QtObject img_edit_list: StandInCollection { }
    property QtObject img_form_list: StandInCollection { }
    property string search_text: ""
    property int combox_index: 0
    property string imgcurrent_Id: ""
    property string dept_name: ""
    property bool orgModelEditor: false
    property QtObject deptBusy: StandInPanelBusy { }
    property QtObject unitBusy: StandInPanelBusy { }
    property QtObject galleryBusy: StandInPanelBusy { }
    property QtObject editBusy: StandInPanelBusy { }
    property QtObject exportBusy: StandInPanelBusy { }

    property var calls: []

    function record(name, argument) {
        var c = calls.slice()
        c.push(argument === undefined ? name : name + ":" + argument)
        calls = c
    }
    function editImgClicked() { record("editImgClicked") }
    function onViewUpLoadClick() { record("onViewUpLoadClick") }
    function onUpLoadClick() { record("onUpLoadClick") }
    function removeCheckImgClicked(items) { record("removeCheckImgClicked", items.length) }
    function dropImageFiles(urls) { record("dropImageFiles", urls.length) }
    function openImageViewer(list, index) {
        record("openImageViewer", (list === img_list ? "img_list" : list === img_edit_list ? "img_edit_list" : "?") + ":" + index)
    }
    function setOrgEffectCover(id) {
        record("setOrgEffectCover", id)
        return id !== ""
    }

    // Fills the three lists with n pictures whose files are given by the caller.
    function fillImages(n, pathOf, thumbOf) {
        var imageType = Qt.createComponent("StandInImage.qml")
        var rowType = Qt.createComponent("StandInImageRow.qml")
        img_list.clear()
        img_edit_list.clear()
        img_form_list.clear()
        for (var i = 0; i < n; ++i) {
            var name = "效果图" + (i + 1) + ".jpg"
            var props = { img_Path: pathOf(i), minImg_Path: thumbOf(i), img_Name: name,
                          img_Id: "id" + (i + 1), img_Def: i === 0 }
            img_list.append(imageType.createObject(vm, props))
            img_edit_list.append(imageType.createObject(vm, props))
            img_form_list.append(rowType.createObject(vm, {
                img_name: name, upload_time: "2026-03-0" + (i % 9 + 1), upload_user: "张工",
                img_size: (1.5 + i).toFixed(1) + " MB", img_id: "id" + (i + 1), img_Def: i === 0 }))
        }
    }
}
