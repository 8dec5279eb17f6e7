#pragma once

#include "model/ModelBase.h"

namespace io::swagger::client::model {

// One county and the city it belongs to.
class CountyInfo : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)               \
    FIELD(countyId, int32_t, CountyId)       \
    FIELD(cityId, int32_t, CityId)           \
    FIELD(county, utility::string_t, County)
    OVERVIEW_WIRE_MODEL(CountyInfo, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
