/*
 * Registry manager that answers org node names from a tree it references but does not own; unknown
 * ids give an empty name.
 */
#include "OrgDeptMgr.h"

namespace WORKBENCH {

COrgDeptMgr::COrgDeptMgr(const OrgTree& tree) : CMgrObject(BASEPACKAGE::kOrgDeptMgrKey), m_tree(tree) {}

std::wstring COrgDeptMgr::GetOrgName(const std::wstring& orgId) const
{
    const OrgNode* node = m_tree.Find(orgId);
    return node ? node->name : std::wstring();
}

}  // namespace WORKBENCH
