#include "LoginThrottle.h"

#include <arpa/inet.h>

#include <algorithm>
#include <iterator>

namespace overview::server {

namespace {

// Keys are cut to this length: a user name of megabytes must not be kept thousands of times.
constexpr std::size_t kMaxKey = 256;

std::string keyOf(const std::string &text)
{
    return text.substr(0, kMaxKey);
}

// What a client address is counted under: an IPv4 address as itself, an IPv6 address by its
// /64. Anything else (not expected from a socket) as given.
std::string addressKey(const std::string &address)
{
    // A scope ("fe80::1%eth0") names our interface, not the client.
    const std::string host = address.substr(0, address.find('%'));
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
        if (IN6_IS_ADDR_V4MAPPED(&v6)) {
            char text[INET_ADDRSTRLEN];
            if (inet_ntop(AF_INET, &v6.s6_addr[12], text, sizeof text))
                return text;
        }
        std::fill(std::begin(v6.s6_addr) + 8, std::end(v6.s6_addr), 0);
        char text[INET6_ADDRSTRLEN];
        if (inet_ntop(AF_INET6, &v6, text, sizeof text))
            return std::string(text) + "/64";
    }
    in_addr v4{};
    char text[INET_ADDRSTRLEN];
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1 && inet_ntop(AF_INET, &v4, text, sizeof text))
        return text;
    return keyOf(address);
}

} // namespace

LoginThrottle::Counts::Counts(std::size_t capacity)
    : m_capacity(std::max<std::size_t>(1, capacity))
{
    m_index.reserve(std::min<std::size_t>(m_capacity, 1024));
}

LoginThrottle::Count *LoginThrottle::Counts::find(std::string_view key)
{
    const auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : &*it->second;
}

LoginThrottle::Count &LoginThrottle::Counts::current(const std::string &key, Clock::time_point now,
                                                     std::chrono::seconds window)
{
    const auto it = m_index.find(key);
    if (it != m_index.end()) {
        Count &count = *it->second;
        if (now < count.windowStart + window)
            return count;
        // A new window: to the back, where the newest windows are.
        m_order.splice(m_order.end(), m_order, it->second);
        count.windowStart = now;
        count.failures = 0;
        count.window = ++m_windows;
        return count;
    }
    if (m_index.size() >= m_capacity)
        erase(m_order.front().key);
    m_order.push_back(Count{key, now, 0, ++m_windows});
    const auto entry = std::prev(m_order.end());
    m_index.emplace(entry->key, entry);
    return *entry;
}

void LoginThrottle::Counts::erase(std::string_view key)
{
    const auto it = m_index.find(key);
    if (it == m_index.end())
        return;
    const auto entry = it->second;
    m_index.erase(it);
    m_order.erase(entry);
}

void LoginThrottle::Counts::dropExpired(Clock::time_point now, std::chrono::seconds window)
{
    while (!m_order.empty() && now >= m_order.front().windowStart + window) {
        m_index.erase(m_order.front().key);
        m_order.pop_front();
    }
}

LoginThrottle::LoginThrottle(int maxFailures, std::chrono::seconds window, Now now, std::size_t capacity)
    : m_maxFailures(std::max(1, maxFailures))
    , m_window(window)
    , m_now(std::move(now))
    , m_byUser(capacity)
    , m_byAddress(capacity)
{
}

std::chrono::seconds LoginThrottle::refusedFor(Counts &counts, const std::string &key, Clock::time_point now)
{
    const Count *count = counts.find(key);
    if (!count || count->failures < m_maxFailures)
        return std::chrono::seconds(0);
    const auto end = count->windowStart + m_window;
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
    return std::max(refusedFor(m_byUser, keyOf(user), now), refusedFor(m_byAddress, addressKey(address), now));
}

LoginThrottle::Count &LoginThrottle::addFailure(Counts &counts, const std::string &key, Clock::time_point now)
{
    Count &count = counts.current(key, now, m_window);
    ++count.failures;
    return count;
}

LoginThrottle::Attempt LoginThrottle::begin(const std::string &user, const std::string &address)
{
    Attempt attempt;
    attempt.m_user = keyOf(user);
    attempt.m_address = addressKey(address);
    // Looking and counting under one lock: no other attempt can slip in between. The clock is
    // read under it too, so windows are started in the order the tables keep.
    std::lock_guard<std::mutex> guard(m_mutex);
    const auto now = m_now();
    m_byUser.dropExpired(now, m_window);
    m_byAddress.dropExpired(now, m_window);
    attempt.refusedFor =
        std::max(refusedFor(m_byUser, attempt.m_user, now), refusedFor(m_byAddress, attempt.m_address, now));
    if (attempt.refusedFor.count() > 0)
        return attempt;
    const bool userFull = addFailure(m_byUser, attempt.m_user, now).failures == m_maxFailures;
    const Count &byAddress = addFailure(m_byAddress, attempt.m_address, now);
    attempt.m_addressWindow = byAddress.window;
    attempt.tookLast = userFull || byAddress.failures == m_maxFailures;
    return attempt;
}

void LoginThrottle::succeeded(const Attempt &attempt)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_byUser.erase(attempt.m_user);
    // Only into the window it was counted in: a later window owes it nothing.
    Count *count = m_byAddress.find(attempt.m_address);
    if (count && count->window == attempt.m_addressWindow && count->failures > 0) {
        if (--count->failures == 0)
            m_byAddress.erase(attempt.m_address);
    }
}

std::size_t LoginThrottle::trackedEntries()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_byUser.size() + m_byAddress.size();
}

} // namespace overview::server
