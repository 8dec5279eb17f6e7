#pragma once

#include "basecore/HostFrameExport.h"

#include <string>

namespace BASEPACKAGE {

inline const wchar_t* const kOrgDeptMgrKey = L"VelOrgDeptMgr";

// The host's organisation directory ("VelOrgDeptMgr").
class HOSTFRAME_EXPORT IOrgDeptMgr
{
public:
    virtual ~IOrgDeptMgr() = default;
    // Name of the org with that id; empty when unknown.
    virtual std::wstring GetOrgName(const std::wstring& orgId) const = 0;
};

}  // namespace BASEPACKAGE
