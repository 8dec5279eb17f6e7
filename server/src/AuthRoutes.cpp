/*
 * Handles sign-in, sign-out and session checks for the /rs routes. login reads credentials from a
 * form or JSON body, asks the login throttle for leave and checks the stored hash. On success it
 * creates a session whose id goes back in the JSESSIONID cookie. guarded wraps other handlers: it
 * reads that cookie, refreshes the session through touch and passes the user name on, or else
 * answers with the login page. The handlers keep references to the AppContext, so it must outlive
 * the server.
 */
#include "Crypto.h"
#include "Database.h"
#include "Http.h"
#include "LoginThrottle.h"
#include "Routes.h"
#include "SessionStore.h"

#include <iostream>

namespace overview::server {

namespace {

const char kLoginPage[] = R"HTML(<!DOCTYPE html>
<html lang="zh-CN">
<head><meta charset="UTF-8"><title>登录</title></head>
<body>
<h1>项目管理平台 登录</h1>
<form method="post" action="/rs/login">
<p><label>用户名 <input name="username" autocomplete="username"></label></p>
<p><label>密码 <input name="password" type="password" autocomplete="current-password"></label></p>
<p><button type="submit">登录</button></p>
</form>
</body>
</html>
)HTML";

// Walks the Cookie header pair by pair, trimming leading spaces; for "a=1; JSESSIONID=xyz" it
// returns "xyz". The first JSESSIONID pair wins, and a header without one gives an empty string.
std::string sessionIdOf(const httplib::Request &req)
{
    const std::string cookies = req.get_header_value("Cookie");
    std::size_t pos = 0;
    while (pos < cookies.size()) {
        std::size_t end = cookies.find(';', pos);
        if (end == std::string::npos)
            end = cookies.size();
        std::string pair = cookies.substr(pos, end - pos);
        const auto first = pair.find_first_not_of(' ');
        pair = first == std::string::npos ? std::string() : pair.substr(first);
        if (pair.compare(0, 11, "JSESSIONID=") == 0)
            return pair.substr(11);
        pos = end + 1;
    }
    return {};
}

std::string secureFlag(const AppContext &ctx)
{
    return ctx.secureCookies ? "; Secure" : "";
}

// A user name as it may appear in the log: on one line, without control characters.
std::string printable(const std::string &text)
{
    std::string out;
    // Only the first 64 bytes are kept; control bytes, DEL and double quotes become '?', so a name
    // cannot break out of the quoted log line.
    for (const char c : text.substr(0, 64))
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '"' ? '?' : c;
    return out;
}

// Returns the user name when the credentials are right.
std::optional<std::string> checkCredentials(AppContext &ctx, const std::string &user, const std::string &password)
{
    std::optional<std::string> stored;
    {
        auto lock = ctx.db.lock();
        auto st = ctx.db.prepare("SELECT password_hash FROM users WHERE user_name = ?");
        st.bind(1, user);
        // A missing user and a NULL hash both count as having no stored hash.
        if (st.step() && !st.isNull(0))
            stored = st.text(0);
    }
    // The slow hash runs outside the database lock.
    if (!stored) {
        // Runs the same costly derivation, so an unknown name takes about as long to refuse as a
        // wrong password.
        crypto::dummyPasswordCheck(password);
        return std::nullopt;
    }
    if (!crypto::verifyPassword(password, *stored))
        return std::nullopt;
    return user;
}

void login(AppContext &ctx, const httplib::Request &req, httplib::Response &res)
{
    std::string user, password;
    const std::string type = req.get_header_value("Content-Type");
    // Any content type other than a form is parsed as JSON; in JSON the name may come as username
    // or, failing that, userName.
    if (type.find("application/x-www-form-urlencoded") != std::string::npos) {
        user = req.get_param_value("username");
        password = req.get_param_value("password");
    } else {
        std::string error;
        const auto body = parseJsonBody(req, error);
        if (!body)
            return replyFailure(res, 400, error);
        JsonReader reader(*body);
        auto name = reader.string("username");
        if (!name && reader.ok())
            name = reader.string("userName");
        const auto pw = reader.string("password");
        if (!reader.ok())
            return replyFailure(res, 400, reader.error());
        user = name.value_or("");
        password = pw.value_or("");
    }
    if (user.empty() || password.empty())
        return replyFailure(res, 400, "用户名和密码不能为空");

    // A refused attempt is not checked at all: the answer must not tell whether it was right.
    // An attempt let through is counted as a failure already, before the slow check.
    const auto attempt = ctx.loginThrottle.begin(user, req.remote_addr);
    if (const auto wait = attempt.refusedFor; wait.count() > 0) {
        // The wait's count is sent as Retry-After, which HTTP reads as seconds.
        res.set_header("Retry-After", std::to_string(wait.count()));
        return replyHttpError(res, 429, "登录失败次数过多，请 " + std::to_string(wait.count()) + " 秒后再试");
    }

    const auto who = checkCredentials(ctx, user, password);
    if (!who) {
        // The log line is written only when the attempt that used up the allowance also fails.
        if (attempt.tookLast)
            std::cerr << "overview-server: too many failed logins for user \"" << printable(user) << "\" or from "
                      << req.remote_addr << "; further attempts refused for a while\n";
        return replyFailure(res, 401, "用户名或密码错误");
    }
    ctx.loginThrottle.succeeded(attempt);

    const std::string sessionId = ctx.sessions.create(*who);
    // Path=/rs limits the cookie to these routes, HttpOnly hides it from page scripts, and
    // SameSite=Lax keeps it off most cross-site requests.
    res.set_header("Set-Cookie", "JSESSIONID=" + sessionId + "; Path=/rs; HttpOnly; SameSite=Lax" + secureFlag(ctx));
    Json data = Json::object();
    data["userName"] = *who;
    replyOk(res, data);
}

} // namespace

void sendLoginPage(httplib::Response &res)
{
    res.status = 200;
    res.set_header("Cache-Control", "no-store");
    res.set_content(kLoginPage, "text/html;charset=UTF-8");
}

httplib::Server::Handler guarded(AppContext &ctx, UserHandler handler)
{
    return [&ctx, handler = std::move(handler)](const httplib::Request &req, httplib::Response &res) {
        const std::string sessionId = sessionIdOf(req);
        // touch is called only with a non-empty id; an id that touch does not accept yields no
        // user.
        const auto user = sessionId.empty() ? std::nullopt : ctx.sessions.touch(sessionId);
        // A request without a valid session gets the login page with status 200, not a 401.
        if (!user)
            return sendLoginPage(res);
        handler(req, res, *user);
    };
}

void registerAuthRoutes(httplib::Server &server, AppContext &ctx)
{
    server.Get("/rs/login", [](const httplib::Request &, httplib::Response &res) { sendLoginPage(res); });
    server.Post("/rs/login", [&ctx](const httplib::Request &req, httplib::Response &res) { login(ctx, req, res); });
    server.Post("/rs/logout", [&ctx](const httplib::Request &req, httplib::Response &res) {
        const std::string sessionId = sessionIdOf(req);
        if (!sessionId.empty())
            ctx.sessions.remove(sessionId);
        // The cookie is cleared with Max-Age=0 even when no session was found, so logout always
        // answers success.
        res.set_header("Set-Cookie", "JSESSIONID=; Path=/rs; HttpOnly; Max-Age=0" + secureFlag(ctx));
        replyOk(res);
    });
    server.Get("/rs/user/current",
               guarded(ctx, [&ctx](const httplib::Request &, httplib::Response &res, const std::string &user) {
                   auto lock = ctx.db.lock();
                   auto st = ctx.db.prepare("SELECT real_name FROM users WHERE user_name = ?");
                   st.bind(1, user);
                   Json data = Json::object();
                   data["userName"] = user;
                   // A user with no row gets an empty real name rather than an error.
                   data["realName"] = st.step() ? st.text(0) : std::string();
                   replyOk(res, data);
               }));
}

} // namespace overview::server
