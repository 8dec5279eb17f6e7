#pragma once

#include <pplx/pplxtasks.h>

#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace VERIZIRERUV {

// Where the UI-thread part of an asynchronous operation runs: the page posts it to its own
// thread, a synchronous caller runs it on the thread that waits. Callable from any thread.
using UiPost = std::function<void(std::function<void()>)>;

// A thread-safe handle on a QObject that work may be posted to. Once detached (its owner is
// going) posts are dropped, and so is whatever was posted and has not run yet.
class PostTarget
{
public:
    explicit PostTarget(QObject* target) : m_target(target) {}

    bool post(std::function<void()> fn)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_target)
            return false;
        QMetaObject::invokeMethod(m_target, std::move(fn), Qt::QueuedConnection);
        return true;
    }

    void detach()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_target = nullptr;
    }

private:
    std::mutex m_mutex;
    QObject* m_target;
};

// Runs an operation's UI-thread parts on the calling thread while it waits for the result:
// how the synchronous form of an operation waits on its asynchronous form. Only what the
// operation itself posts runs here; no event loop turns.
class BlockingPost
{
public:
    BlockingPost() : m_queue(std::make_shared<Queue>()) {}

    UiPost post() const
    {
        std::shared_ptr<Queue> queue = m_queue;
        return [queue](std::function<void()> fn) { queue->push(std::move(fn)); };
    }

    template <class T>
    T wait(pplx::task<T> task)
    {
        std::shared_ptr<Queue> queue = m_queue;
        // Wakes the loop below once the result is there; an empty function marks it.
        task.then([queue](pplx::task<T>) { queue->push(nullptr); });
        while (!task.is_done()) {
            std::function<void()> fn = m_queue->pop();
            if (fn)
                fn();
        }
        return task.get();
    }

private:
    struct Queue
    {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<std::function<void()>> items;

        void push(std::function<void()> fn)
        {
            {
                std::lock_guard<std::mutex> lock(mutex);
                items.push_back(std::move(fn));
            }
            ready.notify_one();
        }

        std::function<void()> pop()
        {
            std::unique_lock<std::mutex> lock(mutex);
            ready.wait(lock, [this] { return !items.empty(); });
            std::function<void()> fn = std::move(items.front());
            items.pop_front();
            return fn;
        }
    };
    std::shared_ptr<Queue> m_queue;
};

}  // namespace VERIZIRERUV
