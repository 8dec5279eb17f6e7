#pragma once

#include "basecore/MgrObject.h"
#include "basecore/WebMgr.h"

namespace WORKBENCH {

// "APP_RESTSERV_MGR": shows refused requests to the user and renews an expired session when a
// request was sent to the login page.
class CRestServiceMgr : public BASECORE::FRAME::CMgrObject, public BASECORE::IRestServWebMgr
{
public:
    CRestServiceMgr();

    // Shows message (or a text naming the code when it is empty) in a notice box.
    void ReportResult(int code, const std::wstring& message) override;
    // Logs in again with the web-service manager; true (repeat the request) when that worked.
    bool DoRedirect(const std::wstring& serviceName, const std::wstring& url) override;
};

}  // namespace WORKBENCH
