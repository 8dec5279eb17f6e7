import QtQuick 2.15

// Stand-in for the unit-project form model: the same properties and invokables.
QtObject {
    property bool readOnly: true
    property bool authority: true
    property string projectNo: ""
    property string contractNo: ""
    property string designCompany: ""
    property string constructionCompany: ""
    property string supervisorCompany: ""
    property string projectName: ""
    property string compilinger: ""
    property string editDate: ""
    property string engineeringCost: ""
    property string capitalization: ""
    property string target: ""
    property string auditor: ""
    property string profesType: ""
    property string costConsultation: ""
    property string agency: ""
    property string architectureCharacter: ""
    property string buildingScale: ""
    property string structureType: ""
    property string basicsType: ""
    property string buildArea: ""
    property string undergroundArea: ""
    property string buildingHeight: ""
    property string basementHeight: ""
    property string floors: ""
    property string abovegroundFloors: ""
    property string undergroundFloors: ""
    property string totalBuildingHeight: ""
    property string bodyHeight: ""
    property string firstFloorHeight: ""
    property string podiumHeight: ""
    property string standardHeight: ""
    property string maxSpan: ""
    property string decorationRequirement: ""
    property string projBeginData: ""
    property string projEndData: ""

    property bool saveResult: true
    property int saveCount: 0

    function onClickSave() {
        ++saveCount
        return saveResult
    }
    function optionTexts(property) {
        var lists = {
            "profesType": ["", "建筑工程", "装饰工程", "安装工程", "市政工程", "园林绿化工程", "矿山工程", "人防工程", "水利建筑", "水利安装"],
            "structureType": ["", "砖混结构", "框架结构", "排架结构", "筒体结构", "剪力墙结构", "框架-剪力墙结构", "大跨度空间结构"],
            "basicsType": ["", "条形基础", "独立基础", "筏形基础", "箱形基础", "桩基础", "其他"]
        }
        return lists[property] || []
    }
    function dataClicked() {
        return true
    }
}
