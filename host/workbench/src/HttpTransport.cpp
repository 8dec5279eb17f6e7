/*
 * Sends blocking HTTP requests through the C++ REST SDK client and builds what callers need around
 * them: the server origin, multipart upload bodies, encoded path segments and an extended CA
 * bundle. Send makes a client per call on ServerOrigin's result, installs VerifyAndKeepReason as
 * the certificate check over https, turns off the library's redirects and follows them itself
 * after comparing each target's OriginOf with the first. A shared TlsRefusal carries a certificate
 * failure from the handshake callback to Send's exception handler, which turns every exception
 * into an HttpReply error.
 */
#include "HttpTransport.h"

#include <cpprest/http_client.h>

#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QUuid>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace WORKBENCH {
namespace {

// The scheme an address names ("http" or "https"), or empty.
std::string SchemeOf(const std::string& address)
{
    for (const char* scheme : {"https", "http"}) {
        const std::string prefix = std::string(scheme) + "://";
        if (address.size() < prefix.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < prefix.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(address[i])) == prefix[i];
        if (same)
            return scheme;
    }
    return {};
}

// Why the last certificate check of one connection failed, for the reply's error.
struct TlsRefusal
{
    std::string reason;
    bool unknownIssuer = false;
};

// In place of OpenSSL's own chain check, which it runs (and with it the HTTP library's host
// name check), keeping the reason of a refusal: the HTTP library reports only that the
// handshake failed.
int VerifyAndKeepReason(X509_STORE_CTX* store, void* arg)
{
    // The return value is passed through unchanged, so the verdict stays OpenSSL's and only the
    // reason is recorded; arg is the TlsRefusal that Send registered.
    const int ok = X509_verify_cert(store);
    if (ok <= 0) {
        auto* refusal = static_cast<TlsRefusal*>(arg);
        const int error = X509_STORE_CTX_get_error(store);
        refusal->reason = X509_verify_cert_error_string(error);
        // A chain OpenSSL found good is refused by the HTTP library's host-name check, which
        // leaves no error code of its own.
        std::string host;
        if (auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()))) {
            if (const char* name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name))
                host = name;
        }
        X509* leaf = X509_STORE_CTX_get0_cert(store);
        // The reason is replaced only when OpenSSL gave no specific code and the leaf matches the
        // SNI name neither as an IP nor as a DNS name; e.g. a certificate for a.example reached as
        // b.example reads "it does not name the host b.example".
        if ((error == X509_V_OK || error == X509_V_ERR_UNSPECIFIED) && leaf && !host.empty() &&
            X509_check_ip_asc(leaf, host.c_str(), 0) != 1 &&
            X509_check_host(leaf, host.data(), host.size(), 0, nullptr) != 1)
            refusal->reason = "it does not name the host " + host;
        // These codes mean the issuing CA is not in the trust store, for which Send adds the
        // --ca-file hint.
        refusal->unknownIssuer = error == X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY ||
                                 error == X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT ||
                                 error == X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN ||
                                 error == X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT;
    }
    return ok;
}

bool IsRedirect(int status)
{
    // Other 3xx codes, 300 and 304 among them, are not followed and come back as the answer.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// scheme://host:port, with the scheme's port when the address names none: what must match for a
// redirect to be followed.
std::string OriginOf(const web::uri& uri)
{
    const std::string scheme = Lower(utility::conversions::to_utf8string(uri.scheme()));
    int port = uri.port();
    if (port <= 0)
        port = scheme == "https" ? 443 : scheme == "http" ? 80 : 0;
    return scheme + "://" + Lower(utility::conversions::to_utf8string(uri.host())) + ":" + std::to_string(port);
}

// The path and query to ask the server for (still percent-encoded, without the fragment).
std::string RequestTarget(const web::uri& uri)
{
    std::string target = utility::conversions::to_utf8string(uri.path());
    if (target.empty())
        target = "/";
    if (!uri.query().empty())
        target += "?" + utility::conversions::to_utf8string(uri.query());
    return target;
}

}  // namespace

std::string ServerOrigin(const std::string& address)
{
    const std::string scheme = SchemeOf(address);
    if (scheme.empty())
        return "http://" + address;
    std::string origin = scheme + address.substr(scheme.size());
    while (origin.size() > scheme.size() + 3 && origin.back() == '/')
        origin.pop_back();
    return origin;
}

bool TrustCaFile(const QString& caFile, QString* error)
{
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    QFile file(caFile);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read the CA file %1: %2").arg(caFile, file.errorString()));
    const QByteArray added = file.readAll();
    {
        std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(added.constData(), added.size()), &BIO_free);
        // Only the first certificate is parsed, to reject a file without any; the whole file,
        // further certificates included, goes into the bundle as read.
        X509* first = bio ? PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr) : nullptr;
        if (!first)
            return fail(QStringLiteral("%1 holds no PEM certificate").arg(caFile));
        X509_free(first);
    }
    // What was trusted by file so far stays trusted.
    const char* named = std::getenv(X509_get_default_cert_file_env());
    QFile before(QString::fromLocal8Bit(named && *named ? named : X509_get_default_cert_file()));
    QByteArray bundle = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
    // Without the newline the added file's first BEGIN line would share a line with the previous
    // file's last line.
    if (!bundle.isEmpty() && !bundle.endsWith('\n'))
        bundle += '\n';
    bundle += added;

    // Lives as long as the process and is removed at its end.
    static QTemporaryFile bundleFile(QDir::tempPath() + QStringLiteral("/workbench-ca-XXXXXX.pem"));
    // Opened once per process; a later call empties and rewrites it, and since the variable then
    // names this same file, the bundle read above already holds the earlier additions.
    if (!bundleFile.isOpen() && !bundleFile.open())
        return fail(QStringLiteral("cannot write a CA bundle: %1").arg(bundleFile.errorString()));
    bundleFile.resize(0);
    bundleFile.seek(0);
    if (bundleFile.write(bundle) != bundle.size() || !bundleFile.flush())
        return fail(QStringLiteral("cannot write a CA bundle: %1").arg(bundleFile.errorString()));
    // Overwrites the earlier value, whose file has already been folded into the bundle.
    setenv(X509_get_default_cert_file_env(), QFile::encodeName(bundleFile.fileName()).constData(), 1);
    return true;
}

bool HttpReply::IsLoginPage() const
{
    // Any arrived reply with an HTML content type counts, whatever its status; callers check the
    // status on their own.
    return Arrived() && contentType.find("text/html") != std::string::npos;
}

HttpTransport::HttpTransport(std::string address) : m_address(std::move(address)) {}

HttpReply HttpTransport::Send(const std::string& method, const std::string& pathAndQuery,
                              const std::map<std::string, std::string>& headers,
                              std::vector<unsigned char> body, const std::string& contentType,
                              const pplx::cancellation_token& abort) const
{
    HttpReply reply;
    const std::string origin = ServerOrigin(m_address);
    // Owned here and by the callback; OpenSSL writes it during the handshake.
    auto refusal = std::make_shared<TlsRefusal>();
    try {
        web::http::client::http_client_config config;
        config.set_timeout(std::chrono::seconds(60));
        config.set_validate_certificates(true);
        // The library would follow redirects to any host with every header, the cookie included;
        // they are followed below, after their origin is checked.
        config.set_max_redirects(0);
        if (SchemeOf(origin) == "https") {
            // The callback runs when the client sets up its TLS context; capturing the shared_ptr
            // keeps the TlsRefusal alive for as long as the client may still call
            // VerifyAndKeepReason.
            config.set_ssl_context_callback([refusal](boost::asio::ssl::context& context) {
                SSL_CTX_set_cert_verify_callback(context.native_handle(), &VerifyAndKeepReason, refusal.get());
            });
        }
        web::http::client::http_client client(utility::conversions::to_string_t(origin), config);
        // home comes from the client's parsed base URI, so it is normalised by OriginOf exactly as
        // each redirect target is.
        const std::string home = OriginOf(client.base_uri());
        web::uri at(client.base_uri().resolve_uri(utility::conversions::to_string_t(pathAndQuery)));
        std::string hopMethod = method;
        std::string target = pathAndQuery;
        // An empty body with a content type still counts as a body, so the content-type header is
        // sent.
        bool withBody = !body.empty() || !contentType.empty();
        web::http::http_response response;
        // Each pass sends one request and breaks on a non-redirect or a redirect without Location.
        // hop equals kMaxRedirects only on the eleventh request, after ten redirects were
        // followed, so a further redirect ends in an error.
        for (int hop = 0;; ++hop) {
            web::http::http_request request(utility::conversions::to_string_t(hopMethod));
            request.set_request_uri(utility::conversions::to_string_t(target));
            for (const auto& header : headers)
                request.headers().add(utility::conversions::to_string_t(header.first),
                                      utility::conversions::to_string_t(header.second));
            if (withBody) {
                // A copy: a 307 or 308 sends the body again.
                request.set_body(body);
                request.headers().set_content_type(utility::conversions::to_string_t(contentType));
            }
            // The token covers the whole exchange: the client closes the socket on it while the
            // body is still being read, too.
            response = client.request(request, abort).get();
            const int status = response.status_code();
            const auto location = response.headers().find(U("Location"));
            if (!IsRedirect(status) || location == response.headers().end())
                break;
            // Set before the checks, so a refused or invalid redirect reports the redirect's code.
            reply.status = status;
            web::uri next;
            try {
                next = web::uri(at.resolve_uri(location->second));
            } catch (const web::uri_exception&) {
                // The Location itself is not repeated: it may carry a session id.
                reply.error = "the server redirected to an address that is not valid; not followed";
                return reply;
            }
            const std::string there = OriginOf(next);
            if (there != home) {
                reply.refusedRedirect = there;
                reply.error = "the server redirected to " + there + ", another address than " + home +
                              "; not followed, so that nothing of this request goes there";
                return reply;
            }
            if (hop == kMaxRedirects) {
                reply.error = "the server redirected more than " + std::to_string(kMaxRedirects) + " times; not followed";
                return reply;
            }
            // e.g. a POST answered by 303 is repeated as GET without body or content type, while a
            // 307 repeats the POST with its body.
            if ((status == 301 || status == 302 || status == 303) && hopMethod != "HEAD") {
                hopMethod = "GET";
                withBody = false;
            }
            target = RequestTarget(next);
            const std::string path = utility::conversions::to_utf8string(next.path());
            // e.g. "/a/b;x=1" gives "/a/b"; the query is not part of path().
            reply.redirectedTo = path.substr(0, path.find(';'));
            at = next;
        }
        reply.status = response.status_code();
        reply.contentType = utility::conversions::to_utf8string(response.headers().content_type());
        auto cookie = response.headers().find(U("Set-Cookie"));
        if (cookie != response.headers().end())
            reply.setCookie = utility::conversions::to_utf8string(cookie->second);
        // The body is read after the status and headers; a cancel during this read also ends up in
        // the handler below.
        reply.body = response.extract_vector().get();
    } catch (const std::exception& e) {
        // Anything gathered before the failure, a redirect status included, is dropped, so the
        // reply holds only the error.
        reply = HttpReply();
        reply.error = e.what();
        if (reply.error.empty())
            reply.error = "HTTP request failed";
        // A cancel outranks a certificate reason when both are present.
        if (abort.is_canceled()) {
            reply.aborted = true;
            reply.error = "the request was stopped";
        } else if (!refusal->reason.empty()) {
            reply.error = "the server's certificate was refused: " + refusal->reason;
            if (refusal->unknownIssuer)
                reply.error += " (a CA of your own can be trusted with --ca-file)";
        }
    }
    return reply;
}

MultipartBody MakeFileMultipart(const std::string& field, const std::string& fileName,
                                const std::string& fileContentType, const std::vector<unsigned char>& content)
{
    const std::string boundary = "----workbench" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    // Quotes and line breaks in a file name would end the header early.
    std::string safeName;
    for (char c : fileName) {
        // e.g. a"b.txt becomes a_b.txt; every other byte, non-ASCII ones included, passes
        // unchanged.
        if (c == '"' || c == '\r' || c == '\n' || c == '\\')
            safeName += '_';
        else
            safeName += c;
    }
    const std::string head = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + field +
                             "\"; filename=\"" + safeName + "\"\r\nContent-Type: " + fileContentType + "\r\n\r\n";
    // The CRLF before the closing delimiter belongs to the delimiter, so the content is sent byte
    // for byte.
    const std::string tail = "\r\n--" + boundary + "--\r\n";
    MultipartBody out;
    out.contentType = "multipart/form-data; boundary=" + boundary;
    out.bytes.reserve(head.size() + content.size() + tail.size());
    out.bytes.insert(out.bytes.end(), head.begin(), head.end());
    out.bytes.insert(out.bytes.end(), content.begin(), content.end());
    out.bytes.insert(out.bytes.end(), tail.begin(), tail.end());
    return out;
}

std::string EncodePathSegment(const std::string& segment)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    // Only RFC 3986 unreserved characters pass; every other byte, each byte of a multi-byte UTF-8
    // character included, becomes %XX in upper-case hex, e.g. "a b/ü" gives "a%20b%2F%C3%BC", so a
    // "/" cannot split the segment.
    for (unsigned char c : segment) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace WORKBENCH
