#pragma once

#include "model/ResponseResult.h"

namespace io::swagger::client::model {

// The server's answer envelope whose "data" is a string; "code" 200 means success.
class ResponseResultString : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD) OVERVIEW_RESPONSE_RESULT_FIELDS(FIELD, utility::string_t)
    OVERVIEW_WIRE_MODEL(ResponseResultString, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
