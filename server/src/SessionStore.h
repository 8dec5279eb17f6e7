#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace overview::server {

// Logged-in sessions, kept in memory like a servlet container's: a restart logs
// everyone out. A session expires after `ttl` without use (idle timeout); a ttl of
// zero makes every session expire at once, which tests use instead of waiting.
class SessionStore {
public:
    explicit SessionStore(std::chrono::seconds ttl);

    // New random session id for the user.
    std::string create(const std::string &userName);
    // The user of a live session, refreshing its idle timer; nothing when unknown or expired.
    std::optional<std::string> touch(const std::string &sessionId);
    void remove(const std::string &sessionId);

private:
    using Clock = std::chrono::steady_clock;
    struct Entry {
        std::string userName;
        Clock::time_point lastUse;
    };

    void dropExpired(Clock::time_point now);

    std::chrono::seconds m_ttl;
    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_sessions;
    Clock::time_point m_lastSweep;
};

} // namespace overview::server
