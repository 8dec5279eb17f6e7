/*
 * Records each function use reported through the nested Logger, which lives as long as the manager
 * and forwards to record. record keeps the pair in memory, appends a tab-separated timestamped
 * line to the log file under the data root, and emits functionLogged with that line whether or not
 * the file could be written.
 */
#include "FunctionLogMgr.h"

#include "basetools/BaseTools.h"

#include <QDateTime>
#include <QFile>

#include <unistd.h>

namespace WORKBENCH {

class CFunctionLogMgr::Logger : public PROJECTPACKAGE::IFunctionLogger
{
public:
    explicit Logger(CFunctionLogMgr& owner) : m_owner(owner) {}
    void LogFunction(const std::wstring& menuPath, const std::wstring& functionName) override
    {
        m_owner.record(menuPath, functionName);
    }

private:
    CFunctionLogMgr& m_owner;
};

CFunctionLogMgr::CFunctionLogMgr()
    : CMgrObject(PROJECTPACKAGE::kFunctionLogMgrKey), m_logger(std::make_unique<Logger>(*this))
{
}

CFunctionLogMgr::~CFunctionLogMgr() = default;

PROJECTPACKAGE::IFunctionLogger* CFunctionLogMgr::GetLogger()
{
    return m_logger.get();
}

QString CFunctionLogMgr::LogFilePath()
{
    const std::wstring dir = BASETOOLS::CheckDirPath(BASETOOLS::GetSysRoot(), L"Log");
    // An empty directory gives an empty path, which record treats as not writable and only logs a
    // warning about.
    return dir.empty() ? QString() : QString::fromStdWString(dir) + QStringLiteral("function.log");
}

void CFunctionLogMgr::record(const std::wstring& menuPath, const std::wstring& functionName)
{
    const QString menu = QString::fromStdWString(menuPath);
    const QString function = QString::fromStdWString(functionName);
    // The entry is kept in memory even when the file cannot be written.
    m_entries.emplace_back(menu, function);
    const QString line = QStringLiteral("%1\t%2\t%3")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), menu, function);
    const QString path = LogFilePath();
    // It tells who used what: the user's alone.
    const int fd = path.isEmpty() ? -1 : BASETOOLS::OpenPrivateForAppend(path.toStdWString());
    QFile file;
    if (fd >= 0 && file.open(fd, QIODevice::Append | QIODevice::Text, QFileDevice::AutoCloseHandle))
        file.write((line + QLatin1Char('\n')).toUtf8());
    else
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING, L"function log not writable: " + path.toStdWString());
    // QFile takes over the descriptor only when its open succeeds; otherwise the descriptor is
    // closed here so it does not stay open.
    if (fd >= 0 && !file.isOpen())
        ::close(fd);
    emit functionLogged(line);
}

}  // namespace WORKBENCH
