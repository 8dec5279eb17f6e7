#include "RestClientContext.h"

#include "WideText.h"

#include "basecore/BaseCoreData.h"
#include "basecore/WebMgr.h"
#include "basetools/BaseTools.h"

namespace VERIZIRERUV {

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
    configuration->setBaseUrl(utility::string_t("http://") + ToClientText(address) + "/rs");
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
