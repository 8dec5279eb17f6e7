#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace BASECORE {
namespace CMD {
class ICmdObject;
}
namespace FRAME {
class IMgrObject;
}
}  // namespace BASECORE

namespace WORKBENCH {

class CCmdMgr;

// Loads a plug-in library and owns what it hands over: its managers (registered by key in the
// main registry) and its commands (initialised once the host's managers exist).
class PluginHost
{
public:
    static constexpr const char* kLibraryName = "libVeriZireruv.so";

    PluginHost();
    ~PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    // Where the library is looked for, in order: explicit (when not empty: only there), then
    // ../lib beside the executable, then the install folder.
    static QStringList Candidates(const QString& explicitPath, const QString& appDir);

    // Loads the first candidate that exists, collects its commands and managers and registers
    // the managers. False with a message for a person when no library is found, it does not
    // load, lacks an entry point, or a manager key is taken.
    bool Load(const QStringList& candidates);
    // OnInitialize of the plug-in's managers, then SetBaseCoreData and OnInitialize of every
    // command, which is then registered with cmdMgr.
    void Initialize(CCmdMgr* cmdMgr);
    // OnStartup of the managers (the main window is showing).
    void Startup();
    // Commands uninitialised, unregistered and deleted; then the managers uninitialised,
    // unregistered and deleted. The library itself stays loaded: the widgets it made may
    // live on in the window until the process ends.
    void Unload(CCmdMgr* cmdMgr);

    bool IsLoaded() const { return m_loaded; }
    QString Path() const { return m_path; }
    QString Message() const { return m_message; }
    const std::vector<BASECORE::CMD::ICmdObject*>& Commands() const { return m_cmds; }
    const std::vector<BASECORE::FRAME::IMgrObject*>& Managers() const { return m_mgrs; }

private:
    bool fail(const QString& message);

    std::unique_ptr<QLibrary> m_library;
    std::vector<BASECORE::CMD::ICmdObject*> m_cmds;
    std::vector<BASECORE::FRAME::IMgrObject*> m_mgrs;
    std::vector<BASECORE::FRAME::IMgrObject*> m_registered;
    bool m_loaded = false;
    bool m_initialized = false;
    QString m_path;
    QString m_message;
};

}  // namespace WORKBENCH
