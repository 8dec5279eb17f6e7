#pragma once

#include "basecore/HostFrameExport.h"

class QWidget;

namespace DISCLOSUREPACKAGE {

inline const wchar_t* const kDisclosureManageMgrKey = L"APP_DISCLOSURE_MGR";

// The host's disclosure manager ("APP_DISCLOSURE_MGR"); plug-ins use it for the widget their
// modal windows belong to.
class HOSTFRAME_EXPORT IDisclosureManageMgr
{
public:
    virtual ~IDisclosureManageMgr() = default;
    // Parent for modal windows (the main window); may be null.
    virtual QWidget* GetParentWidget() const = 0;
};

}  // namespace DISCLOSUREPACKAGE
