#pragma once

// Host look-ups and the exception barrier shared by the view model's source files.

#include "DeptSurveyData.h"
#include "IDeptSurveyMgr.h"

#include "basecore/BaseCoreData.h"
#include "basetools/BaseTools.h"
#include "mcbasemanagers/LeftPaneMgr.h"

#include <exception>
#include <string>

namespace DEPTSURVEYVM {

inline VERIZIRERUV::IDeptSurveyMgr* surveyMgr()
{
    return BASECORE::FRAME::FindMgr<VERIZIRERUV::IDeptSurveyMgr>(VERIZIRERUV::kDeptSurveyMgrKey);
}

inline MCBASEMANAGERS::LEFTUI::ILeftPaneMgr* leftPaneMgr()
{
    return BASECORE::FRAME::FindMgr<MCBASEMANAGERS::LEFTUI::ILeftPaneMgr>(MCBASEMANAGERS::LEFTUI::kLeftPaneMgrKey);
}

// The node selected in the left pane; an empty node without the left pane.
inline VERIZIRERUV::StNodeInfo selectedNode()
{
    VERIZIRERUV::StNodeInfo node;
    if (auto* pane = leftPaneMgr()) {
        const MCBASEMANAGERS::LEFTUI::StLeftNode selected = pane->GetSelectedNode();
        node.id = selected.id;
        node.name = selected.name;
        node.type = selected.type;
    }
    return node;
}

// Runs fn and keeps any exception from reaching the caller (QML, the host or the event loop).
template <class Fn>
void guarded(const char* what, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, std::string("overview page: ") + what + " failed: " + e.what());
    } catch (...) {
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, std::string("overview page: ") + what + " failed");
    }
}

}  // namespace DEPTSURVEYVM
