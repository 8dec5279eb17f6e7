#pragma once

#include <QString>

#include <pplx/pplxtasks.h>

#include <map>
#include <string>
#include <vector>

namespace WORKBENCH {

// One answer of the server, or the reason there was none.
struct HttpReply
{
    int status = 0;
    std::string contentType;
    std::vector<unsigned char> body;
    std::string setCookie;   // the Set-Cookie header, as sent
    std::string error;       // transport failure; empty when an answer arrived
    bool aborted = false;    // the failure is that the caller asked the request to stop
    // The origin (scheme://host:port) a redirect pointed to when it was not followed because it
    // leaves the server's origin; error then says so and status is the redirect's.
    std::string refusedRedirect;
    // The path the answer came from when same-origin redirects led there (no query, nothing after
    // a ';', which may carry a session id); empty when the first request was answered.
    std::string redirectedTo;

    bool Arrived() const { return error.empty(); }
    // The server's login page instead of the answer asked for: the session has expired.
    bool IsLoginPage() const;
    std::string BodyText() const { return std::string(body.begin(), body.end()); }
};

// Blocking HTTP to one server: "host:port" (plain HTTP) or "http://host:port" /
// "https://host:port". Over https the certificate is checked against the trusted CAs and the
// host name, and a refused one ends the connection before anything is sent; the reply's error
// then says why. Failures come back in the reply, never as exceptions. Cancelling abort, from
// any thread, closes the connection at once, whether the request is being sent or its answer
// read; the reply is then an aborted failure.
// Redirects are followed up to kMaxRedirects times, only within the server's origin (same scheme,
// host and port; a relative Location stays within it), so the headers given, the session cookie
// among them, never reach another server. A redirect that would leave the origin is not followed:
// the reply is a failure that names where it pointed. 301, 302 and 303 repeat a request as GET
// without its body (HEAD stays HEAD); 307 and 308 repeat it as it was.
class HttpTransport
{
public:
    static constexpr int kMaxRedirects = 10;

    explicit HttpTransport(std::string address);

    HttpReply Send(const std::string& method, const std::string& pathAndQuery,
                   const std::map<std::string, std::string>& headers,
                   std::vector<unsigned char> body = {}, const std::string& contentType = {},
                   const pplx::cancellation_token& abort = pplx::cancellation_token::none()) const;

    const std::string& Address() const { return m_address; }

private:
    std::string m_address;
};

// Where requests for an address go: a bare "host:port" over http, an address that names its
// scheme (http or https, any case) as it is, without trailing "/".
std::string ServerOrigin(const std::string& address);

// Adds the CA certificates of caFile (PEM) to those this process trusts for TLS, the
// plug-in's connections included: SSL_CERT_FILE then names a bundle of them and of what it
// named before; the system's certificate folder stays in use. False, with the reason, when the
// file holds no certificate.
bool TrustCaFile(const QString& caFile, QString* error);

// The multipart/form-data body of one file field.
struct MultipartBody
{
    std::string contentType;
    std::vector<unsigned char> bytes;
};
MultipartBody MakeFileMultipart(const std::string& field, const std::string& fileName,
                                const std::string& fileContentType, const std::vector<unsigned char>& content);

// Percent-encodes one path segment.
std::string EncodePathSegment(const std::string& segment);

}  // namespace WORKBENCH
