#pragma once

#include "model/ModelBase.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// One province.
class ProviceInfo : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)                   \
    FIELD(provinceId, int32_t, ProvinceId)       \
    FIELD(province, utility::string_t, Province)
    OVERVIEW_WIRE_MODEL(ProviceInfo, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
