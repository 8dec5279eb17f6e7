#pragma once

#include "model/ModelBase.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// One unit-summary entry, as written.
class ProjSummaryParam : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)                 \
    FIELD(uuidKey, utility::string_t, UuidKey) \
    FIELD(value, utility::string_t, Value)
    OVERVIEW_WIRE_MODEL(ProjSummaryParam, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
