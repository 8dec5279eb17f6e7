#pragma once

#include "api/ApiClient.h"
#include "model/DeptEditParam.h"
#include "model/Node.h"
#include "model/OrgIdKeyParam.h"
#include "model/ProjSummaryInfo.h"
#include "model/ResponseResultDeptDetailInfo.h"
#include "model/ResponseResultString.h"
#include "model/SummaryInfoEditParam.h"

#include <cpprest/details/basic_types.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace io {
namespace swagger {
namespace client {
namespace api {

// Organisation nodes: department facts, unit summaries and organisation trees.
// Required body parameters are checked, and media types negotiated, before anything is sent;
// failures then throw ApiException. Path values are sent percent-encoded as one path segment each.
class OrgRestServiceApi
{
public:
    explicit OrgRestServiceApi(std::shared_ptr<ApiClient> apiClient = nullptr);
    virtual ~OrgRestServiceApi();

    // "POST" "/org/dept/detail/edit"
    pplx::task<std::shared_ptr<model::ResponseResultString>> editDeptInfo(std::shared_ptr<model::DeptEditParam> deptEditParam);

    // "GET" "/org/dept/detail/{deptId}"
    pplx::task<std::shared_ptr<model::ResponseResultDeptDetailInfo>> getDeptDetailInfo(utility::string_t deptId);

    // "GET" "/org/getOrgAndProjectTree"
    pplx::task<std::vector<std::shared_ptr<model::Node>>> getOrgAndProjectTree();

    // "GET" "/org/getOrgList"
    pplx::task<std::vector<std::shared_ptr<model::Node>>> getOrgList();

    // "POST" "/org/project/summary/info"
    pplx::task<std::vector<std::shared_ptr<model::ProjSummaryInfo>>> getSummaryInfos(std::shared_ptr<model::OrgIdKeyParam> keyParam);

    // "PUT" "/org/project/summary/info"
    pplx::task<void> setSummaryInfos(std::shared_ptr<model::SummaryInfoEditParam> summaryInfoEditParam);

protected:
    std::shared_ptr<ApiClient> m_ApiClient;
};

} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
