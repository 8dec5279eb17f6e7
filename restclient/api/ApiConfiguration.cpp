/*
 * Holds the settings every request of an API object reads: base URL, HTTP client settings, default
 * headers, API keys, User-Agent, connection reuse, the cancellation token, the TLS set-up name and
 * the response body observer. Most getters and setters copy values in and out.
 */
#include "api/ApiConfiguration.h"

#include <utility>

namespace io {
namespace swagger {
namespace client {
namespace api {

// Returns a reference, so callers change the settings in place; the client sharing key is
// recomputed from them on each request.
web::http::client::http_client_config& ApiConfiguration::getHttpConfig()
{
    return m_HttpConfig;
}

void ApiConfiguration::setHttpConfig(const web::http::client::http_client_config& value)
{
    m_HttpConfig = value;
}

utility::string_t ApiConfiguration::getBaseUrl() const
{
    return m_BaseUrl;
}

void ApiConfiguration::setBaseUrl(const utility::string_t value)
{
    m_BaseUrl = value;
}

utility::string_t ApiConfiguration::getUserAgent() const
{
    return m_UserAgent;
}

void ApiConfiguration::setUserAgent(const utility::string_t value)
{
    m_UserAgent = value;
}

// Also a reference: callers fill the map directly, and sendOperation copies it into each request's
// headers.
std::map<utility::string_t, utility::string_t>& ApiConfiguration::getDefaultHeaders()
{
    return m_DefaultHeaders;
}

bool ApiConfiguration::getReuseConnections() const
{
    return m_ReuseConnections;
}

void ApiConfiguration::setReuseConnections(bool value)
{
    m_ReuseConnections = value;
}

utility::string_t ApiConfiguration::getTlsSetupName() const
{
    return m_TlsSetupName;
}

void ApiConfiguration::setTlsSetupName(const utility::string_t& value)
{
    m_TlsSetupName = value;
}

utility::string_t ApiConfiguration::getApiKey(const utility::string_t& prefix) const
{
    // find rather than operator[], so an unknown prefix adds nothing and yields an empty string.
    auto it = m_ApiKeys.find(prefix);
    return it == m_ApiKeys.end() ? utility::string_t() : it->second;
}

void ApiConfiguration::setApiKey(const utility::string_t& prefix, const utility::string_t& apiKey)
{
    m_ApiKeys[prefix] = apiKey;
}

pplx::cancellation_token ApiConfiguration::getCancellationToken() const
{
    return m_CancellationToken;
}

void ApiConfiguration::setCancellationToken(const pplx::cancellation_token& token)
{
    m_CancellationToken = token;
}

void ApiConfiguration::setResponseBodyObserver(ResponseBodyObserver observer)
{
    m_ResponseBodyObserver = std::move(observer);
}

const ApiConfiguration::ResponseBodyObserver& ApiConfiguration::getResponseBodyObserver() const
{
    return m_ResponseBodyObserver;
}

} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
