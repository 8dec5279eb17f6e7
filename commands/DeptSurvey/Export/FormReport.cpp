/*
 * Turns the project form model and the unit form model into labelled report rows for the overview
 * export, in the order the page uses. Two static tables pair each label with the name of a model
 * property. The field builders walk those tables, read each property by name and replace option
 * codes with their display texts, so the report shows what the page shows. A unit-table row with
 * no property becomes a section heading with no value.
 */
#include "FormReport.h"

#include "CUnitSurveyFromModel.h"
#include "DeptSurveyFromModel.h"

#include <QRegularExpression>

namespace OVERVIEWEXPORT {
namespace {

// The unit form's list properties hold the entry index as decimal text; anything else shows no
// entry, as the combo box does.
QString unitOptionText(const QStringList& options, const QString& code)
{
    // Static, so the pattern is compiled only once; the anchors require the whole code to be
    // digits, so " 2", "-1" and "2a" give no text.
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (!digits.match(code).hasMatch())
        return QString();
    bool ok = false;
    // toInt can still fail on a digit string too long for an int, such as "99999999999", and ok
    // catches that.
    const int index = code.toInt(&ok);
    // Example: with three options, code "2" gives options[2], while code "3" is out of range and
    // gives an empty string.
    return ok && index >= 0 && index < options.size() ? options[index] : QString();
}

}  // namespace

const QVector<FormRowSpec>& DeptFormRows()
{
    // Built on the first call and returned by reference afterwards; labels are read as UTF-8 and
    // property names as Latin-1.
    static const QVector<FormRowSpec> rows{
        {"项目名称", "proj_Name"},
        {"项目经理", "proj_Manager"},
        {"手机号码", "phone_Number"},
        {"项目开工日期", "proj_BeginData"},
        {"项目竣工日期", "proj_EndData"},
        {"所在地", "_address"},
        {"建筑面积(m2)", "building_Surface"},
        {"里程", "_meleage"},
        {"合同类型", "contract_Type_Int"},
        {"状态", "_status"},
        {"建设单位", "building_Company"},
        {"代建单位", "daijian_Company"},
        {"勘察单位", "survey_Company"},
        {"设计单位", "design_Company"},
        {"监理单位", "supervisor_Company"},
        {"施工单位", "construction_Company"},
        {"造价咨询", "cost_Consultation"},
        {"BIM咨询", "bim_Consultation"},
        {"项目类型", "proj_Type"},
        {"项目属性", "proj_Attribute"},
        {"立项批准文号", "pro_itemBatchNO"},
        {"建设项目编号", "pro_projectNo"},
        {"总投资（万元）", "pro_total"},
        {"项目税金取费类别", "pro_taxCategory"},
        {"备注", "_remark"},
    };
    return rows;
}

const QVector<FormRowSpec>& UnitFormRows()
{
    // A null property marks a heading row (工程信息, 工程特征内容); UnitFormFields tests for exactly that
    // null.
    static const QVector<FormRowSpec> rows{
        {"工程信息", nullptr},
        {"工程编号", "projectNo"},
        {"合同编号", "contractNo"},
        {"设计单位", "designCompany"},
        {"施工单位", "constructionCompany"},
        {"监理单位", "supervisorCompany"},
        {"单位工程名称", "projectName"},
        {"编制人", "compilinger"},
        {"编制日期", "editDate"},
        {"工程造价", "engineeringCost"},
        {"造价大写", "capitalization"},
        {"造价指标", "target"},
        {"审核人", "auditor"},
        {"专业类别", "profesType"},
        {"工程造价咨询人", "costConsultation"},
        {"招标代理机构", "agency"},
        {"工程特征内容", nullptr},
        {"建筑特征", "architectureCharacter"},
        {"建筑规模", "buildingScale"},
        {"结构类型", "structureType"},
        {"基础形式", "basicsType"},
        {"建筑面积(m2)", "buildArea"},
        {"地下室建筑面积(m2)", "undergroundArea"},
        {"地上建筑高度(m)", "buildingHeight"},
        {"地下室总高度(m)", "basementHeight"},
        {"总层数", "floors"},
        {"地上建筑层数", "abovegroundFloors"},
        {"地下室层数", "undergroundFloors"},
        {"建筑物总高度(m)", "totalBuildingHeight"},
        {"其中主体高度(m)", "bodyHeight"},
        {"首层高度(m)", "firstFloorHeight"},
        {"裙楼高度(m)", "podiumHeight"},
        {"标准层高度(m)", "standardHeight"},
        {"最大跨度(m)", "maxSpan"},
        {"装饰要求", "decorationRequirement"},
        {"开工日期", "projBeginData"},
        {"竣工日期", "projEndData"},
    };
    return rows;
}

QVector<ReportField> DeptFormFields(const DeptSurveyFromModel& form)
{
    QVector<ReportField> fields;
    for (const FormRowSpec& row : DeptFormRows()) {
        ReportField field;
        field.label = QString::fromUtf8(row.label);
        const QString property = QString::fromLatin1(row.property);
        // A non-empty option list marks a coded property: the value is the text at the model's
        // option index, and a negative index shows nothing.
        const QStringList options = form.optionTexts(property);
        if (!options.isEmpty()) {
            const int index = form.optionIndex(property);
            field.value = index >= 0 ? options[index] : QString();
        } else {
            // Every other property is read by name through the Qt property system; an unknown name
            // gives an invalid QVariant, which becomes an empty string.
            field.value = form.property(row.property).toString();
        }
        fields.push_back(field);
    }
    return fields;
}

QVector<ReportField> UnitFormFields(const CUnitSurveyFromModel& form)
{
    QVector<ReportField> fields;
    for (const FormRowSpec& row : UnitFormRows()) {
        ReportField field;
        field.label = QString::fromUtf8(row.label);
        // Heading rows keep an empty value; Layout::field then draws them as one full-width label
        // cell.
        if (!row.property) {
            field.heading = true;
        } else {
            const QByteArray property(row.property);
            // Only these three unit properties hold codes, and each code is mapped against the
            // static option list for that property.
            if (property == "profesType")
                field.value = unitOptionText(CUnitSurveyFromModel::profesTypeOptions(), form.profesType());
            else if (property == "structureType")
                field.value = unitOptionText(CUnitSurveyFromModel::structureTypeOptions(), form.structureType());
            else if (property == "basicsType")
                field.value = unitOptionText(CUnitSurveyFromModel::basicsTypeOptions(), form.basicsType());
            else
                field.value = form.property(row.property).toString();
        }
        fields.push_back(field);
    }
    return fields;
}

}  // namespace OVERVIEWEXPORT
