#pragma once

// A loopback TCP proxy that makes a link slow: every byte passes a shared bandwidth limit per
// direction and a fixed delay (half the round-trip time each way), as on a real network. It can
// also hold a request forever (a server that accepts and never answers). Listens on 127.0.0.1
// only and forwards to a port on 127.0.0.1 only.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace throttle {

struct Options
{
    std::uint16_t targetPort = 0;   // where the server listens on 127.0.0.1
    std::uint16_t listenPort = 0;   // 0: any free port
    double mbitPerSecond = 0;       // per direction, shared by all connections; 0: no limit
    int rttMs = 0;                  // round-trip time the link adds
    // A connection whose request bytes contain this text is held: nothing more goes either way
    // until the client gives up and closes it. Empty: never.
    std::string stallOn;
    int maxConnections = 64;        // more at once are closed at once
};

class Proxy
{
public:
    explicit Proxy(Options options);   // listening when it returns; throws when it cannot
    ~Proxy();                          // closes every connection and joins every thread
    Proxy(const Proxy&) = delete;
    Proxy& operator=(const Proxy&) = delete;

    std::uint16_t port() const;
    std::string address() const;       // "127.0.0.1:PORT"
    std::uint64_t bytesForwarded() const;
    int connectionsStalled() const;
    // Held connections that the client has closed (it gave up on the request), not counting
    // those the proxy closed itself when it stopped.
    int connectionsReleased() const;

    // One held request: when the proxy began to hold it, and when the client let it go.
    struct Held
    {
        std::chrono::steady_clock::time_point heldAt;
        std::chrono::steady_clock::time_point releasedAt;
        bool released = false;
    };
    std::vector<Held> held() const;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

// "100 Mbit/s, 20 ms round trip" for reports.
std::string describe(const Options& options);

}  // namespace throttle
