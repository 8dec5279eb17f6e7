#pragma once

#include "basecore/MgrObject.h"
#include "projectpackage/VelCurProjectMgr.h"

#include <QObject>

namespace WORKBENCH {

// "VelCurProjectMgr": the project department chosen in the org tree.
class CCurProjectMgr : public QObject, public BASECORE::FRAME::CMgrObject, public PROJECTPACKAGE::IVelCurProjectMgr
{
    Q_OBJECT
public:
    CCurProjectMgr();

    bool AddObserver(PROJECTPACKAGE::IVelProjLoadObserver* observer, int order) override;
    bool RemoveObserver(PROJECTPACKAGE::IVelProjLoadObserver* observer) override;
    std::wstring GetCurProjectId() const override;

    // A change runs in two steps so that the left pane can tell its own observers in between:
    // BeginChange unloads the old project and makes projectId current (unloading/loading
    // notifications); FinishChange tells that it has loaded. Both do nothing when projectId is
    // already current. SetCurrentProject does both at once.
    bool BeginChange(const std::wstring& projectId);
    void FinishChange();
    void SetCurrentProject(const std::wstring& projectId);

signals:
    void currentProjectChanged(const QString& projectId);

private:
    BASECORE::CObserverList<PROJECTPACKAGE::IVelProjLoadObserver> m_observers;
    std::wstring m_current;
    bool m_changing = false;
};

}  // namespace WORKBENCH
