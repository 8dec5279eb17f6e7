/*
 * Runs a loopback TCP proxy that makes a local target port behave as if reached over a slow link.
 * The accept loop pairs each client socket with a new connection to the target and hands both to a
 * Connection, which runs a reader and a writer thread per direction. A reader stamps each chunk
 * with its arrival time from the Link shared by every connection in that direction, then queues
 * it, and the writer sends it once that time comes. A request whose bytes contain the stall
 * pattern is held: nothing more is forwarded, and it is logged until the client closes it.
 */
#include "ThrottleProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace throttle {

using Clock = std::chrono::steady_clock;

namespace {

// One recv takes at most this many bytes, so a Link is never scheduled for a larger chunk.
constexpr std::size_t kChunk = 16 * 1024;
// Bytes read ahead of the link per direction and connection; the reader waits beyond it.
constexpr std::size_t kQueueLimit = 1024 * 1024;

// One direction of the link: the time its wire is busy until, shared by all connections.
class Link
{
public:
    // Bits to bytes: 8 Mbit/s gives 1e6 bytes per second. A value of zero or less turns off the
    // bandwidth limit in schedule and keeps only the delay.
    Link(double mbitPerSecond, int oneWayMs) : m_bytesPerSecond(mbitPerSecond * 1e6 / 8), m_delay(oneWayMs) {}

    // When a chunk of `bytes` handed over now arrives at the other end.
    Clock::time_point schedule(std::size_t bytes)
    {
        // The wire is serialized. At 1e6 bytes per second a 16384-byte chunk takes 16.384 ms, so a
        // wire busy until now+5 ms becomes busy until now+21.384 ms, and arrival adds the one-way
        // delay on top.
        const Clock::time_point now = Clock::now();
        Clock::time_point sent = now;
        if (m_bytesPerSecond > 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto wire = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(bytes / m_bytesPerSecond));
            m_busyUntil = std::max(m_busyUntil, now) + wire;
            sent = m_busyUntil;
        }
        return sent + m_delay;
    }

private:
    double m_bytesPerSecond;
    std::chrono::milliseconds m_delay;
    std::mutex m_mutex;
    // Starts at the clock's epoch, so the first call always starts from now.
    Clock::time_point m_busyUntil{};
};

// MSG_NOSIGNAL turns a write to a closed peer into an error instead of SIGPIPE. The call loops
// until every byte is taken, and returns false on an error or a zero-byte send.
bool sendAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// One accepted connection: a reader and a writer thread per direction.
class Connection
{
public:
    Connection(int client, int server, Proxy::State& proxy);
    ~Connection();
    void close();
    // Each of the four threads adds one when it exits, so this is true only once all four are
    // done.
    bool finished() const { return m_finished == 4; }

private:
    struct Chunk
    {
        // The due time of an end marker comes from schedule(0), so it lands after every byte
        // queued before it.
        std::vector<char> bytes;   // empty: the sender has closed its side
        Clock::time_point due;
    };
    struct Pipe
    {
        int from = -1;
        int to = -1;
        Link* link = nullptr;
        bool upstream = false;
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<Chunk> queue;
        // Bytes waiting in the queue, checked against kQueueLimit by the reader and lowered by the
        // writer.
        std::size_t queued = 0;
    };

    void read(Pipe& pipe);
    void write(Pipe& pipe);
    bool stopping() const { return m_closed || m_stalled; }

    Proxy::State& m_proxy;
    int m_client;
    int m_server;
    Pipe m_up;
    Pipe m_down;
    std::string m_seen;   // tail of the request bytes, for a pattern cut between chunks
    std::atomic<bool> m_closed{false};
    std::atomic<bool> m_stalled{false};
    // Set under heldMutex when the pattern is seen; only this connection's upstream reader uses it
    // after that.
    std::size_t m_heldIndex = 0;   // into the proxy's list of held requests, once stalled
    std::atomic<int> m_finished{0};
    std::vector<std::thread> m_threads;
};

struct Proxy::State
{
    Options options;
    int listener = -1;
    std::uint16_t port = 0;
    Link up;
    Link down;
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> forwarded{0};
    std::atomic<int> stalled{0};
    std::atomic<int> released{0};
    std::mutex heldMutex;
    std::vector<Proxy::Held> held;
    std::mutex mutex;
    std::list<std::unique_ptr<Connection>> connections;
    std::thread acceptor;

    explicit State(const Options& o)
        : options(o), up(o.mbitPerSecond, o.rttMs / 2), down(o.mbitPerSecond, o.rttMs - o.rttMs / 2)
    {
    }
    void acceptLoop();
};

// The pipes are filled in before any thread starts, because each thread reads its Pipe straight
// away.
Connection::Connection(int client, int server, Proxy::State& proxy)
    : m_proxy(proxy), m_client(client), m_server(server)
{
    m_up.from = client;
    m_up.to = server;
    m_up.link = &proxy.up;
    m_up.upstream = true;
    m_down.from = server;
    m_down.to = client;
    m_down.link = &proxy.down;
    m_threads.emplace_back([this] { read(m_up); });
    m_threads.emplace_back([this] { write(m_up); });
    m_threads.emplace_back([this] { read(m_down); });
    m_threads.emplace_back([this] { write(m_down); });
}

// The descriptors are closed only after all threads have joined, so no thread can use a descriptor
// number that has been reused.
Connection::~Connection()
{
    close();
    for (std::thread& t : m_threads)
        t.join();
    ::close(m_client);
    ::close(m_server);
}

void Connection::close()
{
    // exchange makes this run once even when a writer, a reader and the proxy all call it.
    if (m_closed.exchange(true))
        return;
    ::shutdown(m_client, SHUT_RDWR);
    ::shutdown(m_server, SHUT_RDWR);
    // The notify is made under each pipe's mutex, so a thread just about to wait still sees
    // m_closed.
    for (Pipe* pipe : {&m_up, &m_down}) {
        std::lock_guard<std::mutex> lock(pipe->mutex);
        pipe->changed.notify_all();
    }
}

// The arrival time is reserved on the Link as soon as the bytes are read, before waiting for room
// in the queue. A queue held up at kQueueLimit therefore does not push the timing back.
void Connection::read(Pipe& pipe)
{
    std::vector<char> buffer(kChunk);
    for (;;) {
        const ssize_t n = ::recv(pipe.from, buffer.data(), buffer.size(), 0);
        if (n < 0 && errno == EINTR)
            continue;
        // Ends on end of stream, a receive error or a shutdown from close(). In every case an end
        // marker is queued below.
        if (n <= 0 || m_closed) {
            // The client's end of a held request, unless the proxy is the one closing.
            if (m_stalled && pipe.upstream && !m_closed) {
                ++m_proxy.released;
                std::lock_guard<std::mutex> lock(m_proxy.heldMutex);
                m_proxy.held[m_heldIndex].released = true;
                m_proxy.held[m_heldIndex].releasedAt = Clock::now();
            }
            break;
        }
        if (m_stalled)
            continue;   // held: the bytes go nowhere until the client gives up
        // The chunk that completes the pattern is dropped, not queued, but chunks read before it
        // may already be on their way.
        if (pipe.upstream && !m_proxy.options.stallOn.empty()) {
            m_seen.append(buffer.data(), static_cast<std::size_t>(n));
            if (m_seen.find(m_proxy.options.stallOn) != std::string::npos) {
                {
                    std::lock_guard<std::mutex> lock(m_proxy.heldMutex);
                    m_heldIndex = m_proxy.held.size();
                    m_proxy.held.push_back(Proxy::Held{Clock::now(), {}, false});
                }
                m_stalled = true;
                ++m_proxy.stalled;
                continue;
            }
            const std::size_t keep = m_proxy.options.stallOn.size();
            if (m_seen.size() > keep)
                m_seen.erase(0, m_seen.size() - keep);
        }
        Chunk chunk{std::vector<char>(buffer.begin(), buffer.begin() + n), pipe.link->schedule(static_cast<std::size_t>(n))};
        std::unique_lock<std::mutex> lock(pipe.mutex);
        // The limit is checked before the push, so a queue can exceed kQueueLimit by up to one
        // chunk.
        pipe.changed.wait(lock, [&] { return m_closed || pipe.queued < kQueueLimit; });
        if (m_closed)
            break;
        pipe.queued += chunk.bytes.size();
        pipe.queue.push_back(std::move(chunk));
        pipe.changed.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(pipe.mutex);
        pipe.queue.push_back(Chunk{{}, pipe.link->schedule(0)});
        pipe.changed.notify_all();
    }
    // A held connection ends when the client closes it.
    if (m_stalled && pipe.upstream)
        close();
    ++m_finished;
}

// A chunk is taken only after its due time. The wait_until returns true as soon as m_closed is
// set, which ends the thread without sending.
void Connection::write(Pipe& pipe)
{
    for (;;) {
        Chunk chunk;
        {
            std::unique_lock<std::mutex> lock(pipe.mutex);
            pipe.changed.wait(lock, [&] { return m_closed || !pipe.queue.empty(); });
            if (m_closed)
                break;
            const Clock::time_point due = pipe.queue.front().due;
            if (pipe.changed.wait_until(lock, due, [&] { return m_closed.load(); }))
                break;
            chunk = std::move(pipe.queue.front());
            pipe.queue.pop_front();
            pipe.queued -= chunk.bytes.size();
            pipe.changed.notify_all();
        }
        // The end marker half-closes only this direction, so the peer sees end of stream while
        // replies can still flow back.
        if (chunk.bytes.empty()) {
            ::shutdown(pipe.to, SHUT_WR);
            break;
        }
        // Once held, chunks that were already queued in either direction are dropped.
        if (m_stalled)
            continue;
        // A failed send closes both directions of this connection, not just this pipe.
        if (!sendAll(pipe.to, chunk.bytes.data(), chunk.bytes.size())) {
            close();
            break;
        }
        m_proxy.forwarded += chunk.bytes.size();
    }
    ++m_finished;
}

// The poll timeout of 100 ms bounds how long the destructor waits for stop to be noticed. Finished
// connections are removed on every pass, and their destructors join their threads.
void Proxy::State::acceptLoop()
{
    while (!stop) {
        pollfd p{listener, POLLIN, 0};
        const int ready = ::poll(&p, 1, 100);
        {
            // Connections whose four threads are done are dropped.
            std::lock_guard<std::mutex> lock(mutex);
            connections.remove_if([](const std::unique_ptr<Connection>& c) { return c->finished(); });
        }
        if (ready <= 0)
            continue;
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        std::lock_guard<std::mutex> lock(mutex);
        // Clients beyond maxConnections are closed as soon as they are accepted.
        if (static_cast<int>(connections.size()) >= options.maxConnections) {
            ::close(client);
            continue;
        }
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(options.targetPort);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (server < 0 || ::connect(server, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
            if (server >= 0)
                ::close(server);
            ::close(client);
            continue;
        }
        // TCP_NODELAY stops Nagle's algorithm from holding back small chunks, so the delays come
        // from the Link.
        const int one = 1;
        ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        connections.push_back(std::make_unique<Connection>(client, server, *this));
    }
}

// If the target port is zero, the State already built is freed through the unique_ptr when the
// exception leaves.
Proxy::Proxy(Options options) : m_state(std::make_unique<State>(options))
{
    if (options.targetPort == 0)
        throw std::invalid_argument("throttle: no target port");
    State& s = *m_state;
    s.listener = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(s.listener, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    // A listenPort of zero lets the system pick a free port, which getsockname then reads back
    // into port.
    at.sin_port = htons(options.listenPort);
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    if (s.listener < 0 || ::bind(s.listener, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
        ::listen(s.listener, 64) != 0 || ::getsockname(s.listener, reinterpret_cast<sockaddr*>(&at), &length) != 0) {
        const std::string reason = std::strerror(errno);
        if (s.listener >= 0)
            ::close(s.listener);
        throw std::runtime_error("throttle: cannot listen on 127.0.0.1: " + reason);
    }
    s.port = ntohs(at.sin_port);
    // The thread captures State by reference. State lives on the heap, so its address stays the
    // same for as long as the Proxy exists.
    s.acceptor = std::thread([&s] { s.acceptLoop(); });
}

Proxy::~Proxy()
{
    State& s = *m_state;
    s.stop = true;
    // The acceptor is joined first, so no connection can be added while the list is taken out.
    s.acceptor.join();
    ::close(s.listener);
    std::list<std::unique_ptr<Connection>> connections;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        connections.swap(s.connections);
    }
    for (auto& c : connections)
        c->close();
    // Clearing the list destroys each Connection, which joins its four threads after close() has
    // woken them.
    connections.clear();
}

std::uint16_t Proxy::port() const
{
    return m_state->port;
}

std::string Proxy::address() const
{
    return "127.0.0.1:" + std::to_string(m_state->port);
}

std::uint64_t Proxy::bytesForwarded() const
{
    return m_state->forwarded;
}

int Proxy::connectionsStalled() const
{
    return m_state->stalled;
}

int Proxy::connectionsReleased() const
{
    return m_state->released;
}

std::vector<Proxy::Held> Proxy::held() const
{
    std::lock_guard<std::mutex> lock(m_state->heldMutex);
    // Returns a copy taken under heldMutex, since readers may append or mark entries at any time.
    return m_state->held;
}

std::string describe(const Options& o)
{
    // snprintf cuts the text at 159 characters.
    char text[160];
    if (o.mbitPerSecond > 0)
        std::snprintf(text, sizeof text, "%g Mbit/s, %d ms round trip", o.mbitPerSecond, o.rttMs);
    else
        std::snprintf(text, sizeof text, "no bandwidth limit, %d ms round trip", o.rttMs);
    std::string out = text;
    if (!o.stallOn.empty())
        out += ", holding requests with \"" + o.stallOn + "\"";
    return out;
}

}  // namespace throttle
