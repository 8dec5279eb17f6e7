#pragma once

#include "model/ResponseResult.h"
#include "model/ProviceCityCounty.h"

namespace io::swagger::client::model {

// The server's answer envelope whose "data" is the region table; "code" 200 means success.
class ResponseResultProviceCityCounty : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD) OVERVIEW_RESPONSE_RESULT_FIELDS(FIELD, std::shared_ptr<ProviceCityCounty>)
    OVERVIEW_WIRE_MODEL(ResponseResultProviceCityCounty, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
