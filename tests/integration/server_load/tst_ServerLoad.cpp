// Concurrent clients writing departments, summaries and pictures on the reference server: every
// read shows whole writes, no reader goes back in time, and after the load every client's last
// write is what the server holds.

#include "OverviewServerProcess.h"
#include "ServerLoad.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(ServerLoad, ConcurrentWritesAreNeitherLostNorTorn)
{
    overview::testing::OverviewServerProcess server;
    serverload::Options options;
    options.port = server.port();
    options.session = server.login();
    options.clients = 4;
    options.rounds = 8;
    const serverload::Result r = serverload::run(options);

    for (const auto& problem : r.problems)
        ADD_FAILURE() << problem;
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(r.tornReads, 0);
    EXPECT_EQ(r.backInTime, 0);
    EXPECT_EQ(r.lostUpdates, 0);
    EXPECT_EQ(r.doubleCovers, 0);
    EXPECT_EQ(r.picturesSaved, options.clients * options.rounds);
    EXPECT_EQ(r.answers, std::int64_t(options.clients) * options.rounds * 8);
    std::printf("[load] %d clients x %d rounds: %lld answers, %.1f answers/s, failed %lld, torn %lld, lost %lld\n",
                options.clients, options.rounds, (long long)r.answers, r.answersPerSecond(), (long long)r.failed,
                (long long)r.tornReads, (long long)r.lostUpdates);
}

// Clients writing the very same department fields and summary entries: every read must show one
// whole write, never fields of two writes mixed.
TEST(ServerLoad, TheSameFieldsWrittenByAllClientsStayWhole)
{
    overview::testing::OverviewServerProcess server;
    serverload::Options options;
    options.port = server.port();
    options.session = server.login();
    options.clients = 3;
    options.rounds = 6;
    options.everyoneWritesEverything = true;
    const serverload::Result r = serverload::run(options);

    for (const auto& problem : r.problems)
        ADD_FAILURE() << problem;
    EXPECT_TRUE(r.clean());
    EXPECT_EQ(r.picturesSaved, options.clients * options.rounds);
}

} // namespace
