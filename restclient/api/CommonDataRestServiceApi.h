#pragma once

#include "api/ApiClient.h"
#include "model/ResponseResultProviceCityCounty.h"

#include <cpprest/details/basic_types.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace io {
namespace swagger {
namespace client {
namespace api {

// Shared reference data: the province, city and county table.
// Required body parameters are checked, and media types negotiated, before anything is sent;
// failures then throw ApiException. Path values are sent percent-encoded as one path segment each.
class CommonDataRestServiceApi
{
public:
    explicit CommonDataRestServiceApi(std::shared_ptr<ApiClient> apiClient = nullptr);
    virtual ~CommonDataRestServiceApi();

    // "GET" "/commondata/region/provice-city-county"
    pplx::task<std::shared_ptr<model::ResponseResultProviceCityCounty>> getProviceCityCountyInfo();

protected:
    std::shared_ptr<ApiClient> m_ApiClient;
};

} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
