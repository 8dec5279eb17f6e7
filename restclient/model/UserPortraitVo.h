/*
 * Declares the user-with-portrait record that UsersOfRoleVo lists: three string fields, each
 * giving its JSON key, C++ type and accessor suffix.
 */
#pragma once

#include "model/ModelBase.h"

namespace io::swagger::client::model {

// A user with portrait.
class UserPortraitVo : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)                           \
    FIELD(userName, utility::string_t, UserName)         \
    FIELD(realName, utility::string_t, RealName)         \
    FIELD(portraitUuid, utility::string_t, PortraitUuid)
    OVERVIEW_WIRE_MODEL(UserPortraitVo, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
