#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One request as it arrived.
struct RecordedRequest
{
    std::string method;
    std::string target; // as sent: path and query, still percent-encoded
    std::string path;   // target without the query
    std::string query;  // after "?", empty when none
    HeaderList headers; // in arrival order, names as sent
    std::string body;   // raw bytes (Content-Length bodies; chunked bodies are de-chunked)

    bool hasHeader(const std::string& name) const;            // name case-insensitive
    std::string header(const std::string& name) const;        // first value, or empty
};

// What to answer one request with.
struct ScriptedResponse
{
    enum class Fault {
        None,
        CloseBeforeResponse, // read the request, then close without a byte
        CloseMidBody,        // correct Content-Length, send half the body, close
        TruncatedBody,       // Content-Length larger than the body sent, then close
    };

    int status = 200;
    std::string reason = "OK";
    HeaderList headers; // Content-Length and "Connection: close" are added unless present
    std::string body;
    Fault fault = Fault::None;

    // status with "Content-Type: application/json" and body.
    static ScriptedResponse json(const std::string& body, int status = 200, const std::string& reason = "OK");
};

// Serves 127.0.0.1 on a free port from its construction until its destruction, one connection at a
// time, one request per connection. Each request is recorded before it is answered with the next
// queued response, or the default response (404, empty body) when the queue is empty.
class RecordingHttpServer
{
public:
    RecordingHttpServer();
    ~RecordingHttpServer(); // stops and joins the server thread
    RecordingHttpServer(const RecordingHttpServer&) = delete;
    RecordingHttpServer& operator=(const RecordingHttpServer&) = delete;

    uint16_t port() const;
    std::string baseUrl() const; // "http://127.0.0.1:<port>"

    void enqueue(ScriptedResponse response);
    void setDefaultResponse(ScriptedResponse response);

    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    RecordedRequest lastRequest() const; // empty when none

private:
    void run();
    void serve(int connection);
    ScriptedResponse nextResponse();

    int m_listener = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    uint16_t m_port = 0;
    mutable std::mutex m_mutex;
    std::deque<ScriptedResponse> m_script;
    ScriptedResponse m_default;
    std::vector<RecordedRequest> m_requests;
    std::thread m_thread;
};

} // namespace testsupport
