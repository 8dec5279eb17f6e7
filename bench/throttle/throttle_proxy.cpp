// The throttling proxy on its own, for trying the workbench or a benchmark over a slow link:
//
//   throttle_proxy --target PORT [--listen PORT] [--mbit 100] [--rtt 20] [--stall TEXT] [--seconds 600]
//
// Listens on 127.0.0.1 and forwards to 127.0.0.1:PORT until interrupted or the time is up.

#include "ThrottleProxy.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <thread>

namespace {

// Written only by the signal handler and polled by main's wait loop; volatile sig_atomic_t is the
// type the C standard lets a handler assign to.
volatile std::sig_atomic_t g_interrupted = 0;

void onSignal(int)
{
    // The handler only records the signal; main notices it within 100 ms and prints its totals.
    g_interrupted = 1;
}

}  // namespace

int main(int argc, char** argv)
{
    throttle::Options options;
    int seconds = 600;
    // Arguments come in name/value pairs, and a last name without a value is ignored. atoi and
    // atof read a non-number as 0, so "--target x" leaves the port at 0 and fails the check below.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const char* value = argv[i + 1];
        if (name == "--target")
            options.targetPort = static_cast<std::uint16_t>(std::atoi(value));
        else if (name == "--listen")
            options.listenPort = static_cast<std::uint16_t>(std::atoi(value));
        else if (name == "--mbit")
            options.mbitPerSecond = std::atof(value);
        else if (name == "--rtt")
            options.rttMs = std::atoi(value);
        else if (name == "--stall")
            options.stallOn = value;
        else if (name == "--seconds")
            seconds = std::atoi(value);
        else {
            std::fprintf(stderr, "throttle_proxy: unknown option %s\n", name.c_str());
            return 2;
        }
    }
    // Only the target is required: a listen port of 0 takes any free port, and 0 Mbit/s means no
    // limit.
    if (options.targetPort == 0 || options.rttMs < 0 || options.mbitPerSecond < 0 || seconds <= 0) {
        std::fprintf(stderr, "usage: throttle_proxy --target PORT [--listen PORT] [--mbit M] [--rtt MS] "
                             "[--stall TEXT] [--seconds S]\n");
        return 2;
    }
    // The handlers are set before the proxy starts, so an interrupt during startup also ends the
    // wait at once.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    try {
        // The constructor throws when it cannot listen; that ends here with exit code 1, while bad
        // usage gives 2.
        throttle::Proxy proxy(options);
        std::printf("%s -> 127.0.0.1:%u, %s\n", proxy.address().c_str(), options.targetPort,
                    throttle::describe(options).c_str());
        // Flushed so that a reader on a pipe sees the address right away.
        std::fflush(stdout);
        // Waits in 100 ms steps, e.g. 600 seconds gives 6000 steps, so an interrupt ends it early.
        for (int tenths = 0; tenths < seconds * 10 && !g_interrupted; ++tenths)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The totals are read while the proxy still exists; its destructor at the end of this
        // block closes every connection and joins every thread.
        std::printf("%llu bytes forwarded, %d connections held, %d of them closed by the client\n",
                    static_cast<unsigned long long>(proxy.bytesForwarded()), proxy.connectionsStalled(),
                    proxy.connectionsReleased());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "throttle_proxy: %s\n", e.what());
        return 1;
    }
    return 0;
}
