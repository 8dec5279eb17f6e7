#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace overview::server {

// Counts failed logins per user name and per client address. Once either has `maxFailures`
// failures within one window (which starts with its first failure), further attempts are
// refused until that window is over, so a password cannot be guessed faster than that.
// An attempt is counted as a failure before its password is checked and given back when the
// password was right: checking takes a while, and guesses sent at the same moment must not
// all get in before the first of them is counted.
// The clock is a parameter so that tests need not wait.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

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
        Clock::time_point m_addressWindow;
    };

    LoginThrottle(int maxFailures, std::chrono::seconds window, Now now = &Clock::now);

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
    // User names and addresses with a count kept.
    std::size_t trackedEntries();

private:
    struct Count {
        Clock::time_point windowStart;
        int failures = 0;
    };
    using Counts = std::unordered_map<std::string, Count>;

    std::chrono::seconds refusedFor(Counts &counts, const std::string &key, Clock::time_point now) const;
    Count &addFailure(Counts &counts, const std::string &key, Clock::time_point now);
    void dropExpired(Counts &counts, Clock::time_point now);

    const int m_maxFailures;
    const std::chrono::seconds m_window;
    const Now m_now;
    std::mutex m_mutex;
    Counts m_byUser;
    Counts m_byAddress;
};

} // namespace overview::server
