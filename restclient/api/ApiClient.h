#pragma once

#include "api/ApiConfiguration.h"
#include "api/ApiException.h"
#include "model/HttpContent.h"
#include "model/IHttpBody.h"

#include <cpprest/details/basic_types.h>
#include <cpprest/http_client.h>

#include <cstdint>
#include <map>
#include <memory>

namespace io {
namespace swagger {
namespace client {
namespace api {

// Executes one request against the configuration's base URL.
class ApiClient
{
public:
    explicit ApiClient(std::shared_ptr<ApiConfiguration> configuration = nullptr);
    virtual ~ApiClient() = default;

    std::shared_ptr<ApiConfiguration> getConfiguration() const;
    void setConfiguration(std::shared_ptr<ApiConfiguration> configuration);

    // Texts for path, query and header values; strings are passed unchanged.
    static utility::string_t parameterToString(utility::string_t value);
    static utility::string_t parameterToString(int32_t value);
    static utility::string_t parameterToString(int64_t value);
    static utility::string_t parameterToString(float value);
    static utility::string_t parameterToString(double value);
    static utility::string_t parameterToString(const utility::datetime& value);

    // Throws ApiException (400) for contradictory arguments before anything is sent; transport and
    // URI failures surface as the HTTP library's own exceptions.
    pplx::task<web::http::http_response> callApi(
        const utility::string_t& path,
        const utility::string_t& method,
        const std::map<utility::string_t, utility::string_t>& queryParams,
        const std::shared_ptr<model::IHttpBody> postBody,
        const std::map<utility::string_t, utility::string_t>& headerParams,
        const std::map<utility::string_t, utility::string_t>& formParams,
        const std::map<utility::string_t, std::shared_ptr<model::HttpContent>>& fileParams,
        const utility::string_t& contentType) const;

protected:
    std::shared_ptr<ApiConfiguration> m_Configuration;
};

} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
