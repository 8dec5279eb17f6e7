#pragma once

#include "model/ResponseResult.h"

namespace io::swagger::client::model {

// The server's answer envelope whose "data" is a list of strings; "code" 200 means success.
class ResponseResultListString : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD) OVERVIEW_RESPONSE_RESULT_FIELDS(FIELD, std::vector<utility::string_t>)
    OVERVIEW_WIRE_MODEL(ResponseResultListString, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
