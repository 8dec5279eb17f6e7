#pragma once

#include <pplx/pplxtasks.h>

#include <QRunnable>
#include <QThreadPool>

#include <exception>
#include <type_traits>
#include <utility>

namespace VERIZIRERUV {

// Runs CPU-heavy work (decoding, thumbnails, a report) on Qt's global pool, which is sized to the
// machine, and gives its result as a task. The HTTP library's own pool is for waiting on the
// network and has far more threads than cores.
template <class Work>
auto RunOnPool(Work work) -> pplx::task<decltype(work())>
{
    using Result = decltype(work());
    pplx::task_completion_event<Result> done;
    QThreadPool::globalInstance()->start(QRunnable::create([done, work = std::move(work)]() mutable {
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
