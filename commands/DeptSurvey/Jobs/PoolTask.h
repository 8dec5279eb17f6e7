#pragma once

#include <pplx/pplxtasks.h>

#include <QRunnable>
#include <QThreadPool>

#include <exception>
#include <type_traits>
#include <utility>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace VERIZIRERUV {

// Pool work gives way to the UI thread: with as many pool threads as cores, decoding would
// otherwise keep the UI thread waiting for a core while it builds a scene or draws. On Linux a
// thread has a nice value of its own; the pool's threads are lowered once, for good.
inline void YieldToInteractiveThreads()
{
#if defined(__linux__)
    thread_local bool lowered = false;
    if (!lowered) {
        lowered = true;
        const int tid = static_cast<int>(::syscall(SYS_gettid));
        const int current = ::getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
        if (current < 10)
            ::setpriority(PRIO_PROCESS, static_cast<id_t>(tid), 10);
    }
#endif
}

// Runs CPU-heavy work (decoding, thumbnails, a report) on Qt's global pool, which is sized to the
// machine, and gives its result as a task. The HTTP library's own pool is for waiting on the
// network and has far more threads than cores.
template <class Work>
auto RunOnPool(Work work) -> pplx::task<decltype(work())>
{
    using Result = decltype(work());
    pplx::task_completion_event<Result> done;
    QThreadPool::globalInstance()->start(QRunnable::create([done, work = std::move(work)]() mutable {
        YieldToInteractiveThreads();
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
                done.set();
            } else {
                done.set(work());
            }
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    }));
    return pplx::create_task(done);
}

}  // namespace VERIZIRERUV
