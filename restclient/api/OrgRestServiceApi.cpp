/*
 * Sends the organisation-node operations through the shared helpers. Each method fills an
 * OperationRequest with its names, method, path and optional body, then picks the helper by the
 * shape of the result. Single answers decode into one model. The tree, list and summary calls
 * decode a JSON array element by element into a vector, and setSummaryInfos waits only for the
 * checked answer. Required body models are checked for null before any request is built.
 */
#include "api/OrgRestServiceApi.h"

#include "api/ApiOperation.h"

namespace io {
namespace swagger {
namespace client {
namespace api {

using namespace io::swagger::client::model;

OrgRestServiceApi::OrgRestServiceApi(std::shared_ptr<ApiClient> apiClient)
    : m_ApiClient(std::move(apiClient))
{
}

OrgRestServiceApi::~OrgRestServiceApi() = default;

pplx::task<std::shared_ptr<ResponseResultString>> OrgRestServiceApi::editDeptInfo(std::shared_ptr<DeptEditParam> deptEditParam)
{
    // Throwing here, before the request exists, means nothing is sent and the caller gets the
    // ApiException 400 directly instead of through the task.
    if (deptEditParam == nullptr)
        throw ApiException(400, U("Missing required parameter 'deptEditParam' when calling OrgRestServiceApi->editDeptInfo"));

    detail::OperationRequest request;
    request.apiName = U("OrgRestServiceApi");
    request.operation = U("editDeptInfo");
    request.method = U("POST");
    request.path = U("/org/dept/detail/edit");
    request.bodyModel = deptEditParam;
    request.bodyName = U("deptEditParam");
    return detail::callForModel<ResponseResultString>(m_ApiClient, request);
}

pplx::task<std::shared_ptr<ResponseResultDeptDetailInfo>> OrgRestServiceApi::getDeptDetailInfo(utility::string_t deptId)
{
    detail::OperationRequest request;
    request.apiName = U("OrgRestServiceApi");
    request.operation = U("getDeptDetailInfo");
    request.method = U("GET");
    request.path = U("/org/dept/detail/{deptId}");
    // The id is sent percent-encoded as one segment, so "7/8" is not read as two path levels.
    detail::substitutePathParameter(request.path, U("deptId"), ApiClient::parameterToString(deptId));
    return detail::callForModel<ResponseResultDeptDetailInfo>(m_ApiClient, request);
}

pplx::task<std::vector<std::shared_ptr<Node>>> OrgRestServiceApi::getOrgAndProjectTree()
{
    detail::OperationRequest request;
    request.apiName = U("OrgRestServiceApi");
    request.operation = U("getOrgAndProjectTree");
    request.method = U("GET");
    request.path = U("/org/getOrgAndProjectTree");
    // The body must be a JSON array: each element becomes one Node through fromJson, in order, and
    // an empty array yields an empty vector.
    return detail::callForModelArray<Node>(m_ApiClient, request);
}

pplx::task<std::vector<std::shared_ptr<Node>>> OrgRestServiceApi::getOrgList()
{
    detail::OperationRequest request;
    request.apiName = U("OrgRestServiceApi");
    request.operation = U("getOrgList");
    request.method = U("GET");
    request.path = U("/org/getOrgList");
    return detail::callForModelArray<Node>(m_ApiClient, request);
}

pplx::task<std::vector<std::shared_ptr<ProjSummaryInfo>>> OrgRestServiceApi::getSummaryInfos(std::shared_ptr<OrgIdKeyParam> keyParam)
{
    if (keyParam == nullptr)
        throw ApiException(400, U("Missing required parameter 'keyParam' when calling OrgRestServiceApi->getSummaryInfos"));

    detail::OperationRequest request;
    request.apiName = U("OrgRestServiceApi");
    request.operation = U("getSummaryInfos");
    request.method = U("POST");
    // This path is also used by setSummaryInfos. Only the method, POST here and PUT there, tells
    // the two operations apart.
    request.path = U("/org/project/summary/info");
    request.bodyModel = keyParam;
    request.bodyName = U("keyParam");
    return detail::callForModelArray<ProjSummaryInfo>(m_ApiClient, request);
}

pplx::task<void> OrgRestServiceApi::setSummaryInfos(std::shared_ptr<SummaryInfoEditParam> summaryInfoEditParam)
{
    if (summaryInfoEditParam == nullptr)
        throw ApiException(400, U("Missing required parameter 'summaryInfoEditParam' when calling OrgRestServiceApi->setSummaryInfos"));

    detail::OperationRequest request;
    request.apiName = U("OrgRestServiceApi");
    request.operation = U("setSummaryInfos");
    request.method = U("PUT");
    request.path = U("/org/project/summary/info");
    request.bodyModel = summaryInfoEditParam;
    request.bodyName = U("summaryInfoEditParam");
    // No model is decoded. The returned task completes once the answer has been checked and its
    // body dropped.
    return detail::callForNothing(m_ApiClient, request);
}

} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
