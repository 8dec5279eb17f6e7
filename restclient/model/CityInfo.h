#pragma once

#include "model/ModelBase.h"

namespace io::swagger::client::model {

// One city and the province it belongs to.
class CityInfo : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)           \
    FIELD(cityId, int32_t, CityId)       \
    FIELD(city, utility::string_t, City) \
    FIELD(proviceId, int32_t, ProviceId)
    OVERVIEW_WIRE_MODEL(CityInfo, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
