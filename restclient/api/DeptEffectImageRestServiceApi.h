#pragma once

#include "api/ApiClient.h"
#include "model/DeptEffectImageNameCheckParam.h"
#include "model/DeptEffectImageSaveParam.h"
#include "model/ResponseResultListDeptEffectImageResult.h"
#include "model/ResponseResultListString.h"
#include "model/ResponseResultString.h"

#include <cpprest/details/basic_types.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace io {
namespace swagger {
namespace client {
namespace api {

// The effect images (renderings) recorded for an organisation node.
// Required body parameters are checked, and media types negotiated, before anything is sent;
// failures then throw ApiException. Path values are sent percent-encoded as one path segment each.
class DeptEffectImageRestServiceApi
{
public:
    explicit DeptEffectImageRestServiceApi(std::shared_ptr<ApiClient> apiClient = nullptr);
    virtual ~DeptEffectImageRestServiceApi();

    // "POST" "/org/depteffect/check-name"
    pplx::task<std::shared_ptr<model::ResponseResultListString>> checkDeptEffectImageNames(std::shared_ptr<model::DeptEffectImageNameCheckParam> deptEffectImageSaveParam);

    // "POST" "/org/depteffect/delete"
    pplx::task<std::shared_ptr<model::ResponseResultString>> deleteDeptEffectImages(std::vector<utility::string_t> ids);

    // "GET" "/org/depteffect/{orgId}"
    pplx::task<std::shared_ptr<model::ResponseResultListDeptEffectImageResult>> getDeptEffectImages(utility::string_t orgId);

    // "POST" "/org/depteffect/save"
    pplx::task<std::shared_ptr<model::ResponseResultString>> saveDeptEffectImages(std::shared_ptr<model::DeptEffectImageSaveParam> deptEffectImageSaveParam);

    // "PUT" "/org/depteffect/{orgId}/{pictureId}/{orgType}"
    pplx::task<void> setOrgEffectCover(utility::string_t orgId, utility::string_t pictureId, int32_t orgType);

protected:
    std::shared_ptr<ApiClient> m_ApiClient;
};

} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
