#pragma once

#include "api/ApiClient.h"
#include "model/FileDownloadInfo.h"
#include "model/UserPortraitParam.h"
#include "model/UsersOfRoleQueryParam.h"
#include "model/UsersOfRoleVo.h"

#include <cpprest/details/basic_types.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace io {
namespace swagger {
namespace client {
namespace api {

// User portraits, users by role and the push platform.
// Required body parameters are checked, and media types negotiated, before anything is sent;
// failures then throw ApiException. Path values are sent percent-encoded as one path segment each.
class UserInfoRESTServiceApi
{
public:
    explicit UserInfoRESTServiceApi(std::shared_ptr<ApiClient> apiClient = nullptr);
    virtual ~UserInfoRESTServiceApi();

    // "GET" "/userInfo/userPortraitInfo/{username}"
    pplx::task<std::shared_ptr<model::FileDownloadInfo>> downloadPortrait(utility::string_t username);

    // "POST" "/userInfo/portraitInfo"
    pplx::task<void> savePortraitInfo(std::shared_ptr<model::UserPortraitParam> body);

    // "POST" "/userInfo/searchUsersOfRole"
    pplx::task<std::vector<std::shared_ptr<model::UsersOfRoleVo>>> searchUsersOfRole(std::shared_ptr<model::UsersOfRoleQueryParam> body);

    // "GET" "/userInfo/pushPlatform/{pushPlatform}"
    pplx::task<void> setPushPlatform(int32_t pushPlatform);

protected:
    std::shared_ptr<ApiClient> m_ApiClient;
};

} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
