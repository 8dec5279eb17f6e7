#include "RestClientContext.h"

#include "WideText.h"

#include "basecore/BaseCoreData.h"
#include "basecore/WebMgr.h"
#include "basetools/BaseTools.h"

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <cctype>

namespace VERIZIRERUV {

namespace {

// The scheme the address names ("http" or "https", lower case), or empty for a bare address.
std::string SchemeOf(const utility::string_t& address)
{
    for (const char* scheme : {"https", "http"}) {
        const std::string prefix = std::string(scheme) + "://";
        if (address.size() >= prefix.size()
            && std::equal(prefix.begin(), prefix.end(), address.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
            return scheme;
    }
    return {};
}

// Runs OpenSSL's own chain check (which calls the HTTP library's host-name check) and logs why
// a certificate is refused: the HTTP library reports no more than a failed handshake.
int VerifyAndLogRefusal(X509_STORE_CTX* store, void*)
{
    const int ok = X509_verify_cert(store);
    if (ok > 0)
        return ok;
    std::string host;
    if (auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()))) {
        if (const char* name = SSL_get_servername(ssl, TLSEXT_NAMETYPE_host_name))
            host = name;
    }
    // A chain OpenSSL found good is refused by the HTTP library's host-name check, which
    // leaves no error code of its own.
    const int error = X509_STORE_CTX_get_error(store);
    std::string reason = X509_verify_cert_error_string(error);
    X509* leaf = X509_STORE_CTX_get0_cert(store);
    if ((error == X509_V_OK || error == X509_V_ERR_UNSPECIFIED) && leaf && !host.empty() &&
        X509_check_ip_asc(leaf, host.c_str(), 0) != 1 &&
        X509_check_host(leaf, host.data(), host.size(), 0, nullptr) != 1)
        reason = "it does not name the server's host";
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, "server certificate refused" +
                                                         (host.empty() ? std::string() : " (" + host + ")") +
                                                         ", nothing sent: " + reason);
    return ok;
}

void InstallCertificateCheck(boost::asio::ssl::context& context)
{
    SSL_CTX_set_cert_verify_callback(context.native_handle(), &VerifyAndLogRefusal, nullptr);
}

}  // namespace

utility::string_t ServerBaseUrl(const std::wstring& address)
{
    utility::string_t text = ToClientText(address);
    const std::string scheme = SchemeOf(text);
    if (scheme.empty())
        return "http://" + text + "/rs";
    text.replace(0, scheme.size(), scheme);
    while (text.size() > scheme.size() + 3 && text.back() == '/')
        text.pop_back();
    return text + "/rs";
}

using io::swagger::client::api::ApiClient;
using io::swagger::client::api::ApiConfiguration;
using io::swagger::client::api::ApiException;

RestClientContext& RestClientContext::instance()
{
    static RestClientContext context;
    return context;
}

RestClientContext::RestClientContext()
{
    refresh();
}

std::shared_ptr<ApiClient> RestClientContext::getApiClient()
{
    refresh();
    return m_client;
}

void RestClientContext::refresh()
{
    auto* webMgr = BASECORE::FRAME::FindMgr<BASECORE::WEB::IWebMgr>(BASECORE::WEB::kWebMgrKey);
    if (!webMgr)
        return;
    BASECORE::WEB::IWebSession* session = webMgr->GetSession();
    if (!session)
        return;

    const std::wstring address = webMgr->GetServiceAddress(BASECORE::WEB::kVelCommonService);
    BASECORE::WEB::IWebSessionEntry* entry = session->GetEntry(address);

    auto configuration = std::make_shared<ApiConfiguration>();
    configuration->setBaseUrl(ServerBaseUrl(address));
    // Over https the HTTP library checks the server's certificate against the CAs OpenSSL
    // trusts (the system's; SSL_CERT_FILE / SSL_CERT_DIR name others) and the host name against
    // the certificate; a refused certificate ends the handshake before the request, with its
    // cookie, is written. Said here so that no later change turns it off by accident.
    configuration->getHttpConfig().set_validate_certificates(true);
    if (configuration->getBaseUrl().compare(0, 8, "https://") == 0) {
        configuration->getHttpConfig().set_ssl_context_callback(&InstallCertificateCheck);
        configuration->setTlsSetupName("log refused certificates");
    }
    // The HTTP library would follow a 302 on its own, to whatever host the answer names and
    // with the session cookie. A redirect is the host's to follow (it may log in again), so
    // the answer has to reach the client as it is.
    configuration->getHttpConfig().set_max_redirects(0);
    if (m_timeout.count() > 0)
        configuration->getHttpConfig().set_timeout(m_timeout);
    // No entry for this address means no login there yet: the request then goes without a
    // session, and the server's login redirect lets the host log in.
    if (entry) {
        const std::string sessionId = entry->GetValue(BASECORE::WEB::kSessionValueAttr);
        configuration->getDefaultHeaders()["Cookie"] = "JSESSIONID=" + sessionId;
    }
    m_configuration = configuration;
    m_client = std::make_shared<ApiClient>(configuration);
}

bool RestClientContext::checkResult(std::int32_t code, const std::wstring& message)
{
    if (code == 200)
        return false;
    if (auto* restMgr = BASECORE::FRAME::FindMgr<BASECORE::IRestServWebMgr>(BASECORE::kRestServWebMgrKey))
        restMgr->ReportResult(code, message);
    return true;
}

bool RestClientContext::handleRedirect(const ApiException& exception)
{
    if (exception.error_code().value() != 302)
        return false;
    auto* restMgr = BASECORE::FRAME::FindMgr<BASECORE::IRestServWebMgr>(BASECORE::kRestServWebMgrKey);
    if (!restMgr)
        return false;
    // The text is the redirected URL (base URL and path) or "302 error"; the session travels
    // only in the Cookie header, so it never reaches the log.
    const std::wstring url = BASETOOLS::AnsiToUnicode(exception.what());
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_INFO, std::wstring(L"DoRedirect Url"));
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_INFO, url);
    return restMgr->DoRedirect(BASECORE::WEB::kVelCommonService, url);
}

}  // namespace VERIZIRERUV
