#pragma once

#include "api/ApiClient.h"
#include "api/ApiConfiguration.h"
#include "api/ApiException.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace VERIZIRERUV {

// The REST base URL for the server address the host reports. A bare "host:port" is reached
// over plain HTTP; an address that names its scheme ("https://host:port", "http://host:port")
// keeps it, so that a server behind TLS is reached over TLS. Trailing "/" are dropped.
utility::string_t ServerBaseUrl(const std::wstring& address);

// Configures the REST client from the host: server address and session are read from the
// host's web-service manager before every use; server-side failures and redirects go to the
// host's REST service manager. One instance per process, used from one thread at a time.
class RestClientContext
{
public:
    // The single context, created (with one refresh) on first use.
    static RestClientContext& instance();

    // Refreshes from the host, then returns the client; null while no refresh has succeeded.
    std::shared_ptr<io::swagger::client::api::ApiClient> getApiClient();

    // True when code is a failure, which has then been reported to the host.
    bool checkResult(std::int32_t code, const std::wstring& message);

    // True when the exception was a redirect that the host followed, so that the caller
    // should repeat its operation.
    bool handleRedirect(const io::swagger::client::api::ApiException& exception);

    // How long one request may wait for the server; zero keeps the HTTP library's default
    // (30 s). Applies from the next refresh on.
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    // The base URL of the last refresh; empty before the first.
    utility::string_t baseUrl() const { return m_configuration ? m_configuration->getBaseUrl() : utility::string_t(); }

    RestClientContext(const RestClientContext&) = delete;
    RestClientContext& operator=(const RestClientContext&) = delete;

private:
    RestClientContext();
    void refresh();

    std::shared_ptr<io::swagger::client::api::ApiConfiguration> m_configuration;
    std::shared_ptr<io::swagger::client::api::ApiClient> m_client;
    std::chrono::milliseconds m_timeout{0};
};

}  // namespace VERIZIRERUV
