#pragma once

#include "model/ModelBase.h"

namespace io::swagger::client::model {

// Which users of a role to search for.
class UsersOfRoleQueryParam : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)                     \
    FIELD(deptId, utility::string_t, DeptId)       \
    FIELD(searchKey, utility::string_t, SearchKey)
    OVERVIEW_WIRE_MODEL(UsersOfRoleQueryParam, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
