/*
 * Checks LoginThrottle against a clock moved by hand, so every window boundary is exact. Each
 * begin counts an attempt at once against both the user name and the address and reports
 * refusedFor and whether it took the last allowed slot; succeeded clears the user's count and
 * gives back only that attempt's own address slot. The tests pin down window arithmetic, separate
 * per-user and per-address counts, concurrent begins, expiry, bounded tables, and how IPv6,
 * IPv4-mapped and very long inputs are keyed.
 */
#include "LoginThrottle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using overview::server::LoginThrottle;
using std::chrono::seconds;

// A clock the test moves by hand.
struct ManualClock {
    // Starts at 1000 s; the tests only use differences from it.
    LoginThrottle::Clock::time_point now{seconds(1000)};
    LoginThrottle::Now function()
    {
        // The lambda captures this, so the clock must outlive the throttle; the fixture declares
        // clock before throttle, which builds it first and destroys it last.
        return [this] { return now; };
    }
};

class LoginThrottleTest : public ::testing::Test {
protected:
    ManualClock clock;
    LoginThrottle throttle{5, seconds(60), clock.function()};

    // Only begins attempts and never reports success, so each stays counted as a failure for user
    // and address.
    void fail(int times, const std::string &user, const std::string &address)
    {
        for (int i = 0; i < times; ++i)
            ASSERT_EQ(throttle.begin(user, address).refusedFor.count(), 0) << user << ' ' << address;
    }
};

TEST_F(LoginThrottleTest, FifthFailureRefusesTheUserAndTheAddressUntilTheWindowEnds)
{
    fail(4, "demo", "10.0.0.1");
    EXPECT_EQ(throttle.refusedFor("demo", "10.0.0.1").count(), 0);
    // The fifth attempt is still admitted but takes the last slot; refusal starts with the sixth.
    EXPECT_TRUE(throttle.begin("demo", "10.0.0.1").tookLast);
    const auto sixth = throttle.begin("demo", "10.0.0.1");
    // The window began with the first attempt at 1000 s, and the clock is still at 1000 s, so the
    // whole 60 s remain.
    EXPECT_EQ(sixth.refusedFor.count(), 60);
    EXPECT_FALSE(sixth.tookLast);

    // At 1020 s, 40 s remain for anything sharing the exhausted user or address; only a new user
    // from a new address is free.
    clock.now += seconds(20);
    struct Case {
        const char *what;
        const char *user;
        const char *address;
        long refusedSeconds;
    };
    const Case cases[] = {
        {"same user, same address", "demo", "10.0.0.1", 40},
        {"same user, other address", "demo", "10.0.0.2", 40},
        {"other user, same address", "lisi", "10.0.0.1", 40},
        {"other user, other address", "lisi", "10.0.0.2", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(throttle.refusedFor(c.user, c.address).count(), c.refusedSeconds);
    }

    // At 1059 s one second is left; at 1060 s the window has ended for both counts.
    clock.now += seconds(39);
    EXPECT_EQ(throttle.refusedFor("demo", "10.0.0.2").count(), 1);
    clock.now += seconds(1);
    EXPECT_EQ(throttle.refusedFor("demo", "10.0.0.1").count(), 0);
    EXPECT_EQ(throttle.refusedFor("lisi", "10.0.0.1").count(), 0);
}

TEST_F(LoginThrottleTest, FailuresSpreadOverMoreThanOneWindowAreNotAddedUp)
{
    fail(4, "demo", "10.0.0.1");
    // Exactly one window later the count restarts, so this is the first attempt of a new window,
    // not the fifth.
    clock.now += seconds(60);
    EXPECT_FALSE(throttle.begin("demo", "10.0.0.1").tookLast);
    EXPECT_EQ(throttle.refusedFor("demo", "10.0.0.1").count(), 0);
    // Three more plus one make five in the new window, refused for a fresh 60 s.
    fail(3, "demo", "10.0.0.1");
    EXPECT_TRUE(throttle.begin("demo", "10.0.0.1").tookLast);
    EXPECT_EQ(throttle.refusedFor("demo", "10.0.0.1").count(), 60);
}

TEST_F(LoginThrottleTest, CountsAreKeptPerUserAndPerAddress)
{
    // Four names from one address: no name is near its limit, the address is.
    for (const char *user : {"a", "b", "c", "d"})
        fail(1, user, "10.0.0.1");
    EXPECT_EQ(throttle.refusedFor("e", "10.0.0.1").count(), 0);
    fail(1, "e", "10.0.0.1");
    EXPECT_GT(throttle.refusedFor("f", "10.0.0.1").count(), 0);
    EXPECT_EQ(throttle.refusedFor("a", "10.0.0.9").count(), 0);

    // One name from four addresses: the name is what runs out.
    for (const char *address : {"10.0.1.1", "10.0.1.2", "10.0.1.3", "10.0.1.4", "10.0.1.5"})
        fail(1, "wangwu", address);
    EXPECT_GT(throttle.refusedFor("wangwu", "10.0.1.9").count(), 0);
    EXPECT_EQ(throttle.refusedFor("zhangsan", "10.0.1.9").count(), 0);
}

TEST_F(LoginThrottleTest, SuccessClearsTheUsersCountButNotTheAddresss)
{
    fail(4, "demo", "10.0.0.1");
    throttle.succeeded(throttle.begin("demo", "10.0.0.1"));
    fail(4, "demo", "10.0.0.2");
    EXPECT_EQ(throttle.refusedFor("demo", "10.0.0.2").count(), 0);
    EXPECT_TRUE(throttle.begin("demo", "10.0.0.2").tookLast);
    // Since the reset demo has made five attempts, so it is refused from a third address too.
    EXPECT_GT(throttle.refusedFor("demo", "10.0.0.3").count(), 0);

    // Logging into one's own account does not reset the guesses made from that address.
    // The right password's own attempt is given back, though: it took the address's last one.
    fail(4, "victim", "10.0.0.7");
    const auto mine = throttle.begin("mine", "10.0.0.7");
    EXPECT_TRUE(mine.tookLast);
    throttle.succeeded(mine);
    const auto next = throttle.begin("victim2", "10.0.0.7");
    EXPECT_EQ(next.refusedFor.count(), 0);
    EXPECT_TRUE(next.tookLast);
    EXPECT_GT(throttle.refusedFor("victim3", "10.0.0.7").count(), 0);
}

TEST_F(LoginThrottleTest, AttemptsAreCountedBeforeTheirEnd)
{
    // Many attempts at once, none of them over yet: only as many as the limit get through.
    std::atomic<int> admitted{0};
    std::vector<std::thread> threads;
    // Each thread adds one only if admitted; exactly five needs begin to check and count as one
    // step under concurrency.
    for (int i = 0; i < 32; ++i)
        threads.emplace_back([&] { admitted += throttle.begin("demo", "10.0.0.1").refusedFor.count() == 0; });
    for (std::thread &t : threads)
        t.join();
    EXPECT_EQ(admitted, 5);
}

TEST_F(LoginThrottleTest, ASuccessGivesBackOnlyWhatItsOwnWindowCounted)
{
    const auto early = throttle.begin("mine", "10.0.0.1");
    clock.now += seconds(60);
    // A new window for the address; the early attempt ends in it.
    fail(4, "other", "10.0.0.1");
    // The early slot belonged to the expired window, so nothing comes off the new window's four.
    throttle.succeeded(early);
    EXPECT_TRUE(throttle.begin("other2", "10.0.0.1").tookLast);
    EXPECT_GT(throttle.refusedFor("other3", "10.0.0.1").count(), 0);
}

TEST(LoginThrottleLimits, TheNumbersAreTheOptionsGiven)
{
    ManualClock clock;
    LoginThrottle throttle{2, seconds(5), clock.function()};
    throttle.begin("demo", "10.0.0.1");
    EXPECT_EQ(throttle.refusedFor("demo", "10.0.0.1").count(), 0);
    EXPECT_TRUE(throttle.begin("demo", "10.0.0.1").tookLast);
    EXPECT_EQ(throttle.refusedFor("demo", "10.0.0.1").count(), 5);
    clock.now += seconds(5);
    EXPECT_EQ(throttle.refusedFor("demo", "10.0.0.1").count(), 0);
}

TEST(LoginThrottleLimits, ManyMadeUpNamesDoNotPileUp)
{
    ManualClock clock;
    LoginThrottle throttle{5, seconds(60), clock.function()};
    // One attempt per second for 10000 s, each with a new name; addresses cycle through 250
    // values, more than any minute sees.
    for (int i = 0; i < 10000; ++i) {
        throttle.begin("user" + std::to_string(i), "10.0.0." + std::to_string(i % 250));
        clock.now += seconds(1);
    }
    // Only the names and addresses of the last minute are still counted; older ones are
    // forgotten at the next attempt.
    EXPECT_EQ(throttle.refusedFor("user9999", "10.9.9.9").count(), 0);
    // As of the last attempt at 10999 s, windows opened from 10940 s on are still open: 60 names
    // and 60 addresses.
    EXPECT_EQ(throttle.trackedEntries(), 60u + 60u);
}

// n-th distinct IPv4 address.
std::string addressNumber(int n)
{
    return "10." + std::to_string((n >> 16) & 255) + '.' + std::to_string((n >> 8) & 255) + '.' +
           std::to_string(n & 255);
}

TEST(LoginThrottleLimits, TheTablesHoldNoMoreThanTheirCapacity)
{
    struct Case {
        const char *what;
        std::size_t capacity;
        int attempts;
    };
    const Case cases[] = {
        {"small tables", 8, 1000},
        {"default size", LoginThrottle::kDefaultCapacity, 3 * static_cast<int>(LoginThrottle::kDefaultCapacity)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock clock;
        // A day's window: nothing expires, only the bound keeps the tables small.
        LoginThrottle throttle{1, seconds(86400), clock.function(), c.capacity};
        for (int i = 0; i < c.attempts; ++i) {
            ASSERT_EQ(throttle.begin("user" + std::to_string(i), addressNumber(i)).refusedFor.count(), 0);
            clock.now += std::chrono::milliseconds(1);
        }
        // Full tables: capacity names plus capacity addresses, however many attempts there were.
        EXPECT_EQ(throttle.trackedEntries(), 2 * c.capacity);
        const std::string last = std::to_string(c.attempts - 1);
        // The newest name and address are still tracked, so the bound drops old entries, not new
        // ones.
        EXPECT_GT(throttle.refusedFor("user" + last, "192.168.0.1").count(), 0);
        EXPECT_GT(throttle.refusedFor("someone", addressNumber(c.attempts - 1)).count(), 0);
    }
}

TEST(LoginThrottleLimits, AFullTableLetsTheOldestWindowGo)
{
    ManualClock clock;
    LoginThrottle throttle{1, seconds(3600), clock.function(), 3};
    const char *const users[] = {"a", "b", "c", "d"};
    for (int i = 0; i < 4; ++i) {
        throttle.begin(users[i], "10.0.0." + std::to_string(i + 1));
        clock.now += seconds(1);
    }
    struct Case {
        const char *user;
        const char *address;
        bool refused;
    };
    const Case cases[] = {
        {"a", "192.168.0.1", false}, {"b", "192.168.0.1", true}, {"d", "192.168.0.1", true},
        {"z", "10.0.0.1", false},    {"z", "10.0.0.2", true},    {"z", "10.0.0.4", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.user) + ' ' + c.address);
        EXPECT_EQ(throttle.refusedFor(c.user, c.address).count() > 0, c.refused);
    }
}

TEST(LoginThrottleLimits, IPv6AddressesAreCountedByTheirNetwork)
{
    struct Case {
        const char *what;
        std::vector<std::string> failedFrom;
        const char *probe;
        bool refused;
    };
    const std::vector<std::string> oneNetwork = {"2001:db8:1:2::a", "2001:db8:1:2::b", "2001:db8:1:2:abcd::c",
                                                 "2001:db8:1:2:ffff:ffff:ffff:ffff", "2001:db8:1:2::e"};
    // A /64 counts as one address, link-local scope suffixes are ignored, and IPv4 equals its
    // ::ffff: form while counting per address.
    const Case cases[] = {
        {"addresses taken in turn inside one /64", oneNetwork, "2001:db8:1:2::99", true},
        {"the next /64 is another network", oneNetwork, "2001:db8:1:3::a", false},
        {"the same address written out in full", std::vector<std::string>(5, "2001:DB8:0001:0002:0000:0000:0000:000A"),
         "2001:db8:1:2::a", true},
        {"link-local, whatever the scope", {"fe80::1%eth0", "fe80::2%eth0", "fe80::3%eth0", "fe80::4", "fe80::5%2"},
         "fe80::6%eth1", true},
        {"IPv4 counts per address", std::vector<std::string>(5, "10.0.0.1"), "10.0.0.2", false},
        {"IPv4-mapped is the IPv4 address", std::vector<std::string>(5, "::ffff:10.0.0.1"), "10.0.0.1", true},
        {"IPv4 is its mapped form", std::vector<std::string>(5, "10.0.0.1"), "::ffff:10.0.0.1", true},
        {"IPv4-mapped neighbours are other addresses", std::vector<std::string>(5, "::ffff:10.0.0.1"),
         "::ffff:10.0.0.2", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ManualClock clock;
        LoginThrottle throttle{5, seconds(60), clock.function()};
        // A name of its own each time: only the address can run out.
        for (std::size_t i = 0; i < c.failedFrom.size(); ++i)
            ASSERT_EQ(throttle.begin("user" + std::to_string(i), c.failedFrom[i]).refusedFor.count(), 0) << i;
        // refusedFor only looks, begin also counts; both must agree.
        EXPECT_EQ(throttle.refusedFor("probe", c.probe).count() > 0, c.refused);
        EXPECT_EQ(throttle.begin("probe", c.probe).refusedFor.count() > 0, c.refused);
    }
}

TEST(LoginThrottleLimits, HugeNamesAreCountedByTheirStart)
{
    ManualClock clock;
    LoginThrottle throttle{2, seconds(60), clock.function()};
    const std::string start(256, 'x');
    // A 1 MiB name and a short one with the same first 256 x's count as one name, reaching limit
    // 2.
    throttle.begin(start + std::string(1 << 20, 'a'), "10.0.0.1");
    throttle.begin(start + "b", "10.0.0.2");
    EXPECT_GT(throttle.refusedFor(start + "c", "10.0.0.3").count(), 0);
    // Its 255 x's do not match that 256-character start, so this name has no attempts.
    EXPECT_EQ(throttle.refusedFor(std::string(255, 'x'), "10.0.0.3").count(), 0);
}

} // namespace
