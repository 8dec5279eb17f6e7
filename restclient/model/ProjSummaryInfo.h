/*
 * Lists the entry's five wire fields, each with its JSON key, C++ type and accessor suffix, and
 * hands the list to OVERVIEW_WIRE_MODEL.
 */
#pragma once

#include "model/ModelBase.h"

namespace io::swagger::client::model {

// One unit-summary entry, as read.
class ProjSummaryInfo : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)                     \
    FIELD(uuidKey, utility::string_t, UuidKey)     \
    FIELD(parentKey, utility::string_t, ParentKey) \
    FIELD(type, int32_t, Type)                     \
    FIELD(name, utility::string_t, Name)           \
    FIELD(value, utility::string_t, Value)
    OVERVIEW_WIRE_MODEL(ProjSummaryInfo, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
