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
// The clock is a parameter so that tests need not wait.
class LoginThrottle {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    LoginThrottle(int maxFailures, std::chrono::seconds window, Now now = &Clock::now);

    // How long attempts for this user or from this address are still refused; zero when an
    // attempt may go ahead.
    std::chrono::seconds refusedFor(const std::string &user, const std::string &address);
    // Returns true when this failure started a refusal for the user or the address.
    bool recordFailure(const std::string &user, const std::string &address);
    // A right password clears the user's count. The address keeps its count: one account of
    // one's own must not buy fresh guesses at other accounts.
    void recordSuccess(const std::string &user);
    // User names and addresses with a count kept.
    std::size_t trackedEntries();

private:
    struct Count {
        Clock::time_point windowStart;
        int failures = 0;
    };
    using Counts = std::unordered_map<std::string, Count>;

    std::chrono::seconds refusedFor(Counts &counts, const std::string &key, Clock::time_point now) const;
    bool addFailure(Counts &counts, const std::string &key, Clock::time_point now);
    void dropExpired(Counts &counts, Clock::time_point now);

    const int m_maxFailures;
    const std::chrono::seconds m_window;
    const Now m_now;
    std::mutex m_mutex;
    Counts m_byUser;
    Counts m_byAddress;
};

} // namespace overview::server
