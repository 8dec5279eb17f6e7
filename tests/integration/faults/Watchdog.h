#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace faulttest {

// Turns a hang into a failure that names the case: a case still running after the bound
// aborts the process with its name, instead of holding the test run until ctest gives up.
// The bound is far above any client timeout the cases use; it is a guard, not a measurement.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::seconds bound)
        : m_bound(bound)
        , m_thread([this] { watch(); })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    void arm(std::string label)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_label = std::move(label);
            m_armed = true;
            ++m_generation;
        }
        m_changed.notify_all();
    }
    void disarm()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_armed = false;
            ++m_generation;
        }
        m_changed.notify_all();
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_stop) {
            if (!m_armed) {
                m_changed.wait(lock);
                continue;
            }
            const unsigned long generation = m_generation;
            if (!m_changed.wait_for(lock, m_bound, [&] { return m_stop || m_generation != generation; })) {
                std::fprintf(stderr, "HANG: %s still running after %lld s\n", m_label.c_str(),
                             static_cast<long long>(m_bound.count()));
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    std::chrono::seconds m_bound;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_label;
    bool m_armed = false;
    bool m_stop = false;
    unsigned long m_generation = 0;
    std::thread m_thread;
};

} // namespace faulttest
