/*
 * Sends single HTTP requests for the generated operations and turns typed parameters into text.
 * callApi checks its arguments, picks an http_client through httpClientFor, builds the body from
 * one of file parameters, a body object or form parameters, adds the query and User-Agent, and
 * starts the request. httpClientFor derives a sharing key from the configuration; a non-empty key
 * goes to the process-wide SharedClients cache, which hands out the same client for equal keys,
 * while an empty key gets a fresh client for this request only.
 */
#include "api/ApiClient.h"

#include "model/ModelBase.h"
#include "model/MultipartFormData.h"

#include <cstdio>
#include <list>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

namespace io {
namespace swagger {
namespace client {
namespace api {

using namespace io::swagger::client::model;

namespace {

// "%f" always writes six decimals: 0.5 becomes "0.500000" and 2 becomes "2.000000".
utility::string_t printfDecimal(double value)
{
    char text[512];
    std::snprintf(text, sizeof(text), "%f", value);
    return utility::conversions::to_string_t(text);
}

void setBytesBody(web::http::http_request& request, const std::string& bytes, const utility::string_t& contentType)
{
    // The byte stream reads its container as unsigned char; a vector of bytes is what it expects
    // (a std::string there is read through the wrong type).
    std::vector<uint8_t> body(bytes.begin(), bytes.end());
    const auto length = static_cast<utility::size64_t>(body.size());
    request.set_body(concurrency::streams::bytestream::open_istream(std::move(body)), length, contentType);
}

// The settings that make two HTTP clients behave alike, as text; empty when they cannot all be
// compared (credentials, OAuth, an unnamed TLS callback, proxy log-in) or sharing is turned off.
utility::string_t sharingKey(ApiConfiguration& configuration)
{
    const web::http::client::http_client_config& http = configuration.getHttpConfig();
    const bool tlsSetup = static_cast<bool>(http.get_ssl_context_callback());
    if (!configuration.getReuseConnections() || http.credentials().is_set() || http.oauth2()
        || (tlsSetup && configuration.getTlsSetupName().empty()) || http.proxy().credentials().is_set())
        return {};
    const web::web_proxy& proxy = http.proxy();
    // 0 default, 1 disabled, 2 auto-discovery, 3 a given address; the address text is added
    // further down, so two proxies at different addresses give different keys.
    const int proxyMode = proxy.is_default() ? 0 : proxy.is_disabled() ? 1 : proxy.is_auto_discovery() ? 2 : 3;
    const auto number = [](auto value) { return utility::conversions::to_string_t(std::to_string(value)); };
    // The base URL leads, then a line of numbers and flags; e.g. a 30-second timeout with the
    // default chunk size starts that line "30000000 0 ", followed by five 0/1 characters in the
    // order of the list below.
    utility::string_t key = configuration.getBaseUrl();
    key += U('\n');
    key += number(http.timeout<std::chrono::microseconds>().count());
    key += U(' ');
    key += number(http.is_default_chunksize() ? 0 : http.chunksize());
    key += U(' ');
    for (const bool flag : {http.request_compressed_response(), http.validate_certificates(),
                            http.is_tlsext_sni_enabled(), http.guarantee_order(), http.https_to_http_redirects()})
        key += flag ? U('1') : U('0');
    key += U(' ');
    key += number(http.max_redirects());
    key += U(' ');
    key += number(proxyMode);
    key += U(' ');
    key += proxy.address().to_string();
    // The TLS set-up name joins the key only when a callback is set, so only then can two
    // configurations differ by it.
    if (tlsSetup) {
        key += U('\n');
        key += configuration.getTlsSetupName();
    }
    return key;
}

// The HTTP clients of the process, by sharing key, most recently used first. An http_client
// keeps its connections open between requests (HTTP keep-alive) and reuses them, so every
// request after the first skips the TCP connect and the client's own set-up. http_client is
// safe to use from several threads. Never destroyed: its connections must not be torn down
// after the HTTP library's thread pool at exit.
class SharedClients
{
public:
    static SharedClients& instance()
    {
        // The function-local static is initialised once, even when several threads make the first
        // call at the same time.
        static SharedClients* clients = new SharedClients;
        return *clients;
    }

    std::shared_ptr<web::http::client::http_client> get(const utility::string_t& key,
                                                        ApiConfiguration& configuration)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // A linear search suffices for at most kMaxClients entries; a hit is spliced to the front,
        // which keeps `it` valid, so the least recently used client ends up last.
        for (auto it = m_Clients.begin(); it != m_Clients.end(); ++it) {
            if (it->first == key) {
                m_Clients.splice(m_Clients.begin(), m_Clients, it);
                return it->second;
            }
        }
        // Created while the mutex is held, so two threads asking for the same new key get one
        // client.
        auto client = std::make_shared<web::http::client::http_client>(configuration.getBaseUrl(),
                                                                         configuration.getHttpConfig());
        m_Clients.emplace_front(key, client);
        // A client still busy with a request stays alive until it is done.
        if (m_Clients.size() > kMaxClients)
            m_Clients.pop_back();
        return client;
    }

private:
    static constexpr std::size_t kMaxClients = 4;
    std::mutex m_Mutex;
    std::list<std::pair<utility::string_t, std::shared_ptr<web::http::client::http_client>>> m_Clients;
};

std::shared_ptr<web::http::client::http_client> httpClientFor(ApiConfiguration& configuration)
{
    // Recomputed on every call, so settings changed through getHttpConfig() between requests can
    // pick a different client.
    const utility::string_t key = sharingKey(configuration);
    if (key.empty())
        return std::make_shared<web::http::client::http_client>(configuration.getBaseUrl(),
                                                                 configuration.getHttpConfig());
    return SharedClients::instance().get(key, configuration);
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
    // fallback lives only for this call; the configuration supplies the client, the User-Agent and
    // the cancellation token.
    ApiConfiguration& configuration = m_Configuration ? *m_Configuration : fallback;

    const std::shared_ptr<web::http::client::http_client> client = httpClientFor(configuration);
    web::http::http_request request;
    // Only headerParams are sent; the configuration's default headers are not added here.
    for (const auto& header : headerParams)
        request.headers().add(header.first, header.second);

    // With files present the form fields go into the same multipart body, and the Content-Type
    // carries the boundary that writeTo used.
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
        // Form fields become a JSON object of strings, e.g. {"a":"1"}; with no fields no body is
        // set at all.
        web::json::value formObject = web::json::value::object(true);
        for (const auto& form : formParams)
            formObject[form.first] = web::json::value::string(form.second);
        if (!formParams.empty())
            setBytesBody(request, utility::conversions::to_utf8string(formObject.serialize()), U("application/json"));
    } else {
        // Other content types get the fields encoded as a query string, e.g. "a=1&b=2", sent as
        // application/x-www-form-urlencoded whatever contentType said.
        web::http::uri_builder formData;
        for (const auto& form : formParams)
            formData.append_query(form.first, form.second);
        if (!formParams.empty())
            setBytesBody(request, utility::conversions::to_utf8string(formData.query()),
                         U("application/x-www-form-urlencoded"));
    }

    // path is resolved against the client's base URL; query parameters come from a std::map, so
    // they are appended in key order.
    web::http::uri_builder builder(path);
    for (const auto& query : queryParams)
        builder.append_query(query.first, query.second);
    request.set_request_uri(builder.to_uri());
    request.set_method(method);

    // A User-Agent given in headerParams wins over the configured one.
    if (!request.headers().has(web::http::header_names::user_agent))
        request.headers().add(web::http::header_names::user_agent, configuration.getUserAgent());

    return client->request(request, configuration.getCancellationToken());
}

} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
