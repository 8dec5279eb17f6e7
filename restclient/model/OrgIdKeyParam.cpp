/*
 * A request parameter with three optional fields, unid, deptId and type, converted to and from
 * JSON and multipart form parts. Each field has an IsSet flag raised by its setter and lowered by
 * its unset method. toJson and toMultipart emit only flagged fields. fromJson and fromMultipart
 * call setters only for keys that are present, leaving other fields and flags untouched, so
 * reading into an already filled object merges rather than replaces.
 */
#include "model/OrgIdKeyParam.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// type starts at 0 but unflagged, so it is not sent until setType is called, even with 0.
OrgIdKeyParam::OrgIdKeyParam()
    : m_UnidIsSet(false)
    , m_DeptIdIsSet(false)
    , m_Type(0)
    , m_TypeIsSet(false)
{
}

void OrgIdKeyParam::validate()
{
}

web::json::value OrgIdKeyParam::toJson() const
{
    // With only setType(2) called, the result holds just the key type with value 2.
    web::json::value json = orderedObject();
    if (m_UnidIsSet)
        json[U("unid")] = ModelBase::toJson(m_Unid);
    if (m_DeptIdIsSet)
        json[U("deptId")] = ModelBase::toJson(m_DeptId);
    if (m_TypeIsSet)
        json[U("type")] = ModelBase::toJson(m_Type);
    return json;
}

void OrgIdKeyParam::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("unid")))
        setUnid(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("deptId")))
        setDeptId(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("type")))
        setType(ModelBase::int32_tFromJson(*found));
}

// The same adjusted prefix goes before every part name, matching how fromMultipart looks parts up,
// so both sides need the same namePrefix for a round trip.
void OrgIdKeyParam::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    const utility::string_t prefix = withDot(namePrefix);
    if (m_UnidIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("unid"), m_Unid));
    if (m_DeptIdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("deptId"), m_DeptId));
    if (m_TypeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("type"), m_Type));
}

// A part that is missing leaves that field's value and flag as they were.
void OrgIdKeyParam::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("unid")))
        setUnid(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("unid"))));
    if (multipart->hasContent(prefix + U("deptId")))
        setDeptId(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("deptId"))));
    if (multipart->hasContent(prefix + U("type")))
        setType(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("type"))));
}

utility::string_t OrgIdKeyParam::getUnid() const
{
    return m_Unid;
}

// Storing an empty string still flags the field, so an empty unid is sent rather than omitted.
void OrgIdKeyParam::setUnid(const utility::string_t& value)
{
    m_Unid = value;
    m_UnidIsSet = true;
}

bool OrgIdKeyParam::unidIsSet() const
{
    return m_UnidIsSet;
}

// Only the flag drops; getUnid still returns the last stored value.
void OrgIdKeyParam::unsetUnid()
{
    m_UnidIsSet = false;
}

utility::string_t OrgIdKeyParam::getDeptId() const
{
    return m_DeptId;
}

void OrgIdKeyParam::setDeptId(const utility::string_t& value)
{
    m_DeptId = value;
    m_DeptIdIsSet = true;
}

bool OrgIdKeyParam::deptIdIsSet() const
{
    return m_DeptIdIsSet;
}

void OrgIdKeyParam::unsetDeptId()
{
    m_DeptIdIsSet = false;
}

int32_t OrgIdKeyParam::getType() const
{
    return m_Type;
}

void OrgIdKeyParam::setType(int32_t value)
{
    m_Type = value;
    m_TypeIsSet = true;
}

bool OrgIdKeyParam::typeIsSet() const
{
    return m_TypeIsSet;
}

void OrgIdKeyParam::unsetType()
{
    m_TypeIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
