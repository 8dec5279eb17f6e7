#pragma once

#include "OrgTree.h"
#include "PluginHost.h"
#include "WorkbenchOptions.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QQuickView;

namespace BASECORE {
namespace FRAME {
class IMgrObject;
}
}  // namespace BASECORE

namespace WORKBENCH {

class CCmdMgr;
class CCurProjectMgr;
class CDocOperMgr;
class CFileDownloadMgr;
class CFileUploadMgr;
class CFunctionLogMgr;
class CLeftPaneMgr;
class CMainWindowUIMgr;
class COrgDeptMgr;
class CRestServiceMgr;
class CWebServiceMgr;
class LogPanel;
class MainWindow;

// The workbench: its managers (registered under their keys), the main window with its
// docks and ribbon, the login and the plug-in. The executable and the end-to-end tests
// both drive this class.
class Workbench : public QObject
{
    Q_OBJECT
public:
    static constexpr const wchar_t* kOverviewCmdKey = L"APP_DeptSurvey_CMD";

    explicit Workbench(WorkbenchOptions options, QObject* parent = nullptr);
    ~Workbench() override;

    // Data root, managers, window, login, org tree and plug-in, in that order. False only
    // when the workbench cannot run at all (data root unusable, a manager key taken);
    // a failed login or a missing plug-in is reported by LoginMessage / PluginMessage.
    bool Start(QString* message = nullptr);
    // Shows the window and tells the managers that the host has started.
    void Show();
    // Plug-in first (commands, then its managers), then the window, then the own managers.
    void Shutdown();

    bool ExecuteCommand(const std::wstring& cmdKey);
    // Runs the overview command ("项目概况").
    bool ToggleOverview() { return ExecuteCommand(kOverviewCmdKey); }

    MainWindow* Window() const { return m_window.get(); }
    CWebServiceMgr* Web() const { return m_web.get(); }
    CLeftPaneMgr* LeftPane() const { return m_leftPane.get(); }
    CCurProjectMgr* CurProject() const { return m_curProject.get(); }
    CFunctionLogMgr* FunctionLog() const { return m_functionLog.get(); }
    CCmdMgr* Commands() const { return m_cmdMgr.get(); }
    const PluginHost& Plugin() const { return m_plugin; }
    bool PluginLoaded() const { return m_plugin.IsLoaded(); }
    QString PluginMessage() const { return m_plugin.Message(); }
    QString LoginMessage() const { return m_loginMessage; }
    QString DataRoot() const { return m_root; }
    const WorkbenchOptions& Options() const { return m_options; }

    // The Qt Quick view of the overview page (the one with the context property "viewModel")
    // while it is placed in this workbench's window; null otherwise.
    QQuickView* OverviewView() const;

private:
    bool registerMgr(BASECORE::FRAME::IMgrObject* mgr, QString* message);
    void buildWindow();
    void login();
    void updateHomePage();

    WorkbenchOptions m_options;
    QString m_root;
    QString m_loginMessage;
    OrgTree m_tree;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<CWebServiceMgr> m_web;
    std::unique_ptr<CRestServiceMgr> m_rest;
    std::unique_ptr<CFileUploadMgr> m_upload;
    std::unique_ptr<CFileDownloadMgr> m_download;
    std::unique_ptr<COrgDeptMgr> m_orgDept;
    std::unique_ptr<CCurProjectMgr> m_curProject;
    std::unique_ptr<CLeftPaneMgr> m_leftPane;
    std::unique_ptr<CFunctionLogMgr> m_functionLog;
    std::unique_ptr<CCmdMgr> m_cmdMgr;
    std::unique_ptr<CDocOperMgr> m_docOper;
    std::vector<std::unique_ptr<BASECORE::FRAME::IMgrObject>> m_windowMgrs;
    std::vector<BASECORE::FRAME::IMgrObject*> m_registered;
    CMainWindowUIMgr* m_mainWindowMgr = nullptr;
    LogPanel* m_logPanel = nullptr;
    PluginHost m_plugin;
    bool m_started = false;
};

// The password for a run without a dialog: the first line of passwordFile when given, else
// the environment variable OVERVIEW_PASSWORD. Empty when neither has one.
QString PasswordFromEnvironment(const QString& passwordFile, QString* message);

// Whether dialogs can be shown to a person (not the offscreen or minimal platform).
bool HasDisplay();

// Without a display there is no OpenGL: Qt Quick then draws with its software renderer, unless
// QT_QUICK_BACKEND says otherwise. Call after the QApplication exists, before any Qt Quick window.
void ChooseQuickRenderer();

}  // namespace WORKBENCH
