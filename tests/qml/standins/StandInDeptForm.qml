import QtQuick 2.15

// Stand-in for the project form model: the same properties and invokables.
QtObject {
    property bool readOnly: true
    property bool authority: true
    property bool requiredFields: false
    property string proj_Name: ""
    property string proj_Manager: ""
    property string phone_Number: ""
    property string proj_BeginData: ""
    property string proj_EndData: ""
    property string _address: ""
    property string building_Surface: ""
    property string _meleage: ""
    property int contract_Type_Int: 0
    property int _status: 0
    property string building_Company: ""
    property string daijian_Company: ""
    property string survey_Company: ""
    property string design_Company: ""
    property string supervisor_Company: ""
    property string construction_Company: ""
    property string cost_Consultation: ""
    property string bim_Consultation: ""
    property int proj_Type: 0
    property int proj_Attribute: 0
    property string pro_itemBatchNO: ""
    property string pro_projectNo: ""
    property string pro_total: ""
    property int pro_taxCategory: 0
    property string _remark: ""
    property QtObject addressModel: StandInAddressModel { }

    // What the save handler answers, and how often it was asked.
    property bool saveResult: true
    property int saveCount: 0

    function onClickSave() {
        ++saveCount
        return saveResult
    }
    function optionTexts(property) {
        var lists = {
            "contract_Type_Int": ["单价合同", "总价合同", "成本加酬金合同"],
            "_status": ["未开工", "在建", "竣工", "待建", "代建"],
            "proj_Type": ["房建项目", "基建项目"],
            "proj_Attribute": ["一般项目", "重大项目", "高危项目"],
            "pro_taxCategory": ["", "市区", "县镇", "其他"]
        }
        return lists[property] || []
    }
    function dataClicked() {
        return true
    }
}
