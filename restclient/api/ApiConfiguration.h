#pragma once

#include <cpprest/details/basic_types.h>
#include <cpprest/http_client.h>

#include <functional>
#include <map>

namespace io {
namespace swagger {
namespace client {
namespace api {

// Where requests go and what every request carries.
class ApiConfiguration
{
public:
    ApiConfiguration() = default;
    virtual ~ApiConfiguration() = default;

    web::http::client::http_client_config& getHttpConfig();
    void setHttpConfig(const web::http::client::http_client_config& value);

    utility::string_t getBaseUrl() const;
    void setBaseUrl(const utility::string_t value);

    utility::string_t getUserAgent() const;
    void setUserAgent(const utility::string_t value);

    std::map<utility::string_t, utility::string_t>& getDefaultHeaders();

    // Whether requests may go through the HTTP client that the process keeps for this base URL
    // and these settings, which holds its connections open between requests (on by default).
    // Native-handle options of the HTTP settings cannot be compared: a configuration that sets
    // them should turn this off.
    bool getReuseConnections() const;
    void setReuseConnections(bool value);

    // Requests sent with this configuration end early, as canceled, when the token is canceled.
    pplx::cancellation_token getCancellationToken() const;
    void setCancellationToken(const pplx::cancellation_token& token);
    // A name for the TLS set-up callback of the HTTP settings. Configurations whose callbacks
    // carry the same name (and so do the same) may share an HTTP client; without a name a
    // configuration with a callback gets a client of its own.
    utility::string_t getTlsSetupName() const;
    void setTlsSetupName(const utility::string_t& value);

    // Sees the body text of each successful (2xx) JSON answer that an operation decodes into a
    // model, once, before it is decoded, on the thread that received it (an I/O thread of the
    // HTTP library): a caller that keeps answers can keep the bytes as they came instead of
    // writing the model out again. The body may still fail to decode afterwards. The observer
    // must be quick and must not wait; what it throws fails the request. A request uses the
    // observer set when it was sent. None by default.
    using ResponseBodyObserver = std::function<void(const utility::string_t& body)>;
    void setResponseBodyObserver(ResponseBodyObserver observer);
    const ResponseBodyObserver& getResponseBodyObserver() const;

    // The key stored for prefix, or the empty string.
    utility::string_t getApiKey(const utility::string_t& prefix) const;
    void setApiKey(const utility::string_t& prefix, const utility::string_t& apiKey);

protected:
    utility::string_t m_BaseUrl;
    std::map<utility::string_t, utility::string_t> m_DefaultHeaders;
    std::map<utility::string_t, utility::string_t> m_ApiKeys;
    web::http::client::http_client_config m_HttpConfig;
    utility::string_t m_UserAgent;
    bool m_ReuseConnections = true;
    pplx::cancellation_token m_CancellationToken = pplx::cancellation_token::none();
    utility::string_t m_TlsSetupName;
    ResponseBodyObserver m_ResponseBodyObserver;
};

} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
