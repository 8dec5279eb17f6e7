#pragma once

#include "model/ModelBase.h"

namespace io::swagger::client::model {

// Identifies the node whose unit summary is wanted.
class OrgIdKeyParam : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)               \
    FIELD(unid, utility::string_t, Unid)     \
    FIELD(deptId, utility::string_t, DeptId) \
    FIELD(type, int32_t, Type)
    OVERVIEW_WIRE_MODEL(OrgIdKeyParam, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
