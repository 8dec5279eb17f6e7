/*
 * Each test starts its own OverviewServerProcess with its own options. Over HTTPS the session
 * cookie must be Secure and HttpOnly, plain HTTP on the TLS port must not be served, and over
 * plain HTTP the cookie must not be Secure. A certificate without its key, or bad throttle
 * options, must stop the server at start. The throttle tests count failed logins per user and per
 * address within a window and expect 429 with Retry-After once the limit is reached, even for
 * guesses sent at the same moment. Neither passwords nor session ids may reach the captured log.
 */
#include "OverviewServerProcess.h"
#include "TestCertificates.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace overview::testing;
using Json = nlohmann::json;

namespace {

// A wrong password comes back as HTTP 200 with code 401 in the envelope.
httplib::Result postLogin(httplib::Client &http, const std::string &user, const std::string &password)
{
    return http.Post("/rs/login", Json{{"username", user}, {"password", password}}.dump(), "application/json");
}

TEST(ServerTls, ServesHttpsWithASecureSessionCookie)
{
    // Provides the test CA and the server's certificate and key.
    TestCertificates certs;
    ServerProcessOptions options;
    options.tlsCertFile = certs.server().cert;
    options.tlsKeyFile = certs.server().key;
    options.tlsCaFile = certs.caFile();
    options.captureLog = true;
    OverviewServerProcess server(options);
    // With TLS the origin must use https and the bound port.
    ASSERT_EQ(server.origin(), "https://127.0.0.1:" + std::to_string(server.port()));

    httplib::Client https(server.origin());
    https.set_ca_cert_path(certs.caFile().c_str());
    // Verification runs against the test CA, so the server's certificate must chain to it.
    https.enable_server_certificate_verification(true);
    https.set_read_timeout(30);
    const auto login = postLogin(https, "demo", server.demoPassword());
    ASSERT_TRUE(login) << httplib::to_string(login.error());
    const std::string cookie = login->get_header_value("Set-Cookie");
    // rfind at position 0 checks that the header starts with JSESSIONID=.
    EXPECT_EQ(cookie.rfind("JSESSIONID=", 0), 0u);
    EXPECT_NE(cookie.find("; Secure"), std::string::npos) << cookie;
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos) << cookie;
    // 11 is the length of "JSESSIONID=", so this takes the 64 characters that follow it as the
    // session.
    const std::string session = cookie.substr(11, 64);

    const auto me = https.Get("/rs/user/current", {{"Cookie", "JSESSIONID=" + session}});
    ASSERT_TRUE(me);
    EXPECT_EQ(Json::parse(me->body)["data"]["userName"], "demo");
    const auto logout = https.Post("/rs/logout", {{"Cookie", "JSESSIONID=" + session}}, "", "application/json");
    ASSERT_TRUE(logout);
    // The cookie sent on logout must be Secure as well.
    EXPECT_NE(logout->get_header_value("Set-Cookie").find("; Secure"), std::string::npos);

    // Plain HTTP on the TLS port gets no answer.
    const int before = server.requestCount();
    httplib::Client plain("127.0.0.1", server.port());
    plain.set_read_timeout(10);
    const auto clear = plain.Get("/rs/login");
    // Passes on either no answer or a non-200 one.
    EXPECT_TRUE(!clear || clear->status != 200);
    EXPECT_EQ(server.requestCount(), before);

    const std::string log = server.log();
    EXPECT_NE(log.find("listening on https://"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /rs/user/current"), std::string::npos) << log;
    // The method and path are logged, but the session id and the password must not be.
    EXPECT_EQ(log.find(session), std::string::npos);
    EXPECT_EQ(log.find(server.demoPassword()), std::string::npos);
}

TEST(ServerTls, PlainHttpCookieIsNotMarkedSecure)
{
    OverviewServerProcess server;
    httplib::Client http(server.origin());
    http.set_read_timeout(30);
    const auto login = postLogin(http, "demo", server.demoPassword());
    ASSERT_TRUE(login);
    // Over plain HTTP the cookie has no Secure attribute.
    EXPECT_EQ(login->get_header_value("Set-Cookie").find("Secure"), std::string::npos);
}

TEST(ServerTls, CertificateWithoutItsKeyIsRefusedAtStart)
{
    TestCertificates certs;
    struct Case {
        const char *what;
        std::string cert;
        std::string key;
    };
    // One case pairs the certificate with a key that does not match it; the other names a
    // certificate file that is absent.
    const Case cases[] = {
        {"key of another certificate", certs.server().cert, certs.expired().key},
        {"missing file", certs.dir() + "/absent.pem", certs.server().key},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ServerProcessOptions options;
        // No seeding, so only the start-up check is exercised.
        options.seed = false;
        options.tlsCertFile = c.cert;
        options.tlsKeyFile = c.key;
        // The constructor throws when the server does not start.
        EXPECT_THROW(OverviewServerProcess{options}, std::runtime_error);
    }
}

TEST(ServerLoginThrottle, RepeatedFailuresGet429UntilTheWindowEnds)
{
    ServerProcessOptions options;
    options.captureLog = true;
    // Three failures within an hour; the long window keeps the throttle on for the rest of the
    // test.
    options.extraArgs = {"--login-max-failures", "3", "--login-window-seconds", "3600"};
    OverviewServerProcess server(options);
    httplib::Client http(server.origin());
    http.set_read_timeout(30);

    const std::string guess = "guessed-Pw-7319";
    // Each of the three wrong passwords is still checked and answered with code 401.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto res = postLogin(http, "demo", guess + std::to_string(i));
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(Json::parse(res->body)["code"], 401);
    }
    // Refused before the password is looked at: the right one does not get through either.
    for (const std::string &password : {guess + "3", server.demoPassword()}) {
        const auto res = postLogin(http, "demo", password);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 429);
        const Json envelope = Json::parse(res->body);
        EXPECT_EQ(envelope["code"], 429);
        EXPECT_FALSE(envelope["msg"].get<std::string>().empty());
        // The Retry-After value must be close to the full 3600-second window: above 3500 and at
        // most 3600.
        const int retryAfter = std::stoi(res->get_header_value("Retry-After"));
        EXPECT_GT(retryAfter, 3500);
        EXPECT_LE(retryAfter, 3600);
        // A refused attempt gets no session cookie.
        EXPECT_EQ(res->get_header_value("Set-Cookie"), "");
    }
    // Malformed requests are no guesses; the other endpoints are not throttled.
    const auto malformed = http.Post("/rs/login", "{", "application/json");
    ASSERT_TRUE(malformed);
    EXPECT_EQ(Json::parse(malformed->body)["code"], 400);

    const std::string log = server.log();
    EXPECT_NE(log.find("too many failed logins"), std::string::npos) << log;
    // No guessed password may appear in the log, checked through the prefix all the guesses share.
    EXPECT_EQ(log.find(guess), std::string::npos);
    EXPECT_EQ(log.find(server.demoPassword()), std::string::npos);
}

// Answers to many wrong guesses sent at the same moment, each on a connection of its own.
// Connections the server's listen queue had no room for are reset before any request is read;
// those guesses are sent again.
std::vector<int> simultaneousGuesses(const OverviewServerProcess &server, const std::string &user, int count)
{
    // waiting counts the threads that are ready; the last one to arrive wakes the rest, so all
    // requests leave together.
    std::mutex mutex;
    std::condition_variable go;
    int waiting = 0;
    // One code per guess; it stays 0 if all 20 tries got no answer.
    std::vector<int> codes(count, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            // Each thread has its own client and so its own connection.
            httplib::Client http(server.origin());
            http.set_read_timeout(60);
            {
                std::unique_lock<std::mutex> lock(mutex);
                if (++waiting == count)
                    go.notify_all();
                else
                    go.wait(lock, [&] { return waiting == count; });
            }
            // An empty Result means the connection failed before any answer, so the same guess is
            // sent again, up to 20 times.
            for (int tries = 0; tries < 20; ++tries) {
                const auto res = postLogin(http, user, "wrong-Pw-" + std::to_string(i));
                if (res) {
                    // A 200 answer carries the outcome in the envelope code; any other answer,
                    // such as 429, carries it in the HTTP status.
                    codes[i] = res->status == 200 ? Json::parse(res->body)["code"].get<int>() : res->status;
                    break;
                }
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    return codes;
}

TEST(ServerLoginThrottle, SimultaneousGuessesAreCheckedNoMoreThanTheLimit)
{
    // Default limit (5 in 60 s). A 401 is a password that was checked, a 429 one that was not.
    ServerProcessOptions options;
    options.captureLog = true;
    OverviewServerProcess server(options);
    const int before = server.requestCount();
    // 40 guesses at the same moment against the default limit of five.
    const std::vector<int> codes = simultaneousGuesses(server, "demo", 40);

    int checked = 0, refused = 0;
    for (const int code : codes) {
        checked += code == 401;
        refused += code == 429;
    }
    // Exactly five are checked and 35 refused, so guesses in flight together cannot get past the
    // limit.
    EXPECT_EQ(checked, 5);
    EXPECT_EQ(refused, 35);
    // Every request the server read was answered to us: no check went uncounted above.
    EXPECT_EQ(server.requestCount() - before, 40);

    httplib::Client http(server.origin());
    http.set_read_timeout(30);
    const auto right = postLogin(http, "demo", server.demoPassword());
    ASSERT_TRUE(right);
    // After the limit is used up, even the right password is refused.
    EXPECT_EQ(right->status, 429);
    EXPECT_NE(server.log().find("too many failed logins"), std::string::npos);
}

TEST(ServerLoginThrottle, RightPasswordAfterWrongOnesLogsInAndGivesItsPlaceBack)
{
    ServerProcessOptions options;
    options.extraArgs = {"--login-max-failures", "3", "--login-window-seconds", "3600"};
    OverviewServerProcess server(options);
    httplib::Client http(server.origin());
    http.set_read_timeout(30);
    // Gives -1 for no answer, the envelope code for HTTP 200, and the HTTP status otherwise.
    const auto codeOf = [](const httplib::Result &res) {
        return !res ? -1 : res->status == 200 ? Json::parse(res->body)["code"].get<int>() : res->status;
    };

    // Two of the three places are used, both for the user and for the address.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(codeOf(postLogin(http, "demo", "wrong-Pw-" + std::to_string(i))), 401);
    // The third place of the user and of the address; taken while the password is checked.
    const auto right = postLogin(http, "demo", server.demoPassword());
    ASSERT_TRUE(right);
    // The right password logs in and hands back the place it took, as the next two logins show.
    EXPECT_EQ(codeOf(right), 200);
    EXPECT_EQ(right->get_header_value("Set-Cookie").rfind("JSESSIONID=", 0), 0u);

    // The address has used two of its three places: one more guess is checked, the next is not.
    EXPECT_EQ(codeOf(postLogin(http, "lisi", "wrong-Pw-2")), 401);
    EXPECT_EQ(codeOf(postLogin(http, "lisi", "wrong-Pw-3")), 429);
}

TEST(ServerLoginThrottle, OptionsAreChecked)
{
    // A failure limit of zero, a window that is not a number, and a certificate without a key must
    // each stop the server at start.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"--login-max-failures", "0"}, {"--login-window-seconds", "x"},
          {"--tls-cert", "/tmp/only-a-cert.pem"}}) {
        ServerProcessOptions options;
        options.seed = false;
        options.extraArgs = args;
        EXPECT_THROW(OverviewServerProcess{options}, std::runtime_error) << args[0];
    }
}

} // namespace
