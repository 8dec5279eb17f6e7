#pragma once

#include "model/ModelBase.h"
#include "model/UserPortraitVo.h"

#include <cpprest/details/basic_types.h>
#include <cpprest/json.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace io {
namespace swagger {
namespace client {
namespace model {

// The users holding one role.
class UsersOfRoleVo : public ModelBase
{
public:
    UsersOfRoleVo();
    ~UsersOfRoleVo() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    utility::string_t getRole() const;
    void setRole(const utility::string_t& value);
    bool roleIsSet() const;
    void unsetRole();

    std::vector<std::shared_ptr<UserPortraitVo>>& getUsers();
    const std::vector<std::shared_ptr<UserPortraitVo>>& getUsers() const;
    void setUsers(const std::vector<std::shared_ptr<UserPortraitVo>>& value);
    bool usersIsSet() const;
    void unsetUsers();

protected:
    utility::string_t m_Role;
    bool m_RoleIsSet;
    std::vector<std::shared_ptr<UserPortraitVo>> m_Users;
    bool m_UsersIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
