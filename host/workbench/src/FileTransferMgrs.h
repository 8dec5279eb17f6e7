#pragma once

#include "basecore/MgrObject.h"
#include "basepackage/VelFileDownloadMgr.h"
#include "basepackage/VelFileUploadMgr.h"

namespace WORKBENCH {

// Both transfers run off the UI thread while it keeps turning (the progress dialog paints);
// the call still returns only when the transfer is over, with its result.

// "VelFileUploadMgr": sends a local file to the server's file store (POST /rs/files) and
// checks that the MD5 the server computed is the one of the local file.
class CFileUploadMgr : public BASECORE::FRAME::CMgrObject, public BASEPACKAGE::IVelFileUploadMgr
{
public:
    CFileUploadMgr();
    bool UploadFile(BASEPACKAGE::StFileUploadRequest& request) override;
};

// "VelFileDownloadMgr": fetches a file of the store by key (GET /rs/files/{key}). The target is
// replaced only once the whole file has arrived.
class CFileDownloadMgr : public BASECORE::FRAME::CMgrObject, public BASEPACKAGE::IVelFileDownloadMgr
{
public:
    CFileDownloadMgr();
    bool DownloadFile(int kind, const std::wstring& fileKey, const std::wstring& targetPath, int flags) override;
    bool LastDownloadCanceled() const override { return m_lastCanceled; }

private:
    bool m_lastCanceled = false;
};

}  // namespace WORKBENCH
