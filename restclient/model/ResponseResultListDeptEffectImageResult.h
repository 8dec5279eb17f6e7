#pragma once

#include "model/ResponseResult.h"
#include "model/DeptEffectImageResult.h"

namespace io::swagger::client::model {

// The server's answer envelope whose "data" is a list of recorded effect images; "code" 200 means success.
class ResponseResultListDeptEffectImageResult : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD) OVERVIEW_RESPONSE_RESULT_FIELDS(FIELD, std::vector<std::shared_ptr<DeptEffectImageResult>>)
    OVERVIEW_WIRE_MODEL(ResponseResultListDeptEffectImageResult, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
