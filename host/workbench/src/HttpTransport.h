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
class HttpTransport
{
public:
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
