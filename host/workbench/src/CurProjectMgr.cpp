/*
 * Holds the id of the current project and tells observers in a fixed order: unloading(old),
 * loading(new), unloaded(old), and later loaded(new). BeginChange sends the first three and the Qt
 * signal; FinishChange sends the last. Moving from A to B gives A unloading, B loading, A
 * unloaded, and then B loaded.
 */
#include "CurProjectMgr.h"

#include "basetools/BaseTools.h"

#include <QString>

namespace WORKBENCH {

using PROJECTPACKAGE::IVelProjLoadObserver;

CCurProjectMgr::CCurProjectMgr() : CMgrObject(PROJECTPACKAGE::kVelCurProjectMgrKey) {}

bool CCurProjectMgr::AddObserver(IVelProjLoadObserver* observer, int order)
{
    return m_observers.Add(observer, order);
}

bool CCurProjectMgr::RemoveObserver(IVelProjLoadObserver* observer)
{
    return m_observers.Remove(observer);
}

std::wstring CCurProjectMgr::GetCurProjectId() const
{
    return m_current;
}

bool CCurProjectMgr::BeginChange(const std::wstring& projectId)
{
    // Choosing the current id again returns false and sends nothing.
    if (projectId == m_current)
        return false;
    const std::wstring old = m_current;
    // When no project was current, as on the first choice, there is no unloading notice.
    if (!old.empty())
        m_observers.ForEach([&](IVelProjLoadObserver* o) { o->OnProjectUnloading(old); });
    m_observers.ForEach([&](IVelProjLoadObserver* o) { o->OnProjectLoading(projectId); });
    // The id changes only after the loading notice, so observers still read the old id while
    // handling OnProjectLoading.
    m_current = projectId;
    if (!old.empty())
        m_observers.ForEach([&](IVelProjLoadObserver* o) { o->OnProjectUnloaded(old); });
    // Marks that FinishChange still owes the loaded notice.
    m_changing = true;
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_INFO, L"current project: " + projectId);
    emit currentProjectChanged(QString::fromStdWString(projectId));
    return true;
}

void CCurProjectMgr::FinishChange()
{
    // Without a pending BeginChange, or on a second call, FinishChange does nothing.
    if (!m_changing)
        return;
    m_changing = false;
    const std::wstring id = m_current;
    m_observers.ForEach([&](IVelProjLoadObserver* o) { o->OnProjectLoaded(id); });
}

void CCurProjectMgr::SetCurrentProject(const std::wstring& projectId)
{
    // When the id is already current, no loaded notice is sent either.
    if (BeginChange(projectId))
        FinishChange();
}

}  // namespace WORKBENCH
