#pragma once

#include "basecore/HostFrameExport.h"

#include <cstdint>
#include <string>

namespace BASEPACKAGE {

inline const wchar_t* const kVelFileUploadMgrKey = L"VelFileUploadMgr";

// Kind of upload: a local file into the file store.
inline constexpr int kUploadStoreFile = 1;

// One upload: kind and localPath go in; fileKey, fileMd5 (lower-case hex) and fileSize (bytes)
// come out, and stay empty / 0 when the upload failed.
struct StFileUploadRequest
{
    int kind = kUploadStoreFile;
    std::wstring localPath;
    std::wstring fileKey;
    std::wstring fileMd5;
    std::int64_t fileSize = 0;
};

// The host's file upload ("VelFileUploadMgr"). Blocks until the server has answered.
class HOSTFRAME_EXPORT IVelFileUploadMgr
{
public:
    virtual ~IVelFileUploadMgr() = default;
    virtual bool UploadFile(StFileUploadRequest& request) = 0;
};

}  // namespace BASEPACKAGE
