/*
 * Lists the province's two wire fields, an int32 provinceId and a string province, and passes them
 * to OVERVIEW_WIRE_MODEL.
 */
#pragma once

#include "model/ModelBase.h"

namespace io::swagger::client::model {

// One province.
class ProviceInfo : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)                   \
    FIELD(provinceId, int32_t, ProvinceId)       \
    FIELD(province, utility::string_t, Province)
    OVERVIEW_WIRE_MODEL(ProviceInfo, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
