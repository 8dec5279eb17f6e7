/*
 * Holds one role name and the users holding it, read from or written to JSON and multipart parts.
 * The role string follows the usual IsSet flag rules. The user list is written whenever it holds
 * entries, and on reading it is cleared before the new entries are added. Each user is a
 * UserPortraitVo held by shared_ptr, so copies of this object share the same user objects.
 */
#include "model/UsersOfRoleVo.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

UsersOfRoleVo::UsersOfRoleVo()
    : m_RoleIsSet(false)
    , m_UsersIsSet(false)
{
}

void UsersOfRoleVo::validate()
{
}

web::json::value UsersOfRoleVo::toJson() const
{
    web::json::value json = orderedObject();
    if (m_RoleIsSet)
        json[U("role")] = ModelBase::toJson(m_Role);
    // An empty list is omitted even if setUsers flagged it, and a filled list is still written
    // after unsetUsers.
    if (!m_Users.empty())
        json[U("users")] = ModelBase::toJson(m_Users);
    return json;
}

void UsersOfRoleVo::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("role")))
        setRole(ModelBase::stringFromJson(*found));
    // Clearing first stops users from an earlier response from lingering; without a users key the
    // list stays empty, but the flag keeps its old state.
    m_Users.clear();
    if (const web::json::value* found = ModelBase::findField(json, U("users"))) {
        modelsFromJson(*found, m_Users);
        m_UsersIsSet = true;
    }
}

void UsersOfRoleVo::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    const utility::string_t prefix = withDot(namePrefix);
    if (m_RoleIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("role"), m_Role));
    // The list goes as a single application/json part, which fromMultipart reads back through
    // valueFromHttpContent.
    if (!m_Users.empty())
        multipart->add(ModelBase::toHttpContent(prefix + U("users"), ModelBase::toJson(m_Users), U("application/json")));
}

void UsersOfRoleVo::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("role")))
        setRole(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("role"))));
    m_Users.clear();
    if (multipart->hasContent(prefix + U("users"))) {
        modelsFromJson(ModelBase::valueFromHttpContent(multipart->getContent(prefix + U("users"))), m_Users);
        m_UsersIsSet = true;
    }
}

utility::string_t UsersOfRoleVo::getRole() const
{
    return m_Role;
}

void UsersOfRoleVo::setRole(const utility::string_t& value)
{
    m_Role = value;
    m_RoleIsSet = true;
}

bool UsersOfRoleVo::roleIsSet() const
{
    return m_RoleIsSet;
}

void UsersOfRoleVo::unsetRole()
{
    m_RoleIsSet = false;
}

std::vector<std::shared_ptr<UserPortraitVo>>& UsersOfRoleVo::getUsers()
{
    return m_Users;
}

const std::vector<std::shared_ptr<UserPortraitVo>>& UsersOfRoleVo::getUsers() const
{
    return m_Users;
}

void UsersOfRoleVo::setUsers(const std::vector<std::shared_ptr<UserPortraitVo>>& value)
{
    m_Users = value;
    m_UsersIsSet = true;
}

bool UsersOfRoleVo::usersIsSet() const
{
    return m_UsersIsSet;
}

void UsersOfRoleVo::unsetUsers()
{
    m_UsersIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
