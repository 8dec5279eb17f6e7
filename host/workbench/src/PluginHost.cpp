/*
 * Loads the plug-in library with QLibrary, takes the managers and commands returned by its
 * GetManagers and GetCommands entry points, and owns them until Unload. Calls go Load, then
 * Initialize, then Startup; a repeated Load or Initialize does nothing, and Unload, also run by
 * the destructor, takes everything down. m_registered holds only the managers the main registry
 * accepted, so only those are initialised, started and removed again, while every collected
 * manager is deleted.
 */
#include "PluginHost.h"

#include "CmdMgr.h"

#include "basecore/BaseCoreData.h"
#include "basecore/CmdObject.h"
#include "basetools/BaseTools.h"

#include <QDir>
#include <algorithm>
#include <QFileInfo>

#ifndef WORKBENCH_INSTALL_LIBDIR
// Install folder used when the build defines none.
#define WORKBENCH_INSTALL_LIBDIR "/usr/local/lib"
#endif

namespace WORKBENCH {

using BASECORE::CMD::ICmdObject;
using BASECORE::FRAME::IMgrObject;

namespace {

using GetCommandsFn = void (*)(std::vector<ICmdObject*>&);
using GetManagersFn = void (*)(std::vector<IMgrObject*>&);

}  // namespace

PluginHost::PluginHost() = default;

PluginHost::~PluginHost()
{
    Unload(nullptr);
}

QStringList PluginHost::Candidates(const QString& explicitPath, const QString& appDir)
{
    if (!explicitPath.isEmpty())
        return {QFileInfo(explicitPath).absoluteFilePath()};
    // cleanPath folds the "..": with appDir /opt/wb/bin the first candidate lies in /opt/wb/lib.
    return {QDir::cleanPath(appDir + QStringLiteral("/../lib/") + QLatin1String(kLibraryName)),
            QDir::cleanPath(QStringLiteral(WORKBENCH_INSTALL_LIBDIR "/") + QLatin1String(kLibraryName))};
}

bool PluginHost::fail(const QString& message)
{
    // Keeps the message for Message(), logs it as an error and returns false so that callers can
    // return fail(...).
    m_message = message;
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, message.toStdWString());
    return false;
}

bool PluginHost::Load(const QStringList& candidates)
{
    if (m_loaded)
        return true;
    QString found;
    // Only the first existing file is tried; a later candidate is not used if that one fails to
    // load.
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            found = candidate;
            break;
        }
    }
    if (found.isEmpty())
        return fail(QStringLiteral("The overview plug-in %1 was not found (looked at: %2).")
                        .arg(QLatin1String(kLibraryName), candidates.join(QStringLiteral(", "))));
    m_path = found;
    m_library = std::make_unique<QLibrary>(found);
    if (!m_library->load())
        return fail(QStringLiteral("The overview plug-in %1 could not be loaded: %2").arg(found, m_library->errorString()));
    auto getCommands = reinterpret_cast<GetCommandsFn>(m_library->resolve("GetCommands"));
    auto getManagers = reinterpret_cast<GetManagersFn>(m_library->resolve("GetManagers"));
    if (!getCommands || !getManagers)
        return fail(QStringLiteral("The library %1 is not an overview plug-in: it lacks GetCommands or GetManagers.").arg(found));

    // Managers are collected before commands, and an exception from either is reported through
    // fail instead of leaving Load.
    try {
        getManagers(m_mgrs);
        getCommands(m_cmds);
    } catch (const std::exception& e) {
        return fail(QStringLiteral("The overview plug-in %1 failed to start: %2").arg(found, QString::fromUtf8(e.what())));
    }
    // Null entries handed back are dropped, so the later loops need no checks.
    m_mgrs.erase(std::remove(m_mgrs.begin(), m_mgrs.end(), nullptr), m_mgrs.end());
    m_cmds.erase(std::remove(m_cmds.begin(), m_cmds.end(), nullptr), m_cmds.end());
    m_loaded = true;

    QStringList taken;
    for (IMgrObject* mgr : m_mgrs) {
        if (BASECORE::FRAME::GetMainBaseCore()->AddMgr(mgr))
            m_registered.push_back(mgr);
        else
            taken << QString::fromStdWString(mgr->GetName());
    }
    // On a taken key Load returns false with m_loaded set, so Unload still removes the managers
    // that were accepted.
    if (!taken.isEmpty())
        return fail(QStringLiteral("The overview plug-in %1 brings managers whose keys are taken: %2")
                        .arg(found, taken.join(QStringLiteral(", "))));
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_INFO, QStringLiteral("plug-in loaded: %1 (%2 commands, %3 managers)")
                                                        .arg(found)
                                                        .arg(m_cmds.size())
                                                        .arg(m_mgrs.size())
                                                        .toStdWString());
    return true;
}

void PluginHost::Initialize(CCmdMgr* cmdMgr)
{
    if (!m_loaded || m_initialized)
        return;
    m_initialized = true;
    for (IMgrObject* mgr : m_registered)
        mgr->OnInitialize();
    for (ICmdObject* cmd : m_cmds) {
        cmd->SetBaseCoreData(BASECORE::FRAME::GetMainBaseCore());
        cmd->OnInitialize();
        // With a null cmdMgr the commands are initialised but not registered; a taken command key
        // is only logged.
        if (cmdMgr && !cmdMgr->AddCmd(cmd))
            BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, L"command key taken: " + cmd->GetCmdKey());
    }
}

void PluginHost::Startup()
{
    for (IMgrObject* mgr : m_registered)
        mgr->OnStartup();
}

void PluginHost::Unload(CCmdMgr* cmdMgr)
{
    for (ICmdObject* cmd : m_cmds) {
        if (m_initialized)
            cmd->OnUninitialize();
        if (cmdMgr)
            cmdMgr->RemoveCmd(cmd);
        delete cmd;
    }
    m_cmds.clear();
    // Each accepted manager is uninitialised before any of them is removed from the registry.
    for (IMgrObject* mgr : m_registered) {
        if (m_initialized)
            mgr->OnUninitialize();
    }
    for (IMgrObject* mgr : m_registered)
        BASECORE::FRAME::GetMainBaseCore()->RemoveMgr(mgr);
    for (IMgrObject* mgr : m_mgrs)
        delete mgr;
    m_mgrs.clear();
    m_registered.clear();
    m_initialized = false;
    m_loaded = false;
}

}  // namespace WORKBENCH
