#include "UiWait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <exception>
#include <thread>

namespace WORKBENCH {

void RunWhileUiWaits(const std::function<void()>& work)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued, so it also ends a loop that has not started yet.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    // A modal dialog already keeps input from the other windows and must itself stay usable.
    const bool modalShown = qobject_cast<QApplication*>(app) && QApplication::activeModalWidget();
    loop.exec(modalShown ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace WORKBENCH
