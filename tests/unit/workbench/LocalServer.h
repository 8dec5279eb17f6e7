/*
 * Runs an httplib server on a loopback port in a background thread for tests. The constructor
 * binds a free port, then routes every GET and POST through one dispatch. That dispatch first
 * records method, path, Cookie header and body under a mutex, then calls the test's handler. seen
 * and forget read and reset that record from the test thread while requests may still arrive; the
 * destructor stops the server and joins the thread.
 */
#pragma once

#include <httplib.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace wbtest {

// A server on 127.0.0.1 that notes every request it gets and answers with handle.
class LocalServer
{
public:
    struct Seen
    {
        std::string method;
        std::string path;
        std::string cookie;
        std::string body;
    };
    using Handler = std::function<void(const LocalServer&, const httplib::Request&, httplib::Response&)>;

    explicit LocalServer(Handler handle) : m_handle(std::move(handle))
    {
        const auto dispatch = [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_seen.push_back({req.method, req.path, req.get_header_value("Cookie"), req.body});
            }
            // The handler runs outside the lock and gets the server itself, so it can use port()
            // to build Location headers.
            m_handle(*this, req, res);
        };
        m_server.Get(".*", dispatch);
        m_server.Post(".*", dispatch);
        // Binding to any free port lets tests run side by side; routes are registered before
        // listening starts.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~LocalServer()
    {
        m_server.stop();
        m_thread.join();
    }

    int port() const { return m_port; }
    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::vector<Seen> seen() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }
    void forget()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen.clear();
    }

private:
    Handler m_handle;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<Seen> m_seen;
};

}  // namespace wbtest
