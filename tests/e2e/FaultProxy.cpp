#include "FaultProxy.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace e2e {

namespace {

// A stalled request is held at most this long, so that a forgotten rule cannot hang a test run.
constexpr std::chrono::seconds kLongestStall{120};

// The cast to unsigned char keeps std::tolower defined for bytes above 127, such as UTF-8 parts of
// a header value.
std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Headers that belong to one hop and are made again for the next.
bool hopHeader(const std::string& name)
{
    // The client and server rebuild these headers for each connection. Copying them would send a
    // second copy or a value that no longer fits the body. The address and port entries are ones
    // the server side adds to the request's headers.
    static const char* const names[] = {"host",           "content-length", "connection", "keep-alive",
                                        "transfer-encoding", "accept-encoding", "content-encoding",
                                        "remote_addr",    "remote_port",    "local_addr", "local_port"};
    const std::string key = lower(name);
    return std::any_of(std::begin(names), std::end(names), [&key](const char* n) { return key == n; });
}

// Escapes only quotes and backslashes, so a message such as a"b becomes "a\"b" in the Refusal
// envelope. Other characters pass through as they are.
std::string jsonText(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + '"';
}

}  // namespace

// Port 0 takes any free loopback port. When binding fails, Started() stays false and Port() stays
// 0.
FaultProxy::FaultProxy(int upstreamPort) : m_upstream(upstreamPort)
{
    listen(0);
}

FaultProxy::~FaultProxy()
{
    Stop();
}

std::string FaultProxy::Address() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

// A new rule replaces the old one without raising the generation. Requests already stalled by the
// old rule keep waiting until Heal or Stop.
void FaultProxy::Fail(const std::string& method, const std::string& pathPart, Fault fault, const std::string& message,
                      const std::string& bodyPart)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_rule = Rule{method, pathPart, fault, message, true, bodyPart};
}

void FaultProxy::Heal()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_rule.active = false;
        // The generation is raised under the lock before the notify, so a waiter checking its
        // predicate cannot miss the change.
        ++m_generation;
    }
    m_released.notify_all();
}

int FaultProxy::Hits(const std::string& method, const std::string& pathPart) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // The trailing space keeps "POS" from matching "POST". Searching only after the prefix keeps
    // the method's own letters from matching pathPart. For example, a seen entry "PUT
    // /api/dept?id=P001" counts for Hits("PUT", "dept").
    const std::string prefix = method + ' ';
    return int(std::count_if(m_seen.begin(), m_seen.end(), [&](const std::string& seen) {
        return seen.compare(0, prefix.size(), prefix) == 0 && seen.find(pathPart, prefix.size()) != std::string::npos;
    }));
}

std::vector<std::string> FaultProxy::Seen() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Returns a copy under the lock, because handler threads keep appending.
    return m_seen;
}

void FaultProxy::SetUpstream(int port)
{
    std::lock_guard<std::mutex> lock(m_lock);
    // Read by serve() for each request, so only requests arriving after this call go to the new
    // port.
    m_upstream = port;
}

void FaultProxy::Stop()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Releases stalled handlers first. Otherwise stop() and the join below could wait up to
        // kLongestStall for them to return.
        ++m_generation;
    }
    m_released.notify_all();
    if (m_server)
        m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
    // The server is reset only after the thread using its raw pointer has been joined. Calling
    // Stop twice is harmless: the second call finds no server and no joinable thread.
    m_server.reset();
    m_running = false;
}

bool FaultProxy::Start()
{
    if (m_running)
        return true;
    // Binds again to the port from the first start, so the workbench's stored address stays valid.
    return listen(m_port);
}

bool FaultProxy::listen(int port)
{
    auto server = std::make_unique<httplib::Server>();
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response);
    };
    // One request per connection: a stop then ends at once instead of waiting out idle ones.
    server->set_keep_alive_max_count(1);
    // The pattern matches every path, so every request with these methods reaches serve().
    const char* const anything = ".*";
    server->Get(anything, handler);
    server->Post(anything, handler);
    server->Put(anything, handler);
    server->Delete(anything, handler);
    server->Patch(anything, handler);
    if (port == 0) {
        port = server->bind_to_any_port("127.0.0.1");
        if (port <= 0)
            return false;
    } else if (!server->bind_to_port("127.0.0.1", port)) {
        return false;
    }
    // Bound means listening: connections wait in the backlog until the accept loop runs.
    m_port = port;
    m_server = std::move(server);
    // The thread gets a raw pointer because m_server keeps ownership. Stop joins the thread before
    // freeing the server.
    httplib::Server* raw = m_server.get();
    m_thread = std::thread([raw] { raw->listen_after_bind(); });
    m_running = true;
    return true;
}

void FaultProxy::serve(const httplib::Request& request, httplib::Response& response)
{
    // The target keeps the query string, while the path alone would drop it. Rule matching and
    // forwarding both use the target.
    const std::string target = request.target.empty() ? request.path : request.target;
    Rule rule;
    int generation = 0;
    int upstream = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_seen.push_back(request.method + ' ' + target);
        // An empty pathPart or bodyPart matches every request, because find of an empty string
        // returns 0.
        if (m_rule.active && m_rule.method == request.method && target.find(m_rule.pathPart) != std::string::npos &&
            request.body.find(m_rule.bodyPart) != std::string::npos)
            rule = m_rule;
        generation = m_generation;
        upstream = m_upstream;
    }
    // Forwarding runs outside the lock, so a slow upstream does not block other requests, Fail or
    // Heal.
    if (!rule.active) {
        forward(request, response, upstream);
        return;
    }
    switch (rule.fault) {
    case Fault::ServerError:
        response.status = 500;
        response.set_content("Internal Server Error", "text/plain");
        return;
    case Fault::BrokenBody:
        response.status = 200;
        // The body ends inside a string, so any JSON parser on the workbench side must fail on it.
        response.set_content(R"({"code":200,"msg":"ok","data":{"deptId":"P0)", "application/json;charset=UTF-8");
        return;
    case Fault::Refusal:
        response.status = 200;
        response.set_content("{\"code\":500,\"msg\":" + jsonText(rule.message) + ",\"data\":null}",
                             "application/json;charset=UTF-8");
        return;
    case Fault::Stall: {
        std::unique_lock<std::mutex> lock(m_lock);
        // The predicate handles spurious wakeups. After the bound the wait ends even without a
        // Heal, and the same 504 follows.
        m_released.wait_for(lock, kLongestStall, [&] { return m_generation != generation; });
        // Never passed on late: a held write must not reach the server after the test looked.
        response.status = 504;
        response.set_content("Gateway Timeout", "text/plain");
        return;
    }
    }
}

void FaultProxy::forward(const httplib::Request& request, httplib::Response& response, int upstream)
{
    // A new client per request matches the proxy's one-request-per-connection setting. While the
    // server is down, the short connection timeout quickly turns into a 502.
    httplib::Client client("127.0.0.1", upstream);
    client.set_connection_timeout(std::chrono::seconds(2));
    client.set_read_timeout(std::chrono::seconds(60));
    // Redirects go back to the workbench unfollowed, as the server sent them.
    client.set_follow_location(false);
    // The target arrives encoded already.
    client.set_url_encode(false);

    httplib::Headers headers;
    for (const auto& [name, value] : request.headers) {
        if (!hopHeader(name))
            headers.emplace(name, value);
    }
    const std::string target = request.target.empty() ? request.path : request.target;

    httplib::Result result{nullptr, httplib::Error::Unknown};
    if (request.is_multipart_form_data()) {
        // The server side has taken the parts apart; they are sent on as parts again.
        httplib::MultipartFormDataItems items;
        for (const auto& [name, part] : request.files)
            items.push_back(part);
        for (auto it = headers.begin(); it != headers.end();)
            it = lower(it->first) == "content-type" ? headers.erase(it) : std::next(it);
        result = client.Post(target, headers, items);
    } else {
        httplib::Request out;
        out.method = request.method;
        out.path = target;
        out.headers = headers;
        out.body = request.body;
        result = client.send(out);
    }
    // No result means the upstream could not be reached or read, for example while the server
    // restarts on a port not yet given to SetUpstream.
    if (!result) {
        response.status = 502;
        response.set_content("Bad Gateway", "text/plain");
        return;
    }
    response.status = result->status;
    for (const auto& [name, value] : result->headers) {
        if (!hopHeader(name))
            response.headers.emplace(name, value);
    }
    response.body = result->body;
}

}  // namespace e2e
