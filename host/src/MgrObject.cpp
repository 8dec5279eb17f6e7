/*
 * Provides a named manager base that can be bound to a core. An unbound object uses the main core.
 */
#include "basecore/BaseCoreData.h"
#include "basecore/MgrObject.h"

namespace BASECORE {
namespace FRAME {
namespace internal {
void forgetDestroyedMgr(IBaseCoreData* core, IMgrObject* mgr);
}

CMgrObject::CMgrObject(const std::wstring& name)
    : m_name(name)
{
}

CMgrObject::~CMgrObject()
{
    // Only a bound object tells its core to forget it, so the core keeps no pointer to a destroyed
    // manager.
    if (m_core)
        internal::forgetDestroyedMgr(m_core, this);
}

std::wstring CMgrObject::GetName() const
{
    return m_name;
}

IBaseCoreData* CMgrObject::GetBaseCoreData() const
{
    return m_core ? m_core : GetMainBaseCore();
}

void CMgrObject::SetBaseCoreData(IBaseCoreData* core)
{
    m_core = core;
}

}  // namespace FRAME
}  // namespace BASECORE
