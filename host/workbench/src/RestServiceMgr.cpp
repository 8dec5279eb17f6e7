/*
 * Registry manager for REST outcomes: refused requests are logged and shown in a notice box, and a
 * redirect to the login page starts a fresh log-in through the web-service manager.
 */
#include "RestServiceMgr.h"

#include "WebServiceMgr.h"

#include "basecore/BaseCoreData.h"
#include "basetools/BaseTools.h"
#include "baseui/BaseUI.h"

#include <QString>
#include <QUrl>

namespace WORKBENCH {

CRestServiceMgr::CRestServiceMgr() : CMgrObject(BASECORE::kRestServWebMgrKey) {}

void CRestServiceMgr::ReportResult(int code, const std::wstring& message)
{
    // Example: code 403 with an empty message shows the fallback text with 403 in it.
    const QString text = message.empty() ? QStringLiteral("服务器返回错误（代码 %1）").arg(code)
                                         : QString::fromStdWString(message);
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING,
                               QStringLiteral("server refused a request (code %1): %2").arg(code).arg(text).toStdWString());
    BASEUI::ShowMessageBox(text.toStdWString(), BASEUI::MSGBOX_NOTICE);
}

bool CRestServiceMgr::DoRedirect(const std::wstring& serviceName, const std::wstring& url)
{
    // Only the path goes to the log: a query or path parameter may carry a session id.
    const QUrl target(QString::fromStdWString(url));
    QString shown = target.path();
    // Cuts the path at its first ';' to drop path parameters, so "/app/login;jsessionid=X" is
    // logged as "/app/login".
    shown = shown.left(shown.indexOf(QLatin1Char(';')) < 0 ? shown.size() : shown.indexOf(QLatin1Char(';')));
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_INFO, QStringLiteral("redirect of service %1 to %2, logging in again")
                                                        .arg(QString::fromStdWString(serviceName), shown)
                                                        .toStdWString());
    auto* web = BASECORE::FRAME::FindMgr<CWebServiceMgr>(BASECORE::WEB::kWebMgrKey);
    // Without a registered web-service manager the request is not repeated.
    if (!web)
        return false;
    return web->Relogin();
}

}  // namespace WORKBENCH
