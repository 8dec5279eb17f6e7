#pragma once

#include "basecore/CmdObject.h"
#include "commonpackage/MainWindowUIMgr.h"
#include "projectpackage/VelCurProjectMgr.h"

#include <QPointer>
#include <QWidget>

#include "CDeptSurveyWidget.h"

#include <string>

namespace VERIZIRERUV {

inline const wchar_t* const kDeptSurveyCmdKey = L"APP_DeptSurvey_CMD";

// The "项目概况" command: toggles the overview page in the host's main window, keeps the
// ribbon button's checked state in step with it and reloads the page when a project loads.
class CDeptSurveyCmd : public BASECORE::CMD::CPushPullMsgCmdObj,
                       public PROJECTPACKAGE::IVelProjLoadObserver,
                       public COMMONPACKAGE::MainWindowUIObserver
{
public:
    CDeptSurveyCmd();
    ~CDeptSurveyCmd() override;

    std::wstring GetCmdKey() const override;
    // Called once by the host before the first OnShowPage: creates the page and registers observers.
    bool OnInitialize() override;
    // Called by the host before it deletes the command.
    bool OnUninitialize() override;
    // The ribbon button: opens the page, or removes it when it shows.
    bool OnShowPage() override;
    bool CanPush() override;
    bool CanPull() override;

    bool OnProjectLoaded(const std::wstring& projectId) override;

    void OnCentralWidgetChanged() override;
    void OnCentralWidgetLeaving() override;
    void OnMainWindowClosing() override {}

    QWidget* container() const { return m_pContainer.data(); }
    CDeptSurveyWidget* surveyWidget() const { return m_pSurveyWidget.data(); }

private:
    bool isPageShowing() const;
    void closeSidePanels();

    QPointer<QWidget> m_pContainer;
    // The container owns the window; this goes null when the container takes it down.
    QPointer<CDeptSurveyWidget> m_pSurveyWidget;
};

}  // namespace VERIZIRERUV
