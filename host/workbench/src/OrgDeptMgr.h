#pragma once

#include "OrgTree.h"

#include "basecore/MgrObject.h"
#include "basepackage/OrgDeptMgr.h"

namespace WORKBENCH {

// "VelOrgDeptMgr": names of the org nodes, from the tree the left pane loaded.
class COrgDeptMgr : public BASECORE::FRAME::CMgrObject, public BASEPACKAGE::IOrgDeptMgr
{
public:
    explicit COrgDeptMgr(const OrgTree& tree);
    std::wstring GetOrgName(const std::wstring& orgId) const override;

private:
    const OrgTree& m_tree;
};

}  // namespace WORKBENCH
