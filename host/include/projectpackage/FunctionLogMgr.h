#pragma once

#include "basecore/HostFrameExport.h"

#include <string>

namespace PROJECTPACKAGE {

inline const wchar_t* const kFunctionLogMgrKey = L"AppFunctionLogMgr";

// Records uses of functions (for usage statistics), e.g. ("项目→项目概况→编辑", "编辑项目概况").
class HOSTFRAME_EXPORT IFunctionLogger
{
public:
    virtual ~IFunctionLogger() = default;
    virtual void LogFunction(const std::wstring& menuPath, const std::wstring& functionName) = 0;
};

// The host's function-use log ("AppFunctionLogMgr").
class HOSTFRAME_EXPORT IFunctionLogMgr
{
public:
    virtual ~IFunctionLogMgr() = default;
    // The logger; belongs to the manager; null when logging is off.
    virtual IFunctionLogger* GetLogger() = 0;
};

}  // namespace PROJECTPACKAGE
