/*
 * Three framework managers over the one workbench window, each holding it through a QPointer so
 * that, once the window is destroyed, their window calls return false, null or nothing.
 * CMainWindowUIMgr forwards page requests to MainWindow, turns the window's page-leaving and
 * page-changed callbacks into observer notifications, and passes on shown and closing when the
 * host calls it. CRibbonBarMgr sets and reads ribbon button check states by command key, and
 * CDisclosureMgr gives the window as parent for plug-ins' dialogs.
 */
#include "WindowMgrs.h"

#include <QDockWidget>
#include <QSignalBlocker>
#include <QToolButton>

#include <vector>

namespace WORKBENCH {

using COMMONPACKAGE::MainWindowUIObserver;

namespace {

// A widget handed over by a plug-in; boost::bad_any_cast for another type, as the contract says.
QWidget* widgetOf(const boost::any& widget)
{
    return boost::any_cast<QWidget*>(widget);
}

}  // namespace

CMainWindowUIMgr::CMainWindowUIMgr(MainWindow* window)
    : CMgrObject(COMMONPACKAGE::kMainWindowUIMgrKey), m_window(window)
{
    // The callbacks capture this, which is why the destructor clears them.
    window->onPageLeaving = [this] { m_observers.ForEach([](MainWindowUIObserver* o) { o->OnCentralWidgetLeaving(); }); };
    window->onPageChanged = [this] { m_observers.ForEach([](MainWindowUIObserver* o) { o->OnCentralWidgetChanged(); }); };
}

CMainWindowUIMgr::~CMainWindowUIMgr()
{
    // QPointer is null once the window is gone; then there is nothing to clear.
    if (m_window) {
        m_window->onPageLeaving = nullptr;
        m_window->onPageChanged = nullptr;
    }
}

bool CMainWindowUIMgr::AddObserver(MainWindowUIObserver* observer, int order)
{
    return m_observers.Add(observer, order);
}

bool CMainWindowUIMgr::RemoveObserver(MainWindowUIObserver* observer)
{
    return m_observers.Remove(observer);
}

bool CMainWindowUIMgr::AddCentralWidget(const std::wstring& title, const boost::any& widget)
{
    // The cast comes before the window check, so a wrong type throws even when the window is gone.
    QWidget* page = widgetOf(widget);
    return m_window && m_window->AddPage(QString::fromStdWString(title), page);
}

bool CMainWindowUIMgr::RemoveCentralWidget(const boost::any& widget)
{
    QWidget* page = widgetOf(widget);
    return m_window && m_window->RemovePage(page);
}

void CMainWindowUIMgr::SaveCurrentCentralWidget()
{
    if (m_window)
        m_window->SavePage();
}

boost::any CMainWindowUIMgr::GetCurrentCentralWidget() const
{
    // The any always holds a QWidget*, null without a window, so callers can cast to that type in
    // every case.
    return boost::any(m_window ? m_window->CurrentPage() : static_cast<QWidget*>(nullptr));
}

bool CMainWindowUIMgr::SetCurrentCentralWidget(const boost::any& widget)
{
    QWidget* page = widgetOf(widget);
    return m_window && m_window->SetCurrentPage(page);
}

boost::any CMainWindowUIMgr::GetDockWidgets(const boost::any& area) const
{
    // area must hold a Qt::DockWidgetArea; anything else throws bad_any_cast.
    const auto wanted = boost::any_cast<Qt::DockWidgetArea>(area);
    std::vector<QDockWidget*> docks;
    if (m_window) {
        // Only direct children are looked at, so docks nested inside other widgets are not listed.
        // The result is a std::vector<QDockWidget*>, empty without a window.
        for (QDockWidget* dock : m_window->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (m_window->dockWidgetArea(dock) == wanted)
                docks.push_back(dock);
        }
    }
    return boost::any(docks);
}

void CMainWindowUIMgr::RestoreDefaultCentralWidget()
{
    if (m_window)
        m_window->RestoreSavedPage();
}

void CMainWindowUIMgr::NotifyShown()
{
    m_observers.ForEach([](MainWindowUIObserver* o) { o->OnMainWindowShown(); });
}

void CMainWindowUIMgr::NotifyClosing()
{
    m_observers.ForEach([](MainWindowUIObserver* o) { o->OnMainWindowClosing(); });
}

CRibbonBarMgr::CRibbonBarMgr(MainWindow* window) : CMgrObject(COMMONPACKAGE::kRibbonBarMgrKey), m_window(window) {}

void CRibbonBarMgr::SetCheck(const std::wstring& cmdKey, bool checked)
{
    QToolButton* button = m_window ? m_window->RibbonButton(QString::fromStdWString(cmdKey)) : nullptr;
    if (!button)
        return;
    // The blocker stops every signal of the button while the state changes, so listeners on
    // toggled see only the user's clicks.
    const QSignalBlocker block(button);
    button->setChecked(checked);
}

bool CRibbonBarMgr::IsChecked(const std::wstring& cmdKey) const
{
    QToolButton* button = m_window ? m_window->RibbonButton(QString::fromStdWString(cmdKey)) : nullptr;
    // An unknown key, or no window, reads as unchecked.
    return button && button->isChecked();
}

CDisclosureMgr::CDisclosureMgr(MainWindow* window)
    : CMgrObject(DISCLOSUREPACKAGE::kDisclosureManageMgrKey), m_window(window)
{
}

QWidget* CDisclosureMgr::GetParentWidget() const
{
    // Null once the window has been destroyed.
    return m_window;
}

}  // namespace WORKBENCH
