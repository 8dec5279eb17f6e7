/*
 * Prepares one GET of a server path for two HTTP libraries, then proves it once through
 * cpp-httplib and keeps that first body for comparisons.
 */
#include "RawGet.h"

#include <stdexcept>

namespace perfkit {

RawGet::RawGet(ServerHost& host, const std::string& path)
    : m_path(path)
    , m_headers{{"Cookie", host.cookie()}, {"Accept-Encoding", "identity"}}
    , m_httplib("127.0.0.1", host.server().port())
    , m_cpprest("http://" + host.server().address())
    , m_request(web::http::methods::GET)
{
    m_httplib.set_keep_alive(true);
    m_request.set_request_uri(path);
    m_request.headers().add("Cookie", host.cookie());

    auto res = viaHttplib();
    if (!res || res->status != 200)
        throw std::runtime_error("the server does not answer " + path);
    // The headers ask for identity encoding, so a Content-Encoding here means the kept body would
    // not be the plain bytes.
    if (res->has_header("Content-Encoding"))
        throw std::runtime_error("the raw answer came compressed");
    m_body = res->body;
}

}  // namespace perfkit
