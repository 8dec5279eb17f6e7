#pragma once

#include "basecore/HostFrameExport.h"

#include <string>

namespace BASEPACKAGE {

inline const wchar_t* const kVelFileDownloadMgrKey = L"VelFileDownloadMgr";

// Kind of download: a file of the file store, addressed by its key.
inline constexpr int kDownloadStoreFile = 2;

// The host's file download ("VelFileDownloadMgr"). Blocks until the file is written.
class HOSTFRAME_EXPORT IVelFileDownloadMgr
{
public:
    virtual ~IVelFileDownloadMgr() = default;
    // Downloads the file with fileKey to targetPath (replacing it); flags 0. True on success;
    // on failure no file is left at targetPath.
    virtual bool DownloadFile(int kind, const std::wstring& fileKey, const std::wstring& targetPath,
                              int flags) = 0;
    // Whether the last DownloadFile ended because the person pressed "取消" in its progress window.
    virtual bool LastDownloadCanceled() const { return false; }
};

}  // namespace BASEPACKAGE
