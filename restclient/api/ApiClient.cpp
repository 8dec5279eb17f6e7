#include "api/ApiClient.h"

#include "model/ModelBase.h"
#include "model/MultipartFormData.h"

#include <cstdio>
#include <sstream>

namespace io {
namespace swagger {
namespace client {
namespace api {

using namespace io::swagger::client::model;

namespace {

utility::string_t printfDecimal(double value)
{
    char text[512];
    std::snprintf(text, sizeof(text), "%f", value);
    return utility::conversions::to_string_t(text);
}

void setBytesBody(web::http::http_request& request, std::string bytes, const utility::string_t& contentType)
{
    const auto length = static_cast<utility::size64_t>(bytes.size());
    request.set_body(concurrency::streams::bytestream::open_istream(std::move(bytes)), length, contentType);
}

} // namespace

ApiClient::ApiClient(std::shared_ptr<ApiConfiguration> configuration)
    : m_Configuration(std::move(configuration))
{
}

std::shared_ptr<ApiConfiguration> ApiClient::getConfiguration() const
{
    return m_Configuration;
}

void ApiClient::setConfiguration(std::shared_ptr<ApiConfiguration> configuration)
{
    m_Configuration = std::move(configuration);
}

utility::string_t ApiClient::parameterToString(utility::string_t value)
{
    return value;
}

utility::string_t ApiClient::parameterToString(int32_t value)
{
    return utility::conversions::to_string_t(std::to_string(value));
}

utility::string_t ApiClient::parameterToString(int64_t value)
{
    return utility::conversions::to_string_t(std::to_string(value));
}

utility::string_t ApiClient::parameterToString(float value)
{
    return printfDecimal(value);
}

utility::string_t ApiClient::parameterToString(double value)
{
    return printfDecimal(value);
}

utility::string_t ApiClient::parameterToString(const utility::datetime& value)
{
    return value.to_string(utility::datetime::ISO_8601);
}

pplx::task<web::http::http_response> ApiClient::callApi(
    const utility::string_t& path,
    const utility::string_t& method,
    const std::map<utility::string_t, utility::string_t>& queryParams,
    const std::shared_ptr<IHttpBody> postBody,
    const std::map<utility::string_t, utility::string_t>& headerParams,
    const std::map<utility::string_t, utility::string_t>& formParams,
    const std::map<utility::string_t, std::shared_ptr<HttpContent>>& fileParams,
    const utility::string_t& contentType) const
{
    if (postBody != nullptr && !formParams.empty())
        throw ApiException(400, U("Cannot have body and form params"));
    if (postBody != nullptr && !fileParams.empty())
        throw ApiException(400, U("Cannot have body and file params"));
    if (!fileParams.empty() && contentType != U("multipart/form-data"))
        throw ApiException(400, U("Operations with file parameters must be called with multipart/form-data"));

    // A missing configuration behaves like an empty one.
    ApiConfiguration fallback;
    ApiConfiguration& configuration = m_Configuration ? *m_Configuration : fallback;

    web::http::client::http_client client(configuration.getBaseUrl(), configuration.getHttpConfig());
    web::http::http_request request;
    for (const auto& header : headerParams)
        request.headers().add(header.first, header.second);

    if (!fileParams.empty()) {
        MultipartFormData multipart;
        for (const auto& form : formParams)
            multipart.add(ModelBase::toHttpContent(form.first, form.second));
        for (const auto& file : fileParams)
            multipart.add(ModelBase::toHttpContent(file.first, file.second));
        std::stringstream data;
        multipart.writeTo(data);
        setBytesBody(request, data.str(), U("multipart/form-data; boundary=") + multipart.getBoundary());
    } else if (postBody != nullptr) {
        std::stringstream data;
        postBody->writeTo(data);
        setBytesBody(request, data.str(), contentType);
    } else if (contentType == U("application/json")) {
        web::json::value formObject = web::json::value::object(true);
        for (const auto& form : formParams)
            formObject[form.first] = web::json::value::string(form.second);
        if (!formParams.empty())
            request.set_body(formObject);
    } else {
        web::http::uri_builder formData;
        for (const auto& form : formParams)
            formData.append_query(form.first, form.second);
        if (!formParams.empty())
            request.set_body(formData.query(), U("application/x-www-form-urlencoded"));
    }

    web::http::uri_builder builder(path);
    for (const auto& query : queryParams)
        builder.append_query(query.first, query.second);
    request.set_request_uri(builder.to_uri());
    request.set_method(method);

    if (!request.headers().has(web::http::header_names::user_agent))
        request.headers().add(web::http::header_names::user_agent, configuration.getUserAgent());

    return client.request(request);
}

} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
