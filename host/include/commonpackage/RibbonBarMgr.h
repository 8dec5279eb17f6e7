#pragma once

#include "basecore/HostFrameExport.h"

#include <string>

namespace COMMONPACKAGE {

inline const wchar_t* const kRibbonBarMgrKey = L"APP_RIBBONBAR_MGR";

// The host's ribbon ("APP_RIBBONBAR_MGR"); buttons are addressed by their command key.
class HOSTFRAME_EXPORT IRibbonBarMgr
{
public:
    virtual ~IRibbonBarMgr() = default;
    virtual void SetCheck(const std::wstring& cmdKey, bool checked) = 0;
    virtual bool IsChecked(const std::wstring& cmdKey) const = 0;
};

}  // namespace COMMONPACKAGE
