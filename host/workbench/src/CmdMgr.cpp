/*
 * Keeps the loaded commands by key without owning them. ExecuteCmd looks a command up, tells the
 * observers before and after it runs, and turns a thrown exception into a logged failure.
 */
#include "CmdMgr.h"

#include "basecore/CmdObject.h"
#include "basetools/BaseTools.h"

namespace WORKBENCH {

using BASECORE::CMD::ICmdMgrObserver;
using BASECORE::CMD::ICmdObject;

CCmdMgr::CCmdMgr() : CMgrObject(BASECORE::CMD::kCmdMgrKey) {}

bool CCmdMgr::AddCmd(ICmdObject* cmd)
{
    // A null command or an empty key is rejected. Because emplace keeps the first entry, a second
    // command with the same key returns false.
    if (!cmd || cmd->GetCmdKey().empty())
        return false;
    return m_cmds.emplace(cmd->GetCmdKey(), cmd).second;
}

bool CCmdMgr::RemoveCmd(ICmdObject* cmd)
{
    if (!cmd)
        return false;
    auto it = m_cmds.find(cmd->GetCmdKey());
    // An entry is removed only when it holds this very object; another command registered under
    // the same key stays.
    if (it == m_cmds.end() || it->second != cmd)
        return false;
    m_cmds.erase(it);
    return true;
}

bool CCmdMgr::AddObserver(ICmdMgrObserver* observer, int order)
{
    return m_observers.Add(observer, order);
}

bool CCmdMgr::RemoveObserver(ICmdMgrObserver* observer)
{
    return m_observers.Remove(observer);
}

ICmdObject* CCmdMgr::GetCmd(const std::wstring& cmdKey) const
{
    auto it = m_cmds.find(cmdKey);
    return it == m_cmds.end() ? nullptr : it->second;
}

bool CCmdMgr::ExecuteCmd(const std::wstring& cmdKey)
{
    ICmdObject* cmd = GetCmd(cmdKey);
    // An unknown or disabled command is logged and returns false without telling the observers.
    if (!cmd || !cmd->IsEnable()) {
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING, L"command not available: " + cmdKey);
        return false;
    }
    // The executed notice follows the executing one even when Execute throws, so observers always
    // see both.
    m_observers.ForEach([&](ICmdMgrObserver* o) { o->OnCmdExecuting(cmdKey); });
    bool ok = false;
    // A command's failure must not unwind through the ribbon's click handler.
    try {
        ok = cmd->Execute();
    } catch (const std::exception& e) {
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, L"command " + cmdKey + L" failed: " +
                                                             BASETOOLS::AnsiToUnicode(e.what()));
    }
    m_observers.ForEach([&](ICmdMgrObserver* o) { o->OnCmdExecuted(cmdKey); });
    return ok;
}

}  // namespace WORKBENCH
