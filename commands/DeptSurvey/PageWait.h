#pragma once

#include <pplx/pplxtasks.h>

#include <functional>
#include <string>

namespace VERIZIRERUV {

// How the page waits. A request or a batch of work runs while the GUI thread keeps turning its
// event loop, so the window goes on painting; user input is held back, and after a short while a
// modal busy indicator with "取消" takes over. Everything here is for the GUI thread; elsewhere
// (worker threads, no application) a wait simply blocks.
class PageWait
{
public:
    // A stretch of work that "取消" ends as a whole (a load, a save, an upload). Scopes nest; the
    // outermost one owns the cancellation and the busy indicator.
    class Scope
    {
    public:
        explicit Scope(const std::wstring& text = L"正在加载，请稍候…");
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool m_outermost = false;
    };

    // Returns once finished is done, turning the event loop meanwhile where that is possible.
    // With endOnCancel, "取消" ends the wait at once even though finished is not done yet.
    static void waitFor(const pplx::task<void>& finished, bool endOnCancel = false);

    template <class T>
    static T await(pplx::task<T> task)
    {
        waitFor(task.then([](pplx::task<T>) {}));
        return task.get();
    }

    // Token of the current scope, to be handed to requests; none outside a scope.
    static pplx::cancellation_token token();
    // Whether the current scope has been canceled; false outside a scope.
    static bool canceled();
    // "取消": cancels the request in flight and marks the current scope canceled.
    static void cancel();
    // Whether a scope is active.
    static bool busy();
    // Runs fn once the outermost scope has ended (at once when none is active). A later call
    // replaces an earlier one that has not run yet: the last notification wins.
    static void whenIdle(std::function<void()> fn);

    // How long a wait runs before the busy indicator shows.
    static constexpr int kIndicatorDelayMs = 300;
    // Object name of the indicator's cancel button, for automation and tests.
    static constexpr const char* kCancelButtonName = "pageWaitCancel";
};

}  // namespace VERIZIRERUV
