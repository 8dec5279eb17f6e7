/*
 * Backs the department project form shown in QML. Most setters store and signal only on a change;
 * loadFromRecord fills the form from a server record and remembers it, and writeToRecord copies
 * the values back. Five int fields map to combo lists through the OptionList table, whose
 * firstCode turns a list index into the stored code. Region ids come either from the record or
 * from the AddressModel picker through storeRegionIds, and the region tree turns them into the
 * shown address. The DeptField table lists the saved fields in form order, giving each a
 * comparable text and a copy routine for field-by-field merges.
 */
#include "DeptSurveyFromModel.h"

#include <basetools/BaseTools.h>

#include <algorithm>
#include <vector>

using VERIZIRERUV::StDeptDetailData;
using VERIZIRERUV::StRegionEntry;
using VERIZIRERUV::StRegionTree;

namespace {

// Ties a combo box to an int property: the stored code is firstCode plus the list index, so with
// firstCode 1 the code 2 selects index 1, the second text.
struct OptionList
{
    const char* property;
    int firstCode;  // code of list index 0
    QStringList texts;
};

// Built once on first use; property holds the Q_PROPERTY name that optionIndex and pickOption read
// and write by name.
const std::vector<OptionList>& optionLists()
{
    static const std::vector<OptionList> lists{
        {"contract_Type_Int", 1, {"单价合同", "总价合同", "成本加酬金合同"}},
        {"_status", 0, {"未开工", "在建", "竣工", "待建", "代建"}},
        {"proj_Type", 1, {"房建项目", "基建项目"}},
        {"proj_Attribute", 1, {"一般项目", "重大项目", "高危项目"}},
        {"pro_taxCategory", 0, {"", "市区", "县镇", "其他"}},
    };
    return lists;
}

// Linear search by property name. It returns nullptr for a name that has no list, which callers
// turn into an empty list, index -1 or no change.
const OptionList* findOptionList(const QString& property)
{
    for (const OptionList& list : optionLists()) {
        if (property == QLatin1String(list.property))
            return &list;
    }
    return nullptr;
}

// Returns the first entry whose id matches, or nullptr, which drops that level from the address
// text.
const StRegionEntry* findRegion(const std::vector<StRegionEntry>& entries, int id)
{
    const auto it = std::find_if(entries.begin(), entries.end(), [id](const StRegionEntry& e) { return e.id == id; });
    return it == entries.end() ? nullptr : &*it;
}

QString fromW(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

QString priceText(double value)
{
    return fromW(BASETOOLS::PriceToStr(value, 2));
}

}  // namespace

// Calls the flag setters instead of assigning, so each flag's signal fires once during
// construction.
DeptSurveyFromModel::DeptSurveyFromModel(QObject* parent)
    : QObject(parent)
{
    setAuthority(true);
    setReadOnly(true);
    setRequiredFields(false);
    // The address model is created with this as parent, so the QObject tree deletes it with the
    // form model; setAddressModel also hands it the current region tree and connects its picks.
    setAddressModel(new AddressModel(this));
}

// Unlike the text and code setters below, the three flag setters store and emit without comparing,
// so listeners hear every call.
void DeptSurveyFromModel::setReadOnly(bool value)
{
    m_readOnly = value;
    emit readOnlyChanged(m_readOnly);
}

void DeptSurveyFromModel::setAuthority(bool value)
{
    m_authority = value;
    emit authorityChanged(m_authority);
}

void DeptSurveyFromModel::setRequiredFields(bool value)
{
    m_requiredFields = value;
    emit requiredFieldsChanged(m_requiredFields);
}

void DeptSurveyFromModel::setProjName(const QString& value)
{
    if (m_projName == value)
        return;
    m_projName = value;
    emit projNameChanged(m_projName);
}

void DeptSurveyFromModel::setProjManager(const QString& value)
{
    if (m_projManager == value)
        return;
    m_projManager = value;
    emit projManagerChanged(m_projManager);
}

void DeptSurveyFromModel::setPhoneNumber(const QString& value)
{
    if (m_phoneNumber == value)
        return;
    m_phoneNumber = value;
    emit phoneNumberChanged(m_phoneNumber);
}

void DeptSurveyFromModel::setProjBeginData(const QString& value)
{
    if (m_projBeginData == value)
        return;
    m_projBeginData = value;
    emit projBeginDataChanged(m_projBeginData);
}

void DeptSurveyFromModel::setProjEndData(const QString& value)
{
    if (m_projEndData == value)
        return;
    m_projEndData = value;
    emit projEndDataChanged(m_projEndData);
}

void DeptSurveyFromModel::setAddress(const QString& value)
{
    if (m_address == value)
        return;
    m_address = value;
    emit AddressChanged(m_address);
    // The picker's confirm lands here: the flag follows the address on screen.
    updateRequiredFields();
}

void DeptSurveyFromModel::setBuildingSurface(const QString& value)
{
    if (m_buildingSurface == value)
        return;
    m_buildingSurface = value;
    emit BuildingSurfaceChanged(m_buildingSurface);
}

void DeptSurveyFromModel::setMeleage(const QString& value)
{
    if (m_meleage == value)
        return;
    m_meleage = value;
    emit MeleageChanged(m_meleage);
}

void DeptSurveyFromModel::setContractType(int value)
{
    if (m_contractType == value)
        return;
    m_contractType = value;
    emit IntContractTypeChanged(m_contractType);
}

void DeptSurveyFromModel::setStatus(int value)
{
    if (m_status == value)
        return;
    m_status = value;
    emit StatussChanged(m_status);
}

void DeptSurveyFromModel::setBuildingCompany(const QString& value)
{
    if (m_buildingCompany == value)
        return;
    m_buildingCompany = value;
    emit BuildingCompanyChanged(m_buildingCompany);
}

void DeptSurveyFromModel::setDaijianCompany(const QString& value)
{
    if (m_daijianCompany == value)
        return;
    m_daijianCompany = value;
    emit DaijianCompanyChanged(m_daijianCompany);
}

void DeptSurveyFromModel::setSurveyCompany(const QString& value)
{
    if (m_surveyCompany == value)
        return;
    m_surveyCompany = value;
    emit SurveyCompanyChanged(m_surveyCompany);
}

void DeptSurveyFromModel::setDesignCompany(const QString& value)
{
    if (m_designCompany == value)
        return;
    m_designCompany = value;
    emit DesignCompanyChanged(m_designCompany);
}

void DeptSurveyFromModel::setSupervisorCompany(const QString& value)
{
    if (m_supervisorCompany == value)
        return;
    m_supervisorCompany = value;
    emit SupervisorCompanyChanged(m_supervisorCompany);
}

void DeptSurveyFromModel::setConstructionCompany(const QString& value)
{
    if (m_constructionCompany == value)
        return;
    m_constructionCompany = value;
    emit ConstructionCompanyChanged(m_constructionCompany);
}

void DeptSurveyFromModel::setCostConsultation(const QString& value)
{
    if (m_costConsultation == value)
        return;
    m_costConsultation = value;
    emit CostConsultationChanged(m_costConsultation);
}

void DeptSurveyFromModel::setBimConsultation(const QString& value)
{
    if (m_bimConsultation == value)
        return;
    m_bimConsultation = value;
    emit BimConsultationChanged(m_bimConsultation);
}

void DeptSurveyFromModel::setProjType(int value)
{
    if (m_projType == value)
        return;
    m_projType = value;
    emit ProjTypeChanged(m_projType);
}

void DeptSurveyFromModel::setProjAttribute(int value)
{
    if (m_projAttribute == value)
        return;
    m_projAttribute = value;
    emit ProjAttributeChanged(m_projAttribute);
}

void DeptSurveyFromModel::setItemBatchNO(const QString& value)
{
    if (m_itemBatchNO == value)
        return;
    m_itemBatchNO = value;
    emit ItemBatchNOChanged(m_itemBatchNO);
}

void DeptSurveyFromModel::setProjectNo(const QString& value)
{
    if (m_projectNo == value)
        return;
    m_projectNo = value;
    emit ProjectNoChanged(m_projectNo);
}

void DeptSurveyFromModel::setTaxCategory(int value)
{
    if (m_taxCategory == value)
        return;
    m_taxCategory = value;
    emit TaxCategoryChanged(m_taxCategory);
}

void DeptSurveyFromModel::setRemark(const QString& value)
{
    if (m_remark == value)
        return;
    m_remark = value;
    emit RemarkChanged(m_remark);
}

// m_blank tells "nothing loaded" apart from a real zero: when blank the text is empty, otherwise 0
// shows as the 2-decimal price text.
QString DeptSurveyFromModel::proTotal() const
{
    return m_blank ? QString() : priceText(m_totalInvestment);
}

void DeptSurveyFromModel::setProTotal(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    m_totalInvestment = plain.toDouble();
    m_blank = false;
}

void DeptSurveyFromModel::setTotalInvestment(double value)
{
    m_totalInvestment = value;
    m_blank = false;
    emit TotalChanged();
}

// Disconnects the old model before the swap so its picks stop moving the ids; the old model is not
// deleted here.
void DeptSurveyFromModel::setAddressModel(AddressModel* model)
{
    if (m_addressModel == model)
        return;
    if (m_addressModel)
        disconnect(m_addressModel, &AddressModel::onSetAddAddressDetails, this, &DeptSurveyFromModel::storeRegionIds);
    m_addressModel = model;
    if (m_addressModel) {
        // The new model gets the tree first, so its picker can offer regions before the next
        // setRegionTree.
        m_addressModel->setRegionTree(m_regionTree);
        connect(m_addressModel, &AddressModel::onSetAddAddressDetails, this, &DeptSurveyFromModel::storeRegionIds);
    }
    emit addressModelChanged();
}

// The id setters emit nothing; the ids reach the screen only through the address text.
void DeptSurveyFromModel::setProvinceId(int id)
{
    m_provinceId = id;
}

void DeptSurveyFromModel::setCityId(int id)
{
    m_cityId = id;
}

void DeptSurveyFromModel::setCountyId(int id)
{
    m_countyId = id;
}

// Slot for the picker's onSetAddAddressDetails. It stores the three ids that writeToRecord sends
// back, while the shown text arrives separately through setAddress.
void DeptSurveyFromModel::storeRegionIds(int provinceId, int cityId, int countyId)
{
    setProvinceId(provinceId);
    setCityId(cityId);
    setCountyId(countyId);
}

// Stores the tree and passes it on, so the picker and addressTextOf work from the same regions.
void DeptSurveyFromModel::setRegionTree(const StRegionTree& tree)
{
    m_regionTree = tree;
    if (m_addressModel)
        m_addressModel->setRegionTree(m_regionTree);
}

// Joins the names found for the record's ids with '-'. With all three found it gives
// province-city-county; with the county unknown the text ends in '-'; with only the province
// missing it gives city-county.
QString DeptSurveyFromModel::addressTextOf(const StDeptDetailData& record) const
{
    // Levels missing from the tree leave no part.
    QString text;
    if (const StRegionEntry* province = findRegion(m_regionTree.provinces, record.provinceId))
        text += fromW(province->name) + QLatin1Char('-');
    if (const StRegionEntry* city = findRegion(m_regionTree.cities, record.cityId))
        text += fromW(city->name) + QLatin1Char('-');
    if (const StRegionEntry* county = findRegion(m_regionTree.counties, record.countyId))
        text += fromW(county->name);
    return text;
}

QString DeptSurveyFromModel::buildAddressText(const StDeptDetailData& record)
{
    // The ids are the record's: an id the tree does not know is kept as it came, never one of
    // the record shown before.
    setProvinceId(record.provinceId);
    setCityId(record.cityId);
    setCountyId(record.countyId);
    return addressTextOf(record);
}

// The order matters. buildAddressText sets the ids before setAddress. The final
// updateRequiredFields is needed because setAddress checks the flag before this record's building
// surface is set, and returns early when the text is unchanged.
void DeptSurveyFromModel::loadFromRecord(const StDeptDetailData& record)
{
    setProjName(fromW(record.name));
    setProjManager(fromW(record.managerName));
    setPhoneNumber(fromW(record.mobile));
    setProjBeginData(fromW(record.startDateStr));
    setProjEndData(fromW(record.endDateStr));

    setAddress(buildAddressText(record));

    // The area is shown through priceText, the same 2-decimal format that fieldsOf uses for it.
    setBuildingSurface(priceText(record.area));
    setMeleage(fromW(record.mileage));
    setContractType(record.contractType);

    // The status box re-reads its index even when the stored code is unchanged.
    emit StatussChanged(record.status);
    setBuildingCompany(fromW(record.buildOrg));
    setDaijianCompany(fromW(record.proxyOrg));
    setSurveyCompany(fromW(record.surveyOrg));
    setDesignCompany(fromW(record.designOrg));
    setSupervisorCompany(fromW(record.supervisorOrg));
    setConstructionCompany(fromW(record.constructionOrg));
    setCostConsultation(fromW(record.costConsultation));
    setBimConsultation(fromW(record.bimConsultation));
    setProjType(record.deptType);
    // Runs after the forced StatussChanged above, so a changed code signals a second time with the
    // same value.
    setStatus(record.status);
    setProjAttribute(record.deptProperties);

    setRemark(fromW(record.remarks));
    setItemBatchNO(fromW(record.approvalNum));
    setProjectNo(fromW(record.projectNum));
    setTotalInvestment(record.totalInvestment);
    setTaxCategory(record.taxesChargeType);
    // The record is remembered only after every setter has run, so the snapshot is the record as
    // given, not the text shown on screen.
    m_loaded = record;
    updateRequiredFields();
}

void DeptSurveyFromModel::clearValues()
{
    // Loading a default record resets the fields and m_loaded; the ids, area text and status are
    // then set explicitly to blank values.
    loadFromRecord(VERIZIRERUV::StDeptDetailData());
    setProvinceId(0);
    setCityId(0);
    setCountyId(0);
    setBuildingSurface(QString());
    // No status was loaded: the box shows none rather than the first entry.
    setStatus(-1);
    // Set after loadFromRecord, whose setTotalInvestment cleared it, so proTotal shows empty text.
    m_blank = true;
    emit TotalChanged();
    updateRequiredFields();
}

// The flag is true while any of the five fields is empty; for example, a form with everything
// filled except the phone number reports true.
void DeptSurveyFromModel::updateRequiredFields()
{
    const bool filled = !m_projName.isEmpty() && !m_projManager.isEmpty() && !m_phoneNumber.isEmpty()
                        && !m_address.isEmpty() && !m_buildingSurface.isEmpty();
    setRequiredFields(!filled);
}

// Writes only the members listed here; other members of record keep their values. The ids are the
// stored ones, from the last record or the last picker confirm, and the area is parsed back from
// its shown text.
void DeptSurveyFromModel::writeToRecord(StDeptDetailData& record) const
{
    record.name = m_projName.toStdWString();
    record.managerName = m_projManager.toStdWString();
    record.mobile = m_phoneNumber.toStdWString();
    record.startDateStr = m_projBeginData.toStdWString();
    record.endDateStr = m_projEndData.toStdWString();
    record.provinceId = m_provinceId;
    record.cityId = m_cityId;
    record.countyId = m_countyId;
    record.area = m_buildingSurface.toDouble();
    record.mileage = m_meleage.toStdWString();
    record.contractType = m_contractType;
    record.status = m_status;
    record.buildOrg = m_buildingCompany.toStdWString();
    record.proxyOrg = m_daijianCompany.toStdWString();
    record.surveyOrg = m_surveyCompany.toStdWString();
    record.designOrg = m_designCompany.toStdWString();
    record.supervisorOrg = m_supervisorCompany.toStdWString();
    record.constructionOrg = m_constructionCompany.toStdWString();
    record.costConsultation = m_costConsultation.toStdWString();
    record.bimConsultation = m_bimConsultation.toStdWString();
    record.deptType = m_projType;
    record.deptProperties = m_projAttribute;
    record.approvalNum = m_itemBatchNO.toStdWString();
    record.projectNum = m_projectNo.toStdWString();
    record.totalInvestment = m_totalInvestment;
    record.taxesChargeType = m_taxCategory;
    record.remarks = m_remark.toStdWString();
}

QStringList DeptSurveyFromModel::optionTexts(const QString& property) const
{
    const OptionList* list = findOptionList(property);
    return list ? list->texts : QStringList();
}

// Reads the int property by name and subtracts firstCode. Status code 2 with firstCode 0 gives
// index 2, while the -1 left by clearValues falls outside the list and gives -1, meaning no
// selection.
int DeptSurveyFromModel::optionIndex(const QString& property) const
{
    const OptionList* list = findOptionList(property);
    if (!list)
        return -1;
    const int index = this->property(list->property).toInt() - list->firstCode;
    return index >= 0 && index < list->texts.size() ? index : -1;
}

// Picks outside the list are ignored; a valid index is stored as index plus firstCode by name
// through the Qt property system.
void DeptSurveyFromModel::pickOption(const QString& property, int index)
{
    const OptionList* list = findOptionList(property);
    if (!list || index < 0 || index >= list->texts.size())
        return;
    setProperty(list->property, index + list->firstCode);
}

// Returns true unconditionally.
bool DeptSurveyFromModel::dataClicked()
{
    return true;
}

// saved stays false unless a receiver of onDeptFromModelSave sets it during the emit, so with
// nothing connected the save reports failure.
bool DeptSurveyFromModel::onClickSave()
{
    bool saved = false;
    emit onDeptFromModelSave(saved);
    return saved;
}

namespace {

// The saved fields in the form's order: key, label, the value compared, and how to copy it.
struct DeptField
{
    const char* key;
    const char* label;
    const char* option;  // the option list of an int field, else nullptr
    // value gives the text a merge compares; copy moves the same member from one record to
    // another.
    QString (*value)(const StDeptDetailData&);
    void (*copy)(const StDeptDetailData&, StDeptDetailData&);
};

// #member turns the member name into the key, so a field's key is the name of the record member it
// reads.
#define DEPT_TEXT(member, label) \
    {#member, label, nullptr, [](const StDeptDetailData& r) { return fromW(r.member); }, \
     [](const StDeptDetailData& from, StDeptDetailData& to) { to.member = from.member; }}
#define DEPT_CODE(member, label, option) \
    {#member, label, option, [](const StDeptDetailData& r) { return QString::number(r.member); }, \
     [](const StDeptDetailData& from, StDeptDetailData& to) { to.member = from.member; }}
#define DEPT_PRICE(member, label) \
    {#member, label, nullptr, [](const StDeptDetailData& r) { return priceText(r.member); }, \
     [](const StDeptDetailData& from, StDeptDetailData& to) { to.member = from.member; }}

// Built once; fieldsOf and copyField both walk it, so its order is the order of the returned
// fields.
const std::vector<DeptField>& deptFields()
{
    static const std::vector<DeptField> fields{
        DEPT_TEXT(name, "项目名称"),
        DEPT_TEXT(managerName, "项目经理"),
        DEPT_TEXT(mobile, "手机号码"),
        DEPT_TEXT(startDateStr, "项目开工日期"),
        DEPT_TEXT(endDateStr, "项目竣工日期"),
        {"address", "所在地", nullptr,
         [](const StDeptDetailData& r) { return QStringLiteral("%1/%2/%3").arg(r.provinceId).arg(r.cityId).arg(r.countyId); },
         [](const StDeptDetailData& from, StDeptDetailData& to) {
             // The address is compared and copied as one field, so all three ids move together and
             // a merge cannot mix a province from one record with a city from another.
             to.provinceId = from.provinceId;
             to.cityId = from.cityId;
             to.countyId = from.countyId;
         }},
        DEPT_PRICE(area, "建筑面积(m2)"),
        DEPT_TEXT(mileage, "里程"),
        DEPT_CODE(contractType, "合同类型", "contract_Type_Int"),
        DEPT_CODE(status, "状态", "_status"),
        DEPT_TEXT(buildOrg, "建设单位"),
        DEPT_TEXT(proxyOrg, "代建单位"),
        DEPT_TEXT(surveyOrg, "勘察单位"),
        DEPT_TEXT(designOrg, "设计单位"),
        DEPT_TEXT(supervisorOrg, "监理单位"),
        DEPT_TEXT(constructionOrg, "施工单位"),
        DEPT_TEXT(costConsultation, "造价咨询"),
        DEPT_TEXT(bimConsultation, "BIM咨询"),
        DEPT_CODE(deptType, "项目类型", "proj_Type"),
        DEPT_CODE(deptProperties, "项目属性", "proj_Attribute"),
        DEPT_TEXT(approvalNum, "立项批准文号"),
        DEPT_TEXT(projectNum, "建设项目编号"),
        DEPT_PRICE(totalInvestment, "总投资（万元）"),
        DEPT_CODE(taxesChargeType, "项目税金取费类别", "pro_taxCategory"),
        DEPT_TEXT(remarks, "备注"),
    };
    return fields;
}

#undef DEPT_TEXT
#undef DEPT_CODE
#undef DEPT_PRICE

}  // namespace

// value is what comparisons use and shown is what a person reads; they differ only for the address
// and for codes that fall inside their option list.
DEPTSURVEYVM::FormFields DeptSurveyFromModel::fieldsOf(const StDeptDetailData& record) const
{
    DEPTSURVEYVM::FormFields fields;
    for (const DeptField& field : deptFields()) {
        DEPTSURVEYVM::FormField out;
        out.key = QLatin1String(field.key);
        out.label = QString::fromUtf8(field.label);
        out.value = field.value(record);
        out.shown = out.value;
        if (out.key == QLatin1String("address")) {
            out.shown = addressTextOf(record);
        } else if (const OptionList* list = field.option ? findOptionList(QLatin1String(field.option)) : nullptr) {
            // Uses the same code-to-index rule as optionIndex; a code outside the list, such as
            // the -1 left by clearValues, keeps the number as its shown text.
            const int index = out.value.toInt() - list->firstCode;
            if (index >= 0 && index < list->texts.size())
                out.shown = list->texts.at(index);
        }
        fields.push_back(out);
    }
    return fields;
}

// Copies the one field named by key using the table's routine; an unknown key leaves the target
// record unchanged.
void DeptSurveyFromModel::copyField(const QString& key, const StDeptDetailData& from, StDeptDetailData& to)
{
    for (const DeptField& field : deptFields()) {
        if (key == QLatin1String(field.key)) {
            field.copy(from, to);
            return;
        }
    }
}
