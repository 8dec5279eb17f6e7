/*
 * Provides default behaviour for command objects. CCmdObject holds a group pointer, an arbitrary
 * boost::any parameter, a status, a fault code with message and an optional core pointer. Every
 * mouse, key, cursor and message hook answers false, so subclasses override only the events they
 * handle. Execute and Stop only set the status. CPushPullMsgCmdObj always reports the push-pull
 * group. Its Execute shows its page, moves from running back to idle, and records fault 1 when
 * OnShowPage fails.
 */
#include "basecore/BaseCoreData.h"
#include "basecore/CmdObject.h"

namespace BASECORE {
namespace CMD {

CCmdObject::CCmdObject() = default;
CCmdObject::~CCmdObject() = default;

void CCmdObject::SetGroupCmd(IGroupCmd* group) { m_group = group; }
void CCmdObject::SetParam(const boost::any& param) { m_param = param; }
// Returns a copy of the stored any.
boost::any CCmdObject::GetParam() const { return m_param; }

IGroupCmd::GroupType CCmdObject::GetGroup() const
{
    // Without a group the command reports GROUP_NONE. The group pointer is not deleted by this
    // object.
    return m_group ? m_group->GetGroupType() : IGroupCmd::GROUP_NONE;
}

CmdStatus CCmdObject::GetStatus() const { return m_status; }
bool CCmdObject::IsEnable() const { return true; }
bool CCmdObject::IsCheck() const { return false; }

bool CCmdObject::Execute()
{
    SetStatus(CMD_STATUS_RUNNING);
    return true;
}

bool CCmdObject::Stop()
{
    SetStatus(CMD_STATUS_STOPPED);
    return true;
}

bool CCmdObject::OnInitialize() { return true; }
bool CCmdObject::OnUninitialize() { return true; }

// Copies the fault out even when there is none; code 0 means no fault and gives false.
bool CCmdObject::GetFault(CmdFault& fault) const
{
    fault = m_fault;
    return m_fault.code != 0;
}

void CCmdObject::SetBaseCoreData(FRAME::IBaseCoreData* core) { m_core = core; }

FRAME::IBaseCoreData* CCmdObject::GetBaseCoreData() const
{
    // Falls back to GetMainBaseCore() when no core was set.
    return m_core ? m_core : FRAME::GetMainBaseCore();
}

// Returning false reports the event as not handled.
bool CCmdObject::OnLButtonDown(UINT, const CmdPoint&) { return false; }
bool CCmdObject::OnLButtonUp(UINT, const CmdPoint&) { return false; }
bool CCmdObject::OnLButtonDblClk(UINT, const CmdPoint&) { return false; }
bool CCmdObject::OnRButtonDown(UINT, const CmdPoint&) { return false; }
bool CCmdObject::OnRButtonUp(UINT, const CmdPoint&) { return false; }
bool CCmdObject::OnRButtonDblClk(UINT, const CmdPoint&) { return false; }
bool CCmdObject::OnMButtonDown(UINT, const CmdPoint&) { return false; }
bool CCmdObject::OnMButtonUp(UINT, const CmdPoint&) { return false; }
bool CCmdObject::OnMButtonDblClk(UINT, const CmdPoint&) { return false; }
bool CCmdObject::OnMouseMove(UINT, const CmdPoint&) { return false; }
bool CCmdObject::OnMouseWheel(UINT, short, const CmdPoint&) { return false; }
bool CCmdObject::OnKeyDown(UINT, UINT, UINT) { return false; }
bool CCmdObject::OnKeyUp(UINT, UINT, UINT) { return false; }
bool CCmdObject::PreTranslateMessage(MSG*) { return false; }
bool CCmdObject::OnSetCursor(CWnd*, UINT, UINT) { return false; }

void CCmdObject::SetStatus(CmdStatus status) { m_status = status; }

// Nothing here clears the fault. GetFault keeps reporting it until SetFault is called again with
// code 0.
void CCmdObject::SetFault(int code, const std::wstring& message)
{
    m_fault.code = code;
    m_fault.message = message;
}

IGroupCmd* CCmdObject::GetGroupCmd() const { return m_group; }

CPushPullMsgCmdObj::CPushPullMsgCmdObj() = default;
CPushPullMsgCmdObj::~CPushPullMsgCmdObj() = default;

// Ignores any group given to SetGroupCmd.
IGroupCmd::GroupType CPushPullMsgCmdObj::GetGroup() const
{
    return IGroupCmd::GROUP_PUSHPULL;
}

bool CPushPullMsgCmdObj::Execute()
{
    // A disabled command neither changes status nor shows the page.
    if (!IsEnable())
        return false;
    SetStatus(CMD_STATUS_RUNNING);
    const bool ok = OnShowPage();
    // Status returns to idle whether or not the page showed, so the command is never left running.
    SetStatus(CMD_STATUS_IDLE);
    // Set only on failure, so a later success does not clear an earlier fault.
    if (!ok)
        SetFault(1, L"page could not be shown");
    return ok;
}

bool CPushPullMsgCmdObj::OnShowPage() { return true; }
bool CPushPullMsgCmdObj::CanPush() { return true; }
bool CPushPullMsgCmdObj::CanPull() { return true; }

}  // namespace CMD
}  // namespace BASECORE
