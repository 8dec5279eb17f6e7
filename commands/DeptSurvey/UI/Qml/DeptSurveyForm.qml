import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQml 2.15

ColumnLayout {
    id: root
    property var model: null
    property int headerColumnWidth: 150
    property int formheight: 36
    property bool deptReadOnly: model ? model.readOnly : true
    property int nodeType: 0
    // What the form shows (loaded, stored copy, failed); null keeps the plain form.
    property QtObject loadState: null
    readonly property bool dataEditable: !loadState || loadState.editable
    readonly property bool loadFailed: !!loadState && loadState.failed
    signal retryClicked()
    // The busy overlay of the page leaves the status line unveiled.
    readonly property real statusLineHeight: statusLine.height

    readonly property bool editMode: model ? !model.readOnly : false
    readonly property bool canEdit: (nodeType === 3 || nodeType === 6) && !!model && model.authority
    readonly property bool markVisible: editMode && canEdit
    // The five texts that must be filled before the form can be saved.
    readonly property bool requiredFilled: projNameField.text !== "" && projManagerField.text !== ""
                                           && phoneNumberField.text !== "" && addressField.text !== ""
                                           && buildingSurfaceField.text !== ""

    property RegExpValidator mobileValidator: RegExpValidator {
        regExp: /^(13[0-9]|14[579]|15[0-3,5-9]|16[6]|17[0135678]|18[0-9]|19[89])\d{8}$/
    }
    property RegExpValidator decimalValidator: RegExpValidator {
        regExp: /^(([1-9]{1}\d*)|(0{1}))(\.\d{2})$/
    }
    property RegExpValidator dateValidator: RegExpValidator {
        regExp: /((?!0000)[0-9]{4}-((0[1-9]|1[0-2])-(0[1-9]|1[0-9]|2[0-8])|(0[13-9]|1[0-2])-(29|30)|(0[13578]|1[02])-31)|([0-9]{2}(0[48]|[2468][048]|[13579][26])|(0[48]|[2468][048]|[13579][26])00)-02-29)/
    }

    spacing: 0

    onNodeTypeChanged: {
        if (model)
            model.readOnly = true
    }

    function checkRequired(field, hint) {
        if (!model)
            return
        if (field.text === "" || field.text === hint)
            model.requiredFields = true
        else if (requiredFilled)
            model.requiredFields = false
    }

    UxStatusLine {
        id: statusLine
        objectName: "statusLine"
        Layout.fillWidth: true
        loadState: root.loadState
        onRetry: root.retryClicked()
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 10
        Layout.topMargin: 15
        Layout.rightMargin: 15
        spacing: 0

        UxText {
            Layout.rightMargin: 30
            text: "项目概况"
            font.pixelSize: 20
        }
        UxIconButton {
            objectName: "editButton"
            Layout.preferredWidth: 30
            Layout.preferredHeight: 30
            leftPadding: 0
            rightPadding: 0
            icon.width: 24
            icon.height: 24
            icon.source: "qrc:/ui/images/edit.png"
            tooltipText: "编辑"
            enabled: !!root.model && root.model.readOnly && root.canEdit && root.dataEditable
            onClicked: root.model.readOnly = false
        }
        UxIconButton {
            objectName: "saveButton"
            Layout.preferredWidth: 30
            Layout.preferredHeight: 30
            leftPadding: 0
            rightPadding: 0
            icon.width: 24
            icon.height: 24
            icon.source: "qrc:/ui/images/save.png"
            tooltipText: "保存"
            enabled: !!root.model && !root.model.readOnly && root.canEdit && root.dataEditable && root.requiredFilled
            onClicked: {
                if (root.model.onClickSave())
                    root.model.readOnly = true
            }
        }
        ExportButton {
            Layout.preferredHeight: 30
            Layout.leftMargin: 6
            // Loaded or stored data can be exported; a failed load leaves nothing to export.
            enabled: !root.loadState || root.loadState.hasData
        }
        UxText {
            objectName: "requiredHint"
            text: "    (* 号标记处为必填选项)"
            color: "red"
            visible: root.markVisible
        }
        Item {
            Layout.fillWidth: true
        }
    }

    UxScrollView {
        Layout.topMargin: 20
        Layout.fillWidth: true
        Layout.fillHeight: true

        GridLayout {
            width: root.width - 10
            columns: 2
            columnSpacing: 0
            rowSpacing: -1

            FormLabelCell {
                text: "项目名称"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: root.markVisible
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: projNameField
                    objectName: "proj_Name"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.proj_Name : ""
                    onTextChanged: {
                        if (root.model && root.model.proj_Name !== text)
                            root.model.proj_Name = text
                    }
                    onEditingFinished: root.checkRequired(projNameField, "请输入64个字符内的项目名称")
                    UxPlaceholderText {
                        shown: !root.loadFailed
                        UxText {
                            x: 5
                            anchors.verticalCenter: parent.verticalCenter
                            text: "请输入64个字符内的项目名称"
                            color: "red"
                            font.pixelSize: 13
                        }
                    }
                }
            }
            FormLabelCell {
                text: "项目经理"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: root.markVisible
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: projManagerField
                    objectName: "proj_Manager"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.proj_Manager : ""
                    onTextChanged: {
                        if (root.model && root.model.proj_Manager !== text)
                            root.model.proj_Manager = text
                    }
                    onEditingFinished: root.checkRequired(projManagerField, "请输入项目经理")
                    UxPlaceholderText {
                        shown: !root.loadFailed
                        UxText {
                            x: 5
                            anchors.verticalCenter: parent.verticalCenter
                            text: "请输入项目经理"
                            color: "red"
                            font.pixelSize: 13
                        }
                    }
                }
            }
            FormLabelCell {
                text: "手机号码"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: root.markVisible
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: phoneNumberField
                    objectName: "phone_Number"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.phone_Number : ""
                    onTextChanged: {
                        if (root.model && root.model.phone_Number !== text)
                            root.model.phone_Number = text
                    }
                    validator: root.mobileValidator
                    onEditingFinished: root.checkRequired(phoneNumberField, "请输入11位手机号码")
                    UxPlaceholderText {
                        shown: !root.loadFailed
                        UxText {
                            x: 5
                            anchors.verticalCenter: parent.verticalCenter
                            text: "请输入11位手机号码"
                            color: "red"
                            font.pixelSize: 13
                        }
                    }
                }
            }
            FormLabelCell {
                text: "项目开工日期"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: root.markVisible
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    anchors.fill: parent
                    readOnly: true
                    Datepicker {
                        id: projBeginDataField
                        objectName: "proj_BeginData"
                        anchors.fill: parent
                        background: null
                        readOnly: !root.editMode
                        visibleBt: root.editMode
                        validator: root.dateValidator
                        onDateValueChanged: {
                            if (root.model && root.model.proj_BeginData !== dateValue)
                                root.model.proj_BeginData = dateValue
                        }
                        onEditingFinished: {
                            if (acceptableInput)
                                dateValue = text
                        }
                    }
                    Binding {
                        target: projBeginDataField
                        property: "dateValue"
                        value: root.model ? root.model.proj_BeginData : ""
                        restoreMode: Binding.RestoreNone
                    }
                }
            }
            FormLabelCell {
                text: "项目竣工日期"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: root.markVisible
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    anchors.fill: parent
                    readOnly: true
                    Datepicker {
                        id: projEndDataField
                        objectName: "proj_EndData"
                        anchors.fill: parent
                        background: null
                        readOnly: !root.editMode
                        visibleBt: root.editMode
                        validator: root.dateValidator
                        onDateValueChanged: {
                            if (root.model && root.model.proj_EndData !== dateValue)
                                root.model.proj_EndData = dateValue
                        }
                        onEditingFinished: {
                            if (acceptableInput)
                                dateValue = text
                        }
                    }
                    Binding {
                        target: projEndDataField
                        property: "dateValue"
                        value: root.model ? root.model.proj_EndData : ""
                        restoreMode: Binding.RestoreNone
                    }
                }
            }
            FormLabelCell {
                text: "所在地"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: root.markVisible
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    anchors.fill: parent
                    readOnly: true
                    LocationSelection {
                        id: addressField
                        objectName: "_address"
                        anchors.fill: parent
                        background: null
                        model: root.model ? root.model.addressModel : null
                        locationValue: root.model ? root.model._address : ""
                        visibleBt: root.editMode
                        onTextChanged: {
                            if (root.model && root.model._address !== text)
                                root.model._address = text
                        }
                        onEditingFinished: root.checkRequired(addressField, "请选择所在地")
                    UxPlaceholderText {
                        shown: !root.loadFailed
                        UxText {
                            x: 5
                            anchors.verticalCenter: parent.verticalCenter
                            text: "请选择所在地"
                            color: "red"
                            font.pixelSize: 13
                        }
                    }
                    }
                }
            }
            FormLabelCell {
                text: "建筑面积(m2)"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: root.markVisible
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: buildingSurfaceField
                    objectName: "building_Surface"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.building_Surface : ""
                    onTextChanged: {
                        if (root.model && root.model.building_Surface !== text)
                            root.model.building_Surface = text
                    }
                    validator: root.decimalValidator
                    onEditingFinished: root.checkRequired(buildingSurfaceField, "请输入大于0值")
                    UxPlaceholderText {
                        shown: !root.loadFailed
                        UxText {
                            x: 5
                            anchors.verticalCenter: parent.verticalCenter
                            text: "请输入大于0值"
                            color: "red"
                            font.pixelSize: 13
                        }
                    }
                }
            }
            FormLabelCell {
                text: "里程"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: meleageField
                    objectName: "_meleage"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model._meleage : ""
                    onTextChanged: {
                        if (root.model && root.model._meleage !== text)
                            root.model._meleage = text
                    }
                }
            }
            FormLabelCell {
                text: "合同类型"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxComboBox {
                    id: contractTypeIntField
                    objectName: "contract_Type_Int"
                    anchors.fill: parent
                    model: root.model ? root.model.optionTexts("contract_Type_Int") : []
                    enabled: root.editMode
                    comboxIconVisble: root.editMode
                    currentIndex: root.model ? root.model.contract_Type_Int - 1 : -1
                    onCurrentIndexChanged: {
                        if (root.model && currentIndex >= 0 && root.model.contract_Type_Int !== currentIndex + 1)
                            root.model.contract_Type_Int = currentIndex + 1
                    }
                }
            }
            FormLabelCell {
                text: "状态"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxComboBox {
                    id: statusField
                    objectName: "_status"
                    anchors.fill: parent
                    model: root.model ? root.model.optionTexts("_status") : []
                    enabled: root.editMode
                    comboxIconVisble: root.editMode
                    currentIndex: root.model ? root.model._status : -1
                    onCurrentIndexChanged: {
                        if (root.model && currentIndex >= 0 && root.model._status !== currentIndex)
                            root.model._status = currentIndex
                    }
                }
            }
            FormLabelCell {
                text: "建设单位"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextToolTipField {
                    id: buildingCompanyField
                    objectName: "building_Company"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.building_Company : ""
                    onTextChanged: {
                        if (root.model && root.model.building_Company !== text)
                            root.model.building_Company = text
                    }
                }
            }
            FormLabelCell {
                text: "代建单位"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextToolTipField {
                    id: daijianCompanyField
                    objectName: "daijian_Company"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.daijian_Company : ""
                    onTextChanged: {
                        if (root.model && root.model.daijian_Company !== text)
                            root.model.daijian_Company = text
                    }
                }
            }
            FormLabelCell {
                text: "勘察单位"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextToolTipField {
                    id: surveyCompanyField
                    objectName: "survey_Company"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.survey_Company : ""
                    onTextChanged: {
                        if (root.model && root.model.survey_Company !== text)
                            root.model.survey_Company = text
                    }
                }
            }
            FormLabelCell {
                text: "设计单位"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextToolTipField {
                    id: designCompanyField
                    objectName: "design_Company"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.design_Company : ""
                    onTextChanged: {
                        if (root.model && root.model.design_Company !== text)
                            root.model.design_Company = text
                    }
                }
            }
            FormLabelCell {
                text: "监理单位"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextToolTipField {
                    id: supervisorCompanyField
                    objectName: "supervisor_Company"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.supervisor_Company : ""
                    onTextChanged: {
                        if (root.model && root.model.supervisor_Company !== text)
                            root.model.supervisor_Company = text
                    }
                }
            }
            FormLabelCell {
                text: "施工单位"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextToolTipField {
                    id: constructionCompanyField
                    objectName: "construction_Company"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.construction_Company : ""
                    onTextChanged: {
                        if (root.model && root.model.construction_Company !== text)
                            root.model.construction_Company = text
                    }
                }
            }
            FormLabelCell {
                text: "造价咨询"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextToolTipField {
                    id: costConsultationField
                    objectName: "cost_Consultation"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.cost_Consultation : ""
                    onTextChanged: {
                        if (root.model && root.model.cost_Consultation !== text)
                            root.model.cost_Consultation = text
                    }
                }
            }
            FormLabelCell {
                text: "BIM咨询"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextToolTipField {
                    id: bimConsultationField
                    objectName: "bim_Consultation"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.bim_Consultation : ""
                    onTextChanged: {
                        if (root.model && root.model.bim_Consultation !== text)
                            root.model.bim_Consultation = text
                    }
                }
            }
            FormLabelCell {
                text: "项目类型"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: root.markVisible
            }
            FormValueCell {
                rowHeight: root.formheight
                UxComboBox {
                    id: projTypeField
                    objectName: "proj_Type"
                    anchors.fill: parent
                    model: root.model ? root.model.optionTexts("proj_Type") : []
                    enabled: root.editMode
                    comboxIconVisble: root.editMode
                    currentIndex: root.model ? root.model.proj_Type - 1 : -1
                    onCurrentIndexChanged: {
                        if (root.model && currentIndex >= 0 && root.model.proj_Type !== currentIndex + 1)
                            root.model.proj_Type = currentIndex + 1
                    }
                }
            }
            FormLabelCell {
                text: "项目属性"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxComboBox {
                    id: projAttributeField
                    objectName: "proj_Attribute"
                    anchors.fill: parent
                    model: root.model ? root.model.optionTexts("proj_Attribute") : []
                    enabled: root.editMode
                    comboxIconVisble: root.editMode
                    currentIndex: root.model ? root.model.proj_Attribute - 1 : -1
                    onCurrentIndexChanged: {
                        if (root.model && currentIndex >= 0 && root.model.proj_Attribute !== currentIndex + 1)
                            root.model.proj_Attribute = currentIndex + 1
                    }
                }
            }
            FormLabelCell {
                text: "立项批准文号"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextToolTipField {
                    id: proitemBatchNOField
                    objectName: "pro_itemBatchNO"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.pro_itemBatchNO : ""
                    onTextChanged: {
                        if (root.model && root.model.pro_itemBatchNO !== text)
                            root.model.pro_itemBatchNO = text
                    }
                }
            }
            FormLabelCell {
                text: "建设项目编号"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextToolTipField {
                    id: proprojectNoField
                    objectName: "pro_projectNo"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.pro_projectNo : ""
                    onTextChanged: {
                        if (root.model && root.model.pro_projectNo !== text)
                            root.model.pro_projectNo = text
                    }
                }
            }
            FormLabelCell {
                text: "总投资（万元）"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextToolTipField {
                    id: prototalField
                    objectName: "pro_total"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.pro_total : ""
                    onTextChanged: {
                        if (root.model && root.model.pro_total !== text)
                            root.model.pro_total = text
                    }
                    validator: root.decimalValidator
                }
            }
            FormLabelCell {
                text: "项目税金取费类别"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxComboBox {
                    id: protaxCategoryField
                    objectName: "pro_taxCategory"
                    anchors.fill: parent
                    model: root.model ? root.model.optionTexts("pro_taxCategory") : []
                    enabled: root.editMode
                    comboxIconVisble: root.editMode
                    currentIndex: root.model ? root.model.pro_taxCategory : -1
                    onCurrentIndexChanged: {
                        if (root.model && currentIndex >= 0 && root.model.pro_taxCategory !== currentIndex)
                            root.model.pro_taxCategory = currentIndex
                    }
                }
            }
            FormLabelCell {
                text: "备注"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                markVisible: false
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextToolTipField {
                    id: remarkField
                    objectName: "_remark"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model._remark : ""
                    onTextChanged: {
                        if (root.model && root.model._remark !== text)
                            root.model._remark = text
                    }
                }
            }
        }
    }
}
