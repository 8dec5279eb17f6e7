#pragma once

#include "basecore/HostFrameExport.h"

#include <string>

namespace BASECORE {
namespace FRAME {

class IBaseCoreData;

// A manager the host keeps in its registry under a key. Managers are looked up by key at each
// use and cast dynamically to the interface wanted.
class HOSTFRAME_EXPORT IMgrObject
{
public:
    virtual ~IMgrObject() = default;

    // The key the manager is registered under.
    virtual std::wstring GetName() const = 0;

    // Called once after every manager of the process has been registered.
    virtual void OnInitialize() = 0;
    // Called once after the host has initialised its commands and shown its main window.
    virtual void OnStartup() = 0;
    // Called once before the host removes the managers and unloads plug-ins.
    virtual void OnUninitialize() = 0;
};

// Base class of managers: holds the key and the registry the manager belongs to.
class HOSTFRAME_EXPORT CMgrObject : public IMgrObject
{
public:
    explicit CMgrObject(const std::wstring& name);
    ~CMgrObject() override;

    CMgrObject(const CMgrObject&) = delete;
    CMgrObject& operator=(const CMgrObject&) = delete;

    std::wstring GetName() const override;
    void OnInitialize() override {}
    void OnStartup() override {}
    void OnUninitialize() override {}

    // The registry this manager was added to, or the main one when it was never added.
    IBaseCoreData* GetBaseCoreData() const;
    // Set by the registry on AddMgr and cleared on RemoveMgr.
    void SetBaseCoreData(IBaseCoreData* core);

private:
    std::wstring m_name;
    IBaseCoreData* m_core = nullptr;
};

}  // namespace FRAME
}  // namespace BASECORE
