#pragma once

#include "PanelBusy.h"
#include "UiPost.h"

#include <pplx/pplxtasks.h>

#include <QObject>
#include <QString>

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace VERIZIRERUV {

// The parts of the page that wait on their own: a busy panel refuses input, the others stay usable.
enum class Panel
{
    ProjectForm,
    UnitForm,
    Gallery,
    EditWindow,
    Export,
    // A form's save on leaving it: the node's end does not end it, the next load waits for it.
    LeaveSave
};
inline constexpr int kPanelCount = 6;

// One piece of page work (a load, a save, an upload, an export): a short chain of steps that
// run on the UI thread, with the application's own loop turning between them.
class Job
{
public:
    explicit Job(Panel panel) : m_panel(panel) {}

    Panel panel() const { return m_panel; }
    // Handed to every request of the job; canceled when the job ends early.
    pplx::cancellation_token token() const { return m_source.get_token(); }
    bool ended() const { return m_ended; }

    // Runs when the job ends, however it ends (done, canceled, the page gone), for what the host
    // must always be told: a progress dialog is closed again. Must not touch the page.
    void atEnd(std::function<void()> fn) { m_atEnd.push_back(std::move(fn)); }
    // Runs when "取消" ends the job (not when another node or the page's end does).
    void onUserCancel(std::function<void()> fn) { m_onUserCancel = std::move(fn); }

private:
    friend class JobRunner;

    Panel m_panel;
    pplx::cancellation_token_source m_source;
    bool m_ended = false;
    std::vector<std::function<void()>> m_atEnd;
    std::function<void()> m_onUserCancel;
};
using JobPtr = std::shared_ptr<Job>;

// Runs the page's jobs, one per panel at a time. A step continues only while its job is live
// and the runner exists: continuations are posted to the runner, so whatever a page object
// hands in as a step is dropped, never run, once the page (the runner's owner) is gone.
// The page runs no event loop of its own; everything here is for the runner's (UI) thread.
class JobRunner : public QObject
{
    Q_OBJECT

public:
    explicit JobRunner(QObject* parent = nullptr);
    ~JobRunner() override;

    PanelBusy* panel(Panel which) const { return m_busy[index(which)]; }

    // Starts a job on a panel; one still running there is canceled first.
    JobPtr start(Panel which, const QString& text);
    // Whether the job may take its next step.
    static bool live(const JobPtr& job) { return job && !job->ended(); }
    // The text the panel's overlay shows for the step now running.
    void setStep(const JobPtr& job, const QString& text);
    // The job has done its last step.
    void finish(const JobPtr& job);

    // Ends the panel's job and every request of it; byUser: "取消".
    void cancel(Panel which, bool byUser = false);
    // Ends every job (the page closed, the application quitting).
    void cancelAll();
    // Ends every job but the one of kept (another node).
    void cancelAllExcept(Panel kept);

    bool busy(Panel which) const { return live(m_jobs[index(which)]); }
    bool idle() const;

    // Posts an operation's UI-thread part to this runner's thread; dropped once the runner is gone.
    UiPost ui() const;

    // Runs next(result) on the runner's thread once task is done, if the job is still live.
    // A task that is done already continues at once.
    template <class T, class Next>
    void then(const JobPtr& job, pplx::task<T> task, Next next);

    // Runs next as the job's next step, from the application's loop.
    template <class Next>
    void post(const JobPtr& job, Next next);

    // A loop of steps (a picture, a file at a time): runs round now, and again as the job's next
    // step each time a round calls the function it is handed.
    using Round = std::function<void(const std::function<void()>& again)>;
    void repeat(const JobPtr& job, Round round);

signals:
    // The runner went from idle to working or back.
    void workingChanged();

private:
    static int index(Panel which) { return static_cast<int>(which); }
    void end(const JobPtr& job);
    // Runs one step; a step that throws ends its job, logged, so that no panel stays busy.
    void runStep(const JobPtr& job, const std::function<void()>& step);
    void runStepOf(const std::weak_ptr<Job>& weak, const std::function<void()>& step);
    void runRound(const JobPtr& job, const std::shared_ptr<Round>& round);

    std::array<JobPtr, kPanelCount> m_jobs;
    std::array<PanelBusy*, kPanelCount> m_busy{};
    std::shared_ptr<PostTarget> m_target;
    bool m_wasIdle = true;
};

template <class T, class Next>
void JobRunner::then(const JobPtr& job, pplx::task<T> task, Next next)
{
    if (!live(job))
        return;
    if (task.is_done()) {
        runStep(job, [&task, &next] { next(task.get()); });
        return;
    }
    std::weak_ptr<Job> weak = job;
    std::shared_ptr<PostTarget> target = m_target;
    auto shared = std::make_shared<Next>(std::move(next));
    // The result is taken on the finishing thread, so that a failed task is looked at even when
    // its step is dropped. The posted step runs only while this runner exists: it is the step's
    // receiver.
    task.then([this, target, weak, shared](pplx::task<T> done) {
        auto result = std::make_shared<std::pair<std::optional<T>, std::exception_ptr>>();
        try {
            result->first.emplace(done.get());
        } catch (...) {
            result->second = std::current_exception();
        }
        target->post([this, weak, shared, result] {
            runStepOf(weak, [&] {
                if (result->second)
                    std::rethrow_exception(result->second);
                (*shared)(std::move(*result->first));
            });
        });
    });
}

template <class Next>
void JobRunner::post(const JobPtr& job, Next next)
{
    if (!live(job))
        return;
    std::weak_ptr<Job> weak = job;
    auto shared = std::make_shared<Next>(std::move(next));
    m_target->post([this, weak, shared] { runStepOf(weak, [&] { (*shared)(); }); });
}

}  // namespace VERIZIRERUV
