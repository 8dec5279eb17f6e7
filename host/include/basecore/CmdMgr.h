#pragma once

#include "basecore/HostFrameExport.h"
#include "basecore/ObserverList.h"

#include <string>

namespace BASECORE {
namespace CMD {

class ICmdObject;

inline const wchar_t* const kCmdMgrKey = L"AppCommandMgr";

// Told when the host runs commands. Every notification is empty by default.
class HOSTFRAME_EXPORT ICmdMgrObserver
{
public:
    virtual ~ICmdMgrObserver() = default;

    // A command has finished running; cmdKey is its key.
    virtual void OnCmdExecuted(const std::wstring& cmdKey) { (void)cmdKey; }
    // A command is about to run.
    virtual void OnCmdExecuting(const std::wstring& cmdKey) { (void)cmdKey; }
};

// The host's command manager ("AppCommandMgr").
class HOSTFRAME_EXPORT ICmdMgr : public IObserverSubject<ICmdMgrObserver>
{
public:
    virtual ~ICmdMgr() = default;

    // The command with that key, or null.
    virtual ICmdObject* GetCmd(const std::wstring& cmdKey) const = 0;
    // Runs the command with that key; false when absent, disabled or failed.
    virtual bool ExecuteCmd(const std::wstring& cmdKey) = 0;
};

}  // namespace CMD
}  // namespace BASECORE
