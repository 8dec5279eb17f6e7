// The workbench without a server: plug-in loading, main window, ribbon, logs, options.
#include "WorkbenchTestSupport.h"

#include "CmdMgr.h"
#include "DocOperMgr.h"
#include "FunctionLogMgr.h"
#include "LeftPaneMgr.h"
#include "MainWindow.h"
#include "PluginHost.h"

#include "basecore/BaseCoreData.h"
#include "basecore/CmdObject.h"
#include "commonpackage/MainWindowUIMgr.h"
#include "commonpackage/RibbonBarMgr.h"
#include "disclosurepackage/DisclosureManageMgr.h"
#include "documentpackage/VelDocOperMgr.h"
#include "projectpackage/FunctionLogMgr.h"

#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace BASECORE;

namespace {

TEST(PluginLoading, ProblemsGiveAClearMessageAndNoCommand)
{
    QTemporaryDir dir;
    const QString notALibrary = dir.filePath(QStringLiteral("libVeriZireruv.so"));
    {
        QFile file(notALibrary);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is text, not a shared library");
    }
    struct Case
    {
        QString plugin;
        QString expected;
    };
    const std::vector<Case> cases = {
        {dir.filePath(QStringLiteral("missing/libVeriZireruv.so")), QStringLiteral("was not found")},
        {notALibrary, QStringLiteral("could not be loaded")},
        {QStringLiteral(HOSTFRAME_LIBRARY), QStringLiteral("lacks GetCommands or GetManagers")},
    };
    for (const Case& c : cases) {
        wbtest::StartedWorkbench wb({}, {}, c.plugin);
        ASSERT_TRUE(wb.started) << wb.startMessage.toStdString();
        EXPECT_FALSE(wb->PluginLoaded());
        EXPECT_TRUE(wb->PluginMessage().contains(c.expected)) << wb->PluginMessage().toStdString();
        EXPECT_TRUE(wb->PluginMessage().contains(c.plugin)) << wb->PluginMessage().toStdString();
        // The overview cannot be toggled without a command from the plug-in, so the call reports
        // false instead of showing a page.
        EXPECT_FALSE(wb->ToggleOverview());
        QToolButton* button = wb->Window()->RibbonButton(QStringLiteral("APP_DeptSurvey_CMD"));
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled());
        // The department survey manager key must also be absent from the shared core, so a failed
        // load registers nothing.
        EXPECT_EQ(FRAME::GetMainBaseCore()->GetMgr(L"APP_DEPTSURVEY_MGR"), nullptr);
    }
}

TEST(PluginLoading, SearchOrderIsExplicitThenBesideTheExecutableThenInstallFolder)
{
    // An explicit path is returned alone, with no fallback candidates appended after it.
    EXPECT_EQ(WORKBENCH::PluginHost::Candidates(QStringLiteral("/x/lib.so"), QStringLiteral("/opt/wb/bin")),
              QStringList{QStringLiteral("/x/lib.so")});
    // With no explicit path there are exactly two candidates. The first is the lib folder beside
    // the given bin folder, so "/opt/wb/bin" gives "/opt/wb/lib/libVeriZireruv.so". For the
    // second, only the library name at the end is checked here.
    const QStringList found = WORKBENCH::PluginHost::Candidates(QString(), QStringLiteral("/opt/wb/bin"));
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0], QStringLiteral("/opt/wb/lib/libVeriZireruv.so"));
    EXPECT_TRUE(found[1].endsWith(QStringLiteral("/libVeriZireruv.so")));
}

TEST(WorkbenchRegistry, ManagersAreRegisteredWhileRunningAndRemovedAfter)
{
    // Thirteen manager keys that the running workbench must register in the shared core. Each must
    // be present while it runs and absent once Shutdown returns.
    const std::vector<std::wstring> keys = {
        L"MAINWINDOW_UI_MGR", L"VelCurProjectMgr", L"APP_RIBBONBAR_MGR", L"VelOrgDeptMgr",  L"VelFileDownloadMgr",
        L"VelFileUploadMgr",  L"VEL_DOCOPER_MGR",  L"AppFunctionLogMgr", L"AppWebServiceMgr", L"APP_RESTSERV_MGR",
        L"VEL_MC_LEFTPANE_MGR", L"AppCommandMgr",  L"APP_DISCLOSURE_MGR"};
    {
        wbtest::StartedWorkbench wb;
        ASSERT_TRUE(wb.started);
        for (const auto& key : keys)
            EXPECT_NE(FRAME::GetMainBaseCore()->GetMgr(key), nullptr) << QString::fromStdWString(key).toStdString();
        // The disclosure manager reports the main window as its parent widget.
        auto* disclosure = FRAME::FindMgr<DISCLOSUREPACKAGE::IDisclosureManageMgr>(DISCLOSUREPACKAGE::kDisclosureManageMgrKey);
        EXPECT_EQ(disclosure->GetParentWidget(), wb->Window());
        // Shutdown is called inside the scope so the emptiness check runs while the wrapper object
        // still exists. Removal therefore comes from Shutdown itself, not from the destructor.
        wb->Shutdown();
        for (const auto& key : keys)
            EXPECT_EQ(FRAME::GetMainBaseCore()->GetMgr(key), nullptr);
    }
    // A second workbench can start after the first one has gone.
    wbtest::StartedWorkbench again;
    EXPECT_TRUE(again.started) << again.startMessage.toStdString();
}

// Records main-window notifications together with the page that is current at that moment.
struct WindowRecorder : COMMONPACKAGE::MainWindowUIObserver
{
    // Must be set before the recorder is added as an observer, because both notifications read the
    // current page through it.
    COMMONPACKAGE::IMainWindowUIMgr* mgr = nullptr;
    std::vector<std::pair<std::string, QWidget*>> events;
    // GetCurrentCentralWidget hands back a boost::any, and any_cast to QWidget* throws
    // boost::bad_any_cast if the manager holds another type.
    QWidget* current() const { return boost::any_cast<QWidget*>(mgr->GetCurrentCentralWidget()); }
    void OnCentralWidgetChanged() override { events.emplace_back("changed", current()); }
    void OnCentralWidgetLeaving() override { events.emplace_back("leaving", current()); }
};

TEST(MainWindowManager, PagesSwitchWithNotificationsAndRestoreTheSavedOne)
{
    wbtest::StartedWorkbench wb;
    auto* mgr = FRAME::FindMgr<COMMONPACKAGE::IMainWindowUIMgr>(COMMONPACKAGE::kMainWindowUIMgrKey);
    ASSERT_NE(mgr, nullptr);
    WindowRecorder recorder;
    recorder.mgr = mgr;
    ASSERT_TRUE(mgr->AddObserver(&recorder, 5));

    QWidget* home = recorder.current();
    ASSERT_EQ(home, wb->Window()->HomePage());
    // Both labels start without a parent. The manager reparents a page when it is added and hands
    // it back unparented when it is removed.
    auto* other = new QLabel(QStringLiteral("other"));
    auto* page = new QLabel(QStringLiteral("page"));
    // Adding only registers the page under a title. It neither switches the current page nor
    // notifies observers.
    ASSERT_TRUE(mgr->AddCentralWidget(L"其他", boost::any(static_cast<QWidget*>(other))));
    EXPECT_EQ(recorder.current(), home) << "adding does not switch";
    EXPECT_TRUE(recorder.events.empty());
    ASSERT_TRUE(mgr->SetCurrentCentralWidget(boost::any(static_cast<QWidget*>(other))));

    // Like the overview command: set aside, add, make current; later remove and restore.
    recorder.events.clear();
    // Saving records "other" as the page that RestoreDefaultCentralWidget brings back later.
    mgr->SaveCurrentCentralWidget();
    ASSERT_TRUE(mgr->AddCentralWidget(L"项目概况", boost::any(static_cast<QWidget*>(page))));
    ASSERT_TRUE(mgr->SetCurrentCentralWidget(boost::any(static_cast<QWidget*>(page))));
    using Events = std::vector<std::pair<std::string, QWidget*>>;
    // Both notifications already see the new page as current, so an observer cannot read the
    // outgoing page from the manager during "leaving".
    EXPECT_EQ(recorder.events, (Events{{"leaving", page}, {"changed", page}}));
    EXPECT_EQ(page->parentWidget() != nullptr, true);

    recorder.events.clear();
    ASSERT_TRUE(mgr->RemoveCentralWidget(boost::any(static_cast<QWidget*>(page))));
    mgr->RestoreDefaultCentralWidget();
    EXPECT_EQ(recorder.current(), other);
    // Because removal leaves the page without a parent, the test owns it and deletes it at the
    // end.
    EXPECT_EQ(page->parentWidget(), nullptr) << "a removed page is handed back, not deleted";
    EXPECT_FALSE(recorder.events.empty());
    EXPECT_EQ(recorder.events.back(), (std::pair<std::string, QWidget*>{"changed", other}));
    // A second removal of the same page fails instead of being ignored.
    EXPECT_FALSE(mgr->RemoveCentralWidget(boost::any(static_cast<QWidget*>(page))));
    // AddCentralWidget casts the value to QWidget*, so a non-widget payload throws rather than
    // returning false.
    EXPECT_THROW(mgr->AddCentralWidget(L"x", boost::any(42)), boost::bad_any_cast);

    // The observer is removed before the recorder on the stack is destroyed.
    mgr->RemoveObserver(&recorder);
    delete page;
}

TEST(MainWindowManager, DockWidgetsByArea)
{
    wbtest::StartedWorkbench wb;
    auto* mgr = FRAME::FindMgr<COMMONPACKAGE::IMainWindowUIMgr>(COMMONPACKAGE::kMainWindowUIMgrKey);
    struct Case
    {
        Qt::DockWidgetArea area;
        QString name;
    };
    for (const Case& c : {Case{Qt::LeftDockWidgetArea, QStringLiteral("leftDock")}, Case{Qt::RightDockWidgetArea, QStringLiteral("rightDock")},
                          Case{Qt::TopDockWidgetArea, QStringLiteral("topDock")}, Case{Qt::BottomDockWidgetArea, QStringLiteral("bottomDock")}}) {
        // Both the area and the result travel as boost::any. Each of the four areas must hold
        // exactly one dock, named after that area.
        const auto docks = boost::any_cast<std::vector<QDockWidget*>>(mgr->GetDockWidgets(boost::any(c.area)));
        ASSERT_EQ(docks.size(), 1u);
        EXPECT_EQ(docks[0]->objectName(), c.name);
    }
}

// A push-pull command that records what it is asked and sets the ribbon like the overview does.
struct RibbonCmd : CMD::CPushPullMsgCmdObj
{
    // Counts OnShowPage calls. open flips on each call and is pushed to the ribbon, so the
    // button's check follows the command's state.
    int shown = 0;
    bool open = false;
    std::wstring GetCmdKey() const override { return L"APP_DeptSurvey_CMD"; }
    bool OnShowPage() override
    {
        ++shown;
        open = !open;
        FRAME::FindMgr<COMMONPACKAGE::IRibbonBarMgr>(COMMONPACKAGE::kRibbonBarMgrKey)->SetCheck(GetCmdKey(), open);
        return true;
    }
};

struct CmdRecorder : CMD::ICmdMgrObserver
{
    std::vector<std::wstring> events;
    void OnCmdExecuting(const std::wstring& key) override { events.push_back(L"before " + key); }
    void OnCmdExecuted(const std::wstring& key) override { events.push_back(L"after " + key); }
};

TEST(Ribbon, ButtonRunsTheCommandAndOnlyTheCommandSetsItsCheck)
{
    wbtest::StartedWorkbench wb;
    RibbonCmd cmd;
    CmdRecorder observer;
    ASSERT_TRUE(wb->Commands()->AddCmd(&cmd));
    ASSERT_TRUE(wb->Commands()->AddObserver(&observer, 5));
    QToolButton* button = wb->Window()->RibbonButton(QStringLiteral("APP_DeptSurvey_CMD"));
    // Enabled by hand so that a click reaches the command manager; the test does not rely on the
    // workbench's own enabling.
    button->setEnabled(true);
    auto* ribbon = FRAME::FindMgr<COMMONPACKAGE::IRibbonBarMgr>(COMMONPACKAGE::kRibbonBarMgrKey);

    button->click();
    EXPECT_EQ(cmd.shown, 1);
    // After one click open is true, and SetCheck(true) through the ribbon manager has checked the
    // button.
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(ribbon->IsChecked(L"APP_DeptSurvey_CMD"));
    // The observer sees exactly one before/after pair wrapped around the single run.
    EXPECT_EQ(observer.events, (std::vector<std::wstring>{L"before APP_DeptSurvey_CMD", L"after APP_DeptSurvey_CMD"}));
    button->click();
    EXPECT_EQ(cmd.shown, 2);
    // The second click flips open back to false, and the command clears the check.
    EXPECT_FALSE(button->isChecked());

    // Without a command behind it a press changes nothing, not even the check.
    ribbon->SetCheck(L"APP_DeptSurvey_CMD", true);
    // With the command gone, a click must leave the check exactly as SetCheck set it. This shows
    // the button does not toggle itself.
    wb->Commands()->RemoveCmd(&cmd);
    button->click();
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(cmd.shown, 2);
    // A key with no ribbon button reads as unchecked rather than failing.
    EXPECT_FALSE(ribbon->IsChecked(L"unknown"));
    wb->Commands()->RemoveObserver(&observer);
}

// Each LogFunction call appends a line to Log/function.log under the workbench's data root, ending
// in a tab, the menu path, a tab and the description. The same text also appears in the logPanel
// widget.
TEST(FunctionLog, UsesGoToTheFileUnderTheDataRootAndThePanel)
{
    wbtest::StartedWorkbench wb;
    auto* mgr = FRAME::FindMgr<PROJECTPACKAGE::IFunctionLogMgr>(PROJECTPACKAGE::kFunctionLogMgrKey);
    ASSERT_NE(mgr->GetLogger(), nullptr);
    mgr->GetLogger()->LogFunction(L"项目→项目概况→编辑", L"编辑项目概况");
    mgr->GetLogger()->LogFunction(L"项目→项目概况→上传", L"上传效果图");
    QFile file(wb.root.filePath(QStringLiteral("Log/function.log")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // SkipEmptyParts drops the empty piece after the final newline, so two calls give exactly two
    // lines. Whatever precedes the first tab is not checked.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("\t项目→项目概况→编辑\t编辑项目概况")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("\t项目→项目概况→上传\t上传效果图")));
    auto* panel = wb->Window()->findChild<QPlainTextEdit*>(QStringLiteral("logPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->toPlainText().contains(QStringLiteral("编辑项目概况")));
}

TEST(LeftPane, ClickingANodeInTheTreeSelectsIt)
{
    wbtest::StartedWorkbench wb;
    // Three levels: company C1 of type 1, department P1 of type 3, and building U1 of type 6 under
    // it.
    const QByteArray json = R"([{"name":"公司","value":"C1","type":1,"children":[
        {"name":"项目部甲","value":"P1","type":3,"children":[{"name":"楼","value":"U1","type":6}]}]}])";
    ASSERT_TRUE(wb->LeftPane()->LoadJson(json));
    auto* tree = wb->Window()->findChild<QTreeWidget*>(QStringLiteral("orgTree"));
    ASSERT_NE(tree, nullptr);
    const auto items = tree->findItems(QStringLiteral("楼"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(items.size(), 1);
    // Setting the tree's current item is enough; the manager follows the widget's selection
    // without a mouse click.
    tree->setCurrentItem(items[0]);
    EXPECT_EQ(wb->LeftPane()->GetSelectedNode().id, L"U1");
    EXPECT_EQ(wb->LeftPane()->GetSelectedNode().type, 6);
    // For U1 the owner reported is its parent department, P1.
    EXPECT_EQ(wb->LeftPane()->GetSelectedNodeOwner().deptName, L"项目部甲");

    // Selecting through the manager moves the tree's current item too.
    ASSERT_TRUE(wb->LeftPane()->SelectNode(L"C1"));
    EXPECT_EQ(tree->currentItem()->text(0), QStringLiteral("公司"));
    // A JSON object where an array of nodes is expected is rejected.
    EXPECT_FALSE(wb->LeftPane()->LoadJson("{\"not\":\"a tree\"}"));
    // An empty key asks for the root nodes, and C1 is still the only one.
    EXPECT_EQ(wb->LeftPane()->GetChildNodes(L"").size(), 1u) << "a bad answer keeps the old tree";
}

TEST(DocumentOperation, OpensExistingFilesOnly)
{
    wbtest::StartedWorkbench wb;
    auto* docs = FRAME::FindMgr<WORKBENCH::CDocOperMgr>(DOCUMENTPACKAGE::kVelDocOperMgrKey);
    ASSERT_NE(docs, nullptr);
    QStringList opened;
    // The opener is replaced so no outside program is launched. It records each path it receives
    // and reports success.
    docs->SetOpener([&](const QString& path) {
        opened << path;
        return true;
    });
    const QString file = wb.root.filePath(QStringLiteral("doc.txt"));
    // Opening for writing creates an empty file, so the path exists.
    QFile(file).open(QIODevice::WriteOnly);
    boost::any data;
    EXPECT_TRUE(docs->DocOperation(WORKBENCH::CDocOperMgr::kOpenDocument, file.toStdWString(), data));
    // Opening a folder passes the file's containing directory to the opener, not the file itself.
    EXPECT_TRUE(docs->DocOperation(WORKBENCH::CDocOperMgr::kOpenFolder, file.toStdWString(), data));
    // A missing file fails before the opener is reached, which is why only two paths are recorded.
    EXPECT_FALSE(docs->DocOperation(WORKBENCH::CDocOperMgr::kOpenDocument, (file + QStringLiteral(".x")).toStdWString(), data));
    // An operation code outside the known ones is rejected.
    EXPECT_FALSE(docs->DocOperation(99, file.toStdWString(), data));
    EXPECT_EQ(opened, (QStringList{file, wb.root.path()}));
}

TEST(Options, PasswordsNeverComeFromTheCommandLine)
{
    struct Case
    {
        QStringList args;
        bool ok;
    };
    // A password is refused both as a separate value and in "--password=value" form. "maybe" and
    // "soon" are refused as values, while "no" is accepted for --answer-dialogs.
    const std::vector<Case> cases = {
        {{QStringLiteral("wb"), QStringLiteral("--server"), QStringLiteral("127.0.0.1:1"), QStringLiteral("--user"), QStringLiteral("demo")}, true},
        {{QStringLiteral("wb"), QStringLiteral("--password"), QStringLiteral("secret")}, false},
        {{QStringLiteral("wb"), QStringLiteral("--password=secret")}, false},
        {{QStringLiteral("wb"), QStringLiteral("--answer-dialogs"), QStringLiteral("maybe")}, false},
        {{QStringLiteral("wb"), QStringLiteral("--quit-after"), QStringLiteral("soon")}, false},
        {{QStringLiteral("wb"), QStringLiteral("--answer-dialogs"), QStringLiteral("no"), QStringLiteral("--upload-files"), QStringLiteral("a.jpg,b.jpg")}, true},
    };
    for (const Case& c : cases) {
        WORKBENCH::WorkbenchOptions options;
        QString message;
        EXPECT_EQ(WORKBENCH::ParseWorkbenchOptions(c.args, options, &message), c.ok) << c.args.join(' ').toStdString();
        if (!c.ok)
            EXPECT_FALSE(message.isEmpty());
        // The error text must never echo the rejected password value, whatever the case.
        EXPECT_FALSE(message.contains(QStringLiteral("secret")));
    }
    WORKBENCH::WorkbenchOptions options;
    // The list is split on commas with surrounding spaces trimmed. Relative names such as "a.jpg"
    // become absolute, and "/tmp/b.jpg" is kept as given.
    ASSERT_TRUE(WORKBENCH::ParseWorkbenchOptions({QStringLiteral("wb"), QStringLiteral("--upload-files"), QStringLiteral("a.jpg, /tmp/b.jpg")}, options, nullptr));
    ASSERT_EQ(options.uploadFiles.size(), 2);
    EXPECT_TRUE(options.uploadFiles[0].endsWith(QStringLiteral("/a.jpg")));
    EXPECT_EQ(options.uploadFiles[1], QStringLiteral("/tmp/b.jpg"));
}

TEST(Options, PasswordFileWinsOverTheEnvironment)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pw"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    // Only the first line counts, with its "\r\n" stripped, giving "from-file".
    file.write("from-file\r\nsecond line\n");
    file.close();
    qputenv("OVERVIEW_PASSWORD", "from-env");
    // A given password file takes precedence over OVERVIEW_PASSWORD. An empty path falls back to
    // the environment variable.
    EXPECT_EQ(WORKBENCH::PasswordFromEnvironment(path, nullptr), QStringLiteral("from-file"));
    EXPECT_EQ(WORKBENCH::PasswordFromEnvironment(QString(), nullptr), QStringLiteral("from-env"));
    QString message;
    // A file that does not exist yields an empty password and a message rather than the
    // environment value, even though the variable is still set.
    EXPECT_TRUE(WORKBENCH::PasswordFromEnvironment(dir.filePath(QStringLiteral("absent")), &message).isEmpty());
    EXPECT_FALSE(message.isEmpty());
    // Unset so that later tests do not inherit the variable.
    qunsetenv("OVERVIEW_PASSWORD");
}

TEST(Options, ExportPdfIsAnAutomatedRunWithAnAbsolutePath)
{
    WORKBENCH::WorkbenchOptions plain;
    ASSERT_TRUE(WORKBENCH::ParseWorkbenchOptions({QStringLiteral("wb")}, plain, nullptr));
    EXPECT_TRUE(plain.exportPdf.isEmpty());
    EXPECT_FALSE(plain.Automated());

    WORKBENCH::WorkbenchOptions options;
    // --open-overview takes no value. The relative "out/report.pdf" is made absolute, which
    // together with the selected node makes the run automated.
    ASSERT_TRUE(WORKBENCH::ParseWorkbenchOptions({QStringLiteral("wb"), QStringLiteral("--select-node"), QStringLiteral("P001"),
                                                  QStringLiteral("--open-overview"), QStringLiteral("--export-pdf"),
                                                  QStringLiteral("out/report.pdf")},
                                                 options, nullptr));
    EXPECT_TRUE(options.Automated());
    EXPECT_TRUE(QFileInfo(options.exportPdf).isAbsolute());
    EXPECT_TRUE(options.exportPdf.endsWith(QStringLiteral("/out/report.pdf")));
    QString message;
    // --export-pdf with no following value fails and explains why.
    EXPECT_FALSE(WORKBENCH::ParseWorkbenchOptions({QStringLiteral("wb"), QStringLiteral("--export-pdf")}, options, &message));
    EXPECT_FALSE(message.isEmpty());
}

}  // namespace
