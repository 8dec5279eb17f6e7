#pragma once

#include "basecore/HostFrameExport.h"
#include "basecore/ObserverList.h"

#include <string>

namespace PROJECTPACKAGE {

inline const wchar_t* const kVelCurProjectMgrKey = L"VelCurProjectMgr";

// Told when the current project changes; the argument is the project id. All defaults do
// nothing; the bool ones return true (false would veto).
class HOSTFRAME_EXPORT IVelProjLoadObserver
{
public:
    virtual ~IVelProjLoadObserver() = default;

    virtual void OnProjectLoading(const std::wstring& projectId) { (void)projectId; }
    virtual void OnProjectUnloading(const std::wstring& projectId) { (void)projectId; }
    virtual void OnProjectUnloaded(const std::wstring& projectId) { (void)projectId; }
    // After a project has become the current one.
    virtual bool OnProjectLoaded(const std::wstring& projectId) { (void)projectId; return true; }
    // Before the current project is closed; false asks to keep it.
    virtual bool CanUnloadProject(const std::wstring& projectId) { (void)projectId; return true; }
};

// The host's current project ("VelCurProjectMgr").
class HOSTFRAME_EXPORT IVelCurProjectMgr : public BASECORE::IObserverSubject<IVelProjLoadObserver>
{
public:
    virtual ~IVelCurProjectMgr() = default;
    // Org id of the current project (a project department); empty when none is loaded.
    virtual std::wstring GetCurProjectId() const = 0;
};

}  // namespace PROJECTPACKAGE
