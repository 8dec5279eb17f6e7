/*
 * Keeps the process's main manager registry: a mutex-guarded list of (key, manager) pairs in
 * registration order, with unique, non-empty keys. Each of GetMgr, AddMgr, RemoveMgr and
 * GetMgrKeys takes the lock. AddMgr links a CMgrObject back to the registry after the lock is
 * released. The registry is created on first use and never freed, and forgetDestroyedMgr lets a
 * dying manager drop its entry.
 */
#include "basecore/BaseCoreData.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace BASECORE {
namespace FRAME {
namespace {

class CBaseCoreData final : public IBaseCoreData
{
public:
    IMgrObject* GetMgr(const std::wstring& key) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto it = find(key);
        return it == m_mgrs.end() ? nullptr : it->second;
    }

    bool AddMgr(IMgrObject* mgr) override
    {
        if (!mgr)
            return false;
        // GetName runs before the lock is taken, so a manager's own code never runs under the
        // mutex.
        const std::wstring key = mgr->GetName();
        if (key.empty())
            return false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // With a duplicate key the first manager stays registered; the second call returns
            // false and does not set that manager's back pointer.
            if (find(key) != m_mgrs.end())
                return false;
            m_mgrs.emplace_back(key, mgr);
        }
        // Only managers derived from CMgrObject learn their registry; other managers are stored
        // but not linked.
        if (auto* base = dynamic_cast<CMgrObject*>(mgr))
            base->SetBaseCoreData(this);
        return true;
    }

    bool RemoveMgr(IMgrObject* mgr) override
    {
        if (!mgr)
            return false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Matches by pointer, not by key, so a different object with the same key is not
            // removed.
            auto it = std::find_if(m_mgrs.begin(), m_mgrs.end(),
                                   [mgr](const Entry& e) { return e.second == mgr; });
            if (it == m_mgrs.end())
                return false;
            m_mgrs.erase(it);
        }
        return true;
    }

    std::vector<std::wstring> GetMgrKeys() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<std::wstring> keys;
        keys.reserve(m_mgrs.size());
        for (const Entry& e : m_mgrs)
            keys.push_back(e.first);
        return keys;
    }

    // Called from CMgrObject's destructor: a manager that is still registered must not be found
    // after it is gone. No dynamic_cast here, the object is half destroyed.
    void ForgetDestroyed(IMgrObject* mgr)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Drops every entry holding that pointer, and does nothing when it is not registered.
        m_mgrs.erase(std::remove_if(m_mgrs.begin(), m_mgrs.end(),
                                    [mgr](const Entry& e) { return e.second == mgr; }),
                     m_mgrs.end());
    }

private:
    using Entry = std::pair<std::wstring, IMgrObject*>;

    // Linear search by key; the caller must already hold m_mutex.
    std::vector<Entry>::const_iterator find(const std::wstring& key) const
    {
        return std::find_if(m_mgrs.begin(), m_mgrs.end(), [&key](const Entry& e) { return e.first == key; });
    }

    mutable std::mutex m_mutex;
    std::vector<Entry> m_mgrs;
};

CBaseCoreData* mainCore()
{
    // Never destroyed: managers of plug-ins may be deleted during static destruction.
    static CBaseCoreData* core = new CBaseCoreData;
    return core;
}

}  // namespace

IBaseCoreData* GetMainBaseCore()
{
    return mainCore();
}

namespace internal {
void forgetDestroyedMgr(IBaseCoreData* core, IMgrObject* mgr)
{
    // Only the main registry is cleaned; a manager whose core is another registry or null is left
    // alone.
    if (core == mainCore())
        mainCore()->ForgetDestroyed(mgr);
}
}  // namespace internal

}  // namespace FRAME
}  // namespace BASECORE
