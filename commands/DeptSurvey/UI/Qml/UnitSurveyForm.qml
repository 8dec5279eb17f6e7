import QtQuick 2.15
import QtQuick.Controls 2.15
import QtQuick.Layouts 1.15
import QtQml 2.15

ColumnLayout {
    id: root
    property var model: null
    property int headerColumnWidth: 164
    property int formheight: 36
    property bool authority: model ? model.authority : false
    property int nodeType: 0
    // What the form shows (loaded, stored copy, failed); null keeps the plain form.
    property QtObject loadState: null
    readonly property bool dataEditable: !loadState || loadState.editable
    signal retryClicked()
    // The busy overlay of the page leaves the status line unveiled.
    readonly property real statusLineHeight: statusLine.height
    property int editorleftMargin: 40

    readonly property bool editMode: model ? !model.readOnly : false
    readonly property bool canEdit: (nodeType === 3 || nodeType === 6) && authority

    property RegExpValidator decimalValidator: RegExpValidator {
        regExp: /^(([1-9]{1}\d*)|(0{1}))(\.\d{2})$/
    }
    property RegExpValidator integerValidator: RegExpValidator {
        regExp: /^-?[1-9]\d*$/
    }
    property RegExpValidator dateValidator: RegExpValidator {
        regExp: /((?!0000)[0-9]{4}-((0[1-9]|1[0-2])-(0[1-9]|1[0-9]|2[0-8])|(0[13-9]|1[0-2])-(29|30)|(0[13578]|1[02])-31)|([0-9]{2}(0[48]|[2468][048]|[13579][26])|(0[48]|[2468][048]|[13579][26])00)-02-29)/
    }

    spacing: 0

    onNodeTypeChanged: {
        if (model)
            model.readOnly = true
    }

    // The list properties hold the entry index as decimal text; anything else selects no entry
    // and is left as it is.
    function indexOfCode(code) {
        var n = /^\d+$/.test(String(code)) ? parseInt(code, 10) : NaN
        return isNaN(n) ? -1 : n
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
            text: "工程概况"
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
            enabled: !!root.model && !root.model.readOnly && root.canEdit && root.dataEditable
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
            rowSpacing: 0

            FormLabelCell {
                text: "工程信息"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: 10
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    anchors.fill: parent
                    readOnly: true
                }
            }
            FormLabelCell {
                text: "工程编号"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: projectNoField
                    objectName: "projectNo"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.projectNo : ""
                    onTextChanged: {
                        if (root.model && root.model.projectNo !== text)
                            root.model.projectNo = text
                    }
                }
            }
            FormLabelCell {
                text: "合同编号"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: contractNoField
                    objectName: "contractNo"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.contractNo : ""
                    onTextChanged: {
                        if (root.model && root.model.contractNo !== text)
                            root.model.contractNo = text
                    }
                }
            }
            FormLabelCell {
                text: "设计单位"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: designCompanyField
                    objectName: "designCompany"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.designCompany : ""
                    onTextChanged: {
                        if (root.model && root.model.designCompany !== text)
                            root.model.designCompany = text
                    }
                }
            }
            FormLabelCell {
                text: "施工单位"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: constructionCompanyField
                    objectName: "constructionCompany"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.constructionCompany : ""
                    onTextChanged: {
                        if (root.model && root.model.constructionCompany !== text)
                            root.model.constructionCompany = text
                    }
                }
            }
            FormLabelCell {
                text: "监理单位"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: supervisorCompanyField
                    objectName: "supervisorCompany"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.supervisorCompany : ""
                    onTextChanged: {
                        if (root.model && root.model.supervisorCompany !== text)
                            root.model.supervisorCompany = text
                    }
                }
            }
            FormLabelCell {
                text: "单位工程名称"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: projectNameField
                    objectName: "projectName"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.projectName : ""
                    onTextChanged: {
                        if (root.model && root.model.projectName !== text)
                            root.model.projectName = text
                    }
                }
            }
            FormLabelCell {
                text: "编制人"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: compilingerField
                    objectName: "compilinger"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.compilinger : ""
                    onTextChanged: {
                        if (root.model && root.model.compilinger !== text)
                            root.model.compilinger = text
                    }
                }
            }
            FormLabelCell {
                text: "编制日期"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    anchors.fill: parent
                    readOnly: true
                    Datepicker {
                        id: editDateField
                        objectName: "editDate"
                        anchors.fill: parent
                        background: null
                        position: 0
                        readOnly: !root.editMode
                        visibleBt: root.editMode
                        validator: root.dateValidator
                        onDateValueChanged: {
                            if (root.model && root.model.editDate !== dateValue)
                                root.model.editDate = dateValue
                        }
                        onEditingFinished: {
                            if (acceptableInput)
                                dateValue = text
                        }
                    }
                    Binding {
                        target: editDateField
                        property: "dateValue"
                        value: root.model ? root.model.editDate : ""
                        restoreMode: Binding.RestoreNone
                    }
                }
            }
            FormLabelCell {
                text: "工程造价"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: engineeringCostField
                    objectName: "engineeringCost"
                    anchors.fill: parent
                    readOnly: true
                    text: root.model ? root.model.engineeringCost : ""
                }
            }
            FormLabelCell {
                text: "造价大写"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: capitalizationField
                    objectName: "capitalization"
                    anchors.fill: parent
                    readOnly: true
                    text: root.model ? root.model.capitalization : ""
                }
            }
            FormLabelCell {
                text: "造价指标"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: targetField
                    objectName: "target"
                    anchors.fill: parent
                    readOnly: true
                    text: root.model ? root.model.target : ""
                    onTextChanged: {
                        if (root.model && root.model.target !== text)
                            root.model.target = text
                    }
                }
            }
            FormLabelCell {
                text: "审核人"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: auditorField
                    objectName: "auditor"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.auditor : ""
                    onTextChanged: {
                        if (root.model && root.model.auditor !== text)
                            root.model.auditor = text
                    }
                }
            }
            FormLabelCell {
                text: "专业类别"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxComboBox {
                    id: profesTypeField
                    objectName: "profesType"
                    anchors.fill: parent
                    model: root.model ? root.model.optionTexts("profesType") : []
                    enabled: root.editMode
                    comboxIconVisble: root.editMode
                    currentIndex: root.model ? root.indexOfCode(root.model.profesType) : -1
                    onCurrentIndexChanged: {
                        if (root.model && currentIndex >= 0 && root.model.profesType !== String(currentIndex))
                            root.model.profesType = String(currentIndex)
                    }
                }
            }
            FormLabelCell {
                text: "工程造价咨询人"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: costConsultationField
                    objectName: "costConsultation"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.costConsultation : ""
                    onTextChanged: {
                        if (root.model && root.model.costConsultation !== text)
                            root.model.costConsultation = text
                    }
                }
            }
            FormLabelCell {
                text: "招标代理机构"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: agencyField
                    objectName: "agency"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.agency : ""
                    onTextChanged: {
                        if (root.model && root.model.agency !== text)
                            root.model.agency = text
                    }
                }
            }
            FormLabelCell {
                text: "工程特征内容"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: 10
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    anchors.fill: parent
                    readOnly: true
                }
            }
            FormLabelCell {
                text: "建筑特征"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: architectureCharacterField
                    objectName: "architectureCharacter"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.architectureCharacter : ""
                    onTextChanged: {
                        if (root.model && root.model.architectureCharacter !== text)
                            root.model.architectureCharacter = text
                    }
                }
            }
            FormLabelCell {
                text: "建筑规模"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: buildingScaleField
                    objectName: "buildingScale"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.buildingScale : ""
                    onTextChanged: {
                        if (root.model && root.model.buildingScale !== text)
                            root.model.buildingScale = text
                    }
                }
            }
            FormLabelCell {
                text: "结构类型"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxComboBox {
                    id: structureTypeField
                    objectName: "structureType"
                    anchors.fill: parent
                    model: root.model ? root.model.optionTexts("structureType") : []
                    enabled: root.editMode
                    comboxIconVisble: root.editMode
                    currentIndex: root.model ? root.indexOfCode(root.model.structureType) : -1
                    onCurrentIndexChanged: {
                        if (root.model && currentIndex >= 0 && root.model.structureType !== String(currentIndex))
                            root.model.structureType = String(currentIndex)
                    }
                }
            }
            FormLabelCell {
                text: "基础形式"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxComboBox {
                    id: basicsTypeField
                    objectName: "basicsType"
                    anchors.fill: parent
                    model: root.model ? root.model.optionTexts("basicsType") : []
                    enabled: root.editMode
                    comboxIconVisble: root.editMode
                    currentIndex: root.model ? root.indexOfCode(root.model.basicsType) : -1
                    onCurrentIndexChanged: {
                        if (root.model && currentIndex >= 0 && root.model.basicsType !== String(currentIndex))
                            root.model.basicsType = String(currentIndex)
                    }
                }
            }
            FormLabelCell {
                text: "建筑面积(m2)"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
                textColor: "red"
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: buildAreaField
                    objectName: "buildArea"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.buildArea : ""
                    onTextChanged: {
                        if (root.model && root.model.buildArea !== text)
                            root.model.buildArea = text
                    }
                    validator: root.decimalValidator
                }
            }
            FormLabelCell {
                text: "地下室建筑面积(m2)"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: undergroundAreaField
                    objectName: "undergroundArea"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.undergroundArea : ""
                    onTextChanged: {
                        if (root.model && root.model.undergroundArea !== text)
                            root.model.undergroundArea = text
                    }
                    validator: root.decimalValidator
                }
            }
            FormLabelCell {
                text: "地上建筑高度(m)"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: buildingHeightField
                    objectName: "buildingHeight"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.buildingHeight : ""
                    onTextChanged: {
                        if (root.model && root.model.buildingHeight !== text)
                            root.model.buildingHeight = text
                    }
                    validator: root.decimalValidator
                }
            }
            FormLabelCell {
                text: "地下室总高度(m)"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: basementHeightField
                    objectName: "basementHeight"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.basementHeight : ""
                    onTextChanged: {
                        if (root.model && root.model.basementHeight !== text)
                            root.model.basementHeight = text
                    }
                    validator: root.decimalValidator
                }
            }
            FormLabelCell {
                text: "总层数"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: floorsField
                    objectName: "floors"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.floors : ""
                    onTextChanged: {
                        if (root.model && root.model.floors !== text)
                            root.model.floors = text
                    }
                    validator: root.integerValidator
                }
            }
            FormLabelCell {
                text: "地上建筑层数"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: abovegroundFloorsField
                    objectName: "abovegroundFloors"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.abovegroundFloors : ""
                    onTextChanged: {
                        if (root.model && root.model.abovegroundFloors !== text)
                            root.model.abovegroundFloors = text
                    }
                    validator: root.integerValidator
                }
            }
            FormLabelCell {
                text: "地下室层数"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: undergroundFloorsField
                    objectName: "undergroundFloors"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.undergroundFloors : ""
                    onTextChanged: {
                        if (root.model && root.model.undergroundFloors !== text)
                            root.model.undergroundFloors = text
                    }
                    validator: root.integerValidator
                }
            }
            FormLabelCell {
                text: "建筑物总高度(m)"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: totalBuildingHeightField
                    objectName: "totalBuildingHeight"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.totalBuildingHeight : ""
                    onTextChanged: {
                        if (root.model && root.model.totalBuildingHeight !== text)
                            root.model.totalBuildingHeight = text
                    }
                    validator: root.decimalValidator
                }
            }
            FormLabelCell {
                text: "其中主体高度(m)"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: bodyHeightField
                    objectName: "bodyHeight"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.bodyHeight : ""
                    onTextChanged: {
                        if (root.model && root.model.bodyHeight !== text)
                            root.model.bodyHeight = text
                    }
                    validator: root.decimalValidator
                }
            }
            FormLabelCell {
                text: "首层高度(m)"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: firstFloorHeightField
                    objectName: "firstFloorHeight"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.firstFloorHeight : ""
                    onTextChanged: {
                        if (root.model && root.model.firstFloorHeight !== text)
                            root.model.firstFloorHeight = text
                    }
                    validator: root.decimalValidator
                }
            }
            FormLabelCell {
                text: "裙楼高度(m)"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: podiumHeightField
                    objectName: "podiumHeight"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.podiumHeight : ""
                    onTextChanged: {
                        if (root.model && root.model.podiumHeight !== text)
                            root.model.podiumHeight = text
                    }
                    validator: root.decimalValidator
                }
            }
            FormLabelCell {
                text: "标准层高度(m)"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: standardHeightField
                    objectName: "standardHeight"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.standardHeight : ""
                    onTextChanged: {
                        if (root.model && root.model.standardHeight !== text)
                            root.model.standardHeight = text
                    }
                    validator: root.decimalValidator
                }
            }
            FormLabelCell {
                text: "最大跨度(m)"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: maxSpanField
                    objectName: "maxSpan"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.maxSpan : ""
                    onTextChanged: {
                        if (root.model && root.model.maxSpan !== text)
                            root.model.maxSpan = text
                    }
                    validator: root.decimalValidator
                }
            }
            FormLabelCell {
                text: "装饰要求"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    id: decorationRequirementField
                    objectName: "decorationRequirement"
                    anchors.fill: parent
                    readOnly: !root.editMode
                    text: root.model ? root.model.decorationRequirement : ""
                    onTextChanged: {
                        if (root.model && root.model.decorationRequirement !== text)
                            root.model.decorationRequirement = text
                    }
                }
            }
            FormLabelCell {
                text: "开工日期"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    anchors.fill: parent
                    readOnly: true
                    Datepicker {
                        id: projBeginDataField
                        objectName: "projBeginData"
                        anchors.fill: parent
                        background: null
                        position: 1
                        readOnly: !root.editMode
                        visibleBt: root.editMode
                        validator: root.dateValidator
                        onDateValueChanged: {
                            if (root.model && root.model.projBeginData !== dateValue)
                                root.model.projBeginData = dateValue
                        }
                        onEditingFinished: {
                            if (acceptableInput)
                                dateValue = text
                        }
                    }
                    Binding {
                        target: projBeginDataField
                        property: "dateValue"
                        value: root.model ? root.model.projBeginData : ""
                        restoreMode: Binding.RestoreNone
                    }
                }
            }
            FormLabelCell {
                text: "竣工日期"
                maxWidth: root.headerColumnWidth
                rowHeight: root.formheight
                textLeftMargin: root.editorleftMargin
            }
            FormValueCell {
                rowHeight: root.formheight
                UxTextField {
                    anchors.fill: parent
                    readOnly: true
                    Datepicker {
                        id: projEndDataField
                        objectName: "projEndData"
                        anchors.fill: parent
                        background: null
                        position: 1
                        readOnly: !root.editMode
                        visibleBt: root.editMode
                        validator: root.dateValidator
                        onDateValueChanged: {
                            if (root.model && root.model.projEndData !== dateValue)
                                root.model.projEndData = dateValue
                        }
                        onEditingFinished: {
                            if (acceptableInput)
                                dateValue = text
                        }
                    }
                    Binding {
                        target: projEndDataField
                        property: "dateValue"
                        value: root.model ? root.model.projEndData : ""
                        restoreMode: Binding.RestoreNone
                    }
                }
            }
        }
    }
}
