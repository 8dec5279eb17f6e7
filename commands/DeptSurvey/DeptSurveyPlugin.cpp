// The two entry points the host resolves after loading the library.

#include "DeptSurveyCmd.h"
#include "DeptSurveyMgr.h"

#include "basecore/CmdObject.h"
#include "basecore/MgrObject.h"

#include <vector>

#define DEPTSURVEY_PLUGIN_EXPORT __attribute__((visibility("default")))

extern "C" {

// Hands the host the overview command; the host owns it from now on.
DEPTSURVEY_PLUGIN_EXPORT void GetCommands(std::vector<BASECORE::CMD::ICmdObject*>& cmds)
{
    cmds.push_back(new VERIZIRERUV::CDeptSurveyCmd());
}

// Hands the host the overview data manager, as its manager object; the host owns it from now on.
DEPTSURVEY_PLUGIN_EXPORT void GetManagers(std::vector<BASECORE::FRAME::IMgrObject*>& mgrs)
{
    auto* mgr = new VERIZIRERUV::CDeptSurveyMgr(VERIZIRERUV::kDeptSurveyMgrKey);
    mgrs.push_back(static_cast<BASECORE::FRAME::CMgrObject*>(mgr));
}

}  // extern "C"
