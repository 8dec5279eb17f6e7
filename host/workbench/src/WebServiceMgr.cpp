/*
 * Keeps the reference server's address, the credentials and the session id that a successful login
 * yields, and hands that session to the framework through the nested Session and Entry pair. Login
 * posts the credentials as JSON and takes the id from the JSESSIONID in Set-Cookie. SendAuthorized
 * sends requests with that cookie and, when the reply is the login page, goes through Relogin and
 * repeats once. Relogin tries the stored password, then the prompt until a login succeeds or the
 * prompt is cancelled. Setting an address or logging in drops the old session first, and
 * sessionChanged fires only when an id appears or disappears.
 */
#include "WebServiceMgr.h"

#include "UiWait.h"

#include "basetools/BaseTools.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace WORKBENCH {

// Reads the owner's current id on every call, so it always reflects the latest login or drop
// rather than a copy taken earlier.
class CWebServiceMgr::Entry : public BASECORE::WEB::IWebSessionEntry
{
public:
    explicit Entry(const CWebServiceMgr& owner) : m_owner(owner) {}
    std::string GetValue(const std::string& name) const override
    {
        // Any other attribute name gets an empty string.
        return name == BASECORE::WEB::kSessionValueAttr ? m_owner.m_sessionId : std::string();
    }

private:
    const CWebServiceMgr& m_owner;
};

// Hands out its one Entry only for the server's own address; any other address gets null.
class CWebServiceMgr::Session : public BASECORE::WEB::IWebSession
{
public:
    explicit Session(const CWebServiceMgr& owner) : m_owner(owner), m_entry(owner) {}
    BASECORE::WEB::IWebSessionEntry* GetEntry(const std::wstring& address) override
    {
        // The whole strings are compared, ignoring case: "Srv:8080" matches "srv:8080", but
        // "srv:8080/x" does not.
        return QString::fromStdWString(address).compare(m_owner.m_address, Qt::CaseInsensitive) == 0 ? &m_entry
                                                                                                       : nullptr;
    }

private:
    const CWebServiceMgr& m_owner;
    Entry m_entry;
};

// m_session is made once and lives as long as the manager; GetSession exposes it only while an id
// exists.
CWebServiceMgr::CWebServiceMgr()
    : CMgrObject(BASECORE::WEB::kWebMgrKey), m_session(std::make_unique<Session>(*this))
{
}

CWebServiceMgr::~CWebServiceMgr() = default;

void CWebServiceMgr::SetServerAddress(const QString& address)
{
    m_address = address;
    // A session belongs to one server, so a new address ends it; the credentials are kept for the
    // next login.
    DropSession();
}

void CWebServiceMgr::SetCredentials(const QString& user, const QString& password)
{
    m_user = user;
    m_password = password;
}

HttpTransport CWebServiceMgr::Transport() const
{
    // Built anew on each call from the address at that moment.
    return HttpTransport(m_address.toStdString());
}

std::string CWebServiceMgr::CookieHeader() const
{
    // For example, id "abc" gives "JSESSIONID=abc"; without an id the result is empty.
    return m_sessionId.empty() ? std::string() : "JSESSIONID=" + m_sessionId;
}

HttpReply CWebServiceMgr::SendAuthorized(const std::string& method, const std::string& pathAndQuery,
                                         const std::vector<unsigned char>& body, const std::string& contentType,
                                         UiDuringRequest ui, const pplx::cancellation_token_source& abort)
{
    // Captures by reference and rebuilds the headers and transport on each call, so the repeat
    // after Relogin carries the new session cookie.
    const auto send = [&] {
        std::map<std::string, std::string> headers;
        if (!m_sessionId.empty())
            headers.emplace("Cookie", CookieHeader());
        const HttpTransport transport = Transport();
        const pplx::cancellation_token token = abort.get_token();
        // Blocked sends on the calling thread; otherwise RunWhileUiWaits runs the send elsewhere
        // while the UI keeps painting, and gets abort so a quit cancels the request.
        if (ui == UiDuringRequest::Blocked)
            return transport.Send(method, pathAndQuery, headers, body, contentType, token);
        HttpReply reply;
        RunWhileUiWaits([&] { reply = transport.Send(method, pathAndQuery, headers, body, contentType, token); },
                        abort);
        return reply;
    };
    HttpReply reply = send();
    // A stopped request is not worth a login (nor a login dialog while quitting).
    if (reply.IsLoginPage() && !abort.get_token().is_canceled()) {
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_INFO, "session expired, logging in again");
        // Only one repeat: if the second reply is again the login page, it is returned as it is.
        // Relogin runs on this thread, so any dialog appears here.
        if (Relogin())
            reply = send();
    }
    return reply;
}

bool CWebServiceMgr::Login(QString* error)
{
    // Stores the reason in m_lastError and in error when given, logs it, and returns false so each
    // check below can simply return fail(...).
    const auto fail = [&](const QString& why) {
        m_lastError = why;
        if (error)
            *error = why;
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR,
                                   QStringLiteral("login of %1 at %2 failed: %3").arg(m_user, m_address, why).toStdWString());
        return false;
    };
    // Dropping first means a failed login always leaves no session, even when one existed before.
    DropSession();
    if (m_address.isEmpty())
        return fail(QStringLiteral("no server address"));
    if (m_user.isEmpty() || m_password.isEmpty())
        return fail(QStringLiteral("用户名和密码不能为空"));

    QJsonObject body;
    body.insert(QStringLiteral("username"), m_user);
    body.insert(QStringLiteral("password"), m_password);
    const QByteArray json = QJsonDocument(body).toJson(QJsonDocument::Compact);
    // Sent without a cookie and on the calling thread, which waits for the reply.
    const HttpReply reply = Transport().Send("POST", "/rs/login", {}, std::vector<unsigned char>(json.begin(), json.end()),
                                             "application/json");
    if (!reply.refusedRedirect.empty())
        return fail(QStringLiteral("the server sent the login on to %1, another address than %2; the password "
                                   "is not sent there")
                        .arg(QString::fromStdString(reply.refusedRedirect),
                             QString::fromStdString(ServerOrigin(m_address.toStdString()))));
    if (!reply.Arrived())
        return fail(QString::fromStdString(reply.error));
    // A 3xx reply that is still here was not followed by the transport.
    if (reply.status >= 300 && reply.status < 400)
        return fail(QStringLiteral("the server answered the login with a redirect (HTTP %1) that cannot be followed")
                        .arg(reply.status));
    // A body that is not a JSON object gives an empty envelope whose missing code reads as 0, so
    // it fails below.
    const QJsonObject envelope = QJsonDocument::fromJson(QByteArray::fromStdString(reply.BodyText())).object();
    if (envelope.value(QStringLiteral("code")).toInt() != 200) {
        const QString msg = envelope.value(QStringLiteral("msg")).toString();
        // Where a redirect led the login is worth saying: a login page there is no login result.
        if (msg.isEmpty() && !reply.redirectedTo.empty())
            return fail(QStringLiteral("the server redirected the login to %1, which answered HTTP %2 without a login result")
                            .arg(QString::fromStdString(reply.redirectedTo))
                            .arg(reply.status));
        // For example, an HTML error page with status 500 and no msg gives "HTTP 500".
        return fail(msg.isEmpty() ? QStringLiteral("HTTP %1").arg(reply.status) : msg);
    }
    const std::string marker = "JSESSIONID=";
    // The id runs from after the marker to the next ';' or the end: "JSESSIONID=abc; Path=/" gives
    // "abc". With no ';', find returns npos and substr takes the rest.
    const auto pos = reply.setCookie.find(marker);
    if (pos == std::string::npos)
        return fail(QStringLiteral("the server sent no session"));
    const auto start = pos + marker.size();
    m_sessionId = reply.setCookie.substr(start, reply.setCookie.find(';', start) - start);
    if (m_sessionId.empty())
        return fail(QStringLiteral("the server sent an empty session"));
    m_lastError.clear();
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_INFO,
                               QStringLiteral("logged in as %1 at %2").arg(m_user, m_address).toStdWString());
    emit sessionChanged(true);
    return true;
}

bool CWebServiceMgr::Relogin(const QString& firstReason)
{
    QString error = firstReason;
    // A stored password overwrites error with its failure reason, so firstReason reaches the
    // prompt only when no password was stored.
    if (!m_password.isEmpty() && Login(&error))
        return true;
    // Without a prompt, Relogin fails here. Each failed Login's reason becomes the next prompt's
    // reason; the user name is prefilled and the password starts blank.
    while (m_prompt) {
        QString user = m_user;
        QString password;
        if (!m_prompt(user, password, error))
            return false;
        // Stores what was typed, so later Relogin calls try it before asking again.
        SetCredentials(user, password);
        if (Login(&error))
            return true;
    }
    return false;
}

void CWebServiceMgr::DropSession()
{
    if (m_sessionId.empty())
        return;
    m_sessionId.clear();
    emit sessionChanged(false);
}

BASECORE::WEB::IWebSession* CWebServiceMgr::GetSession()
{
    // Null while logged out, so the framework sees no session at all.
    return m_sessionId.empty() ? nullptr : m_session.get();
}

std::wstring CWebServiceMgr::GetServiceAddress(const std::wstring& serviceName)
{
    // Only the common service is known; every other name gets an empty address.
    if (serviceName != BASECORE::WEB::kVelCommonService)
        return {};
    return m_address.toStdWString();
}

}  // namespace WORKBENCH
