// A plug-in built with hidden visibility, as the module is: its manager must still be found and
// cast by the host across the library boundary.
#include "basecore/BaseCoreData.h"
#include "basecore/MgrObject.h"
#include "basepackage/OrgDeptMgr.h"

namespace {

class ProbeOrgDeptMgr : public BASEPACKAGE::IOrgDeptMgr, public BASECORE::FRAME::CMgrObject
{
public:
    ProbeOrgDeptMgr() : CMgrObject(BASEPACKAGE::kOrgDeptMgrKey) {}
    std::wstring GetOrgName(const std::wstring& orgId) const override { return L"org " + orgId; }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) BASECORE::FRAME::IMgrObject* CreateProbeMgr()
{
    return new ProbeOrgDeptMgr;
}
