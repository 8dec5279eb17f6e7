// The page's waits against a server that holds its answer: the GUI thread's event loop keeps
// turning, the busy indicator appears with "取消", and "取消" ends the request in flight.

#include "FaultFakes.h"
#include "FaultHttpServer.h"
#include "Watchdog.h"

#include "DeptSurveyMgr.h"
#include "PageWait.h"
#include "RestClientContext.h"

#include "basetools/BaseTools.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace faulttest {
namespace {

using VERIZIRERUV::CDeptSurveyMgr;
using VERIZIRERUV::FailureKind;
using VERIZIRERUV::PageWait;

QPushButton* visibleCancelButton()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (auto* button = top->findChild<QPushButton*>(QString::fromLatin1(PageWait::kCancelButtonName)))
            return button;
    }
    return nullptr;
}

class PageWaitTest : public ::testing::Test
{
protected:
    PageWaitTest()
    {
        BASETOOLS::SetSysRoot(root.path().toStdWString() + L"/");
        BASETOOLS::CLogMsg::SetEchoToStderr(false);
        web.address = QString::fromStdString(server.address()).toStdWString();
        FaultAnswer stall;
        stall.wire = Wire::StallBeforeReply;
        server.setAnswer(stall);
    }
    ~PageWaitTest() override { BASETOOLS::CLogMsg::SetEchoToStderr(true); }

    QTemporaryDir root;
    FaultHttpServer server;
    WebMgr web;
    RestServMgr restServ;
    CDeptSurveyMgr mgr{L"APP_DEPTSURVEY_MGR"};
    Watchdog watchdog{std::chrono::seconds(60)};
};

TEST_F(PageWaitTest, AHeldAnswerKeepsTheLoopTurningAndCancelEndsIt)
{
    // A heartbeat on the GUI thread: it only ticks while the event loop turns.
    int ticks = 0;
    int ticksWhenCanceled = -1;
    QTimer heartbeat;
    heartbeat.setInterval(5);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        ++ticks;
        if (ticksWhenCanceled >= 0)
            return;
        if (QPushButton* cancel = visibleCancelButton()) {
            ticksWhenCanceled = ticks;
            cancel->click();
        }
    });
    heartbeat.start();

    watchdog.arm("held answer");
    VERIZIRERUV::StDeptDetailData out;
    out.name = L"sentinel";
    const bool ok = mgr.GetDeptDetailInfo(L"P001", out);
    watchdog.disarm();
    heartbeat.stop();

    EXPECT_FALSE(ok);
    EXPECT_EQ(out.name, L"sentinel");
    EXPECT_EQ(mgr.LastFailure().kind, FailureKind::Canceled);
    // The indicator showed (so the loop kept turning for its delay) and is gone again.
    EXPECT_GT(ticksWhenCanceled, 0);
    EXPECT_EQ(visibleCancelButton(), nullptr);
    EXPECT_FALSE(PageWait::busy());
    // The request was the one in flight: the server saw it and the client let go of it.
    EXPECT_EQ(server.takeRequests().size(), 1u);
    EXPECT_TRUE(server.waitIdle(10000));
}

TEST_F(PageWaitTest, WhatArrivesDuringAWaitRunsOnceAfterIt)
{
    int runs = 0;
    bool ranInside = false;
    QTimer::singleShot(0, [&] {
        // Three notifications while the request is held; the last one wins.
        PageWait::whenIdle([&] { runs += 100; });
        PageWait::whenIdle([&] { runs += 10; });
        PageWait::whenIdle([&] {
            ++runs;
            ranInside = PageWait::busy();
        });
        EXPECT_EQ(runs, 0);
        PageWait::cancel();
    });
    VERIZIRERUV::StDeptDetailData out;
    watchdog.arm("notifications during a wait");
    EXPECT_FALSE(mgr.GetDeptDetailInfo(L"P001", out));
    watchdog.disarm();
    EXPECT_EQ(runs, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(ranInside);
    EXPECT_TRUE(server.waitIdle(10000));
}

TEST(PageWaitIdle, OutsideAWaitWorkRunsAtOnceAndCancelDoesNothing)
{
    int runs = 0;
    PageWait::whenIdle([&] { ++runs; });
    EXPECT_EQ(runs, 1);
    PageWait::cancel();
    EXPECT_FALSE(PageWait::canceled());
    EXPECT_FALSE(PageWait::busy());
    // A done task returns at once, without a loop.
    PageWait::waitFor(pplx::task_from_result());
}

}  // namespace
}  // namespace faulttest

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
