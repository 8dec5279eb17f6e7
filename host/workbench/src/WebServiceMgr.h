#pragma once

#include "HttpTransport.h"

#include "basecore/MgrObject.h"
#include "basecore/WebMgr.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace WORKBENCH {

// Asks a person for credentials; reason says why (empty on the first ask). False when cancelled.
using LoginPrompt = std::function<bool(QString& user, QString& password, const QString& reason)>;

// "AppWebServiceMgr": the server address and the login session of the reference server.
// The password stays in memory only, for logging in again when the session expires.
class CWebServiceMgr : public QObject, public BASECORE::FRAME::CMgrObject, public BASECORE::WEB::IWebMgr
{
    Q_OBJECT
public:
    CWebServiceMgr();
    ~CWebServiceMgr() override;

    // "host:port" of the server; every service of this workbench lives there.
    void SetServerAddress(const QString& address);
    QString ServerAddress() const { return m_address; }
    void SetCredentials(const QString& user, const QString& password);
    QString UserName() const { return m_user; }
    void SetLoginPrompt(LoginPrompt prompt) { m_prompt = std::move(prompt); }

    // Logs in with the stored credentials. error gets the server's or transport's reason.
    bool Login(QString* error = nullptr);
    // Logs in again: stored credentials first, then the prompt (repeated while it is answered).
    // firstReason is what the prompt says when no stored credentials were tried.
    bool Relogin(const QString& firstReason = QString());
    // Forgets the session (the server is not told).
    void DropSession();
    // Why the last login failed; empty after a successful one.
    QString LastError() const { return m_lastError; }
    bool IsLoggedIn() const { return !m_sessionId.empty(); }
    // The cookie header value for requests, empty without a session.
    std::string CookieHeader() const;
    HttpTransport Transport() const;
    // How the UI thread spends a request: blocked, or turning its event loop (RunWhileUiWaits).
    enum class UiDuringRequest { Blocked, KeepsPainting };
    // A request with the session cookie; when the server answers with its login page, logs in
    // again (Relogin, always on the calling thread) and repeats the request once. Cancelling
    // abort stops the request (HttpTransport::Send); a wait that keeps painting cancels it
    // itself when the application quits.
    HttpReply SendAuthorized(const std::string& method, const std::string& pathAndQuery,
                             const std::vector<unsigned char>& body = {}, const std::string& contentType = {},
                             UiDuringRequest ui = UiDuringRequest::Blocked,
                             const pplx::cancellation_token_source& abort = pplx::cancellation_token_source());

    BASECORE::WEB::IWebSession* GetSession() override;
    std::wstring GetServiceAddress(const std::wstring& serviceName) override;

signals:
    void sessionChanged(bool loggedIn);

private:
    class Entry;
    class Session;

    QString m_address;
    QString m_user;
    QString m_password;
    QString m_lastError;
    std::string m_sessionId;
    LoginPrompt m_prompt;
    std::unique_ptr<Session> m_session;
};

}  // namespace WORKBENCH
