#pragma once

// A loopback HTTP proxy in front of the real server for the end-to-end tests: it passes every
// request on as it came, except those a rule names, which it answers badly itself. It also keeps
// its address while the server behind it stops and starts again on another port, so that the
// workbench keeps talking to the same address (and keeps its stored copies for it).

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace e2e {

enum class Fault
{
    ServerError,  // HTTP 500 with a plain-text body
    BrokenBody,   // HTTP 200 with JSON cut off in the middle
    Stall,        // no answer until the rule goes (or the proxy stops), then a 504
    Refusal       // HTTP 200 with an envelope of code 500 and a "msg"
};

class FaultProxy
{
public:
    // Listens on a free loopback port and forwards to 127.0.0.1:upstreamPort. Started() tells
    // whether it listens.
    explicit FaultProxy(int upstreamPort);
    ~FaultProxy();
    FaultProxy(const FaultProxy&) = delete;
    FaultProxy& operator=(const FaultProxy&) = delete;

    bool Started() const { return m_running; }
    int Port() const { return m_port; }
    // "127.0.0.1:PORT", the form the workbench takes as its server.
    std::string Address() const;

    // Requests with this method whose target (path and query) contains pathPart, and whose body
    // contains bodyPart, get the fault instead of the server's answer; they never reach the
    // server. A later rule replaces it.
    void Fail(const std::string& method, const std::string& pathPart, Fault fault, const std::string& message = {},
              const std::string& bodyPart = {});
    // Lets everything through again; stalled requests are answered (504) and end.
    void Heal();
    // How many requests with this method and a target containing pathPart arrived, whether
    // they were passed on or not.
    int Hits(const std::string& method, const std::string& pathPart) const;

    // "METHOD target" of every request so far, oldest first.
    std::vector<std::string> Seen() const;

    void SetUpstream(int port);
    // Closes the listening socket: the address refuses connections, as a stopped server does.
    void Stop();
    // Listens again on the same port. False when the port could not be taken again.
    bool Start();

private:
    struct Rule
    {
        std::string method;
        std::string pathPart;
        Fault fault = Fault::ServerError;
        std::string message;
        bool active = false;
        std::string bodyPart;
    };

    void serve(const httplib::Request& request, httplib::Response& response);
    static void forward(const httplib::Request& request, httplib::Response& response, int upstream);
    bool listen(int port);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    bool m_running = false;
    int m_port = 0;

    mutable std::mutex m_lock;
    std::condition_variable m_released;
    Rule m_rule;
    int m_generation = 0;  // counts Heal and Stop, so that stalled requests see them
    int m_upstream = 0;
    std::vector<std::string> m_seen;  // "METHOD target" of every request
};

}  // namespace e2e
