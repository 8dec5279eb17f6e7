/*
 * Keeps at most one cancellable job per panel, each shown by that panel's PanelBusy, whose cancel
 * request cancels the job as a user cancel. Starting a job cancels the panel's previous one.
 * Finishing and canceling both go through end, which clears the slot, stops the indicator, runs
 * the job's end callbacks and emits workingChanged when the runner becomes idle. ui() gives a
 * posting function bound to a shared PostTarget, which the destructor detaches before canceling
 * everything.
 */
#include "JobRunner.h"

#include "basetools/BaseTools.h"

#include <QCoreApplication>

#include <string>

namespace VERIZIRERUV {

JobRunner::JobRunner(QObject* parent)
    : QObject(parent)
    , m_target(std::make_shared<PostTarget>(this))
{
    for (PanelBusy*& busy : m_busy)
        busy = new PanelBusy(this);
    for (int i = 0; i < kPanelCount; ++i) {
        const Panel which = static_cast<Panel>(i);
        // byUser true lets the job's user-cancel callback run.
        connect(m_busy[i], &PanelBusy::cancelRequested, this, [this, which] { cancel(which, true); });
    }
    // A quit ends the application's loop; nothing may still wait on the network after it.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &JobRunner::cancelAll);
}

JobRunner::~JobRunner()
{
    m_target->detach();
    cancelAll();
}

JobPtr JobRunner::start(Panel which, const QString& text)
{
    // The replaced job is canceled with byUser false, so its user-cancel callback does not run.
    cancel(which);
    auto job = std::make_shared<Job>(which);
    m_jobs[index(which)] = job;
    m_busy[index(which)]->begin(text);
    // m_wasIdle makes workingChanged fire only on idle/working transitions.
    if (m_wasIdle) {
        m_wasIdle = false;
        emit workingChanged();
    }
    return job;
}

void JobRunner::setStep(const JobPtr& job, const QString& text)
{
    // A job superseded on its panel no longer changes the indicator text.
    if (live(job) && m_jobs[index(job->panel())] == job)
        m_busy[index(job->panel())]->setText(text);
}

void JobRunner::finish(const JobPtr& job)
{
    if (live(job))
        end(job);
}

void JobRunner::cancel(Panel which, bool byUser)
{
    const JobPtr job = m_jobs[index(which)];
    if (!live(job))
        return;
    // The token is canceled before end runs the end callbacks.
    job->m_source.cancel();
    // The user-cancel callback is taken out first and run only after end has finished, so it sees
    // the panel already free.
    std::function<void()> onUserCancel = byUser ? std::move(job->m_onUserCancel) : nullptr;
    end(job);
    if (onUserCancel)
        onUserCancel();
}

void JobRunner::cancelAll()
{
    for (int i = 0; i < kPanelCount; ++i)
        cancel(static_cast<Panel>(i));
}

void JobRunner::cancelAllExcept(Panel kept)
{
    for (int i = 0; i < kPanelCount; ++i) {
        if (i != index(kept))
            cancel(static_cast<Panel>(i));
    }
}

bool JobRunner::idle() const
{
    for (const JobPtr& job : m_jobs) {
        if (live(job))
            return false;
    }
    return true;
}

UiPost JobRunner::ui() const
{
    std::shared_ptr<PostTarget> target = m_target;
    return [target](std::function<void()> fn) { target->post(std::move(fn)); };
}

void JobRunner::repeat(const JobPtr& job, Round round)
{
    // The round lives in a shared_ptr so the "again" closures can share it.
    runRound(job, std::make_shared<Round>(std::move(round)));
}

void JobRunner::runRound(const JobPtr& job, const std::shared_ptr<Round>& round)
{
    // A job that live rejects stops repeating here.
    if (!live(job))
        return;
    // The round holds no reference to itself; each "again" holds it until its step has run.
    (*round)([this, job, round] { post(job, [this, job, round] { runRound(job, round); }); });
}

void JobRunner::end(const JobPtr& ending)
{
    const JobPtr job = ending;  // the slot below may hold the last reference
    job->m_ended = true;
    const int at = index(job->panel());
    // Only the panel's current job clears the slot and indicator; a superseded job leaves its
    // successor alone.
    if (m_jobs[at] == job) {
        m_jobs[at].reset();
        m_busy[at]->end();
    }
    // The list is emptied before the callbacks run, so they run once. Each exception is logged and
    // the remaining callbacks still run.
    for (auto& fn : std::exchange(job->m_atEnd, {})) {
        try {
            fn();
        } catch (...) {
            BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, std::string("overview page: ending a job failed"));
        }
    }
    if (!m_wasIdle && idle()) {
        m_wasIdle = true;
        emit workingChanged();
    }
}

// An exception from a step is logged and ends its job through finish.
void JobRunner::runStep(const JobPtr& job, const std::function<void()>& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, std::string("overview page: a step failed: ") + e.what());
        finish(job);
    } catch (...) {
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, std::string("overview page: a step failed"));
        finish(job);
    }
}

void JobRunner::runStepOf(const std::weak_ptr<Job>& weak, const std::function<void()>& step)
{
    // A job already freed or no longer live skips the step.
    const JobPtr job = weak.lock();
    if (live(job))
        runStep(job, step);
}

}  // namespace VERIZIRERUV
