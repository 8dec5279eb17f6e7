/*
 * Keeps sessions in a mutex-guarded map from a random id to the user name and the time of last
 * use. create, touch and remove each take the lock. create also runs an at-most-once-a-minute
 * sweep of idle entries, while touch expires only the entry it looks up.
 */
#include "SessionStore.h"

#include "Crypto.h"

namespace overview::server {

SessionStore::SessionStore(std::chrono::seconds ttl)
    : m_ttl(ttl)
    , m_lastSweep(Clock::now())
{
}

std::string SessionStore::create(const std::string &userName)
{
    const std::string id = crypto::randomHex(32);
    const auto now = Clock::now();
    std::lock_guard<std::mutex> guard(m_mutex);
    dropExpired(now);
    m_sessions[id] = Entry{userName, now};
    return id;
}

std::optional<std::string> SessionStore::touch(const std::string &sessionId)
{
    const auto now = Clock::now();
    std::lock_guard<std::mutex> guard(m_mutex);
    auto it = m_sessions.find(sessionId);
    if (it == m_sessions.end())
        return std::nullopt;
    // The comparison is >=, so a ttl of zero expires an entry on its very first lookup.
    if (now - it->second.lastUse >= m_ttl) {
        m_sessions.erase(it);
        return std::nullopt;
    }
    it->second.lastUse = now;
    return it->second.userName;
}

void SessionStore::remove(const std::string &sessionId)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_sessions.erase(sessionId);
}

// The caller must hold m_mutex; create is the only caller here.
void SessionStore::dropExpired(Clock::time_point now)
{
    // A sweep per minute at most keeps abandoned sessions from piling up.
    if (now - m_lastSweep < std::chrono::minutes(1))
        return;
    m_lastSweep = now;
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if (now - it->second.lastUse >= m_ttl)
            it = m_sessions.erase(it);
        else
            ++it;
    }
}

} // namespace overview::server
