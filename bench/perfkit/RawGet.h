#pragma once

#include "PerfKit.h"

#include <cpprest/http_client.h>
#include <httplib.h>

#include <string>

namespace perfkit {

// One GET of the server, made ready two ways for raw comparisons: cpp-httplib with keep-alive,
// asking for plain bytes as the REST client gets them (it would otherwise ask for gzip), and
// one reused cpprestsdk client, the HTTP library the module uses. The constructor fetches the
// answer once and throws unless it is a plain 200.
class RawGet
{
public:
    RawGet(ServerHost& host, const std::string& path);

    const std::string& path() const { return m_path; }
    // The body of the first answer.
    const std::string& body() const { return m_body; }

    httplib::Result viaHttplib() { return m_httplib.Get(m_path.c_str(), m_headers); }
    web::http::http_response viaCpprest() { return m_cpprest.request(m_request).get(); }
    // The request viaCpprest sends, for clients of one's own.
    const web::http::http_request& request() const { return m_request; }

private:
    std::string m_path;
    httplib::Headers m_headers;
    httplib::Client m_httplib;
    web::http::client::http_client m_cpprest;
    web::http::http_request m_request;
    std::string m_body;
};

}  // namespace perfkit
