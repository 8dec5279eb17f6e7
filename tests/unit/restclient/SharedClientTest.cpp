/*
 * Checks that API clients built fresh for every request, each from its own configuration, send
 * each request to that configuration's server with its headers, while connections are reused
 * across the short-lived clients. One test alternates two recording servers and varied settings
 * and compares the paths each received. The others use a keep-alive server that records each
 * request's client port, so the number of distinct ports is the number of connections used. Reuse
 * is expected for plain clients and for TLS set-ups under one name; a connection of its own is
 * expected when reuse is off or the TLS callback is unnamed.
 */
#include "RestTestSupport.h"

#include "api/OrgRestServiceApi.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <set>
#include <thread>

using namespace io::swagger::client::api;
using testsupport::RecordingHttpServer;
using testsupport::ScriptedResponse;

namespace {

// Both servers answer with this envelope, whose code of 200 every request asserts.
const char* const kEnvelope = R"({"code":200,"msg":"success","data":{"name":"n"}})";

// A fresh configuration per request, as the module's client context builds one each time.
std::shared_ptr<ApiClient> freshClient(const std::string& baseUrl,
                                       const std::function<void(ApiConfiguration&)>& adjust = {})
{
    // Like makeClient, but takes the base URL and lets adjust change the configuration before the
    // client is built.
    auto configuration = std::make_shared<ApiConfiguration>();
    configuration->setBaseUrl(baseUrl + "/rs");
    configuration->getDefaultHeaders()["Cookie"] = "JSESSIONID=session-1";
    if (adjust)
        adjust(*configuration);
    return std::make_shared<ApiClient>(configuration);
}

// Answers every department request on keep-alive connections and remembers the client port
// each request came from, one port per connection.
class KeepAliveServer
{
public:
    KeepAliveServer()
    {
        // Up to 1000 requests per connection, more than any test sends, so the server never ends a
        // reused connection by itself.
        m_server.set_keep_alive_max_count(1000);
        m_server.Get(R"(/rs/org/dept/detail/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // The client port identifies the connection: requests over one kept-alive
                // connection share it, a new connection gets another.
                m_ports.push_back(request.remote_port);
            }
            // Lets the server stop at once instead of waiting for the idle connection to time out.
            if (request.path.find("/last") != std::string::npos)
                response.set_header("Connection", "close");
            response.set_content(kEnvelope, "application/json");
        });
        // Binding before the thread starts makes m_port valid as soon as the constructor returns.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        // The socket listens from here on; requests wait in the backlog until the loop runs.
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~KeepAliveServer()
    {
        // stop ends listen_after_bind; joining before the members are destroyed keeps the handler
        // from touching a freed m_ports.
        m_server.stop();
        m_thread.join();
    }

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    // A copy taken under the lock, since the server thread may still be appending.
    std::vector<int> ports() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ports;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<int> m_ports;
};

} // namespace

TEST(SharedHttpClients, EveryRequestReachesTheServerOfItsOwnConfiguration)
{
    RecordingHttpServer a;
    RecordingHttpServer b;
    a.setDefaultResponse(ScriptedResponse::json(kEnvelope));
    b.setDefaultResponse(ScriptedResponse::json(kEnvelope));

    struct Case
    {
        RecordingHttpServer* server;
        const char* deptId;
        std::function<void(ApiConfiguration&)> adjust;
    };
    // Requests alternate between a and b, and three cases change one setting each, so every
    // request must land at its own base URL whatever its other settings.
    const Case cases[] = {
        {&a, "a1", {}},
        {&b, "b1", {}},
        {&a, "a2", [](ApiConfiguration& c) { c.getHttpConfig().set_timeout(std::chrono::seconds(7)); }},
        {&b, "b2", [](ApiConfiguration& c) { c.getHttpConfig().set_max_redirects(0); }},
        {&a, "a3", [](ApiConfiguration& c) { c.setReuseConnections(false); }},
        {&b, "b3", {}},
        {&a, "a4", {}},
    };
    for (const Case& c : cases) {
        OrgRestServiceApi api(freshClient(c.server->baseUrl(), c.adjust));
        const auto envelope = api.getDeptDetailInfo(c.deptId).get();
        ASSERT_TRUE(envelope);
        EXPECT_EQ(envelope->getCode(), 200);
    }

    auto paths = [](const RecordingHttpServer& server) {
        std::vector<std::string> out;
        for (const auto& request : server.requests())
            out.push_back(request.path);
        return out;
    };
    // Each server must see its own ids, in the order sent, and none of the other's.
    EXPECT_EQ(paths(a), (std::vector<std::string>{"/rs/org/dept/detail/a1", "/rs/org/dept/detail/a2",
                                                  "/rs/org/dept/detail/a3", "/rs/org/dept/detail/a4"}));
    EXPECT_EQ(paths(b), (std::vector<std::string>{"/rs/org/dept/detail/b1", "/rs/org/dept/detail/b2",
                                                  "/rs/org/dept/detail/b3"}));
    // Shared or not, each request still carries its own configuration's headers.
    for (const auto& request : a.requests())
        EXPECT_EQ(request.header("Cookie"), "JSESSIONID=session-1");
}

TEST(SharedHttpClients, FreshClientsReuseAKeepAliveConnectionUnlessTurnedOff)
{
    KeepAliveServer server;
    const int shared = 10;
    for (int i = 0; i < shared; ++i) {
        OrgRestServiceApi api(freshClient(server.baseUrl()));
        // Every iteration builds and drops its own client; the check below still expects
        // connections reused across them.
        ASSERT_EQ(api.getDeptDetailInfo("d" + std::to_string(i)).get()->getCode(), 200);
    }
    const std::vector<int> sharedPorts = server.ports();
    ASSERT_EQ(sharedPorts.size(), static_cast<size_t>(shared));
    // Connections are reused. How often depends on timing: a request may start before the
    // previous one has handed its connection back (common on a busy machine), so only "fewer
    // connections than requests" is certain; without reuse every request opens its own.
    EXPECT_LT(std::set<int>(sharedPorts.begin(), sharedPorts.end()).size(), static_cast<size_t>(shared));

    const int own = 4;
    for (int i = 0; i < own; ++i) {
        OrgRestServiceApi api(freshClient(server.baseUrl(), [](ApiConfiguration& c) { c.setReuseConnections(false); }));
        ASSERT_EQ(api.getDeptDetailInfo("e" + std::to_string(i)).get()->getCode(), 200);
    }
    const std::vector<int> ports = server.ports();
    const std::set<int> before(sharedPorts.begin(), sharedPorts.end());
    std::set<int> after;
    // Indexes from shared onward are the no-reuse requests; none may arrive on a port the first
    // loop used.
    for (size_t i = shared; i < ports.size(); ++i) {
        EXPECT_EQ(before.count(ports[i]), 0u) << "request " << i << " went over a shared connection";
        after.insert(ports[i]);
    }
    // Four ports for four requests: with reuse off they share no connection among themselves
    // either.
    EXPECT_EQ(after.size(), static_cast<size_t>(own));

    // Sent with reuse on; the /last path makes the server close the connection it arrives on.
    OrgRestServiceApi last(freshClient(server.baseUrl()));
    EXPECT_EQ(last.getDeptDetailInfo("last").get()->getCode(), 200);
}

TEST(SharedHttpClients, ATlsSetUpIsSharedOnlyUnderAName)
{
    KeepAliveServer server;
    // Does nothing: only whether a callback is set, and under what name, matters here.
    const auto setUp = [](boost::asio::ssl::context&) {};
    const auto named = [&](ApiConfiguration& c) {
        c.getHttpConfig().set_ssl_context_callback(setUp);
        // The same name on every configuration is what lets these clients share connections
        // although each sets the callback anew.
        c.setTlsSetupName("same set-up");
    };
    const int shared = 6;
    for (int i = 0; i < shared; ++i) {
        OrgRestServiceApi api(freshClient(server.baseUrl(), named));
        ASSERT_EQ(api.getDeptDetailInfo("n" + std::to_string(i)).get()->getCode(), 200);
    }
    const std::vector<int> sharedPorts = server.ports();
    ASSERT_EQ(sharedPorts.size(), static_cast<size_t>(shared));
    EXPECT_LT(std::set<int>(sharedPorts.begin(), sharedPorts.end()).size(), static_cast<size_t>(shared));

    // Two unnamed callbacks cannot be told apart: each such configuration gets a client of its own.
    const int own = 3;
    for (int i = 0; i < own; ++i) {
        OrgRestServiceApi api(
            freshClient(server.baseUrl(), [&](ApiConfiguration& c) { c.getHttpConfig().set_ssl_context_callback(setUp); }));
        ASSERT_EQ(api.getDeptDetailInfo("u" + std::to_string(i)).get()->getCode(), 200);
    }
    const std::vector<int> ports = server.ports();
    const std::set<int> before(sharedPorts.begin(), sharedPorts.end());
    std::set<int> after;
    // Same check as for reuse turned off: every unnamed-callback request needs a port the named
    // ones never used.
    for (size_t i = shared; i < ports.size(); ++i) {
        EXPECT_EQ(before.count(ports[i]), 0u) << "request " << i << " went over a shared connection";
        after.insert(ports[i]);
    }
    EXPECT_EQ(after.size(), static_cast<size_t>(own));

    // Closes the last kept-alive connection, as in the previous test.
    OrgRestServiceApi last(freshClient(server.baseUrl()));
    EXPECT_EQ(last.getDeptDetailInfo("last").get()->getCode(), 200);
}
