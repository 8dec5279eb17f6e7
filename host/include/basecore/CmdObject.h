#pragma once

#include "basecore/HostFrameExport.h"

#include <boost/any.hpp>

#include <string>

// Opaque stand-ins for the native message and window types of the input hooks; this host never
// passes real ones (Qt delivers input to the widgets directly), only null.
struct MSG;
class CWnd;
using UINT = unsigned int;

namespace BASECORE {
namespace FRAME {
class IBaseCoreData;
}

namespace CMD {

class ICmdObject;

// A point in the coordinates of the view that received an input event.
struct CmdPoint
{
    int x = 0;
    int y = 0;
};

enum CmdStatus
{
    CMD_STATUS_IDLE = 0,
    CMD_STATUS_RUNNING = 1,
    CMD_STATUS_STOPPED = 2
};

// Why a command last failed; code 0 means no failure.
struct CmdFault
{
    int code = 0;
    std::wstring message;
};

// A group of commands that behave together (for example pages of which one shows at a time).
class HOSTFRAME_EXPORT IGroupCmd
{
public:
    enum GroupType
    {
        GROUP_NONE = 0,
        GROUP_PUSHPULL = 1,
        GROUP_RADIO = 2
    };

    virtual ~IGroupCmd() = default;
    virtual GroupType GetGroupType() const = 0;
};

// A command: what a ribbon button or menu entry runs. The host owns command objects, calls
// SetBaseCoreData and OnInitialize once after loading them, Execute on each use, and
// OnUninitialize before deleting them.
class HOSTFRAME_EXPORT ICmdObject
{
public:
    virtual ~ICmdObject() = default;

    virtual void SetGroupCmd(IGroupCmd* group) = 0;
    virtual void SetParam(const boost::any& param) = 0;
    virtual boost::any GetParam() const = 0;
    virtual std::wstring GetCmdKey() const = 0;
    virtual IGroupCmd::GroupType GetGroup() const = 0;
    virtual CmdStatus GetStatus() const = 0;
    virtual bool IsEnable() const = 0;
    virtual bool IsCheck() const = 0;
    virtual bool Execute() = 0;
    virtual bool Stop() = 0;
    virtual bool OnInitialize() = 0;
    virtual bool OnUninitialize() = 0;
    virtual bool GetFault(CmdFault& fault) const = 0;
    virtual void SetBaseCoreData(FRAME::IBaseCoreData* core) = 0;

    // Input hooks of the view the command is running in; true when the event was consumed.
    virtual bool OnLButtonDown(UINT flags, const CmdPoint& point) = 0;
    virtual bool OnLButtonUp(UINT flags, const CmdPoint& point) = 0;
    virtual bool OnLButtonDblClk(UINT flags, const CmdPoint& point) = 0;
    virtual bool OnRButtonDown(UINT flags, const CmdPoint& point) = 0;
    virtual bool OnRButtonUp(UINT flags, const CmdPoint& point) = 0;
    virtual bool OnRButtonDblClk(UINT flags, const CmdPoint& point) = 0;
    virtual bool OnMButtonDown(UINT flags, const CmdPoint& point) = 0;
    virtual bool OnMButtonUp(UINT flags, const CmdPoint& point) = 0;
    virtual bool OnMButtonDblClk(UINT flags, const CmdPoint& point) = 0;
    virtual bool OnMouseMove(UINT flags, const CmdPoint& point) = 0;
    virtual bool OnMouseWheel(UINT flags, short delta, const CmdPoint& point) = 0;
    virtual bool OnKeyDown(UINT key, UINT repeatCount, UINT flags) = 0;
    virtual bool OnKeyUp(UINT key, UINT repeatCount, UINT flags) = 0;
    virtual bool PreTranslateMessage(MSG* msg) = 0;
    virtual bool OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) = 0;
};

// Default command behaviour: enabled, unchecked, idle; every hook declines the event.
// Subclasses give at least GetCmdKey.
class HOSTFRAME_EXPORT CCmdObject : public ICmdObject
{
public:
    CCmdObject();
    ~CCmdObject() override;

    CCmdObject(const CCmdObject&) = delete;
    CCmdObject& operator=(const CCmdObject&) = delete;

    void SetGroupCmd(IGroupCmd* group) override;
    void SetParam(const boost::any& param) override;
    boost::any GetParam() const override;
    IGroupCmd::GroupType GetGroup() const override;
    CmdStatus GetStatus() const override;
    bool IsEnable() const override;
    bool IsCheck() const override;
    bool Execute() override;
    bool Stop() override;
    bool OnInitialize() override;
    bool OnUninitialize() override;
    bool GetFault(CmdFault& fault) const override;
    void SetBaseCoreData(FRAME::IBaseCoreData* core) override;

    bool OnLButtonDown(UINT flags, const CmdPoint& point) override;
    bool OnLButtonUp(UINT flags, const CmdPoint& point) override;
    bool OnLButtonDblClk(UINT flags, const CmdPoint& point) override;
    bool OnRButtonDown(UINT flags, const CmdPoint& point) override;
    bool OnRButtonUp(UINT flags, const CmdPoint& point) override;
    bool OnRButtonDblClk(UINT flags, const CmdPoint& point) override;
    bool OnMButtonDown(UINT flags, const CmdPoint& point) override;
    bool OnMButtonUp(UINT flags, const CmdPoint& point) override;
    bool OnMButtonDblClk(UINT flags, const CmdPoint& point) override;
    bool OnMouseMove(UINT flags, const CmdPoint& point) override;
    bool OnMouseWheel(UINT flags, short delta, const CmdPoint& point) override;
    bool OnKeyDown(UINT key, UINT repeatCount, UINT flags) override;
    bool OnKeyUp(UINT key, UINT repeatCount, UINT flags) override;
    bool PreTranslateMessage(MSG* msg) override;
    bool OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

    // The registry given by SetBaseCoreData, or the main one.
    FRAME::IBaseCoreData* GetBaseCoreData() const;

protected:
    void SetStatus(CmdStatus status);
    void SetFault(int code, const std::wstring& message);
    IGroupCmd* GetGroupCmd() const;

private:
    IGroupCmd* m_group = nullptr;
    boost::any m_param;
    CmdStatus m_status = CMD_STATUS_IDLE;
    CmdFault m_fault;
    FRAME::IBaseCoreData* m_core = nullptr;
};

// A command that shows or hides a page of the main window: Execute runs OnShowPage.
class HOSTFRAME_EXPORT CPushPullMsgCmdObj : public CCmdObject
{
public:
    CPushPullMsgCmdObj();
    ~CPushPullMsgCmdObj() override;

    IGroupCmd::GroupType GetGroup() const override;
    bool Execute() override;

    // Toggles the page; called by Execute when IsEnable() is true.
    virtual bool OnShowPage();
    // Whether the page may be put in front / taken away now.
    virtual bool CanPush();
    virtual bool CanPull();
};

}  // namespace CMD
}  // namespace BASECORE
