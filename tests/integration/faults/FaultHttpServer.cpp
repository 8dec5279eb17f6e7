/*
 * A loopback HTTP server for fault tests: it answers every request with one configurable answer,
 * delivered whole or broken on the wire (closed, reset, cut short or stalled). The constructor
 * binds an ephemeral port, makes a wake pipe and starts a thread running run(). run() accepts one
 * connection at a time and hands it to serve(), which reads the request, records its target and
 * copies the current answer under m_mutex. setAnswer, takeRequests and waitIdle share that mutex
 * with the thread; m_busy and m_idleChanged let a test wait until a connection is done. The
 * destructor writes to the pipe to stop the thread and joins it.
 */
#include "FaultHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <stdexcept>

namespace faulttest {

namespace {

// A client that neither finishes its request nor closes within these bounds is dropped.
constexpr int kReadBoundMs = 10000;
// A stalled answer is held at most this long; the client under test gives up far sooner.
constexpr int kStallBoundMs = 30000;
// A request larger than 8 MiB is dropped.
constexpr std::size_t kMaxRequestBytes = 8u * 1024u * 1024u;

using Clock = std::chrono::steady_clock;

// Clamped at 0: poll takes a negative timeout as "wait forever", so a passed deadline must become
// an immediate return.
int msLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// Waits for fd to become readable (or closed); false when the deadline passed first.
bool waitReadable(int fd, Clock::time_point deadline)
{
    // An interrupted poll retries with the time still left; any other error counts as not
    // readable.
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int n = ::poll(&p, 1, msLeft(deadline));
        if (n > 0)
            return true;
        if (n == 0)
            return false;
        if (errno != EINTR)
            return false;
    }
}

// Loops over partial sends. MSG_NOSIGNAL turns a closed peer into an error instead of a SIGPIPE
// that would end the test process.
bool sendAll(int fd, const char* data, std::size_t size)
{
    std::size_t sent = 0;
    while (sent < size) {
        const ssize_t n = ::send(fd, data + sent, size - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += std::size_t(n);
    }
    return true;
}

// Lingering on with a zero timeout makes close send RST instead of FIN, so the client sees a reset
// connection.
void resetAndClose(int fd)
{
    linger l{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    ::close(fd);
}

// Holds the connection until the peer closes it (reads and drops anything it sends).
void holdUntilPeerCloses(int fd)
{
    // Ends when the peer closes, on a read error, or after kStallBoundMs.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kStallBoundMs);
    char sink[4096];
    while (waitReadable(fd, deadline)) {
        const ssize_t n = ::recv(fd, sink, sizeof sink, 0);
        if (n <= 0)
            return;
    }
}

std::string lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Reads one request head and its Content-Length body; returns the request target, or "" when
// the client went away or broke the bounds.
std::string readRequest(int fd)
{
    // The 10 s bound covers the whole request, not each read.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kReadBoundMs);
    std::string data;
    std::size_t headEnd = std::string::npos;
    std::size_t bodyLength = 0;
    char buffer[16384];
    for (;;) {
        if (headEnd == std::string::npos) {
            headEnd = data.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                const std::string head = lower(data.substr(0, headEnd));
                // The head is lowercased, and the leading CRLF makes only a header at the start of
                // a line match; 17 is the length of "\r\ncontent-length:".
                const std::size_t at = head.find("\r\ncontent-length:");
                if (at != std::string::npos)
                    bodyLength = std::stoul(head.substr(at + 17));
            }
        }
        // With the blank line found at offset 100 and a length of 5, reading stops once 109 bytes
        // are in. Bytes beyond that are ignored.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + bodyLength)
            break;
        // The size limit is checked before each read, so data can pass it by at most one buffer.
        if (data.size() > kMaxRequestBytes || !waitReadable(fd, deadline))
            return std::string();
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return std::string();
        data.append(buffer, std::size_t(n));
    }
    // The target lies between the first two spaces: "GET /a?b HTTP/1.1" gives "/a?b".
    const std::size_t sp1 = data.find(' ');
    const std::size_t sp2 = data.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos)
        return std::string();
    return data.substr(sp1 + 1, sp2 - sp1 - 1);
}

std::string head(const FaultAnswer& a)
{
    std::string text = "HTTP/1.1 " + std::to_string(a.status) + " " + a.reason + "\r\n";
    if (!a.contentType.empty())
        text += "Content-Type: " + a.contentType + "\r\n";
    for (const auto& h : a.headers)
        text += h.first + ": " + h.second + "\r\n";
    // 204 and 304 carry no body by definition, so no length either.
    if (a.status != 204 && a.status != 304)
        text += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
    // Each connection carries exactly one request and answer.
    text += "Connection: close\r\n\r\n";
    return text;
}

} // namespace

FaultHttpServer::FaultHttpServer()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listener < 0)
        throw std::runtime_error("socket failed");
    int one = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname reads the chosen port back.
    addr.sin_port = 0;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(m_listener, 16) != 0)
        throw std::runtime_error("bind/listen on 127.0.0.1 failed");
    socklen_t len = sizeof addr;
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&addr), &len);
    m_port = ntohs(addr.sin_port);
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // The thread starts last, once the listener, port and pipe are all set.
    m_thread = std::thread([this] { run(); });
}

FaultHttpServer::~FaultHttpServer()
{
    // Any byte on the pipe ends run().
    const char stop = 's';
    (void)!::write(m_wake[1], &stop, 1);
    m_thread.join();
    ::close(m_listener);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

std::string FaultHttpServer::address() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

void FaultHttpServer::setAnswer(FaultAnswer answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_answer = std::move(answer);
}

std::vector<std::string> FaultHttpServer::takeRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> out;
    // Swapping leaves the list empty, so each request is returned once.
    out.swap(m_requests);
    return out;
}

bool FaultHttpServer::waitIdle(int boundMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // m_busy is set only after accept, so a connection still waiting in the backlog counts as
    // idle.
    return m_idleChanged.wait_for(lock, std::chrono::milliseconds(boundMs), [this] { return !m_busy; });
}

void FaultHttpServer::run()
{
    for (;;) {
        pollfd p[2] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // The pipe is checked first, so a stop wins over a pending connection.
        if (p[1].revents)
            return;
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_busy = true;
        }
        serve(fd);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_busy = false;
        }
        // Waiters are woken after the mutex is released.
        m_idleChanged.notify_all();
    }
}

void FaultHttpServer::serve(int fd)
{
    const std::string target = readRequest(fd);
    // A client that left or broke the bounds is closed without an answer and is not recorded.
    if (target.empty()) {
        ::close(fd);
        return;
    }
    FaultAnswer a;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(target);
        // The answer is copied, so a setAnswer during the send does not change this reply.
        a = m_answer;
    }
    const std::string h = head(a);
    // cut is clamped to the body size, so a cut past the end sends the whole body.
    const std::size_t cut = std::min(a.cut, a.body.size());
    switch (a.wire) {
    case Wire::Whole:
        // After the reply, shutdown sends FIN before close.
        if (sendAll(fd, h.data(), h.size()) && a.status != 204 && a.status != 304)
            sendAll(fd, a.body.data(), a.body.size());
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
        return;
    // No reply at all; the close sends FIN.
    case Wire::CloseSilently:
        ::close(fd);
        return;
    case Wire::ResetSilently:
        resetAndClose(fd);
        return;
    // The stated Content-Length stays the full size, so the client sees a body that ends early.
    case Wire::CutBody:
        if (sendAll(fd, h.data(), h.size()))
            sendAll(fd, a.body.data(), cut);
        ::close(fd);
        return;
    case Wire::ResetInBody:
        if (sendAll(fd, h.data(), h.size()))
            sendAll(fd, a.body.data(), cut);
        resetAndClose(fd);
        return;
    // Sends the head and the first cut bytes, then holds the connection open until the client
    // gives up.
    case Wire::StallInBody:
        if (sendAll(fd, h.data(), h.size()))
            sendAll(fd, a.body.data(), cut);
        holdUntilPeerCloses(fd);
        ::close(fd);
        return;
    // Sends nothing and holds the connection, so the client waits for a head that never comes.
    case Wire::StallBeforeReply:
        holdUntilPeerCloses(fd);
        ::close(fd);
        return;
    }
}

} // namespace faulttest
