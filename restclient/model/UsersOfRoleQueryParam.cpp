/*
 * Carries the optional department id and search key for a query on a role's users, as JSON or
 * multipart parts. Both are strings with their own IsSet flags. Setters raise the flags and unset
 * methods lower them. Every writer sends only flagged fields, so an unset filter is omitted rather
 * than sent empty. Readers set only the keys they find.
 */
#include "model/UsersOfRoleQueryParam.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

UsersOfRoleQueryParam::UsersOfRoleQueryParam()
    : m_DeptIdIsSet(false)
    , m_SearchKeyIsSet(false)
{
}

void UsersOfRoleQueryParam::validate()
{
}

// Setting a filter to the empty string still sends it, because the flag and not the content
// decides.
web::json::value UsersOfRoleQueryParam::toJson() const
{
    web::json::value json = orderedObject();
    if (m_DeptIdIsSet)
        json[U("deptId")] = ModelBase::toJson(m_DeptId);
    if (m_SearchKeyIsSet)
        json[U("searchKey")] = ModelBase::toJson(m_SearchKey);
    return json;
}

// A key missing from the input leaves the earlier value and flag in place, so reusing one object
// across reads keeps earlier filters.
void UsersOfRoleQueryParam::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("deptId")))
        setDeptId(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("searchKey")))
        setSearchKey(ModelBase::stringFromJson(*found));
}

void UsersOfRoleQueryParam::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    const utility::string_t prefix = withDot(namePrefix);
    if (m_DeptIdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("deptId"), m_DeptId));
    if (m_SearchKeyIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("searchKey"), m_SearchKey));
}

void UsersOfRoleQueryParam::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("deptId")))
        setDeptId(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("deptId"))));
    if (multipart->hasContent(prefix + U("searchKey")))
        setSearchKey(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("searchKey"))));
}

utility::string_t UsersOfRoleQueryParam::getDeptId() const
{
    return m_DeptId;
}

void UsersOfRoleQueryParam::setDeptId(const utility::string_t& value)
{
    m_DeptId = value;
    m_DeptIdIsSet = true;
}

bool UsersOfRoleQueryParam::deptIdIsSet() const
{
    return m_DeptIdIsSet;
}

// Lowering the flag drops the filter from the next request; the text itself is kept.
void UsersOfRoleQueryParam::unsetDeptId()
{
    m_DeptIdIsSet = false;
}

utility::string_t UsersOfRoleQueryParam::getSearchKey() const
{
    return m_SearchKey;
}

void UsersOfRoleQueryParam::setSearchKey(const utility::string_t& value)
{
    m_SearchKey = value;
    m_SearchKeyIsSet = true;
}

bool UsersOfRoleQueryParam::searchKeyIsSet() const
{
    return m_SearchKeyIsSet;
}

void UsersOfRoleQueryParam::unsetSearchKey()
{
    m_SearchKeyIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
