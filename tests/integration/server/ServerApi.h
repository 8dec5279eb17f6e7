/*
 * ServerApi wraps one httplib client bound to a started server's port and sends its session as a
 * JSESSIONID cookie on every request. It offers verbs that return the raw Result and JSON helpers
 * that turn any failure into a null value. ServerSuite starts one server per suite and gives each
 * test a fresh logged-in client. Clients are created in SetUp and destroyed with the fixture
 * before TearDownTestSuite resets the server, so no client outlives the server it points at.
 */
#pragma once

#include "OverviewServerProcess.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace overview::testing {

using Json = nlohmann::json;

// A logged-in HTTP client for one started server.
class ServerApi {
public:
    // Logs in through the server and keeps the session it returns.
    explicit ServerApi(const OverviewServerProcess &server)
        : m_http("127.0.0.1", server.port())
        , m_session(server.login())
    {
        // In seconds; a request the server is too slow to answer comes back as an empty Result
        // instead of hanging.
        m_http.set_read_timeout(30);
    }

    // Reuses a given session instead of logging in.
    ServerApi(const OverviewServerProcess &server, std::string session)
        : m_http("127.0.0.1", server.port())
        , m_session(std::move(session))
    {
        m_http.set_read_timeout(30);
    }

    // Built on each call from the stored session.
    httplib::Headers headers() const { return {{"Cookie", "JSESSIONID=" + m_session}}; }

    httplib::Result get(const std::string &path) { return m_http.Get(path.c_str(), headers()); }
    httplib::Result post(const std::string &path, const std::string &body,
                         const std::string &type = "application/json")
    {
        return m_http.Post(path.c_str(), headers(), body, type.c_str());
    }
    httplib::Result put(const std::string &path, const std::string &body = std::string(),
                        const std::string &type = "application/json")
    {
        return m_http.Put(path.c_str(), headers(), body, type.c_str());
    }
    // Any method other than GET or PUT is sent as POST.
    httplib::Result request(const std::string &method, const std::string &path, const std::string &body)
    {
        if (method == "GET")
            return get(path);
        if (method == "PUT")
            return put(path, body);
        return post(path, body);
    }

    // Uploads bytes to the file store; returns the envelope.
    Json upload(const std::string &bytes, const std::string &name)
    {
        // One multipart part named file, carrying the given file name and a generic binary content
        // type.
        httplib::MultipartFormDataItems items = {{"file", bytes, name, "application/octet-stream"}};
        auto res = m_http.Post("/rs/files", headers(), items);
        // A null Json stands for a failed upload or a non-200 answer.
        if (!res || res->status != 200)
            return Json();
        // With exceptions turned off, a body that is not JSON gives a discarded value instead of
        // throwing.
        return Json::parse(res->body, nullptr, false);
    }

    // GET/POST whose answer is JSON with HTTP 200.
    Json getJson(const std::string &path) { return parse(get(path)); }
    Json postJson(const std::string &path, const Json &body) { return parse(post(path, body.dump())); }
    Json putJson(const std::string &path, const Json &body) { return parse(put(path, body.dump())); }

    // No answer or a non-200 status gives null; a 200 body that is not JSON gives a discarded
    // value.
    static Json parse(const httplib::Result &res)
    {
        if (!res || res->status != 200)
            return Json();
        return Json::parse(res->body, nullptr, false);
    }

    const std::string &session() const { return m_session; }

private:
    httplib::Client m_http;
    std::string m_session;
};

// A 200 answer with an HTML content type is taken as the login page.
inline bool isLoginPage(const httplib::Result &res)
{
    return res && res->status == 200 && res->get_header_value("Content-Type").find("text/html") != std::string::npos;
}

// A suite with one seeded server of its own, started once for all its tests, and a logged-in
// client per test.
template <class Suite>
class ServerSuite : public ::testing::Test {
protected:
    // Runs once before the suite's first test; each Suite type has its own static server.
    static void SetUpTestSuite() { server = std::make_unique<OverviewServerProcess>(); }
    static void TearDownTestSuite() { server.reset(); }
    // A new client, and so a new login, for each test.
    void SetUp() override { api = std::make_unique<ServerApi>(*server); }

    static inline std::unique_ptr<OverviewServerProcess> server;
    std::unique_ptr<ServerApi> api;
};

} // namespace overview::testing
