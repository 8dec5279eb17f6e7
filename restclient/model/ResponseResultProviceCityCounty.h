#pragma once

#include "model/ResponseResult.h"
#include "model/ProviceCityCounty.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// The server's answer envelope whose "data" is the region table; "code" 200 means success.
class ResponseResultProviceCityCounty : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD) OVERVIEW_RESPONSE_RESULT_FIELDS(FIELD, std::shared_ptr<ProviceCityCounty>)
    OVERVIEW_WIRE_MODEL(ResponseResultProviceCityCounty, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
