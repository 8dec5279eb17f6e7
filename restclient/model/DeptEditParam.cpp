/*
 * Carries the fields for editing a project department: the 27 department facts also listed in
 * DeptDetailInfo.h, plus deptId. Each field is stored beside a flag that says whether it was
 * supplied. Setters store the value and raise the flag, unset methods lower only the flag, and
 * four converters move the flagged fields to or from JSON objects and multipart form parts.
 * Writers skip unflagged fields and readers call setters only for keys present, so an edit carries
 * exactly the fields the caller touched. Fields a reader does not see keep whatever value and flag
 * they already had.
 */
#include "model/DeptEditParam.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// Integer fields start at 0, area and totalInvestment at 0.0, and all 28 flags at false. The
// string members are absent from this list and are default-constructed empty. A fresh object
// therefore adds no fields when written.
DeptEditParam::DeptEditParam()
    : m_NameIsSet(false)
    , m_ManagerNameIsSet(false)
    , m_MobileIsSet(false)
    , m_StartDateStrIsSet(false)
    , m_EndDateStrIsSet(false)
    , m_CountyId(0)
    , m_CountyIdIsSet(false)
    , m_CityId(0)
    , m_CityIdIsSet(false)
    , m_ProvinceId(0)
    , m_ProvinceIdIsSet(false)
    , m_Area(0.0)
    , m_AreaIsSet(false)
    , m_MileageIsSet(false)
    , m_ContractType(0)
    , m_ContractTypeIsSet(false)
    , m_Status(0)
    , m_StatusIsSet(false)
    , m_BuildOrgIsSet(false)
    , m_ProxyOrgIsSet(false)
    , m_SurveyOrgIsSet(false)
    , m_DesignOrgIsSet(false)
    , m_SupervisorOrgIsSet(false)
    , m_ConstructionOrgIsSet(false)
    , m_CostConsultationIsSet(false)
    , m_BimConsultationIsSet(false)
    , m_DeptType(0)
    , m_DeptTypeIsSet(false)
    , m_DeptProperties(0)
    , m_DeptPropertiesIsSet(false)
    , m_RemarksIsSet(false)
    , m_ApprovalNumIsSet(false)
    , m_ProjectNumIsSet(false)
    , m_TotalInvestment(0.0)
    , m_TotalInvestmentIsSet(false)
    , m_TaxesChargeType(0)
    , m_TaxesChargeTypeIsSet(false)
    , m_DeptIdIsSet(false)
{
}

// Performs no checks. Any mix of set and unset fields passes, including none at all and a missing
// deptId.
void DeptEditParam::validate()
{
}

web::json::value DeptEditParam::toJson() const
{
    // Starts from the object orderedObject returns and adds one key per flagged field. The
    // ModelBase::toJson overload is chosen by each member's type, so area and totalInvestment go
    // out as doubles, the ids and codes as int32_t, and mileage as text.
    web::json::value json = orderedObject();
    // A flagged value is written even when it is empty or 0. Only the flag decides whether a key
    // appears, never the value.
    if (m_NameIsSet)
        json[U("name")] = ModelBase::toJson(m_Name);
    if (m_ManagerNameIsSet)
        json[U("managerName")] = ModelBase::toJson(m_ManagerName);
    if (m_MobileIsSet)
        json[U("mobile")] = ModelBase::toJson(m_Mobile);
    if (m_StartDateStrIsSet)
        json[U("startDateStr")] = ModelBase::toJson(m_StartDateStr);
    if (m_EndDateStrIsSet)
        json[U("endDateStr")] = ModelBase::toJson(m_EndDateStr);
    if (m_CountyIdIsSet)
        json[U("countyId")] = ModelBase::toJson(m_CountyId);
    if (m_CityIdIsSet)
        json[U("cityId")] = ModelBase::toJson(m_CityId);
    if (m_ProvinceIdIsSet)
        json[U("provinceId")] = ModelBase::toJson(m_ProvinceId);
    if (m_AreaIsSet)
        json[U("area")] = ModelBase::toJson(m_Area);
    if (m_MileageIsSet)
        json[U("mileage")] = ModelBase::toJson(m_Mileage);
    if (m_ContractTypeIsSet)
        json[U("contractType")] = ModelBase::toJson(m_ContractType);
    if (m_StatusIsSet)
        json[U("status")] = ModelBase::toJson(m_Status);
    if (m_BuildOrgIsSet)
        json[U("buildOrg")] = ModelBase::toJson(m_BuildOrg);
    if (m_ProxyOrgIsSet)
        json[U("proxyOrg")] = ModelBase::toJson(m_ProxyOrg);
    if (m_SurveyOrgIsSet)
        json[U("surveyOrg")] = ModelBase::toJson(m_SurveyOrg);
    if (m_DesignOrgIsSet)
        json[U("designOrg")] = ModelBase::toJson(m_DesignOrg);
    if (m_SupervisorOrgIsSet)
        json[U("supervisorOrg")] = ModelBase::toJson(m_SupervisorOrg);
    if (m_ConstructionOrgIsSet)
        json[U("constructionOrg")] = ModelBase::toJson(m_ConstructionOrg);
    if (m_CostConsultationIsSet)
        json[U("costConsultation")] = ModelBase::toJson(m_CostConsultation);
    if (m_BimConsultationIsSet)
        json[U("bimConsultation")] = ModelBase::toJson(m_BimConsultation);
    if (m_DeptTypeIsSet)
        json[U("deptType")] = ModelBase::toJson(m_DeptType);
    if (m_DeptPropertiesIsSet)
        json[U("deptProperties")] = ModelBase::toJson(m_DeptProperties);
    if (m_RemarksIsSet)
        json[U("remarks")] = ModelBase::toJson(m_Remarks);
    if (m_ApprovalNumIsSet)
        json[U("approvalNum")] = ModelBase::toJson(m_ApprovalNum);
    if (m_ProjectNumIsSet)
        json[U("projectNum")] = ModelBase::toJson(m_ProjectNum);
    if (m_TotalInvestmentIsSet)
        json[U("totalInvestment")] = ModelBase::toJson(m_TotalInvestment);
    if (m_TaxesChargeTypeIsSet)
        json[U("taxesChargeType")] = ModelBase::toJson(m_TaxesChargeType);
    // deptId is the one field not in DeptDetailInfo's fact list. It is written last, as a string,
    // unlike the int32_t used for countyId, cityId and provinceId.
    if (m_DeptIdIsSet)
        json[U("deptId")] = ModelBase::toJson(m_DeptId);
    return json;
}

void DeptEditParam::fromJson(const web::json::value& json)
{
    // Each key is looked up on its own, and a null pointer from findField skips it, so a partial
    // JSON body updates only the fields it names. Example: reading {"name":"A"} into an object
    // whose status was set to 2 sets name to "A" and leaves status at 2 with statusIsSet still
    // true.
    if (const web::json::value* found = ModelBase::findField(json, U("name")))
        setName(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("managerName")))
        setManagerName(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("mobile")))
        setMobile(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("startDateStr")))
        setStartDateStr(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("endDateStr")))
        setEndDateStr(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("countyId")))
        setCountyId(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("cityId")))
        setCityId(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("provinceId")))
        setProvinceId(ModelBase::int32_tFromJson(*found));
    // area is read with doubleFromJson to match its double member, while mileage, just below, is
    // read as a string.
    if (const web::json::value* found = ModelBase::findField(json, U("area")))
        setArea(ModelBase::doubleFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("mileage")))
        setMileage(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("contractType")))
        setContractType(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("status")))
        setStatus(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("buildOrg")))
        setBuildOrg(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("proxyOrg")))
        setProxyOrg(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("surveyOrg")))
        setSurveyOrg(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("designOrg")))
        setDesignOrg(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("supervisorOrg")))
        setSupervisorOrg(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("constructionOrg")))
        setConstructionOrg(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("costConsultation")))
        setCostConsultation(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("bimConsultation")))
        setBimConsultation(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("deptType")))
        setDeptType(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("deptProperties")))
        setDeptProperties(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("remarks")))
        setRemarks(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("approvalNum")))
        setApprovalNum(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("projectNum")))
        setProjectNum(ModelBase::stringFromJson(*found));
    // Read with doubleFromJson like area; the remaining numeric fields use int32_tFromJson.
    if (const web::json::value* found = ModelBase::findField(json, U("totalInvestment")))
        setTotalInvestment(ModelBase::doubleFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("taxesChargeType")))
        setTaxesChargeType(ModelBase::int32_tFromJson(*found));
    // deptId goes through stringFromJson, the same converter used for the text fields above.
    if (const web::json::value* found = ModelBase::findField(json, U("deptId")))
        setDeptId(ModelBase::stringFromJson(*found));
}

void DeptEditParam::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    // Every part name is the prefix from withDot(namePrefix) followed by the field name, matching
    // what fromMultipart looks up. An object written with one namePrefix reads back only under
    // that same namePrefix.
    const utility::string_t prefix = withDot(namePrefix);
    // As in toJson, an unflagged field adds no part, while a flagged 0 or empty string still does.
    if (m_NameIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("name"), m_Name));
    if (m_ManagerNameIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("managerName"), m_ManagerName));
    if (m_MobileIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("mobile"), m_Mobile));
    if (m_StartDateStrIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("startDateStr"), m_StartDateStr));
    if (m_EndDateStrIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("endDateStr"), m_EndDateStr));
    if (m_CountyIdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("countyId"), m_CountyId));
    if (m_CityIdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("cityId"), m_CityId));
    if (m_ProvinceIdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("provinceId"), m_ProvinceId));
    if (m_AreaIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("area"), m_Area));
    if (m_MileageIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("mileage"), m_Mileage));
    if (m_ContractTypeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("contractType"), m_ContractType));
    if (m_StatusIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("status"), m_Status));
    if (m_BuildOrgIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("buildOrg"), m_BuildOrg));
    if (m_ProxyOrgIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("proxyOrg"), m_ProxyOrg));
    if (m_SurveyOrgIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("surveyOrg"), m_SurveyOrg));
    if (m_DesignOrgIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("designOrg"), m_DesignOrg));
    if (m_SupervisorOrgIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("supervisorOrg"), m_SupervisorOrg));
    if (m_ConstructionOrgIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("constructionOrg"), m_ConstructionOrg));
    if (m_CostConsultationIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("costConsultation"), m_CostConsultation));
    if (m_BimConsultationIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("bimConsultation"), m_BimConsultation));
    if (m_DeptTypeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("deptType"), m_DeptType));
    if (m_DeptPropertiesIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("deptProperties"), m_DeptProperties));
    if (m_RemarksIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("remarks"), m_Remarks));
    if (m_ApprovalNumIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("approvalNum"), m_ApprovalNum));
    if (m_ProjectNumIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("projectNum"), m_ProjectNum));
    if (m_TotalInvestmentIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("totalInvestment"), m_TotalInvestment));
    if (m_TaxesChargeTypeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("taxesChargeType"), m_TaxesChargeType));
    // deptId's part uses the string overload of toHttpContent, the same one used for the text
    // facts.
    if (m_DeptIdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("deptId"), m_DeptId));
}

void DeptEditParam::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    // The prefix is built once and reused for every hasContent and getContent pair below.
    const utility::string_t prefix = withDot(namePrefix);
    // hasContent is checked before getContent for each name. Missing parts are skipped rather than
    // fetched, and their fields keep their prior state.
    if (multipart->hasContent(prefix + U("name")))
        setName(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("name"))));
    if (multipart->hasContent(prefix + U("managerName")))
        setManagerName(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("managerName"))));
    if (multipart->hasContent(prefix + U("mobile")))
        setMobile(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("mobile"))));
    if (multipart->hasContent(prefix + U("startDateStr")))
        setStartDateStr(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("startDateStr"))));
    if (multipart->hasContent(prefix + U("endDateStr")))
        setEndDateStr(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("endDateStr"))));
    if (multipart->hasContent(prefix + U("countyId")))
        setCountyId(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("countyId"))));
    if (multipart->hasContent(prefix + U("cityId")))
        setCityId(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("cityId"))));
    if (multipart->hasContent(prefix + U("provinceId")))
        setProvinceId(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("provinceId"))));
    // area and totalInvestment go through doubleFromHttpContent and the integer fields through
    // int32_tFromHttpContent. This mirrors the overloads toMultipart picked when writing them.
    if (multipart->hasContent(prefix + U("area")))
        setArea(ModelBase::doubleFromHttpContent(multipart->getContent(prefix + U("area"))));
    if (multipart->hasContent(prefix + U("mileage")))
        setMileage(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("mileage"))));
    if (multipart->hasContent(prefix + U("contractType")))
        setContractType(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("contractType"))));
    if (multipart->hasContent(prefix + U("status")))
        setStatus(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("status"))));
    if (multipart->hasContent(prefix + U("buildOrg")))
        setBuildOrg(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("buildOrg"))));
    if (multipart->hasContent(prefix + U("proxyOrg")))
        setProxyOrg(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("proxyOrg"))));
    if (multipart->hasContent(prefix + U("surveyOrg")))
        setSurveyOrg(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("surveyOrg"))));
    if (multipart->hasContent(prefix + U("designOrg")))
        setDesignOrg(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("designOrg"))));
    if (multipart->hasContent(prefix + U("supervisorOrg")))
        setSupervisorOrg(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("supervisorOrg"))));
    if (multipart->hasContent(prefix + U("constructionOrg")))
        setConstructionOrg(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("constructionOrg"))));
    if (multipart->hasContent(prefix + U("costConsultation")))
        setCostConsultation(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("costConsultation"))));
    if (multipart->hasContent(prefix + U("bimConsultation")))
        setBimConsultation(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("bimConsultation"))));
    if (multipart->hasContent(prefix + U("deptType")))
        setDeptType(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("deptType"))));
    if (multipart->hasContent(prefix + U("deptProperties")))
        setDeptProperties(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("deptProperties"))));
    if (multipart->hasContent(prefix + U("remarks")))
        setRemarks(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("remarks"))));
    if (multipart->hasContent(prefix + U("approvalNum")))
        setApprovalNum(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("approvalNum"))));
    if (multipart->hasContent(prefix + U("projectNum")))
        setProjectNum(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("projectNum"))));
    if (multipart->hasContent(prefix + U("totalInvestment")))
        setTotalInvestment(ModelBase::doubleFromHttpContent(multipart->getContent(prefix + U("totalInvestment"))));
    if (multipart->hasContent(prefix + U("taxesChargeType")))
        setTaxesChargeType(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("taxesChargeType"))));
    // deptId is read last, as text, matching how toMultipart wrote it.
    if (multipart->hasContent(prefix + U("deptId")))
        setDeptId(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("deptId"))));
}

// Returns m_Name whether or not the flag is raised. On a fresh object this is an empty string, so
// a caller that must tell an absent name from an empty one checks nameIsSet first.
utility::string_t DeptEditParam::getName() const
{
    return m_Name;
}

// Copies the value and raises the flag, so even an empty name is then sent by toJson and
// toMultipart.
void DeptEditParam::setName(const utility::string_t& value)
{
    m_Name = value;
    m_NameIsSet = true;
}

bool DeptEditParam::nameIsSet() const
{
    return m_NameIsSet;
}

// Lowers only the flag. m_Name keeps its text and getName still returns it, but the serializers
// now skip it. A later setName raises the flag again.
void DeptEditParam::unsetName()
{
    m_NameIsSet = false;
}

utility::string_t DeptEditParam::getManagerName() const
{
    return m_ManagerName;
}

// Also called by fromJson and fromMultipart, so reading a payload that contains managerName marks
// it as supplied.
void DeptEditParam::setManagerName(const utility::string_t& value)
{
    m_ManagerName = value;
    m_ManagerNameIsSet = true;
}

bool DeptEditParam::managerNameIsSet() const
{
    return m_ManagerNameIsSet;
}

void DeptEditParam::unsetManagerName()
{
    m_ManagerNameIsSet = false;
}

utility::string_t DeptEditParam::getMobile() const
{
    return m_Mobile;
}

// Stores the text as given; no format is checked here, and validate adds none.
void DeptEditParam::setMobile(const utility::string_t& value)
{
    m_Mobile = value;
    m_MobileIsSet = true;
}

bool DeptEditParam::mobileIsSet() const
{
    return m_MobileIsSet;
}

void DeptEditParam::unsetMobile()
{
    m_MobileIsSet = false;
}

utility::string_t DeptEditParam::getStartDateStr() const
{
    return m_StartDateStr;
}

// startDateStr and endDateStr are plain text. Nothing here parses them or compares the start with
// the end.
void DeptEditParam::setStartDateStr(const utility::string_t& value)
{
    m_StartDateStr = value;
    m_StartDateStrIsSet = true;
}

bool DeptEditParam::startDateStrIsSet() const
{
    return m_StartDateStrIsSet;
}

void DeptEditParam::unsetStartDateStr()
{
    m_StartDateStrIsSet = false;
}

utility::string_t DeptEditParam::getEndDateStr() const
{
    return m_EndDateStr;
}

void DeptEditParam::setEndDateStr(const utility::string_t& value)
{
    m_EndDateStr = value;
    m_EndDateStrIsSet = true;
}

bool DeptEditParam::endDateStrIsSet() const
{
    return m_EndDateStrIsSet;
}

// Only the flag drops; a later toJson omits endDateStr while getEndDateStr still returns the old
// text.
void DeptEditParam::unsetEndDateStr()
{
    m_EndDateStrIsSet = false;
}

int32_t DeptEditParam::getCountyId() const
{
    return m_CountyId;
}

// Accepts any int32_t, including 0 and negatives. Because 0 is also the constructor default, only
// countyIdIsSet distinguishes a supplied 0 from no value.
void DeptEditParam::setCountyId(int32_t value)
{
    m_CountyId = value;
    m_CountyIdIsSet = true;
}

bool DeptEditParam::countyIdIsSet() const
{
    return m_CountyIdIsSet;
}

// After this call, getCountyId still returns the last stored id, not 0.
void DeptEditParam::unsetCountyId()
{
    m_CountyIdIsSet = false;
}

int32_t DeptEditParam::getCityId() const
{
    return m_CityId;
}

// The three place ids are set independently; nothing here checks that countyId, cityId and
// provinceId agree with one another.
void DeptEditParam::setCityId(int32_t value)
{
    m_CityId = value;
    m_CityIdIsSet = true;
}

bool DeptEditParam::cityIdIsSet() const
{
    return m_CityIdIsSet;
}

void DeptEditParam::unsetCityId()
{
    m_CityIdIsSet = false;
}

int32_t DeptEditParam::getProvinceId() const
{
    return m_ProvinceId;
}

// Like countyId and cityId, a provinceId of 0 is sent whenever its flag is set.
void DeptEditParam::setProvinceId(int32_t value)
{
    m_ProvinceId = value;
    m_ProvinceIdIsSet = true;
}

bool DeptEditParam::provinceIdIsSet() const
{
    return m_ProvinceIdIsSet;
}

void DeptEditParam::unsetProvinceId()
{
    m_ProvinceIdIsSet = false;
}

// Returns 0.0 until setArea runs. After unsetArea it returns the same value as before.
double DeptEditParam::getArea() const
{
    return m_Area;
}

// Example: setArea(12.5) makes toJson add "area" with 12.5. A later unsetArea removes the key from
// the next toJson, while getArea still returns 12.5.
void DeptEditParam::setArea(double value)
{
    m_Area = value;
    m_AreaIsSet = true;
}

bool DeptEditParam::areaIsSet() const
{
    return m_AreaIsSet;
}

void DeptEditParam::unsetArea()
{
    m_AreaIsSet = false;
}

utility::string_t DeptEditParam::getMileage() const
{
    return m_Mileage;
}

// mileage is stored as text even though area beside it is a double, so any numeric form the caller
// chooses is kept as written.
void DeptEditParam::setMileage(const utility::string_t& value)
{
    m_Mileage = value;
    m_MileageIsSet = true;
}

bool DeptEditParam::mileageIsSet() const
{
    return m_MileageIsSet;
}

void DeptEditParam::unsetMileage()
{
    m_MileageIsSet = false;
}

int32_t DeptEditParam::getContractType() const
{
    return m_ContractType;
}

// Stored as a raw int32_t; no range of allowed codes is checked.
void DeptEditParam::setContractType(int32_t value)
{
    m_ContractType = value;
    m_ContractTypeIsSet = true;
}

bool DeptEditParam::contractTypeIsSet() const
{
    return m_ContractTypeIsSet;
}

void DeptEditParam::unsetContractType()
{
    m_ContractTypeIsSet = false;
}

int32_t DeptEditParam::getStatus() const
{
    return m_Status;
}

// status follows the same rule: any int32_t is stored, and the flag alone decides whether it is
// sent.
void DeptEditParam::setStatus(int32_t value)
{
    m_Status = value;
    m_StatusIsSet = true;
}

// Becomes true after setStatus or after a reader finds "status"; only unsetStatus lowers it again.
bool DeptEditParam::statusIsSet() const
{
    return m_StatusIsSet;
}

void DeptEditParam::unsetStatus()
{
    m_StatusIsSet = false;
}

utility::string_t DeptEditParam::getBuildOrg() const
{
    return m_BuildOrg;
}

// The six organisation fields and the two consultation fields all work this way: free text stored
// with a flag and sent only while the flag is up.
void DeptEditParam::setBuildOrg(const utility::string_t& value)
{
    m_BuildOrg = value;
    m_BuildOrgIsSet = true;
}

bool DeptEditParam::buildOrgIsSet() const
{
    return m_BuildOrgIsSet;
}

void DeptEditParam::unsetBuildOrg()
{
    m_BuildOrgIsSet = false;
}

utility::string_t DeptEditParam::getProxyOrg() const
{
    return m_ProxyOrg;
}

void DeptEditParam::setProxyOrg(const utility::string_t& value)
{
    m_ProxyOrg = value;
    m_ProxyOrgIsSet = true;
}

bool DeptEditParam::proxyOrgIsSet() const
{
    return m_ProxyOrgIsSet;
}

void DeptEditParam::unsetProxyOrg()
{
    m_ProxyOrgIsSet = false;
}

utility::string_t DeptEditParam::getSurveyOrg() const
{
    return m_SurveyOrg;
}

void DeptEditParam::setSurveyOrg(const utility::string_t& value)
{
    m_SurveyOrg = value;
    m_SurveyOrgIsSet = true;
}

bool DeptEditParam::surveyOrgIsSet() const
{
    return m_SurveyOrgIsSet;
}

void DeptEditParam::unsetSurveyOrg()
{
    m_SurveyOrgIsSet = false;
}

utility::string_t DeptEditParam::getDesignOrg() const
{
    return m_DesignOrg;
}

// Copies the value, so later changes to the caller's string do not reach this object.
void DeptEditParam::setDesignOrg(const utility::string_t& value)
{
    m_DesignOrg = value;
    m_DesignOrgIsSet = true;
}

bool DeptEditParam::designOrgIsSet() const
{
    return m_DesignOrgIsSet;
}

void DeptEditParam::unsetDesignOrg()
{
    m_DesignOrgIsSet = false;
}

utility::string_t DeptEditParam::getSupervisorOrg() const
{
    return m_SupervisorOrg;
}

// An empty string here still counts as supplied once set, and toJson sends it as an empty value.
void DeptEditParam::setSupervisorOrg(const utility::string_t& value)
{
    m_SupervisorOrg = value;
    m_SupervisorOrgIsSet = true;
}

bool DeptEditParam::supervisorOrgIsSet() const
{
    return m_SupervisorOrgIsSet;
}

void DeptEditParam::unsetSupervisorOrg()
{
    m_SupervisorOrgIsSet = false;
}

utility::string_t DeptEditParam::getConstructionOrg() const
{
    return m_ConstructionOrg;
}

void DeptEditParam::setConstructionOrg(const utility::string_t& value)
{
    m_ConstructionOrg = value;
    m_ConstructionOrgIsSet = true;
}

bool DeptEditParam::constructionOrgIsSet() const
{
    return m_ConstructionOrgIsSet;
}

void DeptEditParam::unsetConstructionOrg()
{
    m_ConstructionOrgIsSet = false;
}

utility::string_t DeptEditParam::getCostConsultation() const
{
    return m_CostConsultation;
}

void DeptEditParam::setCostConsultation(const utility::string_t& value)
{
    m_CostConsultation = value;
    m_CostConsultationIsSet = true;
}

bool DeptEditParam::costConsultationIsSet() const
{
    return m_CostConsultationIsSet;
}

void DeptEditParam::unsetCostConsultation()
{
    m_CostConsultationIsSet = false;
}

utility::string_t DeptEditParam::getBimConsultation() const
{
    return m_BimConsultation;
}

void DeptEditParam::setBimConsultation(const utility::string_t& value)
{
    m_BimConsultation = value;
    m_BimConsultationIsSet = true;
}

bool DeptEditParam::bimConsultationIsSet() const
{
    return m_BimConsultationIsSet;
}

void DeptEditParam::unsetBimConsultation()
{
    m_BimConsultationIsSet = false;
}

int32_t DeptEditParam::getDeptType() const
{
    return m_DeptType;
}

// deptType and deptProperties are raw int32_t codes with no range check; a set 0 is still sent.
void DeptEditParam::setDeptType(int32_t value)
{
    m_DeptType = value;
    m_DeptTypeIsSet = true;
}

bool DeptEditParam::deptTypeIsSet() const
{
    return m_DeptTypeIsSet;
}

void DeptEditParam::unsetDeptType()
{
    m_DeptTypeIsSet = false;
}

int32_t DeptEditParam::getDeptProperties() const
{
    return m_DeptProperties;
}

// Sets the flag together with the value, so even the default-looking 0 is serialised afterwards.
void DeptEditParam::setDeptProperties(int32_t value)
{
    m_DeptProperties = value;
    m_DeptPropertiesIsSet = true;
}

bool DeptEditParam::deptPropertiesIsSet() const
{
    return m_DeptPropertiesIsSet;
}

void DeptEditParam::unsetDeptProperties()
{
    m_DeptPropertiesIsSet = false;
}

utility::string_t DeptEditParam::getRemarks() const
{
    return m_Remarks;
}

// remarks is free text with no length limit applied here.
void DeptEditParam::setRemarks(const utility::string_t& value)
{
    m_Remarks = value;
    m_RemarksIsSet = true;
}

bool DeptEditParam::remarksIsSet() const
{
    return m_RemarksIsSet;
}

void DeptEditParam::unsetRemarks()
{
    m_RemarksIsSet = false;
}

utility::string_t DeptEditParam::getApprovalNum() const
{
    return m_ApprovalNum;
}

// approvalNum and projectNum are held as text, so leading zeros or letters survive in the stored
// value.
void DeptEditParam::setApprovalNum(const utility::string_t& value)
{
    m_ApprovalNum = value;
    m_ApprovalNumIsSet = true;
}

bool DeptEditParam::approvalNumIsSet() const
{
    return m_ApprovalNumIsSet;
}

void DeptEditParam::unsetApprovalNum()
{
    m_ApprovalNumIsSet = false;
}

utility::string_t DeptEditParam::getProjectNum() const
{
    return m_ProjectNum;
}

void DeptEditParam::setProjectNum(const utility::string_t& value)
{
    m_ProjectNum = value;
    m_ProjectNumIsSet = true;
}

bool DeptEditParam::projectNumIsSet() const
{
    return m_ProjectNumIsSet;
}

void DeptEditParam::unsetProjectNum()
{
    m_ProjectNumIsSet = false;
}

// Returns 0.0 until setTotalInvestment or a reader supplies a value.
double DeptEditParam::getTotalInvestment() const
{
    return m_TotalInvestment;
}

// Stored as a double and written with the double overloads, matching how fromJson and
// fromMultipart read it back.
void DeptEditParam::setTotalInvestment(double value)
{
    m_TotalInvestment = value;
    m_TotalInvestmentIsSet = true;
}

bool DeptEditParam::totalInvestmentIsSet() const
{
    return m_TotalInvestmentIsSet;
}

void DeptEditParam::unsetTotalInvestment()
{
    m_TotalInvestmentIsSet = false;
}

int32_t DeptEditParam::getTaxesChargeType() const
{
    return m_TaxesChargeType;
}

// Another raw int32_t code; its flag, not its value, controls whether it is sent.
void DeptEditParam::setTaxesChargeType(int32_t value)
{
    m_TaxesChargeType = value;
    m_TaxesChargeTypeIsSet = true;
}

bool DeptEditParam::taxesChargeTypeIsSet() const
{
    return m_TaxesChargeTypeIsSet;
}

void DeptEditParam::unsetTaxesChargeType()
{
    m_TaxesChargeTypeIsSet = false;
}

// Empty on a fresh object. The department to edit is identified only by this text, not by a
// number.
utility::string_t DeptEditParam::getDeptId() const
{
    return m_DeptId;
}

// Copies the identifier and raises the flag, so toJson and toMultipart put deptId at the end of
// their output.
void DeptEditParam::setDeptId(const utility::string_t& value)
{
    m_DeptId = value;
    m_DeptIdIsSet = true;
}

// validate does not look at deptId, so this flag is the only way to see whether the department to
// edit was given before the object is sent.
bool DeptEditParam::deptIdIsSet() const
{
    return m_DeptIdIsSet;
}

// After this call, both writers omit deptId entirely and emit only the flagged fact fields, while
// getDeptId still returns the old text.
void DeptEditParam::unsetDeptId()
{
    m_DeptIdIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
