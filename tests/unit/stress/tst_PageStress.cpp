// Opening and closing the page and its edit window many times, selecting nodes whose picture
// lists differ, filtering and switching the edit window's mode while it shows the lists, and
// forcing QML's garbage collector between the steps. What it catches shows up as a crash, a
// sanitizer report, a QML error, or something left behind: a view model, an observer, a dialog.

#include "PageTestSupport.h"

#include "CDeptSurveyWidget.h"
#include "DeptSurveyCmd.h"
#include "DeptSurveyViewModel.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <mutex>
#include <vector>

using namespace pagetest;
using VERIZIRERUV::CDeptSurveyCmd;

namespace {

// Script errors and failed bindings of the module's QML while the test runs.
std::mutex g_mutex;
QStringList g_qmlErrors;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg) {
        const bool qml = message.contains(QLatin1String("qrc:/commands/DeptSurvey"))
                         || message.contains(QLatin1String("TypeError")) || message.contains(QLatin1String("ReferenceError"));
        if (qml) {
            std::lock_guard<std::mutex> lock(g_mutex);
            g_qmlErrors << message;
        }
    }
    if (g_previous)
        g_previous(type, context, message);
}

// Runs every deferred deletion and lets QML's collector free what nothing references.
void settle(QQmlEngine* engine)
{
    QCoreApplication::processEvents();
    if (engine)
        engine->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class PageStress : public PageFixture
{
protected:
    PageStress()
    {
        g_previous = qInstallMessageHandler(collect);
        StDeptDetailData project;
        project.name = L"一号项目";
        mgr.depts[L"P1"] = project;
        mgr.summaries[L"U1"] = summaryWith(L"0123456789abcdef0123456789abcdef", L"12");
        mgr.addImages(L"P1", 6, true, 64, 48);
        mgr.addImages(L"U1", 2, false, 48, 64);
        selectInPane(L"P1", L"一号项目", 3);
        host.mainWindow.pages.emplace_back(L"首页", &home);
        host.mainWindow.current = &home;
        EXPECT_TRUE(cmd.OnInitialize());
    }
    ~PageStress() override
    {
        cmd.OnUninitialize();
        qInstallMessageHandler(g_previous);
    }

    QQmlEngine* pageEngine() const { return cmd.surveyWidget()->engine(); }
    DeptSurveyViewModel* viewModel() const { return cmd.surveyWidget()->viewModel(); }

    // Until the page's jobs are done.
    static void settleJobs(DeptSurveyViewModel* vm)
    {
        QTimer tick;
        tick.start(1);
        QDeadlineTimer deadline(30000);
        while (vm->working() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        EXPECT_FALSE(vm->working());
    }

    // Inside the modal edit window: filter, switch mode, collect, change the lists under it.
    void workInEditWindow(DeptSurveyViewModel* vm, int round)
    {
        QQuickView* view = vm->editView();
        EXPECT_TRUE(view && view->rootObject()) << "edit window without its scene in round " << round;
        QQmlEngine* engine = view ? view->engine() : nullptr;
        ++editWindowsWorked;
        const QStringList filters{QStringLiteral("Pic"), QStringLiteral("Pic1"), QString(), QStringLiteral("没有"),
                                  QString()};
        for (int step = 0; step < filters.size(); ++step) {
            vm->setComboxIndex((round + step) % 2);
            vm->setSearchText(filters[step]);
            settle(engine);
            settle(pageEngine());
        }
        // A cover change and a deletion reload every list while both scenes show them.
        if (vm->imgList()->size() > 1) {
            QObject* second = vm->imgList()->at(1).value<QObject*>();
            if (second)
                vm->setOrgEffectCover(second->property("img_Id").toString());
            settleJobs(vm);
            settle(engine);
        }
        if (round % 3 == 2 && vm->imgEditList()->size() > 0) {
            vm->setComboxIndex(0);
            QObject* first = vm->imgEditList()->at(0).value<QObject*>();
            vm->setImgCurrentId(first ? first->property("img_Id").toString() : QString());
            vm->removeCheckImgClicked({});
            settleJobs(vm);
            settle(engine);
        }
        QQuickItem* root = view ? view->rootObject() : nullptr;
        if (root)
            QMetaObject::invokeMethod(root, "close");
        else if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }

    QWidget home;
    CDeptSurveyCmd cmd;
    int editWindowsWorked = 0;
};

TEST_F(PageStress, OpenCloseRebuildAndCollect)
{
    const std::vector<fakehost::FakeLeftPaneMgr::Node> nodes{
        {L"P1", L"一号项目", 3}, {L"U1", L"一号楼", 6}, {L"B1", L"分公司", 2}, {L"P2", L"二号项目", 3}};
    std::vector<QPointer<DeptSurveyViewModel>> seen;
    constexpr int kRounds = 12;
    for (int round = 0; round < kRounds; ++round) {
        cmd.OnShowPage();
        ASSERT_EQ(host.mainWindow.current, cmd.container()) << round;
        cmd.container()->resize(1300, 850);
        cmd.container()->show();
        DeptSurveyViewModel* vm = viewModel();
        ASSERT_NE(vm, nullptr);
        seen.emplace_back(vm);
        settle(pageEngine());

        // Lists rebuilt under the bound gallery: other nodes, and the server's pictures changing.
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            if (n == std::size_t(round) % nodes.size())
                mgr.addImages(L"P1", 1, false, 40 + round, 30);
            host.leftPane.select(nodes[n]);
            settle(pageEngine());
        }
        host.leftPane.select(nodes[std::size_t(round) % 2]);
        settle(pageEngine());

        QMetaObject::invokeMethod(
            qApp, [this, vm, round] { workInEditWindow(vm, round); }, Qt::QueuedConnection);
        vm->editImgClicked();
        settle(pageEngine());
        EXPECT_EQ(vm->editWindow(), nullptr) << round;

        cmd.OnShowPage();
        cmd.container()->hide();
        settle(pageEngine());
    }

    // The work inside the edit window really ran, and changed the server's lists under it.
    EXPECT_EQ(editWindowsWorked, kRounds);
    EXPECT_FALSE(mgr.coverCalls.empty());
    EXPECT_EQ(mgr.deleteCalls.size(), std::size_t(kRounds / 3));
    for (std::size_t i = 0; i + 1 < seen.size(); ++i)
        EXPECT_TRUE(seen[i].isNull()) << "view model of round " << i << " is still alive";
    EXPECT_EQ(host.leftPane.subject.observers.Size(), 1u);
    EXPECT_EQ(host.cmdMgr.subject.observers.Size(), 1u);
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QDialog*>(widget), nullptr) << "a dialog was left open";
    std::lock_guard<std::mutex> lock(g_mutex);
    for (const QString& error : g_qmlErrors)
        ADD_FAILURE() << "QML: " << error.toStdString();
}

}  // namespace
