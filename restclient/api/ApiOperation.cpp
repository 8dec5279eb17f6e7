#include "api/ApiOperation.h"

#include "model/JsonBody.h"
#include "model/MultipartFormData.h"

#include <sstream>
#include <stdexcept>

namespace io {
namespace swagger {
namespace client {
namespace api {
namespace detail {

namespace {

const utility::string_t kJson = U("application/json");
const utility::string_t kMultipart = U("multipart/form-data");

class MultipartBody : public model::IHttpBody
{
public:
    explicit MultipartBody(std::shared_ptr<model::MultipartFormData> data)
        : m_Data(std::move(data))
    {
    }
    void writeTo(std::ostream& stream) override { m_Data->writeTo(stream); }

private:
    std::shared_ptr<model::MultipartFormData> m_Data;
};

std::shared_ptr<std::istream> bodyStream(web::http::http_response& response)
{
    // A body that breaks off while being read still leaves the status to report.
    try {
        return std::make_shared<std::stringstream>(response.extract_utf8string(true).get());
    } catch (const std::exception&) {
        return nullptr;
    }
}

pplx::task<utility::string_t> checkResponse(web::http::http_response response,
                                            const utility::string_t& operation,
                                            const utility::string_t& redirectText,
                                            const utility::string_t& responseType)
{
    const utility::string_t errorPrefix = U("error calling ") + operation + U(": ");
    if (response.status_code() >= 400)
        throw ApiException(response.status_code(), errorPrefix + response.reason_phrase(), bodyStream(response));
    if (response.status_code() == 302)
        throw ApiException(302, U("302 error"));

    const auto& headers = response.headers();
    auto contentType = headers.find(web::http::header_names::content_type);
    if (contentType != headers.end()) {
        const utility::string_t value = contentType->second;
        // The server answers an expired session with its HTML login page.
        if (value.find(U("text/html")) != utility::string_t::npos)
            throw ApiException(302, redirectText);
        if (value.find(responseType) == utility::string_t::npos)
            throw ApiException(500, errorPrefix + U("unexpected response type: ") + value, bodyStream(response));
    }
    return response.extract_string();
}

} // namespace

utility::string_t encodePathSegment(const utility::string_t& value)
{
    static const char hex[] = "0123456789ABCDEF";
    const std::string bytes = utility::conversions::to_utf8string(value);
    std::string encoded;
    encoded.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
                                || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_'
                                || byte == '~';
        if (unreserved) {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            encoded.push_back(hex[byte >> 4]);
            encoded.push_back(hex[byte & 0x0F]);
        }
    }
    // "." and ".." stay dot-segments even when unreserved: a server or proxy that normalises the
    // path would take them as "this folder" and "the folder above".
    if (encoded == "." || encoded == "..")
        encoded = encoded.size() == 1 ? "%2E" : "%2E%2E";
    return utility::conversions::to_string_t(encoded);
}

void substitutePathParameter(utility::string_t& path, const utility::string_t& name, const utility::string_t& value)
{
    const utility::string_t placeholder = U("{") + name + U("}");
    const utility::string_t encoded = encodePathSegment(value);
    for (size_t at = path.find(placeholder); at != utility::string_t::npos;
         at = path.find(placeholder, at + encoded.size()))
        path.replace(at, placeholder.size(), encoded);
}

void requireJsonResponse(const utility::string_t& responseType, const utility::string_t& operation)
{
    if (responseType != kJson)
        throw ApiException(500, U("error calling ") + operation + U(": unsupported response type"));
}

pplx::task<utility::string_t> sendOperation(const std::shared_ptr<ApiClient>& client,
                                            const OperationRequest& request,
                                            utility::string_t& responseType)
{
    if (!client)
        throw std::logic_error("API object has no ApiClient");
    std::shared_ptr<ApiConfiguration> configuration = client->getConfiguration();
    if (!configuration)
        configuration = std::make_shared<ApiConfiguration>();
    const utility::string_t qualified = request.apiName + U("->") + request.operation;

    std::map<utility::string_t, utility::string_t> queryParams;
    std::map<utility::string_t, utility::string_t> headerParams(configuration->getDefaultHeaders());
    std::map<utility::string_t, utility::string_t> formParams;
    std::map<utility::string_t, std::shared_ptr<model::HttpContent>> fileParams;

    if (request.produces.empty() || request.produces.count(kJson))
        responseType = kJson;
    else if (request.produces.count(kMultipart))
        responseType = kMultipart;
    else
        throw ApiException(400, qualified + U(" does not produce any supported media type"));
    headerParams[U("Accept")] = responseType;

    std::shared_ptr<model::IHttpBody> httpBody;
    utility::string_t requestType;
    const bool hasBody = request.bodyModel || request.bodyJson;
    if (request.consumes.empty() || request.consumes.count(kJson)) {
        requestType = kJson;
        if (hasBody)
            httpBody = std::make_shared<model::JsonBody>(request.bodyJson ? *request.bodyJson
                                                                          : request.bodyModel->toJson());
    } else if (request.consumes.count(kMultipart)) {
        auto multipart = std::make_shared<model::MultipartFormData>();
        if (request.bodyModel)
            request.bodyModel->toMultipart(multipart, request.bodyName);
        else if (request.bodyJson)
            multipart->add(model::ModelBase::toHttpContent(request.bodyName, *request.bodyJson, kJson));
        httpBody = std::make_shared<MultipartBody>(multipart);
        requestType = kMultipart + U("; boundary=") + multipart->getBoundary();
    } else {
        throw ApiException(415, qualified + U(" does not consume any supported media type"));
    }

    const utility::string_t operation = request.operation;
    const utility::string_t redirectText = configuration->getBaseUrl() + request.path;
    const utility::string_t expected = responseType;
    return client
        ->callApi(request.path, request.method, queryParams, httpBody, headerParams, formParams, fileParams,
                  requestType)
        .then([operation, redirectText, expected](web::http::http_response response) {
            return checkResponse(response, operation, redirectText, expected);
        });
}

pplx::task<void> callForNothing(const std::shared_ptr<ApiClient>& client, const OperationRequest& request)
{
    utility::string_t responseType;
    return sendOperation(client, request, responseType).then([](utility::string_t) {});
}

} // namespace detail
} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
