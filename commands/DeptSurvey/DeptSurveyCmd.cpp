/*
 * The ribbon command that shows and hides the department overview page in the host's main window.
 * OnInitialize builds the Qt Quick page once and wraps it in a widget container, then registers
 * this object with the main-window and project managers; OnUninitialize unregisters it from both.
 * OnShowPage toggles the page: it removes the page if it is current, and otherwise loads it and
 * makes it current. The observer callbacks compare that container against the host's current page
 * to set the ribbon check, to reload on a project load and to ask about unsaved edits.
 */
#include "DeptSurveyCmd.h"

#include "CDeptSurveyWidget.h"
#include "DeptSurveyTypes.h"

#include "basecore/BaseCoreData.h"
#include "basetools/BaseTools.h"
#include "commonpackage/RibbonBarMgr.h"

#include <QCoreApplication>
#include <QDockWidget>

#include <boost/any.hpp>

#include <vector>

namespace VERIZIRERUV {

namespace {

// Both AddObserver calls pass this same order value.
constexpr int kObserverOrder = 5;
const wchar_t* const kPageTitle = L"项目概况";

// The manager is looked up on every call and may be null, so each caller checks the result.
COMMONPACKAGE::IMainWindowUIMgr* mainWindowMgr()
{
    return BASECORE::FRAME::FindMgr<COMMONPACKAGE::IMainWindowUIMgr>(COMMONPACKAGE::kMainWindowUIMgrKey);
}

PROJECTPACKAGE::IVelCurProjectMgr* curProjectMgr()
{
    return BASECORE::FRAME::FindMgr<PROJECTPACKAGE::IVelCurProjectMgr>(PROJECTPACKAGE::kVelCurProjectMgrKey);
}

// The main window's current page. A value of another type is logged and read as no page, so
// that nothing is thrown into the host's event loop.
QWidget* currentCentralWidget(COMMONPACKAGE::IMainWindowUIMgr* mainWindow)
{
    if (!mainWindow)
        return nullptr;
    try {
        return boost::any_cast<QWidget*>(mainWindow->GetCurrentCentralWidget());
    } catch (const boost::bad_any_cast&) {
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, "overview command: current central widget is not a QWidget*");
        return nullptr;
    }
}

}  // namespace

CDeptSurveyCmd::CDeptSurveyCmd() = default;

CDeptSurveyCmd::~CDeptSurveyCmd()
{
    // A page the host took keeps living in the main window; one it never took is ours to free
    // (the container deletes the Qt Quick view with itself).
    if (m_pContainer && !m_pContainer->parent() && QCoreApplication::instance())
        delete m_pContainer.data();
}

std::wstring CDeptSurveyCmd::GetCmdKey() const
{
    return kDeptSurveyCmdKey;
}

bool CDeptSurveyCmd::OnInitialize()
{
    // The host calls this once; a second call must not build a second page.
    if (m_pSurveyWidget)
        return true;
    registerDeptSurveyMetaTypes();

    m_pSurveyWidget = new CDeptSurveyWidget(nullptr);
    // The container has no parent when it is made, so it stays owned here until the host reparents
    // it; the destructor relies on that parent check.
    m_pContainer = QWidget::createWindowContainer(m_pSurveyWidget);
    // Closing the edit window hands the keyboard focus back to the page.
    QObject::connect(m_pSurveyWidget, SIGNAL(closeEditWnd()), m_pContainer.data(), SLOT(setFocus()));

    // The result of the main-window registration is ignored, so the return value reports only the
    // project observer: false when the project manager is missing.
    if (auto* mainWindow = mainWindowMgr())
        mainWindow->AddObserver(static_cast<COMMONPACKAGE::MainWindowUIObserver*>(this), kObserverOrder);

    bool registered = false;
    if (auto* project = curProjectMgr())
        registered = project->AddObserver(static_cast<PROJECTPACKAGE::IVelProjLoadObserver*>(this), kObserverOrder);
    return registered;
}

bool CDeptSurveyCmd::OnUninitialize()
{
    bool removed = false;
    // If both managers exist, the main-window result overwrites this one, so a failed project
    // removal can still return true.
    if (auto* project = curProjectMgr())
        removed = project->RemoveObserver(static_cast<PROJECTPACKAGE::IVelProjLoadObserver*>(this));
    if (auto* mainWindow = mainWindowMgr())
        removed = mainWindow->RemoveObserver(static_cast<COMMONPACKAGE::MainWindowUIObserver*>(this));
    return removed;
}

bool CDeptSurveyCmd::isPageShowing() const
{
    QWidget* current = currentCentralWidget(mainWindowMgr());
    // A null current page never matches, even when the container is gone.
    return current && current == m_pContainer.data();
}

void CDeptSurveyCmd::closeSidePanels()
{
    COMMONPACKAGE::IMainWindowUIMgr* mainWindow = mainWindowMgr();
    if (!mainWindow)
        return;
    std::vector<QDockWidget*> docks;
    // Only right, top and bottom docks are closed; docks in the left area stay open.
    for (Qt::DockWidgetArea area : {Qt::RightDockWidgetArea, Qt::TopDockWidgetArea, Qt::BottomDockWidgetArea}) {
        try {
            const auto inArea =
                boost::any_cast<std::vector<QDockWidget*>>(mainWindow->GetDockWidgets(boost::any(area)));
            docks.insert(docks.end(), inArea.begin(), inArea.end());
        } catch (const boost::bad_any_cast&) {
            // A bad type for one area is logged and skipped, and docks from the other areas are
            // still closed.
            BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, "overview command: dock list of unexpected type");
        }
    }
    // Docks are collected from every area before any is closed.
    for (QDockWidget* dock : docks) {
        if (dock && dock->isVisible())
            dock->close();
    }
}

bool CDeptSurveyCmd::OnShowPage()
{
    COMMONPACKAGE::IMainWindowUIMgr* mainWindow = mainWindowMgr();
    // Before OnInitialize, or without a main window, the press does nothing but still reports
    // success.
    if (!mainWindow || !m_pContainer || !m_pSurveyWidget)
        return true;

    QWidget* page = m_pContainer.data();
    // A second press while the page is current takes it down.
    if (currentCentralWidget(mainWindow) == page) {
        closeSidePanels();
        mainWindow->RemoveCentralWidget(boost::any(page));
        mainWindow->RestoreDefaultCentralWidget();
    } else {
        closeSidePanels();
        // loadView runs before reloadCurrentNode, and the host's current page is saved before ours
        // is added and made current.
        m_pSurveyWidget->loadView();
        m_pSurveyWidget->reloadCurrentNode();
        mainWindow->SaveCurrentCentralWidget();
        mainWindow->AddCentralWidget(kPageTitle, boost::any(page));
        mainWindow->SetCurrentCentralWidget(boost::any(page));
    }
    return true;
}

bool CDeptSurveyCmd::CanPush()
{
    return true;
}

bool CDeptSurveyCmd::CanPull()
{
    return true;
}

bool CDeptSurveyCmd::OnProjectLoaded(const std::wstring& projectId)
{
    (void)projectId;
    // A hidden page is not reloaded here, because OnShowPage reloads the current node each time
    // the page is shown.
    if (m_pSurveyWidget && isPageShowing())
        m_pSurveyWidget->reloadCurrentNode();
    return true;
}

void CDeptSurveyCmd::OnCentralWidgetChanged()
{
    COMMONPACKAGE::IMainWindowUIMgr* mainWindow = mainWindowMgr();
    auto* ribbon = BASECORE::FRAME::FindMgr<COMMONPACKAGE::IRibbonBarMgr>(COMMONPACKAGE::kRibbonBarMgrKey);
    if (!mainWindow || !ribbon)
        return;
    // If the container is gone, the ribbon button is unchecked.
    const bool checked = m_pContainer && currentCentralWidget(mainWindow) == m_pContainer.data();
    ribbon->SetCheck(kDeptSurveyCmdKey, checked);
}

void CDeptSurveyCmd::OnCentralWidgetLeaving()
{
    // Announced after the switch: only a leave away from our page asks about unsaved edits.
    if (m_pSurveyWidget && currentCentralWidget(mainWindowMgr()) != m_pContainer.data())
        m_pSurveyWidget->checkUnsavedEdits();
}

}  // namespace VERIZIRERUV
