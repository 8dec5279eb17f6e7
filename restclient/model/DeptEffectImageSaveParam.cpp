/*
 * Serializes a save request to and from JSON and multipart. It names a department id, an
 * organization id and a 32-bit organization type, plus a list of DeptEffectImageInfo objects held
 * by shared_ptr. The three scalars follow the set-flag pattern, while the list is written whenever
 * it is non-empty and is cleared before each read. List elements pass through ModelBase::toJson
 * and modelsFromJson.
 */
#include "model/DeptEffectImageSaveParam.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// orgType starts at 0 with its flag false, so 0 is sent only after setOrgType(0).
DeptEffectImageSaveParam::DeptEffectImageSaveParam()
    : m_DeptIdIsSet(false)
    , m_OrgIdIsSet(false)
    , m_OrgType(0)
    , m_OrgTypeIsSet(false)
    , m_DeptEffectImageInfosIsSet(false)
{
}

void DeptEffectImageSaveParam::validate()
{
}

web::json::value DeptEffectImageSaveParam::toJson() const
{
    web::json::value json = orderedObject();
    if (m_DeptIdIsSet)
        json[U("deptId")] = ModelBase::toJson(m_DeptId);
    // Emptiness decides for the list below, not its flag: an empty list given to
    // setDeptEffectImageInfos sends no key, and entries added through the non-const getter are
    // sent though the flag stays false.
    if (m_OrgIdIsSet)
        json[U("orgId")] = ModelBase::toJson(m_OrgId);
    if (m_OrgTypeIsSet)
        json[U("orgType")] = ModelBase::toJson(m_OrgType);
    if (!m_DeptEffectImageInfos.empty())
        json[U("deptEffectImageInfos")] = ModelBase::toJson(m_DeptEffectImageInfos);
    return json;
}

void DeptEffectImageSaveParam::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("deptId")))
        setDeptId(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("orgId")))
        setOrgId(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("orgType")))
        setOrgType(ModelBase::int32_tFromJson(*found));
    // Emptied before reading even when the key is absent, so images from a previous read never
    // remain; the flag is not lowered here.
    m_DeptEffectImageInfos.clear();
    if (const web::json::value* found = ModelBase::findField(json, U("deptEffectImageInfos"))) {
        modelsFromJson(*found, m_DeptEffectImageInfos);
        m_DeptEffectImageInfosIsSet = true;
    }
}

void DeptEffectImageSaveParam::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    const utility::string_t prefix = withDot(namePrefix);
    if (m_DeptIdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("deptId"), m_DeptId));
    if (m_OrgIdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("orgId"), m_OrgId));
    if (m_OrgTypeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("orgType"), m_OrgType));
    // The whole list goes as one part containing a JSON array with content type application/json;
    // fromMultipart parses it back with valueFromHttpContent and modelsFromJson.
    if (!m_DeptEffectImageInfos.empty())
        multipart->add(ModelBase::toHttpContent(prefix + U("deptEffectImageInfos"), ModelBase::toJson(m_DeptEffectImageInfos), U("application/json")));
}

void DeptEffectImageSaveParam::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("deptId")))
        setDeptId(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("deptId"))));
    if (multipart->hasContent(prefix + U("orgId")))
        setOrgId(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("orgId"))));
    if (multipart->hasContent(prefix + U("orgType")))
        setOrgType(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("orgType"))));
    m_DeptEffectImageInfos.clear();
    if (multipart->hasContent(prefix + U("deptEffectImageInfos"))) {
        modelsFromJson(ModelBase::valueFromHttpContent(multipart->getContent(prefix + U("deptEffectImageInfos"))), m_DeptEffectImageInfos);
        m_DeptEffectImageInfosIsSet = true;
    }
}

utility::string_t DeptEffectImageSaveParam::getDeptId() const
{
    return m_DeptId;
}

void DeptEffectImageSaveParam::setDeptId(const utility::string_t& value)
{
    m_DeptId = value;
    m_DeptIdIsSet = true;
}

bool DeptEffectImageSaveParam::deptIdIsSet() const
{
    return m_DeptIdIsSet;
}

void DeptEffectImageSaveParam::unsetDeptId()
{
    m_DeptIdIsSet = false;
}

utility::string_t DeptEffectImageSaveParam::getOrgId() const
{
    return m_OrgId;
}

void DeptEffectImageSaveParam::setOrgId(const utility::string_t& value)
{
    m_OrgId = value;
    m_OrgIdIsSet = true;
}

bool DeptEffectImageSaveParam::orgIdIsSet() const
{
    return m_OrgIdIsSet;
}

void DeptEffectImageSaveParam::unsetOrgId()
{
    m_OrgIdIsSet = false;
}

int32_t DeptEffectImageSaveParam::getOrgType() const
{
    return m_OrgType;
}

// Any int32_t is accepted, with no range check.
void DeptEffectImageSaveParam::setOrgType(int32_t value)
{
    m_OrgType = value;
    m_OrgTypeIsSet = true;
}

bool DeptEffectImageSaveParam::orgTypeIsSet() const
{
    return m_OrgTypeIsSet;
}

void DeptEffectImageSaveParam::unsetOrgType()
{
    m_OrgTypeIsSet = false;
}

// Returns the stored vector itself; callers may add or edit entries in place, and those edits
// leave the flag unchanged.
std::vector<std::shared_ptr<DeptEffectImageInfo>>& DeptEffectImageSaveParam::getDeptEffectImageInfos()
{
    return m_DeptEffectImageInfos;
}

const std::vector<std::shared_ptr<DeptEffectImageInfo>>& DeptEffectImageSaveParam::getDeptEffectImageInfos() const
{
    return m_DeptEffectImageInfos;
}

// Copies the vector of shared_ptr, so the new list points at the same DeptEffectImageInfo objects
// as the caller's; changing one of those objects later also changes what this request sends.
void DeptEffectImageSaveParam::setDeptEffectImageInfos(const std::vector<std::shared_ptr<DeptEffectImageInfo>>& value)
{
    m_DeptEffectImageInfos = value;
    m_DeptEffectImageInfosIsSet = true;
}

bool DeptEffectImageSaveParam::deptEffectImageInfosIsSet() const
{
    return m_DeptEffectImageInfosIsSet;
}

void DeptEffectImageSaveParam::unsetDeptEffectImageInfos()
{
    m_DeptEffectImageInfosIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
