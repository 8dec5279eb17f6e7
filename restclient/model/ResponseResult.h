#pragma once

#include "model/ModelBase.h"

// The server's answer envelope, the same for every operation but for the type of "data":
// "code" 200 means success, "msg" says why not.
#define OVERVIEW_RESPONSE_RESULT_FIELDS(FIELD, DataType) \
    FIELD(code, int32_t, Code)                           \
    FIELD(msg, utility::string_t, Msg)                   \
    FIELD(data, DataType, Data)
