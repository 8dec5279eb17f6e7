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
    function dataClicked() {
        return true
    }
}
