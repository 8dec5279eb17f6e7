#include "LoginThrottle.h"

#include <algorithm>

namespace overview::server {

namespace {

// Above this many entries, expired ones are swept out, so that guessing with made-up user
// names cannot make the tables grow without end.
constexpr std::size_t kSweepAbove = 4096;
// Keys are cut to this length: a user name of megabytes must not be kept thousands of times.
constexpr std::size_t kMaxKey = 256;

std::string keyOf(const std::string &text)
{
    return text.substr(0, kMaxKey);
}

} // namespace

LoginThrottle::LoginThrottle(int maxFailures, std::chrono::seconds window, Now now)
    : m_maxFailures(std::max(1, maxFailures))
    , m_window(window)
    , m_now(std::move(now))
{
}

std::chrono::seconds LoginThrottle::refusedFor(Counts &counts, const std::string &key, Clock::time_point now) const
{
    const auto it = counts.find(key);
    if (it == counts.end() || it->second.failures < m_maxFailures)
        return std::chrono::seconds(0);
    const auto end = it->second.windowStart + m_window;
    if (now >= end)
        return std::chrono::seconds(0);
    // Rounded up: a client told "0 s" would come back while still refused.
    return std::chrono::duration_cast<std::chrono::seconds>(end - now + std::chrono::seconds(1) -
                                                            std::chrono::nanoseconds(1));
}

std::chrono::seconds LoginThrottle::refusedFor(const std::string &user, const std::string &address)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto now = m_now();
    return std::max(refusedFor(m_byUser, keyOf(user), now), refusedFor(m_byAddress, keyOf(address), now));
}

LoginThrottle::Count &LoginThrottle::addFailure(Counts &counts, const std::string &key, Clock::time_point now)
{
    if (counts.size() > kSweepAbove)
        dropExpired(counts, now);
    Count &count = counts[key];
    if (count.failures == 0 || now >= count.windowStart + m_window)
        count = Count{now, 0};
    ++count.failures;
    return count;
}

LoginThrottle::Attempt LoginThrottle::begin(const std::string &user, const std::string &address)
{
    Attempt attempt;
    attempt.m_user = keyOf(user);
    attempt.m_address = keyOf(address);
    // Looking and counting under one lock: no other attempt can slip in between.
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto now = m_now();
    attempt.refusedFor =
        std::max(refusedFor(m_byUser, attempt.m_user, now), refusedFor(m_byAddress, attempt.m_address, now));
    if (attempt.refusedFor.count() > 0)
        return attempt;
    const bool userFull = addFailure(m_byUser, attempt.m_user, now).failures == m_maxFailures;
    const Count &byAddress = addFailure(m_byAddress, attempt.m_address, now);
    attempt.m_addressWindow = byAddress.windowStart;
    attempt.tookLast = userFull || byAddress.failures == m_maxFailures;
    return attempt;
}

void LoginThrottle::succeeded(const Attempt &attempt)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_byUser.erase(attempt.m_user);
    // Only into the window it was counted in: a later window owes it nothing.
    const auto it = m_byAddress.find(attempt.m_address);
    if (it != m_byAddress.end() && it->second.windowStart == attempt.m_addressWindow && it->second.failures > 0) {
        if (--it->second.failures == 0)
            m_byAddress.erase(it);
    }
}

std::size_t LoginThrottle::trackedEntries()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_byUser.size() + m_byAddress.size();
}

void LoginThrottle::dropExpired(Counts &counts, Clock::time_point now)
{
    for (auto it = counts.begin(); it != counts.end();) {
        if (now >= it->second.windowStart + m_window)
            it = counts.erase(it);
        else
            ++it;
    }
}

} // namespace overview::server
