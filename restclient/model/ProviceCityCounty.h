#pragma once

#include "model/ModelBase.h"
#include "model/CityInfo.h"
#include "model/CountyInfo.h"
#include "model/ProviceInfo.h"

namespace io::swagger::client::model {

// The complete region table; cities and counties name their parents by id.
class ProviceCityCounty : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)                                           \
    FIELD(provices, std::vector<std::shared_ptr<ProviceInfo>>, Provices) \
    FIELD(citys, std::vector<std::shared_ptr<CityInfo>>, Citys)          \
    FIELD(countys, std::vector<std::shared_ptr<CountyInfo>>, Countys)
    OVERVIEW_WIRE_MODEL(ProviceCityCounty, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
