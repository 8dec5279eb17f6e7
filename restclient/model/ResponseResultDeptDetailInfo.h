#pragma once

#include "model/ResponseResult.h"
#include "model/DeptDetailInfo.h"

namespace io::swagger::client::model {

// The server's answer envelope whose "data" is a department; "code" 200 means success.
class ResponseResultDeptDetailInfo : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD) OVERVIEW_RESPONSE_RESULT_FIELDS(FIELD, std::shared_ptr<DeptDetailInfo>)
    OVERVIEW_WIRE_MODEL(ResponseResultDeptDetailInfo, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
