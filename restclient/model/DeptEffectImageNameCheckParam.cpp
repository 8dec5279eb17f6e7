/*
 * Serializes a check request holding an organization id and a list of effect image names to and
 * from JSON and multipart. The id follows the set-flag pattern, but the list is written whenever
 * it is non-empty, whatever its flag says, and both readers empty it before loading.
 */
#include "model/DeptEffectImageNameCheckParam.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

DeptEffectImageNameCheckParam::DeptEffectImageNameCheckParam()
    : m_OrgIdIsSet(false)
    , m_EffectImageNamesIsSet(false)
{
}

void DeptEffectImageNameCheckParam::validate()
{
}

web::json::value DeptEffectImageNameCheckParam::toJson() const
{
    web::json::value json = orderedObject();
    if (m_OrgIdIsSet)
        json[U("orgId")] = ModelBase::toJson(m_OrgId);
    // Emptiness decides here, not m_EffectImageNamesIsSet: setEffectImageNames({}) raises the flag
    // yet sends no key, and names pushed through the non-const getter are sent without the flag
    // being raised.
    if (!m_EffectImageNames.empty())
        json[U("effectImageNames")] = ModelBase::toJson(m_EffectImageNames);
    return json;
}

void DeptEffectImageNameCheckParam::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("orgId")))
        setOrgId(ModelBase::stringFromJson(*found));
    // Cleared even when the key is absent, so names from an earlier read never survive; the flag
    // is not lowered here and keeps its earlier value.
    m_EffectImageNames.clear();
    if (const web::json::value* found = ModelBase::findField(json, U("effectImageNames"))) {
        stringsFromJson(*found, m_EffectImageNames);
        m_EffectImageNamesIsSet = true;
    }
}

void DeptEffectImageNameCheckParam::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    const utility::string_t prefix = withDot(namePrefix);
    if (m_OrgIdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("orgId"), m_OrgId));
    // The whole list travels as one part holding a JSON array with content type application/json,
    // which fromMultipart turns back into strings through valueFromHttpContent and
    // stringsFromJson.
    if (!m_EffectImageNames.empty())
        multipart->add(ModelBase::toHttpContent(prefix + U("effectImageNames"), ModelBase::toJson(m_EffectImageNames), U("application/json")));
}

void DeptEffectImageNameCheckParam::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("orgId")))
        setOrgId(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("orgId"))));
    m_EffectImageNames.clear();
    if (multipart->hasContent(prefix + U("effectImageNames"))) {
        stringsFromJson(ModelBase::valueFromHttpContent(multipart->getContent(prefix + U("effectImageNames"))), m_EffectImageNames);
        m_EffectImageNamesIsSet = true;
    }
}

utility::string_t DeptEffectImageNameCheckParam::getOrgId() const
{
    return m_OrgId;
}

void DeptEffectImageNameCheckParam::setOrgId(const utility::string_t& value)
{
    m_OrgId = value;
    m_OrgIdIsSet = true;
}

bool DeptEffectImageNameCheckParam::orgIdIsSet() const
{
    return m_OrgIdIsSet;
}

void DeptEffectImageNameCheckParam::unsetOrgId()
{
    m_OrgIdIsSet = false;
}

// Returns the stored vector itself, so callers can edit it in place; such edits leave the flag
// unchanged.
std::vector<utility::string_t>& DeptEffectImageNameCheckParam::getEffectImageNames()
{
    return m_EffectImageNames;
}

const std::vector<utility::string_t>& DeptEffectImageNameCheckParam::getEffectImageNames() const
{
    return m_EffectImageNames;
}

void DeptEffectImageNameCheckParam::setEffectImageNames(const std::vector<utility::string_t>& value)
{
    m_EffectImageNames = value;
    m_EffectImageNamesIsSet = true;
}

bool DeptEffectImageNameCheckParam::effectImageNamesIsSet() const
{
    return m_EffectImageNamesIsSet;
}

void DeptEffectImageNameCheckParam::unsetEffectImageNames()
{
    m_EffectImageNamesIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
