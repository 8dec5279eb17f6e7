#include "RestClientContext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VERIZIRERUV::ServerBaseUrl;

// The host may report a bare "host:port" (plain HTTP, as always) or an address with its
// scheme; either way exactly one scheme and one "/rs" end up in the base URL.
TEST(ServerBaseUrl, SchemeOfTheAddressIsKept)
{
    struct Case
    {
        std::wstring address;
        std::string baseUrl;
    };
    const Case cases[] = {
        {L"host:8080", "http://host:8080/rs"},
        {L"127.0.0.1:8080", "http://127.0.0.1:8080/rs"},
        {L"http://host:8080", "http://host:8080/rs"},
        {L"https://host:8443", "https://host:8443/rs"},
        {L"https://host:8443/", "https://host:8443/rs"},
        {L"https://host:8443//", "https://host:8443/rs"},
        {L"HTTPS://Host:8443", "https://Host:8443/rs"},
        {L"Http://host", "http://host/rs"},
        {L"https://[::1]:8443", "https://[::1]:8443/rs"},
        {L"https://服务器.example:8443", "https://\xE6\x9C\x8D\xE5\x8A\xA1\xE5\x99\xA8.example:8443/rs"},
        // Not a scheme this client speaks: left to fail as a host name, as before.
        {L"ftp://host:21", "http://ftp://host:21/rs"},
        {L"httpsx://host", "http://httpsx://host/rs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.address.begin(), c.address.end()));
        EXPECT_EQ(ServerBaseUrl(c.address), c.baseUrl);
    }
}

}  // namespace
