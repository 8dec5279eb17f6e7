/*
 * Integration tests for login, sessions and logout against a spawned server process. The AuthTest
 * fixture shares one server, while the demo-password and session-expiry tests each start their own
 * process with changed options. Guarded endpoints are called through ServerApi with empty or
 * invalid session strings and must answer with the HTML login page rather than JSON. Failed logins
 * must answer HTTP 200 with a code and message in the JSON envelope and must never set a cookie.
 */
#include "ServerApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace overview::testing;

namespace {

// One server process is started before the first test of the suite and stopped after the last, so
// state written by one test is still there for later tests.
class AuthTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = std::make_unique<OverviewServerProcess>(); }
    static void TearDownTestSuite() { server.reset(); }
    static std::unique_ptr<OverviewServerProcess> server;
};
std::unique_ptr<OverviewServerProcess> AuthTest::server;

// A request to replay without a valid session; body is sent as it stands, with an empty string for
// GETs.
struct Endpoint {
    const char *method;
    const char *path;
    const char *body;
};

// Every endpoint that needs a session.
const Endpoint kGuarded[] = {
    {"GET", "/rs/org/dept/detail/P001", ""},
    {"POST", "/rs/org/dept/detail/edit", R"({"deptId":"P001","name":"x"})"},
    {"GET", "/rs/org/getOrgAndProjectTree", ""},
    {"GET", "/rs/org/getOrgList", ""},
    {"POST", "/rs/org/project/summary/info", R"({"unid":"U001","type":1})"},
    {"PUT", "/rs/org/project/summary/info", R"({"keyParam":{"unid":"U001","type":1}})"},
    {"GET", "/rs/org/depteffect/P001", ""},
    {"POST", "/rs/org/depteffect/check-name", R"({"orgId":"P001"})"},
    {"POST", "/rs/org/depteffect/save", R"({"orgId":"P001"})"},
    {"POST", "/rs/org/depteffect/delete", "[]"},
    {"PUT", "/rs/org/depteffect/P001/x/3", ""},
    {"GET", "/rs/commondata/region/provice-city-county", ""},
    {"GET", "/rs/userInfo/userPortraitInfo/demo", ""},
    {"POST", "/rs/userInfo/portraitInfo", R"({"username":"demo"})"},
    {"POST", "/rs/userInfo/searchUsersOfRole", "{}"},
    {"GET", "/rs/userInfo/pushPlatform/3", ""},
    {"GET", "/rs/files/0123456789abcdef0123456789abcdef", ""},
    {"POST", "/rs/files", ""},
    {"GET", "/rs/user/current", ""},
};

// Each login must give a fresh 64-character session id, and the first id must then authorize
// /rs/user/current as user demo.
TEST_F(AuthTest, LoginSetsRandomSessionCookie)
{
    const std::string first = server->login();
    const std::string second = server->login();
    EXPECT_EQ(first.size(), 64u);
    EXPECT_NE(first, second);

    ServerApi api(*server, first);
    const Json me = api.getJson("/rs/user/current");
    EXPECT_EQ(me["code"], 200);
    EXPECT_EQ(me["data"]["userName"], "demo");
}

TEST_F(AuthTest, LoginFailuresAnswerWithEnvelope)
{
    struct Case {
        const char *name;
        std::string body;
        int code;
    };
    // Wrong credentials give 401, while malformed JSON, a password of the wrong JSON type or an
    // empty password give 400.
    const Case cases[] = {
        {"wrong password", Json{{"username", "demo"}, {"password", "not-the-password"}}.dump(), 401},
        {"unknown user", Json{{"username", "nobody"}, {"password", server->demoPassword()}}.dump(), 401},
        {"user without password", Json{{"username", "zhangsan"}, {"password", "x"}}.dump(), 401},
        {"malformed JSON", "{\"username\":", 400},
        {"password is a number", R"({"username":"demo","password":5})", 400},
        {"empty password", R"({"username":"demo","password":""})", 400},
    };
    httplib::Client http("127.0.0.1", server->port());
    http.set_read_timeout(30);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The bare client sends no cookie, so each attempt starts unauthenticated.
        auto res = http.Post("/rs/login", c.body, "application/json");
        ASSERT_TRUE(res);
        // Failures show only in the envelope's code; the HTTP status stays 200 in every case.
        EXPECT_EQ(res->status, 200);
        EXPECT_TRUE(res->get_header_value("Set-Cookie").empty());
        const Json body = Json::parse(res->body);
        EXPECT_EQ(body["code"], c.code);
        EXPECT_FALSE(body["msg"].get<std::string>().empty());
    }
}

TEST_F(AuthTest, FormLoginWorksLikeJson)
{
    httplib::Client http("127.0.0.1", server->port());
    http.set_read_timeout(30);
    httplib::Params form{{"username", "demo"}, {"password", server->demoPassword()}};
    auto res = http.Post("/rs/login", form);
    ASSERT_TRUE(res);
    EXPECT_EQ(Json::parse(res->body)["code"], 200);
    // rfind with position 0 can only match at the start, so this checks that the cookie begins
    // with JSESSIONID=.
    EXPECT_EQ(res->get_header_value("Set-Cookie").rfind("JSESSIONID=", 0), 0u);
}

TEST_F(AuthTest, EndpointsWithoutValidSessionAnswerLoginPage)
{
    // An empty cookie, a short value and a non-session value are each tried against every guarded
    // endpoint.
    for (const char *session : {"", "0000", "not-a-session"}) {
        ServerApi api(*server, session);
        for (const auto &e : kGuarded) {
            SCOPED_TRACE(std::string(e.method) + " " + e.path + " session='" + session + "'");
            auto res = api.request(e.method, e.path, e.body);
            ASSERT_TRUE(res);
            // Rejection is a 200 HTML page that contains a form, not an error status.
            EXPECT_EQ(res->status, 200);
            EXPECT_EQ(res->get_header_value("Content-Type"), "text/html;charset=UTF-8");
            EXPECT_NE(res->body.find("<form"), std::string::npos);
        }
    }
}

TEST_F(AuthTest, GuardedRequestWithoutCookieChangesNothing)
{
    // The edit is sent without a session; a second client then reads P002 to check that the mobile
    // field was not written.
    ServerApi anonymous(*server, "");
    anonymous.post("/rs/org/dept/detail/edit", R"({"deptId":"P002","mobile":"000"})");
    ServerApi api(*server);
    EXPECT_NE(api.getJson("/rs/org/dept/detail/P002")["data"]["mobile"], "000");
}

TEST_F(AuthTest, LogoutEndsSession)
{
    ServerApi api(*server);
    EXPECT_EQ(api.getJson("/rs/user/current")["code"], 200);
    // The same client keeps its ended session cookie, so its next request must fall back to the
    // login page.
    api.post("/rs/logout", "");
    EXPECT_TRUE(isLoginPage(api.get("/rs/user/current")));
}

TEST_F(AuthTest, DemoPasswordFromEnvironmentIsNotWrittenToDisk)
{
    // With default options the demo password is passed to the server, so no demo-password file may
    // appear in its data directory.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(server->dataDir()) / "demo-password"));
}

TEST(DemoPasswordTest, GeneratedPasswordIsWrittenPrivatelyAndWorks)
{
    ServerProcessOptions options;
    options.passDemoPassword = false;
    OverviewServerProcess server(options);
    const auto file = std::filesystem::path(server.dataDir()) / "demo-password";
    ASSERT_TRUE(std::filesystem::exists(file));
    // Masking with perms::all drops any special bits, so the file must be readable and writable by
    // its owner and give no access to group or others.
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_GE(server.demoPassword().size(), 16u);
    EXPECT_EQ(server.login().size(), 64u);
}

TEST(SessionExpiryTest, ZeroTtlExpiresSessionAtOnce)
{
    ServerProcessOptions options;
    // With a TTL of 0 the session ends as soon as it is made, so even the first guarded request
    // gets the login page.
    options.sessionTtlSeconds = 0;
    OverviewServerProcess server(options);
    ServerApi api(server);
    EXPECT_TRUE(isLoginPage(api.get("/rs/org/getOrgList")));
}

} // namespace
