/*
 * Keeps one set of wait state for the GUI thread, shared by nested waits. The outermost Scope
 * resets cancellation, records the text and arms a delay timer. waitFor then turns nested event
 * loops, with user input held back, until its task ends or, if asked, the wait is canceled. When
 * the delay fires, a modal indicator with a cancel button appears. The outermost Scope's end stops
 * the timer, closes the indicator and schedules any whenIdle callback.
 */
#include "PageWait.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace VERIZIRERUV {

namespace {

// State of the page's waits; touched only on the GUI thread.
struct WaitState
{
    int depth = 0;
    pplx::cancellation_token_source source;
    bool canceled = false;
    std::wstring text;
    QPointer<QDialog> indicator;
    QPointer<QTimer> delay;
    // Every loop a waitFor is running, innermost last; cancel and showIndicator quit them all.
    std::vector<QEventLoop*> loops;
    // At most one pending callback: a later whenIdle replaces an earlier one.
    std::function<void()> idle;
};

WaitState& state()
{
    static WaitState* waits = new WaitState;
    return *waits;
}

bool onGuiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // False before an application exists, so every entry point then acts as if called off the GUI
    // thread.
    return app && QThread::currentThread() == app->thread();
}

bool indicatorShowing()
{
    return state().indicator && state().indicator->isVisible();
}

QDialog* makeIndicator(const std::wstring& text)
{
    auto* dialog = new QDialog(QApplication::activeWindow(), Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setObjectName(QStringLiteral("pageWaitIndicator"));
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setStyleSheet(QStringLiteral(
        "QDialog#pageWaitIndicator { background: #ffffff; border: 1px solid #c8c8c8; }"
        "QLabel { font-family: 'WenQuanYi Micro Hei', '微软雅黑'; font-size: 12px; color: #333333; }"
        "QProgressBar { border: 1px solid #d4d8dc; background: #f2f4f7; height: 6px; }"
        "QProgressBar::chunk { background: #2b4e84; }"
        "QPushButton { font-family: 'WenQuanYi Micro Hei', '微软雅黑'; font-size: 12px; min-width: 85px;"
        " min-height: 25px; border: 1px solid #c8c8c8; background: #fafafa; }"
        "QPushButton:hover { border-color: #2b4e84; background: #d7e3f3; }"
        "QPushButton:pressed { border-color: #204174; background: #cbddf5; }"
        "QPushButton:focus { border-color: #2b4e84; }"));
    auto* label = new QLabel(QString::fromStdWString(text), dialog);
    auto* bar = new QProgressBar(dialog);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    auto* cancel = new QPushButton(QStringLiteral("取消"), dialog);
    cancel->setObjectName(QString::fromLatin1(PageWait::kCancelButtonName));
    QObject::connect(cancel, &QPushButton::clicked, [] { PageWait::cancel(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(20, 16, 20, 14);
    layout->setSpacing(10);
    layout->addWidget(label);
    layout->addWidget(bar);
    layout->addLayout(buttons);
    dialog->setFixedWidth(300);
    return dialog;
}

// The indicator takes over from the input filter: the waits re-enter their loops with input on,
// and the modal indicator keeps it away from the page.
void showIndicator()
{
    WaitState& s = state();
    // Needs an open wait and a widget application; a second timeout while the indicator is showing
    // does nothing.
    if (s.depth == 0 || indicatorShowing() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    s.indicator = makeIndicator(s.text);
    s.indicator->show();
    for (QEventLoop* loop : s.loops)
        loop->quit();
}

}  // namespace

PageWait::Scope::Scope(const std::wstring& text)
{
    if (!onGuiThread())
        return;
    WaitState& s = state();
    // Only the outermost scope resets cancellation and arms the timer; inner ones just count
    // depth, so one cancel ends the whole nest.
    m_outermost = s.depth == 0;
    ++s.depth;
    if (!m_outermost)
        return;
    s.source = pplx::cancellation_token_source();
    s.canceled = false;
    s.text = text;
    if (!s.delay) {
        s.delay = new QTimer(QCoreApplication::instance());
        s.delay->setSingleShot(true);
        QObject::connect(s.delay, &QTimer::timeout, [] { showIndicator(); });
    }
    s.delay->start(kIndicatorDelayMs);
}

PageWait::Scope::~Scope()
{
    if (!onGuiThread())
        return;
    WaitState& s = state();
    if (s.depth > 0)
        --s.depth;
    if (!m_outermost)
        return;
    if (s.delay)
        s.delay->stop();
    if (s.indicator) {
        s.indicator->close();
        s.indicator = nullptr;
    }
    if (s.idle) {
        // Runs after the code that opened the scope has returned to the event loop.
        QTimer::singleShot(0, QCoreApplication::instance(), std::exchange(s.idle, nullptr));
    }
}

void PageWait::waitFor(const pplx::task<void>& finished, bool endOnCancel)
{
    if (finished.is_done())
        return;
    if (!onGuiThread()) {
        // Off the GUI thread this blocks the caller on the task, with no indicator and no cancel.
        finished.wait();
        return;
    }
    Scope scope;
    struct Wake
    {
        bool done = false;
        QEventLoop* loop = nullptr;
    };
    auto wake = std::make_shared<Wake>();
    QPointer<QCoreApplication> app(QCoreApplication::instance());
    // Runs on a task thread and only posts the wake-up to the application object; it is dropped if
    // the application is gone.
    finished.then([wake, app] {
        if (!app)
            return;
        QMetaObject::invokeMethod(app, [wake] {
            wake->done = true;
            if (wake->loop)
                wake->loop->quit();
        }, Qt::QueuedConnection);
    });
    WaitState& s = state();
    // Each pass runs a fresh loop. A loop quit by showIndicator comes back here and re-enters with
    // all events, because the indicator now shows. With endOnCancel false, a cancel does not end
    // the wait; it lasts until the task ends.
    while (!wake->done && !(endOnCancel && s.canceled)) {
        QEventLoop loop;
        wake->loop = &loop;
        s.loops.push_back(&loop);
        loop.exec(indicatorShowing() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        s.loops.erase(std::find(s.loops.begin(), s.loops.end(), &loop));
        wake->loop = nullptr;
    }
}

pplx::cancellation_token PageWait::token()
{
    // Outside any wait, callers get a token that never cancels.
    if (!onGuiThread() || state().depth == 0)
        return pplx::cancellation_token::none();
    return state().source.get_token();
}

bool PageWait::canceled()
{
    return onGuiThread() && state().depth > 0 && state().canceled;
}

void PageWait::cancel()
{
    // Ignored outside a wait. Inside one, it marks the nest canceled, cancels its token and quits
    // each loop so that waitFor rechecks its condition.
    if (!onGuiThread() || state().depth == 0)
        return;
    state().canceled = true;
    state().source.cancel();
    for (QEventLoop* loop : state().loops)
        loop->quit();
}

bool PageWait::busy()
{
    return onGuiThread() && state().depth > 0;
}

void PageWait::whenIdle(std::function<void()> fn)
{
    if (!fn)
        return;
    // With no wait open the callback runs at once; otherwise it waits for the outermost scope's
    // end.
    if (!busy()) {
        fn();
        return;
    }
    state().idle = std::move(fn);
}

}  // namespace VERIZIRERUV
