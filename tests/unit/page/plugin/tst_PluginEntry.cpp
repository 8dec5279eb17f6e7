// The plug-in library as the host sees it: loaded at run time, the two exported functions hand
// over one command and one manager, and the command opens the page from the library's own
// resources.

#include "FakeHost.h"

#include "IDeptSurveyMgr.h"

#include "basecore/BaseCoreData.h"
#include "basecore/CmdObject.h"
#include "basecore/MgrObject.h"

#include <QGuiApplication>
#include <QLibrary>
#include <QQmlContext>
#include <QQmlError>
#include <QQuickView>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using GetCommandsFn = void (*)(std::vector<BASECORE::CMD::ICmdObject*>&);
using GetManagersFn = void (*)(std::vector<BASECORE::FRAME::IMgrObject*>&);

const QString kPageSource = QStringLiteral("qrc:/commands/DeptSurvey/UI/Qml/DeptSurveyView.qml");

QQuickView* pageView()
{
    for (QWindow* window : QGuiApplication::allWindows()) {
        auto* view = qobject_cast<QQuickView*>(window);
        if (view && view->source() == QUrl(kPageSource))
            return view;
    }
    return nullptr;
}

class PluginLibrary : public ::testing::Test
{
protected:
    PluginLibrary()
        : library(QStringLiteral(VERIZIRERUV_PLUGIN_PATH))
    {
        // The library stays loaded: Qt keeps its resources and meta types until the process ends.
        library.setLoadHints(QLibrary::PreventUnloadHint);
    }

    QLibrary library;
};

TEST_F(PluginLibrary, ExportsOnlyTheTwoEntryPoints)
{
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    EXPECT_NE(library.resolve("GetCommands"), nullptr);
    EXPECT_NE(library.resolve("GetManagers"), nullptr);
    // Nothing of the module's own classes is visible from outside.
    EXPECT_EQ(library.resolve("_ZN11VERIZIRERUV14CDeptSurveyCmdC1Ev"), nullptr);
    EXPECT_EQ(library.resolve("_Z18qInitResources_qmlv"), nullptr);
    EXPECT_EQ(library.resolve("_ZN11VERIZIRERUV14CDeptSurveyMgrC1ERKNSt7__cxx1112basic_stringIwSt11char_traitsIwESaIwEEE"),
              nullptr);
}

TEST_F(PluginLibrary, HandsOverTheManagerUnderItsKey)
{
    fakehost::FakeHost host;
    host.curProject.projectId = L"P7";
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    auto getManagers = reinterpret_cast<GetManagersFn>(library.resolve("GetManagers"));
    ASSERT_NE(getManagers, nullptr);

    std::vector<BASECORE::FRAME::IMgrObject*> mgrs{nullptr};
    getManagers(mgrs);
    ASSERT_EQ(mgrs.size(), 2u);  // appended after what the host passed in
    std::unique_ptr<BASECORE::FRAME::IMgrObject> mgr(mgrs[1]);
    ASSERT_NE(mgr, nullptr);
    EXPECT_EQ(mgr->GetName(), L"APP_DEPTSURVEY_MGR");

    // Registered by the host, it is found by key and cast to the data manager's interface.
    ASSERT_TRUE(BASECORE::FRAME::GetMainBaseCore()->AddMgr(mgr.get()));
    auto* survey = BASECORE::FRAME::FindMgr<VERIZIRERUV::IDeptSurveyMgr>(VERIZIRERUV::kDeptSurveyMgrKey);
    ASSERT_NE(survey, nullptr);
    EXPECT_EQ(survey->GetCurProjectId(), L"P7");
    EXPECT_TRUE(BASECORE::FRAME::GetMainBaseCore()->RemoveMgr(mgr.get()));
}

TEST_F(PluginLibrary, CommandTogglesThePageFromTheLibrarysResources)
{
    fakehost::FakeHost host;
    QWidget home;
    host.mainWindow.pages.emplace_back(L"首页", &home);
    host.mainWindow.current = &home;
    ASSERT_TRUE(library.load()) << library.errorString().toStdString();
    auto getCommands = reinterpret_cast<GetCommandsFn>(library.resolve("GetCommands"));
    ASSERT_NE(getCommands, nullptr);

    std::vector<BASECORE::CMD::ICmdObject*> cmds;
    getCommands(cmds);
    ASSERT_EQ(cmds.size(), 1u);
    std::unique_ptr<BASECORE::CMD::ICmdObject> cmd(cmds[0]);
    EXPECT_EQ(cmd->GetCmdKey(), L"APP_DeptSurvey_CMD");

    cmd->SetBaseCoreData(BASECORE::FRAME::GetMainBaseCore());
    EXPECT_TRUE(cmd->OnInitialize());
    EXPECT_EQ(host.mainWindow.subject.observers.Size(), 1u);
    EXPECT_EQ(host.curProject.subject.observers.Size(), 1u);

    // The ribbon button runs the command.
    EXPECT_TRUE(cmd->Execute());
    ASSERT_EQ(host.mainWindow.pages.size(), 2u);
    EXPECT_EQ(host.mainWindow.pages[1].first, L"项目概况");
    QWidget* page = host.mainWindow.pages[1].second;
    EXPECT_EQ(host.mainWindow.current, page);
    EXPECT_TRUE(host.ribbon.IsChecked(L"APP_DeptSurvey_CMD"));
    QQuickView* view = pageView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->status(), QQuickView::Ready);
    EXPECT_TRUE(view->errors().isEmpty());
    EXPECT_NE(view->rootContext()->contextProperty(QStringLiteral("viewModel")).value<QObject*>(), nullptr);
    EXPECT_EQ(host.leftPane.subject.observers.Size(), 1u);

    EXPECT_TRUE(cmd->Execute());
    EXPECT_FALSE(host.mainWindow.hasPage(page));
    EXPECT_EQ(host.mainWindow.current, &home);
    EXPECT_FALSE(host.ribbon.IsChecked(L"APP_DeptSurvey_CMD"));

    EXPECT_TRUE(cmd->OnUninitialize());
    EXPECT_EQ(host.mainWindow.subject.observers.Size(), 0u);
    EXPECT_EQ(host.curProject.subject.observers.Size(), 0u);
    // The command frees the page the host no longer holds, and with it the view model.
    cmd.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(pageView(), nullptr);
    EXPECT_EQ(host.leftPane.subject.observers.Size(), 0u);
}

}  // namespace
