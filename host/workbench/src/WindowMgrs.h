#pragma once

#include "MainWindow.h"

#include "basecore/MgrObject.h"
#include "commonpackage/MainWindowUIMgr.h"
#include "commonpackage/RibbonBarMgr.h"
#include "disclosurepackage/DisclosureManageMgr.h"

#include <QPointer>

namespace WORKBENCH {

// "MAINWINDOW_UI_MGR": central pages and dock widgets of the workbench window.
class CMainWindowUIMgr : public BASECORE::FRAME::CMgrObject, public COMMONPACKAGE::IMainWindowUIMgr
{
public:
    explicit CMainWindowUIMgr(MainWindow* window);
    ~CMainWindowUIMgr() override;

    bool AddObserver(COMMONPACKAGE::MainWindowUIObserver* observer, int order) override;
    bool RemoveObserver(COMMONPACKAGE::MainWindowUIObserver* observer) override;

    bool AddCentralWidget(const std::wstring& title, const boost::any& widget) override;
    bool RemoveCentralWidget(const boost::any& widget) override;
    void SaveCurrentCentralWidget() override;
    boost::any GetCurrentCentralWidget() const override;
    bool SetCurrentCentralWidget(const boost::any& widget) override;
    boost::any GetDockWidgets(const boost::any& area) const override;
    void RestoreDefaultCentralWidget() override;

    // Told by the host when its window has been shown / is closing.
    void NotifyShown();
    void NotifyClosing();

private:
    QPointer<MainWindow> m_window;
    BASECORE::CObserverList<COMMONPACKAGE::MainWindowUIObserver> m_observers;
};

// "APP_RIBBONBAR_MGR": the checked state of the ribbon's buttons, by command key.
class CRibbonBarMgr : public BASECORE::FRAME::CMgrObject, public COMMONPACKAGE::IRibbonBarMgr
{
public:
    explicit CRibbonBarMgr(MainWindow* window);
    void SetCheck(const std::wstring& cmdKey, bool checked) override;
    bool IsChecked(const std::wstring& cmdKey) const override;

private:
    QPointer<MainWindow> m_window;
};

// "APP_DISCLOSURE_MGR": the main window as the parent of plug-ins' modal windows.
class CDisclosureMgr : public BASECORE::FRAME::CMgrObject, public DISCLOSUREPACKAGE::IDisclosureManageMgr
{
public:
    explicit CDisclosureMgr(MainWindow* window);
    QWidget* GetParentWidget() const override;

private:
    QPointer<MainWindow> m_window;
};

}  // namespace WORKBENCH
