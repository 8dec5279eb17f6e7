#pragma once

#include "model/DeptDetailInfo.h"

namespace io::swagger::client::model {

// The basic facts of a project department, as written, with the department to edit.
class DeptEditParam : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)               \
    OVERVIEW_DEPT_FACT_FIELDS(FIELD)         \
    FIELD(deptId, utility::string_t, DeptId)
    OVERVIEW_WIRE_MODEL(DeptEditParam, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
