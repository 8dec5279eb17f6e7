/*
 * Holds the unit-survey form as one QString per field, reached by the summary item's key through
 * setter and getter functions registered in the constructor. setSummaryList loads a node's items:
 * it blanks the fields the answer leaves out, turns option texts into indices, then records the
 * loaded state. currentFields and fieldsOf produce labelled fields that can be compared, and
 * getSummaryList writes the held values back as items. Writing buildArea recomputes target from
 * the area and the engineering cost. Saving is left to whoever handles onSurveyFromModelSave.
 */
#include "CUnitSurveyFromModel.h"

#include <set>

#include <basetools/BaseTools.h>

#include <boost/make_shared.hpp>

using VERIZIRERUV::ProjOverViewItems;
using VERIZIRERUV::StNodeInfo;
using VERIZIRERUV::StProjOverViewData;

namespace {

// The option lists by the summary item name that carries them.
QStringList optionsForItemName(const std::wstring& name)
{
    // Matched by the item's display name, not its key. An unknown or not yet loaded name yields an
    // empty list, so formValue and fieldFor then pass the value through unchanged.
    if (name == L"专业类别")
        return CUnitSurveyFromModel::profesTypeOptions();
    if (name == L"结构类型")
        return CUnitSurveyFromModel::structureTypeOptions();
    if (name == L"基础形式")
        return CUnitSurveyFromModel::basicsTypeOptions();
    return {};
}

}  // namespace

CUnitSurveyFromModel::CUnitSurveyFromModel(QObject* parent)
    : QObject(parent)
{
    // Each key maps one summary item to one field. A key bound twice keeps only its last setter
    // and getter, and an item whose key is not bound here is ignored on load and never written
    // out.
    bind(L"ec9752858ac54e89b1de2076e81ae60f", &CUnitSurveyFromModel::setProjectNo, &CUnitSurveyFromModel::projectNo);
    bind(L"87b4bfa9401049c4b3f3d9079597c041", &CUnitSurveyFromModel::setContractNo, &CUnitSurveyFromModel::contractNo);
    bind(L"9787100f006349d1a22b9767fb7606e1", &CUnitSurveyFromModel::setDesignCompany, &CUnitSurveyFromModel::designCompany);
    bind(L"fed3fcbfa69940d1ba4c9a5b1b648ba7", &CUnitSurveyFromModel::setConstructionCompany, &CUnitSurveyFromModel::constructionCompany);
    bind(L"5dd459991cfa49ea829365fcd3d48725", &CUnitSurveyFromModel::setSupervisorCompany, &CUnitSurveyFromModel::supervisorCompany);
    bind(L"9ca564611fa84b2e9b0815451ca1cde8", &CUnitSurveyFromModel::setProjectName, &CUnitSurveyFromModel::projectName);
    bind(L"5051d77b6a584664b3fd9ec0438fe77b", &CUnitSurveyFromModel::setCompilinger, &CUnitSurveyFromModel::compilinger);
    bind(L"c26586b011c24481b74490fce67d338a", &CUnitSurveyFromModel::setEditDate, &CUnitSurveyFromModel::editDate);
    bind(L"summary_unit_projpricebig", &CUnitSurveyFromModel::setCapitalization, &CUnitSurveyFromModel::capitalization);
    bind(L"summary_unit_projtarget", &CUnitSurveyFromModel::setTarget, &CUnitSurveyFromModel::target);
    bind(L"35014c8f004644d0a31f663853fb3548", &CUnitSurveyFromModel::setAuditor, &CUnitSurveyFromModel::auditor);
    bind(L"summary_unit_major", &CUnitSurveyFromModel::setProfesType, &CUnitSurveyFromModel::profesType);
    bind(L"1049ff9a306e46599a937ad43f2c7883", &CUnitSurveyFromModel::setCostConsultation, &CUnitSurveyFromModel::costConsultation);
    bind(L"af723cc681a74eb89d20751ac8475f34", &CUnitSurveyFromModel::setAgency, &CUnitSurveyFromModel::agency);
    bind(L"84fa4fefac1046388d276c6a6554af06", &CUnitSurveyFromModel::setArchitectureCharacter, &CUnitSurveyFromModel::architectureCharacter);
    bind(L"6f1366e3ed91482287928c4653d1e9a0", &CUnitSurveyFromModel::setBuildingScale, &CUnitSurveyFromModel::buildingScale);
    bind(L"summary_unit_structure", &CUnitSurveyFromModel::setStructureType, &CUnitSurveyFromModel::structureType);
    bind(L"summary_unit_basic", &CUnitSurveyFromModel::setBasicsType, &CUnitSurveyFromModel::basicsType);
    bind(L"summary_unit_buildingarea", &CUnitSurveyFromModel::setBuildArea, &CUnitSurveyFromModel::buildArea);
    bind(L"c84b76d5dd2e4af9b52893deef59ca1d", &CUnitSurveyFromModel::setUndergroundArea, &CUnitSurveyFromModel::undergroundArea);
    bind(L"04e3f55777cc4ea7821163dcdd5cf1f1", &CUnitSurveyFromModel::setBuildingHeight, &CUnitSurveyFromModel::buildingHeight);
    bind(L"7a586b7239964ce1b2847ef1bfc842c5", &CUnitSurveyFromModel::setBasementHeight, &CUnitSurveyFromModel::basementHeight);
    bind(L"e64619e6aaf64be78ad81d933613ca3b", &CUnitSurveyFromModel::setFloors, &CUnitSurveyFromModel::floors);
    bind(L"d2e842439ceb42539a29002d80bb7d3a", &CUnitSurveyFromModel::setAbovegroundFloors, &CUnitSurveyFromModel::abovegroundFloors);
    bind(L"3d7b8b6a1e274ad19b27232e4293c3f7", &CUnitSurveyFromModel::setUndergroundFloors, &CUnitSurveyFromModel::undergroundFloors);
    bind(L"0d819c08e21740778f00e3223dc7181c", &CUnitSurveyFromModel::setTotalBuildingHeight, &CUnitSurveyFromModel::totalBuildingHeight);
    bind(L"ef8706aa89c145e79671c1d6a55f47b5", &CUnitSurveyFromModel::setBodyHeight, &CUnitSurveyFromModel::bodyHeight);
    bind(L"52cc2b217c9c40d9a2fef0a0dc1161b7", &CUnitSurveyFromModel::setFirstFloorHeight, &CUnitSurveyFromModel::firstFloorHeight);
    bind(L"68d9d014b5de43ff8725a4433cc6eed2", &CUnitSurveyFromModel::setPodiumHeight, &CUnitSurveyFromModel::podiumHeight);
    bind(L"930fd7a2bbda4e2f9085acc5547b15c1", &CUnitSurveyFromModel::setStandardHeight, &CUnitSurveyFromModel::standardHeight);
    bind(L"8ac9cdab044b45a5947036d6ab12e3d0", &CUnitSurveyFromModel::setMaxSpan, &CUnitSurveyFromModel::maxSpan);
    bind(L"37132f2bff494f0e80a1b56a7476f531", &CUnitSurveyFromModel::setDecorationRequirement, &CUnitSurveyFromModel::decorationRequirement);
    bind(L"7703db1993c14e999af4f4a7e555790c", &CUnitSurveyFromModel::setProjBeginData, &CUnitSurveyFromModel::projBeginData);
    bind(L"e05bfc7f0d854acb92ae96007ec71d04", &CUnitSurveyFromModel::setProjEndData, &CUnitSurveyFromModel::projEndData);
    // Read back through engineeringCostText rather than engineeringCost, which formats the stored
    // text as a price with two decimals.
    bind(L"summary_unit_projprice", &CUnitSurveyFromModel::setEngineeringCost,
         &CUnitSurveyFromModel::engineeringCostText);

    // The connection is made for every instance, including the temporary form that fieldsOf
    // builds, so its loads compute their own target too.
    connect(this, &CUnitSurveyFromModel::buildAreaChanged, this, &CUnitSurveyFromModel::updateTarget);
}

void CUnitSurveyFromModel::bind(const std::wstring& key, Setter setter, Getter getter)
{
    // Both lambdas capture this, so the stored functions act only on the form that bound them;
    // calling a stored setter runs the member setter with its emit.
    m_setters[key] = [this, setter](const QString& value) { (this->*setter)(value); };
    m_getters[key] = [this, getter]() { return (this->*getter)(); };
}

// Every setter assigns and emits even when the value is unchanged, so reloading the same values
// still notifies the QML bindings.
void CUnitSurveyFromModel::setProjectNo(const QString& value)
{
    m_projectNo = value;
    emit projectNoChanged();
}

void CUnitSurveyFromModel::setContractNo(const QString& value)
{
    m_contractNo = value;
    emit contractNoChanged();
}

void CUnitSurveyFromModel::setDesignCompany(const QString& value)
{
    m_designCompany = value;
    emit designCompanyChanged();
}

void CUnitSurveyFromModel::setConstructionCompany(const QString& value)
{
    m_constructionCompany = value;
    emit constructionCompanyChanged();
}

void CUnitSurveyFromModel::setSupervisorCompany(const QString& value)
{
    m_supervisorCompany = value;
    emit supervisorCompanyChanged();
}

void CUnitSurveyFromModel::setProjectName(const QString& value)
{
    m_projectName = value;
    emit projectNameChanged();
}

void CUnitSurveyFromModel::setCompilinger(const QString& value)
{
    m_compilinger = value;
    emit compilingerChanged();
}

void CUnitSurveyFromModel::setEditDate(const QString& value)
{
    m_editDate = value;
    emit editDateChanged();
}

void CUnitSurveyFromModel::setCapitalization(const QString& value)
{
    m_capitalization = value;
    emit capitalizationChanged();
}

void CUnitSurveyFromModel::setTarget(const QString& value)
{
    m_target = value;
    emit targetChanged();
}

void CUnitSurveyFromModel::setAuditor(const QString& value)
{
    m_auditor = value;
    emit auditorChanged();
}

void CUnitSurveyFromModel::setProfesType(const QString& value)
{
    m_profesType = value;
    emit profesTypeChanged();
}

void CUnitSurveyFromModel::setCostConsultation(const QString& value)
{
    m_costConsultation = value;
    emit costConsultationChanged();
}

void CUnitSurveyFromModel::setAgency(const QString& value)
{
    m_agency = value;
    emit agencyChanged();
}

void CUnitSurveyFromModel::setArchitectureCharacter(const QString& value)
{
    m_architectureCharacter = value;
    emit architectureCharacterChanged();
}

void CUnitSurveyFromModel::setBuildingScale(const QString& value)
{
    m_buildingScale = value;
    emit buildingScaleChanged();
}

void CUnitSurveyFromModel::setStructureType(const QString& value)
{
    m_structureType = value;
    emit structureTypeChanged();
}

void CUnitSurveyFromModel::setBasicsType(const QString& value)
{
    m_basicsType = value;
    emit basicsTypeChanged();
}

void CUnitSurveyFromModel::setBuildArea(const QString& value)
{
    m_buildArea = value;
    emit buildAreaChanged();
}

void CUnitSurveyFromModel::setUndergroundArea(const QString& value)
{
    m_undergroundArea = value;
    emit undergroundAreaChanged();
}

void CUnitSurveyFromModel::setBuildingHeight(const QString& value)
{
    m_buildingHeight = value;
    emit buildingHeightChanged();
}

void CUnitSurveyFromModel::setBasementHeight(const QString& value)
{
    m_basementHeight = value;
    emit basementHeightChanged();
}

void CUnitSurveyFromModel::setFloors(const QString& value)
{
    m_floors = value;
    emit floorsChanged();
}

void CUnitSurveyFromModel::setAbovegroundFloors(const QString& value)
{
    m_abovegroundFloors = value;
    emit abovegroundFloorsChanged();
}

void CUnitSurveyFromModel::setUndergroundFloors(const QString& value)
{
    m_undergroundFloors = value;
    emit undergroundFloorsChanged();
}

void CUnitSurveyFromModel::setTotalBuildingHeight(const QString& value)
{
    m_totalBuildingHeight = value;
    emit totalBuildingHeightChanged();
}

void CUnitSurveyFromModel::setBodyHeight(const QString& value)
{
    m_bodyHeight = value;
    emit bodyHeightChanged();
}

void CUnitSurveyFromModel::setFirstFloorHeight(const QString& value)
{
    m_firstFloorHeight = value;
    emit firstFloorHeightChanged();
}

void CUnitSurveyFromModel::setPodiumHeight(const QString& value)
{
    m_podiumHeight = value;
    emit podiumHeightChanged();
}

void CUnitSurveyFromModel::setStandardHeight(const QString& value)
{
    m_standardHeight = value;
    emit standardHeightChanged();
}

void CUnitSurveyFromModel::setMaxSpan(const QString& value)
{
    m_maxSpan = value;
    emit maxSpanChanged();
}

void CUnitSurveyFromModel::setDecorationRequirement(const QString& value)
{
    m_decorationRequirement = value;
    emit decorationRequirementChanged();
}

void CUnitSurveyFromModel::setProjBeginData(const QString& value)
{
    m_projBeginData = value;
    emit projBeginDataChanged();
}

void CUnitSurveyFromModel::setProjEndData(const QString& value)
{
    m_projEndData = value;
    emit projEndDataChanged();
}

// readOnly and authority are bound to no key, so loading and clearing never touch them and
// getSummaryList never writes them.
void CUnitSurveyFromModel::setReadOnly(bool value)
{
    m_readOnly = value;
    emit readOnlyChanged();
}

void CUnitSurveyFromModel::setAuthority(bool value)
{
    m_authority = value;
    emit authorityChanged();
}

QString CUnitSurveyFromModel::engineeringCost() const
{
    return QString::fromStdWString(BASETOOLS::PriceToStr(m_engineeringCost.toDouble(), 2));
}

void CUnitSurveyFromModel::setEngineeringCost(const QString& value)
{
    m_engineeringCost = value;
    emit engineeringCostChanged();
}

// Cost per square metre; runs on every write of buildArea only, so a later engineering cost or a
// "summary_unit_projtarget" item of the same load is not combined with it.
void CUnitSurveyFromModel::updateTarget()
{
    // Either input empty clears target. This also happens whenever setSummaryList or clearValues
    // blanks buildArea.
    if (m_buildArea.isEmpty() || m_engineeringCost.isEmpty()) {
        setTarget(QString());
        return;
    }
    const double area = m_buildArea.toDouble();
    // Areas in the narrow band around zero give index 0 instead of a division, and a non-numeric
    // area converts to 0 and lands there too. Example: cost "1000000" and area "250" give 4000, so
    // target becomes "4000.00".
    const double index = (area > -0.0000001 && area < 0.000001) ? 0.0 : m_engineeringCost.toDouble() / area;
    setTarget(QString::number(index, 'f', 2));
}

void CUnitSurveyFromModel::setNodeKey(const StNodeInfo& node)
{
    m_nodeKey = node;
}

namespace {

// An item's value as the form holds it: an option text becomes its index; a value that is no
// option text (an index already, for one) passes through unchanged.
QString formValue(const StProjOverViewData& item)
{
    // Example: an item named 专业类别 with value 装饰工程 sits at position 2 of profesTypeOptions and is
    // held as "2". The value "2" is no option text and stays "2". An empty value matches the blank
    // entry 0 and becomes "0".
    const QString value = QString::fromStdWString(item.value);
    const int index = optionsForItemName(item.name).indexOf(value);
    return index >= 0 ? QString::number(index) : value;
}

}  // namespace

void CUnitSurveyFromModel::setSummaryList(const ProjOverViewItems& items)
{
    // Null items are skipped here and below. A key that appears more than once counts once here
    // but is set once per occurrence, so the last one wins.
    std::set<std::wstring> answered;
    for (const boost::shared_ptr<StProjOverViewData>& item : items) {
        if (item)
            answered.insert(item->uuidKey);
    }
    // Nothing of the node shown before survives: a key left out is emptied first.
    for (const auto& [key, setter] : m_setters) {
        // Blanking runs before any answered value is set, so a blanked buildArea clears target
        // before the answer can fill it again.
        if (answered.count(key) == 0)
            setter(QString());
    }
    // Then the answer in its own order: a setter may work out another value from those set
    // before it (the cost index from the cost and the area).
    for (const boost::shared_ptr<StProjOverViewData>& item : items) {
        if (!item)
            continue;
        // Keys not bound in the constructor are dropped, and their names never reach m_names.
        const auto setter = m_setters.find(item->uuidKey);
        if (setter == m_setters.end())
            continue;
        m_names[item->uuidKey] = item->name;
        setter->second(formValue(*item));
    }
    // The snapshot is taken after every setter and the derived target have run, so it differs from
    // currentFields only where fields changed after this load.
    m_loaded = currentFields();
}

DEPTSURVEYVM::FormField CUnitSurveyFromModel::fieldFor(const std::wstring& key, const QString& value) const
{
    const auto name = m_names.find(key);
    DEPTSURVEYVM::FormField field;
    field.key = QString::fromStdWString(key);
    // The label falls back to the key when the item's name was never loaded or was empty.
    field.label = name != m_names.end() && !name->second.empty() ? QString::fromStdWString(name->second) : field.key;
    field.value = value;
    field.shown = value;
    if (name != m_names.end()) {
        const QStringList options = optionsForItemName(name->second);
        bool isIndex = false;
        const int index = value.toInt(&isIndex);
        // Only a whole number from 1 to the last option position is shown as its text; 0, other
        // numbers and free text are shown as held. Example: structure value "2" shows 框架结构.
        if (isIndex && index > 0 && index < options.size())
            field.shown = options.at(index);
    }
    return field;
}

DEPTSURVEYVM::FormFields CUnitSurveyFromModel::currentFields() const
{
    DEPTSURVEYVM::FormFields fields;
    // Fields follow m_getters' iteration order, one per bound key, including keys that the last
    // load left blank.
    for (const auto& [key, getter] : m_getters)
        fields.push_back(fieldFor(key, getter()));
    return fields;
}

DEPTSURVEYVM::FormFields CUnitSurveyFromModel::fieldsOf(const ProjOverViewItems& items) const
{
    // Shown by a form of its own, so that the values compare with what this form shows: the
    // same formatting, and the values worked out from others (the cost index).
    CUnitSurveyFromModel shown;
    // The names are copied before loading because fieldFor resolves labels and option texts
    // through m_names. The temporary form is separate, so this form's values and m_loaded stay
    // untouched.
    shown.m_names = m_names;
    shown.setSummaryList(items);
    return shown.currentFields();
}

void CUnitSurveyFromModel::clearValues()
{
    // Each setter emits, and blanking buildArea clears target through updateTarget; m_loaded is
    // emptied, so no earlier load is left to compare against.
    for (const auto& setter : m_setters)
        setter.second(QString());
    m_loaded.clear();
}

void CUnitSurveyFromModel::getSummaryList(ProjOverViewItems& out) const
{
    // One item per bound key, carrying only key and value. Option fields go out as their index
    // text, not the option text, and names are not filled.
    out.clear();
    for (const auto& [key, getter] : m_getters) {
        auto item = boost::make_shared<StProjOverViewData>();
        item->uuidKey = key;
        item->value = getter().toStdWString();
        out.push_back(item);
    }
}

QStringList CUnitSurveyFromModel::profesTypeOptions()
{
    // Position 0 is the blank choice, so index 0 means nothing picked. The order defines the
    // stored indices, so inserting or reordering entries changes what saved values mean.
    return {"",         "建筑工程", "装饰工程", "安装工程", "市政工程",
            "园林绿化工程", "矿山工程", "人防工程", "水利建筑", "水利安装"};
}

// Keyed by QML property name, while optionsForItemName is keyed by the item's display name; both
// return the same three lists.
QStringList CUnitSurveyFromModel::optionTexts(const QString& property) const
{
    if (property == QLatin1String("profesType"))
        return profesTypeOptions();
    if (property == QLatin1String("structureType"))
        return structureTypeOptions();
    if (property == QLatin1String("basicsType"))
        return basicsTypeOptions();
    return {};
}

QStringList CUnitSurveyFromModel::structureTypeOptions()
{
    return {"", "砖混结构", "框架结构", "排架结构", "筒体结构", "剪力墙结构", "框架-剪力墙结构", "大跨度空间结构"};
}

QStringList CUnitSurveyFromModel::basicsTypeOptions()
{
    return {"", "条形基础", "独立基础", "筏形基础", "箱形基础", "桩基础", "其他"};
}

bool CUnitSurveyFromModel::dataClicked()
{
    return true;
}

bool CUnitSurveyFromModel::onClickSave()
{
    // saved stays false unless a slot connected to the signal sets it during the emit. Only a
    // directly connected slot can, since the reference points to this local.
    bool saved = false;
    emit onSurveyFromModelSave(saved);
    return saved;
}
