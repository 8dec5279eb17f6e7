#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace overview::server {

// Counts failed logins per user name and per client address. Once either has `maxFailures`
// failures within one window (which starts with its first failure), further attempts are
// refused until that window is over, so a password cannot be guessed faster than that.
// An attempt is counted as a failure before its password is checked and given back when the
// password was right: checking takes a while, and guesses sent at the same moment must not
// all get in before the first of them is counted.
// An IPv6 address is counted by its /64, the network one client is handed: taking a new
// address inside it buys no fresh guesses. IPv4 addresses (also written as IPv4-mapped IPv6)
// are counted one by one.
// Each of the two tables keeps at most `capacity` entries; when a new one does not fit, the
// one whose window is oldest goes. The clock is a parameter so that tests need not wait.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    static constexpr std::size_t kDefaultCapacity = 32768;

    // One login attempt as the throttle saw it.
    class Attempt {
    public:
        // Zero when the attempt may go ahead (it is then counted); otherwise how long the user
        // or the address is still refused, and nothing was counted.
        std::chrono::seconds refusedFor{0};
        // The attempt took the last one the user or the address had: should it fail, that
        // starts a refusal.
        bool tookLast = false;

    private:
        friend class LoginThrottle;
        std::string m_user;
        std::string m_address;
        std::uint64_t m_addressWindow = 0;
    };

    LoginThrottle(int maxFailures, std::chrono::seconds window, Now now = &Clock::now,
                  std::size_t capacity = kDefaultCapacity);

    // Counts an attempt for this user from this address unless either is refused. The attempt
    // stays counted as a failure unless succeeded() is called for it.
    Attempt begin(const std::string &user, const std::string &address);
    // The password was right: clears the user's count and gives the address back what the
    // attempt took. The address keeps its other failures: one account of one's own must not
    // buy fresh guesses at other accounts.
    void succeeded(const Attempt &attempt);

    // How long attempts for this user or from this address are still refused; zero when an
    // attempt may go ahead.
    std::chrono::seconds refusedFor(const std::string &user, const std::string &address);
    // User names and address keys with a count kept.
    std::size_t trackedEntries();

private:
    struct Count {
        std::string key;
        Clock::time_point windowStart;
        int failures = 0;
        // Tells this window from any later one of the same key, even one started at the same
        // instant after this entry was pushed out.
        std::uint64_t window = 0;
    };

    // Counts by key, also kept in the order their windows started: expired ones are taken
    // from the front, so each costs only its own removal, and the front is also what goes
    // when the table is full.
    class Counts {
    public:
        explicit Counts(std::size_t capacity);
        Count *find(std::string_view key);
        // The count for key in a window that is still open at now, made or restarted as needed.
        Count &current(const std::string &key, Clock::time_point now, std::chrono::seconds window);
        void erase(std::string_view key);
        void dropExpired(Clock::time_point now, std::chrono::seconds window);
        std::size_t size() const { return m_index.size(); }

    private:
        const std::size_t m_capacity;
        std::uint64_t m_windows = 0;
        std::list<Count> m_order;
        // Keys point into m_order's entries, which never move.
        std::unordered_map<std::string_view, std::list<Count>::iterator> m_index;
    };

    std::chrono::seconds refusedFor(Counts &counts, const std::string &key, Clock::time_point now);
    Count &addFailure(Counts &counts, const std::string &key, Clock::time_point now);

    const int m_maxFailures;
    const std::chrono::seconds m_window;
    const Now m_now;
    std::mutex m_mutex;
    Counts m_byUser;
    Counts m_byAddress;
};

} // namespace overview::server
