/*
 * Declares the role-and-users answer: a role string and a list of shared UserPortraitVo entries,
 * each field naming its JSON key, C++ type and accessor suffix.
 */
#pragma once

#include "model/ModelBase.h"
#include "model/UserPortraitVo.h"

namespace io::swagger::client::model {

// The users holding one role.
class UsersOfRoleVo : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)                                        \
    FIELD(role, utility::string_t, Role)                              \
    FIELD(users, std::vector<std::shared_ptr<UserPortraitVo>>, Users)
    OVERVIEW_WIRE_MODEL(UsersOfRoleVo, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
