// Redirects: followed within the server's origin with the session cookie, never to another
// origin, and a login that is sent elsewhere is a login error.
#include "WorkbenchTestSupport.h"

#include "LocalServer.h"

#include "HttpTransport.h"
#include "WebServiceMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using wbtest::LocalServer;

// Sent with every test request; each request that reaches home, redirect hops included, must still
// carry it.
const std::string kCookie = "JSESSIONID=secret-session";
// loginAnswer grants a session only when the login body contains this; it must never appear in a
// login message.
const std::string kPassword = "pw-for-home";

// text with {home} and {other} replaced by those servers' ports.
std::string expand(std::string text, int home, int other)
{
    // Replaces every occurrence of each placeholder: with home 4100, "x:{home}/y" becomes
    // "x:4100/y".
    for (const auto& [name, port] : {std::pair<std::string, int>{"{home}", home}, {"{other}", other}}) {
        for (std::string::size_type at; (at = text.find(name)) != std::string::npos;)
            text.replace(at, name.size(), std::to_string(port));
    }
    return text;
}

// Answers any request with its method and body, so a test sees what arrived.
void echo(const httplib::Request& req, httplib::Response& res)
{
    // Replies with, for example, POST:payload, or GET: for a request without a body; the cases
    // compare this as their answer.
    res.set_content(req.method + ":" + req.body, "text/plain");
}

// A server whose paths redirect as hops says (status, Location with {home}/{other}); /rs/target
// echoes; anything else is 404.
LocalServer::Handler redirecting(std::map<std::string, std::pair<int, std::string>> hops, int otherPort)
{
    // hops maps a path to a status and a Location, and an empty Location sends the status with no
    // header. The lambda owns the moved table and expands placeholders per request from the
    // serving server's own port.
    return [hops = std::move(hops), otherPort](const LocalServer& self, const httplib::Request& req, httplib::Response& res) {
        const auto hop = hops.find(req.path);
        if (hop != hops.end()) {
            res.status = hop->second.first;
            if (!hop->second.second.empty())
                res.set_header("Location", expand(hop->second.second, self.port(), otherPort));
            return;
        }
        if (req.path == "/rs/target")
            return echo(req, res);
        res.status = 404;
    };
}

TEST(Redirects, FollowedWithTheCookieOnlyWithinTheServersOrigin)
{
    LocalServer other([](const LocalServer&, const httplib::Request& req, httplib::Response& res) { echo(req, res); });
    // other is built first so its port can go into home's redirects.
    LocalServer home(redirecting(
        {
            {"/rs/relative", {302, "/rs/target"}},
            {"/rs/absolute", {301, "http://127.0.0.1:{home}/rs/target"}},
            {"/rs/twice", {302, "/rs/relative"}},
            {"/rs/keep", {307, "/rs/target"}},
            {"/rs/see-other", {303, "target"}},
            {"/rs/to-port", {302, "http://127.0.0.1:{other}/rs/target"}},
            {"/rs/to-host", {302, "http://localhost:{home}/rs/target"}},
            {"/rs/to-https", {302, "https://127.0.0.1:{home}/rs/target"}},
            {"/rs/to-netpath", {307, "//localhost:{other}/rs/target"}},
            {"/rs/loop", {302, "/rs/loop"}},
        },
        other.port()));

    struct Case
    {
        const char* what;
        const char* method;
        const char* path;
        const char* body;
        const char* answer;     // what /rs/target echoes; null when the redirect is not followed
        const char* refusedTo;  // the origin a refused redirect names
        const char* says;       // in the error of a redirect not followed
        std::size_t homeRequests;
    };
    const Case cases[] = {
        {"relative Location", "GET", "/rs/relative", "", "GET:", nullptr, nullptr, 2},
        {"absolute Location to the same origin", "GET", "/rs/absolute", "", "GET:", nullptr, nullptr, 2},
        {"two hops", "GET", "/rs/twice", "", "GET:", nullptr, nullptr, 3},
        {"307 repeats method and body", "POST", "/rs/keep", "payload", "POST:payload", nullptr, nullptr, 2},
        {"303 goes on with GET and no body", "POST", "/rs/see-other", "payload", "GET:", nullptr, nullptr, 2},
        {"another port", "GET", "/rs/to-port", "", nullptr, "http://127.0.0.1:{other}", "not followed", 1},
        {"another host", "GET", "/rs/to-host", "", nullptr, "http://localhost:{home}", "not followed", 1},
        {"another scheme", "GET", "/rs/to-https", "", nullptr, "https://127.0.0.1:{home}", "not followed", 1},
        {"another host without a scheme", "POST", "/rs/to-netpath", "payload", nullptr, "http://localhost:{other}",
         "not followed", 1},
        {"endless", "GET", "/rs/loop", "", nullptr, nullptr, "more than 10", 1 + WORKBENCH::HttpTransport::kMaxRedirects},
    };
    // One transport serves every case; forget resets both records first so the counts are per
    // case.
    const WORKBENCH::HttpTransport http(home.address());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        home.forget();
        other.forget();
        const std::string body = c.body;
        const WORKBENCH::HttpReply reply =
            http.Send(c.method, c.path, {{"Cookie", kCookie}}, std::vector<unsigned char>(body.begin(), body.end()),
                      body.empty() ? std::string() : std::string("text/plain"));

        // gtest evaluates the streamed message only on failure, so front() is read only when seen
        // is not empty.
        EXPECT_TRUE(other.seen().empty()) << "the other server was asked for " << other.seen().front().path;
        const auto seen = home.seen();
        EXPECT_EQ(seen.size(), c.homeRequests);
        for (const auto& request : seen)
            EXPECT_EQ(request.cookie, kCookie) << request.path;
        if (c.answer) {
            ASSERT_TRUE(reply.Arrived()) << reply.error;
            EXPECT_EQ(reply.status, 200);
            EXPECT_EQ(reply.BodyText(), c.answer);
            // The reply records the path it finally reached.
            EXPECT_EQ(reply.redirectedTo, "/rs/target");
            EXPECT_TRUE(reply.refusedRedirect.empty());
            ASSERT_FALSE(seen.empty());
            EXPECT_EQ(seen.back().path, "/rs/target");
        } else {
            // A refused or endless redirect comes back as a 3xx reply that did not arrive, not as
            // an abort. refusedRedirect names the origin, and it is empty for the loop.
            EXPECT_FALSE(reply.Arrived());
            EXPECT_FALSE(reply.aborted);
            EXPECT_GE(reply.status, 300);
            EXPECT_LT(reply.status, 400);
            EXPECT_NE(reply.error.find(c.says), std::string::npos) << reply.error;
            const std::string refusedTo = c.refusedTo ? expand(c.refusedTo, home.port(), other.port()) : std::string();
            EXPECT_EQ(reply.refusedRedirect, refusedTo);
            if (!refusedTo.empty())
                EXPECT_NE(reply.error.find(refusedTo), std::string::npos) << reply.error;
            for (const auto& request : seen)
                EXPECT_NE(request.path, "/rs/target");
        }
    }
}

// The server's login answer: a session for the right password.
void loginAnswer(const httplib::Request& req, httplib::Response& res)
{
    // A wrong password still gets HTTP 200, with the failure only in the JSON code. The right one
    // also sets a new session cookie.
    if (req.body.find(kPassword) == std::string::npos) {
        res.set_content(R"({"code":401,"msg":"wrong password"})", "application/json");
        return;
    }
    res.set_header("Set-Cookie", "JSESSIONID=fresh-session; Path=/; HttpOnly");
    res.set_content(R"({"code":200,"msg":"ok"})", "application/json");
}

TEST(Redirects, LoginSentElsewhereIsALoginErrorAndThePasswordStaysHome)
{
    struct Case
    {
        const char* what;
        int status;
        const char* location;  // where /rs/login sends the login; empty: no Location
        bool loggedIn;
        const char* says;      // in the login message
    };
    // A login moved within the origin succeeds. One sent to another origin, to a same-origin page
    // that is no login, or by a redirect without Location, leaves the workbench logged out with a
    // message saying why.
    const Case cases[] = {
        {"moved within the server", 307, "/rs/login-here", true, nullptr},
        {"sent to another port", 307, "http://127.0.0.1:{other}/rs/login", false,
         "sent the login on to http://127.0.0.1:{other}, another address than http://127.0.0.1:{home}"},
        {"sent to another host", 302, "http://localhost:{home}/rs/login-here", false,
         "sent the login on to http://localhost:{home}"},
        {"sent to a page that is no login", 302, "/login", false,
         "redirected the login to /login, which answered HTTP 200 without a login result"},
        {"a redirect that names no place", 302, "", false, "a redirect (HTTP 302) that cannot be followed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalServer other([](const LocalServer&, const httplib::Request& req, httplib::Response& res) { loginAnswer(req, res); });
        // moves redirects /rs/login alone; home wraps it, answering /rs/login-here as a real login
        // and /login as an HTML page.
        const LocalServer::Handler moves = redirecting({{"/rs/login", {c.status, c.location}}}, other.port());
        LocalServer home([&moves](const LocalServer& self, const httplib::Request& req, httplib::Response& res) {
            if (req.path == "/rs/login-here")
                return loginAnswer(req, res);
            if (req.path == "/login")
                return res.set_content("<html><body>login</body></html>", "text/html;charset=UTF-8");
            moves(self, req, res);
        });

        // Start runs the login, so the exchange is over when the constructor returns.
        wbtest::StartedWorkbench wb(home.address(), kPassword);
        ASSERT_TRUE(wb.started) << wb.startMessage.toStdString();
        EXPECT_TRUE(other.seen().empty()) << "the login reached the other server";
        EXPECT_EQ(wb->Web()->IsLoggedIn(), c.loggedIn) << wb->LoginMessage().toStdString();
        const auto seen = home.seen();
        if (c.loggedIn) {
            // The tree is asked for with the session the moved login gave.
            ASSERT_GE(seen.size(), 3u);
            EXPECT_EQ(seen[1].path, "/rs/login-here");
            EXPECT_EQ(seen[2].cookie, "JSESSIONID=fresh-session");
            continue;
        }
        const std::string says = expand(c.says, home.port(), other.port());
        const QString message = wb->LoginMessage();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Not logged in at "))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromStdString(says))) << message.toStdString();
        // The server address contains ':' but never ': ', so the text after the first ': ' is the
        // message without its "Not logged in at" prefix.
        EXPECT_EQ(wb->Web()->LastError(), message.mid(message.indexOf(QStringLiteral(": ")) + 2));
        EXPECT_FALSE(message.contains(QString::fromStdString(kPassword)));
        // Only the login itself (and a same-origin page after it) was asked for; nothing after.
        ASSERT_FALSE(seen.empty());
        // Even the case whose Location points at /rs/login-here on localhost is refused before
        // that path is asked for.
        EXPECT_EQ(seen.front().path, "/rs/login");
        for (const auto& request : seen)
            EXPECT_NE(request.path, "/rs/login-here");
    }
}

}  // namespace
