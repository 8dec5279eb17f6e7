#pragma once

#include "basecore/CmdMgr.h"
#include "basecore/MgrObject.h"

#include <map>

namespace WORKBENCH {

// "AppCommandMgr": the commands of the loaded plug-ins by key. Owns nothing.
class CCmdMgr : public BASECORE::FRAME::CMgrObject, public BASECORE::CMD::ICmdMgr
{
public:
    CCmdMgr();

    bool AddCmd(BASECORE::CMD::ICmdObject* cmd);
    bool RemoveCmd(BASECORE::CMD::ICmdObject* cmd);

    bool AddObserver(BASECORE::CMD::ICmdMgrObserver* observer, int order) override;
    bool RemoveObserver(BASECORE::CMD::ICmdMgrObserver* observer) override;
    BASECORE::CMD::ICmdObject* GetCmd(const std::wstring& cmdKey) const override;
    // Tells the observers before and after running the command.
    bool ExecuteCmd(const std::wstring& cmdKey) override;

private:
    std::map<std::wstring, BASECORE::CMD::ICmdObject*> m_cmds;
    BASECORE::CObserverList<BASECORE::CMD::ICmdMgrObserver> m_observers;
};

}  // namespace WORKBENCH
