/*
 * Lists the two string wire fields, uuidKey and value, for OVERVIEW_WIRE_MODEL; the read-side
 * entry adds parentKey, type and name.
 */
#pragma once

#include "model/ModelBase.h"

namespace io::swagger::client::model {

// One unit-summary entry, as written.
class ProjSummaryParam : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)                 \
    FIELD(uuidKey, utility::string_t, UuidKey) \
    FIELD(value, utility::string_t, Value)
    OVERVIEW_WIRE_MODEL(ProjSummaryParam, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
