/*
 * Issues the one read of the shared province, city and county table: a GET with no parameters
 * whose JSON answer callForModel decodes into a ResponseResultProviceCityCounty model.
 */
#include "api/CommonDataRestServiceApi.h"

#include "api/ApiOperation.h"

namespace io {
namespace swagger {
namespace client {
namespace api {

using namespace io::swagger::client::model;

CommonDataRestServiceApi::CommonDataRestServiceApi(std::shared_ptr<ApiClient> apiClient)
    : m_ApiClient(std::move(apiClient))
{
}

CommonDataRestServiceApi::~CommonDataRestServiceApi() = default;

pplx::task<std::shared_ptr<ResponseResultProviceCityCounty>> CommonDataRestServiceApi::getProviceCityCountyInfo()
{
    // Produces and consumes keep their application/json defaults, and with no body or path values
    // the request needs only names, method and path.
    detail::OperationRequest request;
    request.apiName = U("CommonDataRestServiceApi");
    request.operation = U("getProviceCityCountyInfo");
    request.method = U("GET");
    request.path = U("/commondata/region/provice-city-county");
    return detail::callForModel<ResponseResultProviceCityCounty>(m_ApiClient, request);
}

} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
