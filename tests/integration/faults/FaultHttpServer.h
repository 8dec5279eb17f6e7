#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace faulttest {

// How one answer goes wrong on the wire.
enum class Wire {
    Whole,            // status, headers and the whole body, then a clean close
    CloseSilently,    // the request is read, then the connection is closed without a byte
    ResetSilently,    // the request is read, then the connection is reset (RST)
    CutBody,          // headers with the full Content-Length, `cut` body bytes, clean close
    ResetInBody,      // headers with the full Content-Length, `cut` body bytes, reset
    StallInBody,      // headers with the full Content-Length, `cut` body bytes, then nothing
    StallBeforeReply, // the request is read, then nothing
};

// The answer the server gives to every request until told otherwise.
struct FaultAnswer
{
    int status = 200;
    std::string reason = "OK";
    std::string contentType; // empty: no Content-Type header at all
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    Wire wire = Wire::Whole;
    std::size_t cut = 0;
};

// An HTTP/1.1 server on 127.0.0.1 (free port) that answers every request with the current
// FaultAnswer, one connection at a time, one request per connection. A stalled answer is held
// until the client gives up and closes, or the server stops; a hard bound keeps a client that
// never gives up from holding the server thread forever.
class FaultHttpServer
{
public:
    FaultHttpServer();
    ~FaultHttpServer();
    FaultHttpServer(const FaultHttpServer&) = delete;
    FaultHttpServer& operator=(const FaultHttpServer&) = delete;

    std::uint16_t port() const { return m_port; }
    std::string address() const; // "127.0.0.1:<port>"

    void setAnswer(FaultAnswer answer);
    // Requests read completely since the last reset; paths in arrival order.
    std::vector<std::string> takeRequests();
    // Blocks until the connection being served (if any) has been dealt with, so that the next
    // case starts on an idle server. False when the bound ran out first.
    bool waitIdle(int boundMs);

private:
    void run();
    void serve(int fd);

    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::uint16_t m_port = 0;
    std::mutex m_mutex;
    std::condition_variable m_idleChanged;
    bool m_busy = false;
    FaultAnswer m_answer;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

} // namespace faulttest
