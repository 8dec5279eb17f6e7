// The overview command and its window: initialisation, the page toggle with the side panels, the
// ribbon state, project loads, the focus hand-back, the decoded picture size, and opening page
// and edit window many times.

#include "PageTestSupport.h"

#include "CDeptSurveyWidget.h"
#include "DeptSurveyCmd.h"
#include "DeptSurveyViewModel.h"

#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QLineEdit>
#include <QMetaType>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace pagetest;
using VERIZIRERUV::CDeptSurveyCmd;

namespace {

// Key the command reports and the one the ribbon is checked under; every recorded ribbon call must
// carry it.
const wchar_t* const kCmdKey = L"APP_DeptSurvey_CMD";

// The conversion to the observer base goes through the return type, so the pointer is the one the
// subject stored and Contains can compare against it; with several bases it may differ from the
// object's own address.
COMMONPACKAGE::MainWindowUIObserver* asWindowObserver(CDeptSurveyCmd& cmd)
{
    return &cmd;
}

// Same conversion for the project-load interface, for checking the current-project subject.
PROJECTPACKAGE::IVelProjLoadObserver* asProjectObserver(CDeptSurveyCmd& cmd)
{
    return &cmd;
}

// Tests start from one project, P1, selected in the pane, and a main window with two pages, home
// current and other. The command is initialised here and uninitialised on teardown, so its
// observers are off the host subjects before the next test.
class OverviewCommand : public PageFixture
{
protected:
    OverviewCommand()
    {
        // Every required value present, so that a leave with edits asks instead of refusing.
        StDeptDetailData project;
        project.name = L"一号项目";
        project.managerName = L"李四";
        project.mobile = L"13800000000";
        project.provinceId = 11;
        project.cityId = 1101;
        project.countyId = 110101;
        project.area = 100.0;
        mgr.depts[L"P1"] = project;
        // The 3 is the node type the view model later reports as orgNodeType().
        selectInPane(L"P1", L"一号项目", 3);
        host.mainWindow.pages.emplace_back(L"首页", &home);
        host.mainWindow.current = &home;
        other.setObjectName(QStringLiteral("other"));
        // A second page besides home, so tests can switch away from the overview without returning
        // to the page saved at opening.
        host.mainWindow.pages.emplace_back(L"其他", &other);
        EXPECT_TRUE(cmd.OnInitialize());
    }
    // The body runs before members are destroyed, and cmd is declared last, so the command is
    // uninitialised and destroyed while home, other and the docks still exist.
    ~OverviewCommand() override { cmd.OnUninitialize(); }

    // The container is the widget handed to the host as the page, not the survey window itself.
    QWidget* page() const { return cmd.container(); }
    // Null until the first opening, and while the main window manager is missing.
    DeptSurveyViewModel* viewModel() const { return cmd.surveyWidget()->viewModel(); }
    bool ribbonChecked() const { return host.ribbon.IsChecked(kCmdKey); }

    // One dock per area, all shown; the main window reports them by area.
    void addDocks()
    {
        // The fixture owns each dock; the fake main window only holds raw pointers, which stay
        // valid because docks outlives cmd.
        for (Qt::DockWidgetArea area : {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea, Qt::TopDockWidgetArea,
                                        Qt::BottomDockWidgetArea}) {
            auto dock = std::make_unique<QDockWidget>();
            dock->show();
            host.mainWindow.docks[area].push_back(dock.get());
            docks[area] = std::move(dock);
        }
    }
    // Re-shows every dock, so a test can see which ones a later toggle leaves visible.
    void showDocks()
    {
        for (auto& dock : docks)
            dock.second->show();
    }
    // at() throws if addDocks was not called first.
    bool dockVisible(Qt::DockWidgetArea area) const { return docks.at(area)->isVisible(); }

    QWidget home;
    QWidget other;
    std::map<Qt::DockWidgetArea, std::unique_ptr<QDockWidget>> docks;
    CDeptSurveyCmd cmd;
};

TEST_F(OverviewCommand, InitialisesTheWindowAndRegistersItsObservers)
{
    EXPECT_EQ(cmd.GetCmdKey(), kCmdKey);
    EXPECT_TRUE(cmd.CanPush());
    EXPECT_TRUE(cmd.CanPull());
    ASSERT_NE(cmd.surveyWidget(), nullptr);
    ASSERT_NE(page(), nullptr);
    // The page has no parent until the host adopts it.
    EXPECT_EQ(page()->parent(), nullptr);
    EXPECT_EQ(viewModel(), nullptr);  // the view model comes with the first opening

    EXPECT_TRUE(host.mainWindow.subject.observers.Contains(asWindowObserver(cmd)));
    // The fake subject records the order argument of the last registration; both registrations use
    // 5.
    EXPECT_EQ(host.mainWindow.subject.lastOrder, 5);
    EXPECT_TRUE(host.curProject.subject.observers.Contains(asProjectObserver(cmd)));
    EXPECT_EQ(host.curProject.subject.lastOrder, 5);
    // QML can only use these collection pointers if the meta-type system knows them by exactly
    // these names.
    for (const char* type : {"ObservableCollection<DeptSurveyImgModel*>*",
                             "ObservableCollection<DeptSurveyImgFormModel*>*",
                             "ObservableCollection<CAddressDetailsModel*>*"})
        EXPECT_NE(QMetaType::type(type), QMetaType::UnknownType) << type;

    // Before the first opening the window's requests do nothing.
    cmd.surveyWidget()->reloadCurrentNode();
    // Without a view model neither request reaches the data manager.
    cmd.surveyWidget()->checkUnsavedEdits();
    EXPECT_TRUE(mgr.detailCalls.empty());

    EXPECT_TRUE(cmd.OnUninitialize());
    EXPECT_FALSE(host.mainWindow.subject.observers.Contains(asWindowObserver(cmd)));
    EXPECT_FALSE(host.curProject.subject.observers.Contains(asProjectObserver(cmd)));
}

TEST_F(OverviewCommand, InitialisingWithoutTheProjectManagerReportsIt)
{
    // Taking the project manager out of the shared base core makes initialisation fail. The
    // main-window observer is still registered, so OnUninitialize is still needed to remove it.
    ASSERT_TRUE(BASECORE::FRAME::GetMainBaseCore()->RemoveMgr(&host.curProject));
    {
        // Scoped so it is destroyed before the project manager is put back for the fixture's
        // teardown.
        CDeptSurveyCmd second;
        EXPECT_FALSE(second.OnInitialize());
        EXPECT_TRUE(host.mainWindow.subject.observers.Contains(asWindowObserver(second)));
        EXPECT_TRUE(second.OnUninitialize());
        EXPECT_FALSE(host.mainWindow.subject.observers.Contains(asWindowObserver(second)));
    }
    BASECORE::FRAME::GetMainBaseCore()->AddMgr(&host.curProject);
}

TEST_F(OverviewCommand, ButtonTogglesThePageAndClosesTheSidePanels)
{
    addDocks();

    EXPECT_TRUE(cmd.OnShowPage());
    ASSERT_TRUE(host.mainWindow.hasPage(page()));
    EXPECT_EQ(host.mainWindow.pages.back().first, L"项目概况");
    EXPECT_EQ(host.mainWindow.current, page());
    // The page that was current when the overview opened is kept to return to on closing.
    EXPECT_EQ(host.mainWindow.saved, &home);
    EXPECT_TRUE(ribbonChecked());
    EXPECT_TRUE(dockVisible(Qt::LeftDockWidgetArea));
    EXPECT_FALSE(dockVisible(Qt::RightDockWidgetArea));
    EXPECT_FALSE(dockVisible(Qt::TopDockWidgetArea));
    EXPECT_FALSE(dockVisible(Qt::BottomDockWidgetArea));

    // The window got a view model, the scene and the selected node.
    CDeptSurveyWidget* window = cmd.surveyWidget();
    // Held as QPointer so the test can see it deleted when the page opens again.
    QPointer<DeptSurveyViewModel> first = viewModel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), window);
    EXPECT_EQ(window->rootContext()->contextProperty(QStringLiteral("viewModel")).value<QObject*>(), first.data());
    EXPECT_EQ(window->source(), QUrl(QStringLiteral("qrc:/commands/DeptSurvey/UI/Qml/DeptSurveyView.qml")));
    EXPECT_EQ(window->status(), QQuickView::Ready);
    EXPECT_TRUE(window->errors().isEmpty());
    EXPECT_EQ(window->minimumSize(), QSize(1200, 800));
    EXPECT_EQ(window->resizeMode(), QQuickView::SizeRootObjectToView);
    // Node type 3 comes from the pane selection made in the fixture.
    EXPECT_EQ(first->orgNodeType(), 3);
    // Opening loads the selected project's details exactly once.
    EXPECT_EQ(mgr.detailCalls, std::vector<std::wstring>{L"P1"});

    // With every dock shown again, closing the page still leaves only the left one visible.
    showDocks();
    EXPECT_TRUE(cmd.OnShowPage());
    EXPECT_FALSE(host.mainWindow.hasPage(page()));
    EXPECT_EQ(host.mainWindow.restoreCalls, 1);
    EXPECT_EQ(host.mainWindow.current, &home);
    EXPECT_FALSE(ribbonChecked());
    EXPECT_TRUE(dockVisible(Qt::LeftDockWidgetArea));
    EXPECT_FALSE(dockVisible(Qt::RightDockWidgetArea));
    EXPECT_FALSE(dockVisible(Qt::TopDockWidgetArea));
    EXPECT_FALSE(dockVisible(Qt::BottomDockWidgetArea));

    // Opening again starts from a new view model; the old one is gone with its registrations.
    EXPECT_TRUE(cmd.OnShowPage());
    // The previous view model is deleted, not reused, on reopening.
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(viewModel(), nullptr);
    // The left pane and the command manager each hold one observer, the new view model, so
    // registrations do not pile up across openings.
    EXPECT_EQ(host.leftPane.subject.observers.Size(), 1u);
    EXPECT_TRUE(host.leftPane.subject.observers.Contains(viewModel()));
    EXPECT_EQ(host.cmdMgr.subject.observers.Size(), 1u);
    EXPECT_EQ(window->rootContext()->contextProperty(QStringLiteral("viewModel")).value<QObject*>(), viewModel());
}

TEST_F(OverviewCommand, RibbonFollowsTheMainWindowNotTheButton)
{
    // Ribbon state is derived from the main window's current-page notification, not from
    // OnShowPage.
    cmd.OnShowPage();
    ASSERT_TRUE(ribbonChecked());

    host.mainWindow.switchTo(&other);
    EXPECT_FALSE(ribbonChecked());
    host.mainWindow.switchTo(page());
    EXPECT_TRUE(ribbonChecked());
    for (const auto& call : host.ribbon.calls)
        EXPECT_EQ(call.first, kCmdKey);

    // The ribbon manager may be missing; nothing else is disturbed.
    ASSERT_TRUE(BASECORE::FRAME::GetMainBaseCore()->RemoveMgr(&host.ribbon));
    // Snapshot so the switch below can be shown to add no ribbon calls.
    const auto calls = host.ribbon.calls.size();
    host.mainWindow.switchTo(&other);
    EXPECT_EQ(host.ribbon.calls.size(), calls);
    // Restores the shared base core for the rest of the test and for teardown.
    BASECORE::FRAME::GetMainBaseCore()->AddMgr(&host.ribbon);
}

TEST_F(OverviewCommand, LeavingThePageChecksForUnsavedEditsAfterTheSwitch)
{
    cmd.OnShowPage();
    // Entering edit mode and changing the name makes the form dirty, so leaving must ask.
    viewModel()->deptSurveyForm()->setReadOnly(false);
    viewModel()->deptSurveyForm()->setProjName(QStringLiteral("改名项目"));
    // Clears earlier dialogs so messages() holds only what the switch produces.
    BASEUI::ClearDialogRecords();

    host.mainWindow.switchTo(&other);
    // The check is queued, so the host finishes switching before the question is shown.
    EXPECT_TRUE(messages().empty());  // asked from the event loop, after the host has switched
    QCoreApplication::processEvents();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, L"工程概况信息修改后是否保存？");
    // The answered question leads to one edit call carrying the new name, and the form leaves edit
    // mode.
    ASSERT_EQ(mgr.editCalls.size(), 1u);
    EXPECT_EQ(mgr.editCalls[0].second.name, L"改名项目");
    EXPECT_TRUE(viewModel()->deptSurveyForm()->readOnly());
}

TEST_F(OverviewCommand, ANotificationThatKeepsThePageCurrentAsksNothing)
{
    cmd.OnShowPage();
    viewModel()->deptSurveyForm()->setReadOnly(false);
    viewModel()->deptSurveyForm()->setProjName(QStringLiteral("改名项目"));
    BASEUI::ClearDialogRecords();

    // Switching to the page that is already current is not a leave, so the dirty form stays
    // editable and nothing is asked or saved.
    host.mainWindow.switchTo(page());
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(mgr.editCalls.empty());
    EXPECT_FALSE(viewModel()->deptSurveyForm()->readOnly());
}

TEST_F(OverviewCommand, ProjectLoadReloadsOnlyWhileThePageShows)
{
    // Before the first opening a project load queries nothing.
    EXPECT_TRUE(host.curProject.loadProject(L"P1"));
    EXPECT_TRUE(mgr.detailCalls.empty());

    cmd.OnShowPage();
    // Snapshot, because the opening already made detail calls.
    const auto loads = mgr.detailCalls.size();
    host.mainWindow.switchTo(&other);
    EXPECT_TRUE(host.curProject.loadProject(L"P1"));
    // With another page current the load is ignored; back on the overview it triggers exactly one
    // reload.
    EXPECT_EQ(mgr.detailCalls.size(), loads);

    host.mainWindow.switchTo(page());
    EXPECT_TRUE(host.curProject.loadProject(L"P1"));
    EXPECT_EQ(mgr.detailCalls.size(), loads + 1);
}

TEST_F(OverviewCommand, WithoutTheMainWindowTheButtonDoesNothing)
{
    // Without the main window manager, OnShowPage still reports success but builds no view model
    // and queries nothing; the notifications below also make no ribbon calls.
    ASSERT_TRUE(BASECORE::FRAME::GetMainBaseCore()->RemoveMgr(&host.mainWindow));
    EXPECT_TRUE(cmd.OnShowPage());
    EXPECT_EQ(viewModel(), nullptr);
    EXPECT_TRUE(mgr.detailCalls.empty());
    cmd.OnProjectLoaded(L"P1");
    cmd.OnCentralWidgetChanged();
    EXPECT_TRUE(host.ribbon.calls.empty());
    BASECORE::FRAME::GetMainBaseCore()->AddMgr(&host.mainWindow);
}

TEST_F(OverviewCommand, ClosingTheEditWindowGivesTheFocusBackToThePage)
{
    cmd.OnShowPage();
    // A top-level holding a line edit and the page gives focus somewhere else to be taken from.
    QWidget focusThief;
    auto* layout = new QVBoxLayout(&focusThief);
    auto* field = new QLineEdit;
    layout->addWidget(field);
    page()->setParent(&focusThief);
    layout->addWidget(page());
    focusThief.show();
    QApplication::setActiveWindow(&focusThief);
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());

    // The window forwards the view model's closeEditWnd once and moves focus to the page.
    QSignalSpy forwarded(cmd.surveyWidget(), &CDeptSurveyWidget::closeEditWnd);
    emit viewModel()->closeEditWnd();
    EXPECT_EQ(forwarded.count(), 1);
    EXPECT_TRUE(page()->hasFocus());
    // Detached again, since Qt deletes children with their parent and focusThief would otherwise
    // delete the command's page.
    page()->setParent(nullptr);
}

TEST_F(OverviewCommand, BigPictureIsDecodedNoLargerThanShown)
{
    // A 4000x3000 picture, far larger than the 1400x900 page it is shown in.
    mgr.addImages(L"P1", 1, true, 4000, 3000);
    cmd.OnShowPage();
    page()->resize(1400, 900);
    page()->show();

    QQuickItem* root = cmd.surveyWidget()->rootObject();
    ASSERT_NE(root, nullptr);
    auto* big = root->findChild<QQuickItem*>(QStringLiteral("bigImage"));
    ASSERT_NE(big, nullptr);
    const QMetaObject* meta = big->metaObject();
    QSignalSpy statusChanged(big, meta->property(meta->indexOfProperty("status")).notifySignal());
    // Image.Ready in QML's status enum.
    constexpr int kReady = 1;
    const qreal ratio = cmd.surveyWidget()->devicePixelRatio();
    // The layout settles while the picture loads; each new size loads it again at that size.
    // Qt decodes an aspect-fitted picture so that it covers the shown box: one side matches the
    // box, the other follows the picture's aspect ratio.
    auto fitsShownSize = [&] {
        if (big->property("status").toInt() != kReady || big->implicitWidth() <= 0 || big->width() <= 0 ||
            big->height() <= 0)
            return false;
        // Scale of the decoded size against the shown size in device pixels; ceil plus one allows
        // for rounding. Example at ratio 1: shown 600x450 and decoded 600x450 gives 600/601 < 1,
        // passing; decoded at full 4000x3000 gives about 6.66, failing.
        const qreal widthScale = big->implicitWidth() * ratio / (std::ceil(big->width() * ratio) + 1);
        const qreal heightScale = big->implicitHeight() * ratio / (std::ceil(big->height() * ratio) + 1);
        return std::min(widthScale, heightScale) <= 1.0;
    };
    // Waits up to 20 times 500 ms, since each layout change reloads the picture.
    for (int i = 0; i < 20 && !fitsShownSize(); ++i)
        statusChanged.wait(500);
    EXPECT_TRUE(fitsShownSize()) << "decoded " << big->implicitWidth() << "x" << big->implicitHeight() << ", shown "
                                 << big->width() << "x" << big->height();
    // Decoding keeps the 4:3 aspect ratio and stays under 1000 device pixels wide.
    EXPECT_NEAR(big->implicitWidth() / big->implicitHeight(), 4.0 / 3.0, 0.01);
    EXPECT_LT(big->implicitWidth() * ratio, 1000);
    page()->hide();
}

TEST_F(OverviewCommand, OpeningPageAndEditWindowManyTimesLeavesOneViewModel)
{
    mgr.addImages(L"P1", 3, true, 64, 48);
    std::vector<QPointer<DeptSurveyViewModel>> seen;
    for (int round = 0; round < 12; ++round) {
        cmd.OnShowPage();
        DeptSurveyViewModel* vm = viewModel();
        ASSERT_NE(vm, nullptr);
        seen.emplace_back(vm);
        ASSERT_EQ(vm->imgList()->size(), 3);

        // Queued before editImgClicked, so it runs once the event loop turns with the edit window
        // open. It then closes the QML view through its close method, or else the active modal
        // widget.
        QMetaObject::invokeMethod(
            qApp,
            [vm] {
                QQuickItem* root = vm->editView() ? vm->editView()->rootObject() : nullptr;
                if (root)
                    QMetaObject::invokeMethod(root, "close");
                else if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            },
            Qt::QueuedConnection);
        vm->editImgClicked();
        pagetest::settle(vm);
        // After the edit window closes, the view model holds no pointer to it.
        EXPECT_EQ(vm->editWindow(), nullptr);
        vm->setSearchText(QStringLiteral("Pic"));
        pagetest::settle(vm);
        cmd.OnShowPage();
        // Outside a running event loop, deleteLater only takes effect when deferred deletes are
        // flushed; without this the QPointers below would not be null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Every round's view model but the last is deleted, each opening leaves one observer per
    // subject, and no progress dialog or QDialog stays open.
    for (std::size_t i = 0; i + 1 < seen.size(); ++i)
        EXPECT_TRUE(seen[i].isNull()) << i;
    EXPECT_FALSE(seen.back().isNull());
    EXPECT_EQ(host.leftPane.subject.observers.Size(), 1u);
    EXPECT_EQ(host.cmdMgr.subject.observers.Size(), 1u);
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QDialog*>(widget), nullptr);
}

TEST_F(OverviewCommand, ViewModelReplacedWhileItsEditWindowIsOpen)
{
    mgr.addImages(L"P1", 2, true, 64, 48);
    cmd.OnShowPage();
    QPointer<DeptSurveyViewModel> first = viewModel();
    ASSERT_NE(first, nullptr);
    QPointer<QWidget> dialog;
    QSignalSpy forwarded(cmd.surveyWidget(), &CDeptSurveyWidget::closeEditWnd);

    // A new view model arrives while the old one's modal edit window runs: the old one closes
    // its window on the way out, and nothing touches it afterwards.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            // Grabbed before loadView, which replaces the view model while its edit window is
            // still open.
            dialog = first ? first->editWindow() : nullptr;
            cmd.surveyWidget()->loadView();
            EXPECT_TRUE(dialog.isNull() || !dialog->isVisible());
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        },
        Qt::QueuedConnection);
    first->editImgClicked();

    // After editImgClicked returns, the old view model and its dialog are deleted and closeEditWnd
    // is never forwarded from it.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(forwarded.count(), 0);
    ASSERT_NE(viewModel(), nullptr);
    EXPECT_EQ(host.leftPane.subject.observers.Size(), 1u);
    // The replacement is fully wired: reloading gives the project's two pictures.
    cmd.surveyWidget()->reloadCurrentNode();
    EXPECT_EQ(viewModel()->imgList()->size(), 2);
}

}  // namespace
