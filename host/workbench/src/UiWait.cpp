#include "UiWait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <QWidget>
#include <QWindow>

#include <atomic>
#include <exception>
#include <memory>
#include <thread>

namespace WORKBENCH {
namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// While the wait runs, user input reaches the modal dialog that is up and nothing else. Qt's
// modality does that while the dialog shows; this also holds after a cancel hid it and before
// the wait is over, so that a click meanwhile cannot start other work inside the waiting call.
class ModalInputOnly : public QObject
{
public:
    explicit ModalInputOnly(QCoreApplication* app) { app->installEventFilter(this); }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!isUserInput(event->type()))
            return false;
        const QWidget* modal = QApplication::activeModalWidget();
        if (auto* widget = qobject_cast<QWidget*>(receiver))
            return !modal || widget->window() != modal;
        if (auto* window = qobject_cast<QWindow*>(receiver))
            return !modal || window != modal->windowHandle();
        return false;
    }
};

}  // namespace

void RunWhileUiWaits(const std::function<void()>& work, const pplx::cancellation_token_source& abort)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        work();
        return;
    }
    QEventLoop loop;
    std::exception_ptr failure;
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        // Queued, so it also ends a loop that has not started yet.
        QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
    });
    const QMetaObject::Connection quitting =
        QObject::connect(app, &QCoreApplication::aboutToQuit, &loop, [abort] { abort.cancel(); });
    // A modal dialog already keeps input from the other windows and must itself stay usable.
    const bool widgets = qobject_cast<QApplication*>(app);
    const bool modalShown = widgets && QApplication::activeModalWidget();
    {
        std::unique_ptr<ModalInputOnly> inputGuard(widgets ? new ModalInputOnly(app) : nullptr);
        loop.exec(modalShown ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    }
    QObject::disconnect(quitting);
    // Only the application's exit ends the loop before the work has: nothing would turn this
    // loop again, so the work is told to give up rather than be waited for.
    if (!finished)
        abort.cancel();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace WORKBENCH
