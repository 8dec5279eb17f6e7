#pragma once

#include "basecore/HostFrameExport.h"

#include <boost/any.hpp>

#include <string>

namespace DOCUMENTPACKAGE {

inline const wchar_t* const kVelDocOperMgrKey = L"VEL_DOCOPER_MGR";

// The host's document operations ("VEL_DOCOPER_MGR"). What operType means, what param names
// and what data carries in and out are agreed between the caller and the host per operation.
class HOSTFRAME_EXPORT IVelDocOperMgr
{
public:
    virtual ~IVelDocOperMgr() = default;
    virtual bool DocOperation(int operType, const std::wstring& param, boost::any& data) = 0;
};

}  // namespace DOCUMENTPACKAGE
