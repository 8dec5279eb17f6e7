/*
 * Sends the user-information operations: portrait download and save, the role membership search
 * and the push platform setting. Each method builds an OperationRequest and lets the shared
 * helpers negotiate, send and check it. Required bodies are rejected with ApiException 400 before
 * anything is sent. Results are decoded from JSON into a model or a vector of models, or dropped
 * for the two setting calls.
 */
#include "api/UserInfoRESTServiceApi.h"

#include "api/ApiOperation.h"

namespace io {
namespace swagger {
namespace client {
namespace api {

using namespace io::swagger::client::model;

UserInfoRESTServiceApi::UserInfoRESTServiceApi(std::shared_ptr<ApiClient> apiClient)
    : m_ApiClient(std::move(apiClient))
{
}

UserInfoRESTServiceApi::~UserInfoRESTServiceApi() = default;

pplx::task<std::shared_ptr<FileDownloadInfo>> UserInfoRESTServiceApi::downloadPortrait(utility::string_t username)
{
    detail::OperationRequest request;
    request.apiName = U("UserInfoRESTServiceApi");
    request.operation = U("downloadPortrait");
    request.method = U("GET");
    request.path = U("/userInfo/userPortraitInfo/{username}");
    detail::substitutePathParameter(request.path, U("username"), ApiClient::parameterToString(username));
    // The portrait arrives as JSON decoded into FileDownloadInfo, so an answer whose type cannot
    // be decoded fails the task with ApiException 500.
    return detail::callForModel<FileDownloadInfo>(m_ApiClient, request);
}

pplx::task<void> UserInfoRESTServiceApi::savePortraitInfo(std::shared_ptr<UserPortraitParam> body)
{
    if (body == nullptr)
        throw ApiException(400, U("Missing required parameter 'body' when calling UserInfoRESTServiceApi->savePortraitInfo"));

    detail::OperationRequest request;
    request.apiName = U("UserInfoRESTServiceApi");
    request.operation = U("savePortraitInfo");
    request.method = U("POST");
    request.path = U("/userInfo/portraitInfo");
    request.bodyModel = body;
    request.bodyName = U("body");
    return detail::callForNothing(m_ApiClient, request);
}

pplx::task<std::vector<std::shared_ptr<UsersOfRoleVo>>> UserInfoRESTServiceApi::searchUsersOfRole(std::shared_ptr<UsersOfRoleQueryParam> body)
{
    if (body == nullptr)
        throw ApiException(400, U("Missing required parameter 'body' when calling UserInfoRESTServiceApi->searchUsersOfRole"));

    detail::OperationRequest request;
    request.apiName = U("UserInfoRESTServiceApi");
    request.operation = U("searchUsersOfRole");
    request.method = U("POST");
    request.path = U("/userInfo/searchUsersOfRole");
    request.bodyModel = body;
    request.bodyName = U("body");
    // Each element of the returned JSON array becomes one UsersOfRoleVo, in order. An answer that
    // is not an array makes the decoding throw.
    return detail::callForModelArray<UsersOfRoleVo>(m_ApiClient, request);
}

pplx::task<void> UserInfoRESTServiceApi::setPushPlatform(int32_t pushPlatform)
{
    detail::OperationRequest request;
    request.apiName = U("UserInfoRESTServiceApi");
    request.operation = U("setPushPlatform");
    request.method = U("GET");
    request.path = U("/userInfo/pushPlatform/{pushPlatform}");
    // The integer is turned into text by ApiClient::parameterToString and then encoded as a single
    // path segment. The answer's body is dropped.
    detail::substitutePathParameter(request.path, U("pushPlatform"), ApiClient::parameterToString(pushPlatform));
    return detail::callForNothing(m_ApiClient, request);
}

} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
