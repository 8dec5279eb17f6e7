// The reference server under concurrent clients on 127.0.0.1: answers per second and latency
// per kind of request, for 1, 2, 4 and 8 clients (or the counts given), with the checks for
// lost and torn updates on every run.
//   serverload_bench [--clients 1,2,4,8] [--rounds 50] [--picture-bytes 4096]

#include "OverviewServerProcess.h"
#include "ServerLoad.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

// Runs one load per client count against a local reference server. Each run's table row is printed
// as it ends, and the latency tables are printed once all runs are done.
int main(int argc, char** argv)
{
    std::vector<int> counts{1, 2, 4, 8};
    int rounds = 50;
    std::size_t pictureBytes = 4096;
    // Arguments are read in flag and value pairs; a last flag with no value is ignored. A value
    // that is not a number makes std::stoi or std::stoul throw.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--clients") {
            // A given list replaces the defaults, so "--clients 2,6" runs only 2 and 6 clients.
            counts.clear();
            std::stringstream list(argv[i + 1]);
            for (std::string item; std::getline(list, item, ',');)
                counts.push_back(std::stoi(item));
        } else if (arg == "--rounds") {
            rounds = std::stoi(argv[i + 1]);
        } else if (arg == "--picture-bytes") {
            pictureBytes = std::stoul(argv[i + 1]);
        } else {
            std::fprintf(stderr, "usage: %s [--clients 1,2,4,8] [--rounds N] [--picture-bytes N]\n", argv[0]);
            return 2;
        }
    }

    std::printf("reference server, seeded, fresh data folder per run; one round = 8 requests per client\n");
    std::printf("%7s %7s %9s %9s %10s %7s %6s %6s %6s\n", "clients", "rounds", "answers", "seconds", "answers/s",
                "failed", "torn", "lost", "older");
    bool clean = true;
    std::vector<std::pair<int, serverload::Result>> results;
    for (const int clients : counts) {
        // Built inside the loop, so every client count gets its own server object, whose port and
        // login session the run uses.
        overview::testing::OverviewServerProcess server;
        serverload::Options options;
        options.port = server.port();
        options.session = server.login();
        options.clients = clients;
        options.rounds = rounds;
        options.pictureBytes = pictureBytes;
        const serverload::Result r = serverload::run(options);
        // The "lost" column is lostUpdates and doubleCovers added together.
        std::printf("%7d %7d %9lld %9.2f %10.1f %7lld %6lld %6lld %6lld\n", clients, rounds, (long long)r.answers,
                    r.seconds, r.answersPerSecond(), (long long)r.failed, (long long)r.tornReads,
                    (long long)(r.lostUpdates + r.doubleCovers), (long long)r.backInTime);
        for (const auto& p : r.problems)
            std::printf("    problem: %s\n", p.c_str());
        clean = clean && r.clean();
        results.emplace_back(clients, r);
    }
    std::printf("\nlatency per request in ms (median / p95 / max)\n");
    for (const auto& entry : results) {
        std::printf("%d client(s):\n", entry.first);
        for (const auto& l : entry.second.latencies)
            std::printf("  %-17s %6zu  %7.1f %7.1f %7.1f\n", l.request.c_str(), l.count, l.medianMs, l.p95Ms,
                        l.maxMs);
    }
    // Exits with 1 if any run found a failure, torn read, read back in time, lost update or double
    // cover.
    return clean ? 0 : 1;
}
