// Page jobs against a server that holds its answer: the UI thread stays in the application's own
// loop, "取消" and a quit let the request in flight go, and nothing of a job runs after its end.

#include "FaultFakes.h"
#include "FaultHttpServer.h"
#include "Watchdog.h"

#include "DeptSurveyMgr.h"
#include "JobRunner.h"
#include "RestClientContext.h"

#include "basetools/BaseTools.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace faulttest {
namespace {

using VERIZIRERUV::CDeptSurveyMgr;
using VERIZIRERUV::FailureKind;
using VERIZIRERUV::JobPtr;
using VERIZIRERUV::JobRunner;
using VERIZIRERUV::Outcome;
using VERIZIRERUV::Panel;
using VERIZIRERUV::StDeptDetailData;

class PageJobTest : public ::testing::Test
{
protected:
    PageJobTest()
    {
        BASETOOLS::SetSysRoot(root.path().toStdWString() + L"/");
        BASETOOLS::CLogMsg::SetEchoToStderr(false);
        web.address = QString::fromStdString(server.address()).toStdWString();
    }
    ~PageJobTest() override { BASETOOLS::CLogMsg::SetEchoToStderr(true); }

    void answer(Wire wire, std::string body = {})
    {
        FaultAnswer a;
        a.wire = wire;
        a.contentType = "application/json";
        a.body = std::move(body);
        server.setAnswer(a);
    }

    // Turns the application's loop (as its own exec would) until done says so, at most boundMs.
    static bool turnUntil(const std::function<bool()>& done, int boundMs = 10000)
    {
        QTimer tick;
        tick.start(2);
        QDeadlineTimer deadline(boundMs);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        }
        return true;
    }

    bool untilRequested()
    {
        return turnUntil([this] { return !server.takeRequests().empty(); });
    }

    // A few more turns, for whatever is still queued.
    static void settle()
    {
        int turns = 0;
        turnUntil([&turns] { return ++turns > 20; });
    }

    // Starts a department read as a job of the project form; delivered counts its steps.
    JobPtr startRead(JobRunner& runner, int& delivered, Outcome<StDeptDetailData>* outcome = nullptr)
    {
        const JobPtr job = runner.start(Panel::ProjectForm, QStringLiteral("正在加载，请稍候…"));
        runner.then(job, mgr.GetDeptDetailInfoAsync(L"P001", runner.ui(), job->token()),
                    [&delivered, outcome, &runner, job](const Outcome<StDeptDetailData>& o) {
                        ++delivered;
                        if (outcome)
                            *outcome = o;
                        runner.finish(job);
                    });
        return job;
    }

    QTemporaryDir root;
    FaultHttpServer server;
    WebMgr web;
    RestServMgr restServ;
    CDeptSurveyMgr mgr{L"APP_DEPTSURVEY_MGR"};
    Watchdog watchdog{std::chrono::seconds(60)};
};

TEST_F(PageJobTest, CancelLetsTheHeldRequestGoAndDropsItsStep)
{
    answer(Wire::StallBeforeReply);
    JobRunner runner;
    int delivered = 0;
    watchdog.arm("cancel of a held read");
    startRead(runner, delivered);
    // The request is out and the loop is the application's: the panel is busy, nothing else waits.
    EXPECT_TRUE(runner.panel(Panel::ProjectForm)->busy());
    ASSERT_TRUE(untilRequested());
    runner.panel(Panel::ProjectForm)->cancel();
    EXPECT_FALSE(runner.panel(Panel::ProjectForm)->busy());
    EXPECT_TRUE(runner.idle());
    // The client closed the held connection, and the answer's step never runs.
    EXPECT_TRUE(server.waitIdle(10000));
    settle();
    watchdog.disarm();
    EXPECT_EQ(delivered, 0);
}

TEST_F(PageJobTest, ARunnerGoneWhileARequestIsHeldRunsNothingAfterwards)
{
    answer(Wire::StallBeforeReply);
    int delivered = 0;
    watchdog.arm("runner destroyed during a held read");
    {
        JobRunner runner;
        startRead(runner, delivered);
        ASSERT_TRUE(untilRequested());
    }
    EXPECT_TRUE(server.waitIdle(10000));
    settle();
    watchdog.disarm();
    EXPECT_EQ(delivered, 0);
}

TEST_F(PageJobTest, ARefusalIsToldOnceAndNothingModalIsLeftOver)
{
    answer(Wire::Whole, R"({"code":500,"msg":"项目已归档，不能修改"})");
    JobRunner runner;
    int delivered = 0;
    Outcome<StDeptDetailData> outcome;
    watchdog.arm("refusal");
    startRead(runner, delivered, &outcome);
    turnUntil([&delivered] { return delivered > 0; });
    watchdog.disarm();
    ASSERT_EQ(delivered, 1);
    EXPECT_EQ(outcome.failure.kind, FailureKind::Refused);
    EXPECT_EQ(outcome.failure.message, L"项目已归档，不能修改");
    ASSERT_EQ(restServ.reports.size(), 1u);
    EXPECT_EQ(restServ.reports.front().first, 500);
    // No indicator of the page's own sits over the host's message box.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(runner.idle());
}

TEST_F(PageJobTest, TheBlockingFormWaitsOnTheAsynchronousOne)
{
    answer(Wire::Whole, R"({"code":200,"msg":"","data":{"name":"一号项目"}})");
    StDeptDetailData out;
    watchdog.arm("blocking read");
    EXPECT_TRUE(mgr.GetDeptDetailInfo(L"P001", out));
    watchdog.disarm();
    EXPECT_EQ(out.name, L"一号项目");
    EXPECT_EQ(mgr.LastFailure().kind, FailureKind::None);
}

// Last: it ends the application's loop.
TEST_F(PageJobTest, AQuitDuringAHeldReadEndsTheLoopAndLetsTheRequestGo)
{
    answer(Wire::StallBeforeReply);
    JobRunner runner;
    int delivered = 0;
    bool ranAfterQuit = false;
    watchdog.arm("quit during a held read");
    startRead(runner, delivered);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!server.takeRequests().empty())
            QCoreApplication::quit();
    });
    poll.start(5);
    QCoreApplication::exec();
    poll.stop();
    QTimer::singleShot(0, [&] { ranAfterQuit = true; });
    EXPECT_TRUE(runner.idle());
    EXPECT_TRUE(server.waitIdle(10000));
    watchdog.disarm();
    EXPECT_EQ(delivered, 0);
    EXPECT_FALSE(ranAfterQuit);
}

}  // namespace
}  // namespace faulttest

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
