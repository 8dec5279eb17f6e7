/*
 * Builds one OperationRequest per effect-image operation of an organisation node and hands it to
 * the shared operation helpers, which negotiate media types, send it and check the answer. Model
 * bodies go in bodyModel, the id list of the delete call goes in bodyJson, and path values are
 * substituted percent-encoded before sending. Operations with a result decode the JSON body into a
 * model, while setOrgEffectCover only waits for the checked answer.
 */
#include "api/DeptEffectImageRestServiceApi.h"

#include "api/ApiOperation.h"

namespace io {
namespace swagger {
namespace client {
namespace api {

using namespace io::swagger::client::model;

DeptEffectImageRestServiceApi::DeptEffectImageRestServiceApi(std::shared_ptr<ApiClient> apiClient)
    : m_ApiClient(std::move(apiClient))
{
}

DeptEffectImageRestServiceApi::~DeptEffectImageRestServiceApi() = default;

pplx::task<std::shared_ptr<ResponseResultListString>> DeptEffectImageRestServiceApi::checkDeptEffectImageNames(std::shared_ptr<DeptEffectImageNameCheckParam> deptEffectImageSaveParam)
{
    // The check throws at call time, before any task exists, so a missing body reaches the caller
    // as an ApiException 400 from the call itself rather than from the returned task, and nothing
    // is sent.
    if (deptEffectImageSaveParam == nullptr)
        throw ApiException(400, U("Missing required parameter 'deptEffectImageSaveParam' when calling DeptEffectImageRestServiceApi->checkDeptEffectImageNames"));

    detail::OperationRequest request;
    request.apiName = U("DeptEffectImageRestServiceApi");
    request.operation = U("checkDeptEffectImageNames");
    request.method = U("POST");
    request.path = U("/org/depteffect/check-name");
    request.bodyModel = deptEffectImageSaveParam;
    request.bodyName = U("deptEffectImageSaveParam");
    return detail::callForModel<ResponseResultListString>(m_ApiClient, request);
}

pplx::task<std::shared_ptr<ResponseResultString>> DeptEffectImageRestServiceApi::deleteDeptEffectImages(std::vector<utility::string_t> ids)
{
    detail::OperationRequest request;
    request.apiName = U("DeptEffectImageRestServiceApi");
    request.operation = U("deleteDeptEffectImages");
    request.method = U("POST");
    request.path = U("/org/depteffect/delete");
    // Each id is converted by ModelBase::toJson, in order, into one JSON array. An empty list
    // still sends an empty array body. bodyJson is used because a list has no single model to
    // serialize.
    std::vector<web::json::value> items;
    for (const auto& item : ids)
        items.push_back(ModelBase::toJson(item));
    request.bodyJson = web::json::value::array(std::move(items));
    request.bodyName = U("ids");
    return detail::callForModel<ResponseResultString>(m_ApiClient, request);
}

pplx::task<std::shared_ptr<ResponseResultListDeptEffectImageResult>> DeptEffectImageRestServiceApi::getDeptEffectImages(utility::string_t orgId)
{
    detail::OperationRequest request;
    request.apiName = U("DeptEffectImageRestServiceApi");
    request.operation = U("getDeptEffectImages");
    request.method = U("GET");
    request.path = U("/org/depteffect/{orgId}");
    // A value such as "a/b" stays one path segment because its slash is percent-encoded.
    detail::substitutePathParameter(request.path, U("orgId"), ApiClient::parameterToString(orgId));
    return detail::callForModel<ResponseResultListDeptEffectImageResult>(m_ApiClient, request);
}

pplx::task<std::shared_ptr<ResponseResultString>> DeptEffectImageRestServiceApi::saveDeptEffectImages(std::shared_ptr<DeptEffectImageSaveParam> deptEffectImageSaveParam)
{
    if (deptEffectImageSaveParam == nullptr)
        throw ApiException(400, U("Missing required parameter 'deptEffectImageSaveParam' when calling DeptEffectImageRestServiceApi->saveDeptEffectImages"));

    detail::OperationRequest request;
    request.apiName = U("DeptEffectImageRestServiceApi");
    request.operation = U("saveDeptEffectImages");
    request.method = U("POST");
    request.path = U("/org/depteffect/save");
    request.bodyModel = deptEffectImageSaveParam;
    request.bodyName = U("deptEffectImageSaveParam");
    return detail::callForModel<ResponseResultString>(m_ApiClient, request);
}

pplx::task<void> DeptEffectImageRestServiceApi::setOrgEffectCover(utility::string_t orgId, utility::string_t pictureId, int32_t orgType)
{
    detail::OperationRequest request;
    request.apiName = U("DeptEffectImageRestServiceApi");
    request.operation = U("setOrgEffectCover");
    request.method = U("PUT");
    request.path = U("/org/depteffect/{orgId}/{pictureId}/{orgType}");
    // Braces are encoded too, so a value holding "{pictureId}" cannot be matched by a later
    // substitution. The three calls can therefore run in any order.
    detail::substitutePathParameter(request.path, U("orgId"), ApiClient::parameterToString(orgId));
    detail::substitutePathParameter(request.path, U("pictureId"), ApiClient::parameterToString(pictureId));
    detail::substitutePathParameter(request.path, U("orgType"), ApiClient::parameterToString(orgType));
    // The response body is read after the status check and dropped, so the task only reports
    // success or failure.
    return detail::callForNothing(m_ApiClient, request);
}

} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
