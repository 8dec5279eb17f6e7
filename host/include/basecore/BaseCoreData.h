#pragma once

#include "basecore/HostFrameExport.h"
#include "basecore/MgrObject.h"

#include <string>
#include <vector>

namespace BASECORE {
namespace FRAME {

// The manager registry. Whoever adds a manager removes it again; the registry owns nothing.
class HOSTFRAME_EXPORT IBaseCoreData
{
public:
    // The manager registered under key, or null.
    virtual IMgrObject* GetMgr(const std::wstring& key) const = 0;
    // Registers mgr under mgr->GetName(). False for null, an empty key or a key already taken.
    virtual bool AddMgr(IMgrObject* mgr) = 0;
    // Removes mgr if it is the object registered under its key. False otherwise.
    virtual bool RemoveMgr(IMgrObject* mgr) = 0;
    // Keys in registration order.
    virtual std::vector<std::wstring> GetMgrKeys() const = 0;

protected:
    ~IBaseCoreData() = default;
};

// The process-wide registry. Never null; lives until the process ends.
HOSTFRAME_EXPORT IBaseCoreData* GetMainBaseCore();

// Looks key up in the main registry and casts it; null when absent or of another type.
template <class TMgr>
TMgr* FindMgr(const std::wstring& key)
{
    return dynamic_cast<TMgr*>(GetMainBaseCore()->GetMgr(key));
}

}  // namespace FRAME
}  // namespace BASECORE
