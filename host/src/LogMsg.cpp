/*
 * Writes timestamped, level-filtered log lines to stderr and to hostframe.log in the data root's
 * Log folder, keeping that file open between calls. One mutex-guarded LogState holds the filter,
 * the echo flag and the open file. The filter starts from HOSTFRAME_LOG_LEVEL, or LOG_INFO when
 * that variable is unset or not a number. Each message resolves the path anew, and when it differs
 * from the open one, the file is reopened owner-only for appending. A changed data root therefore
 * takes effect at the next message.
 */
#include "basetools/BaseTools.h"

#include <QDateTime>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include <unistd.h>

namespace BASETOOLS {
namespace {

int defaultLevelFilter()
{
    if (const char* env = std::getenv("HOSTFRAME_LOG_LEVEL")) {
        bool ok = false;
        const int level = QString::fromLatin1(env).toInt(&ok);
        if (ok)
            return level;
    }
    return LOG_INFO;
}

struct LogState
{
    std::mutex mutex;
    int maxLevel = defaultLevelFilter();
    bool echo = true;
    std::wstring openPath;
    std::FILE* file = nullptr;
};

LogState& logState()
{
    // Allocated once and never freed.
    static LogState* state = new LogState;  // outlives every static that may still log
    return *state;
}

std::wstring logFilePath()
{
    const std::wstring dir = CheckDirPath(GetSysRoot(), L"Log");
    return dir.empty() ? std::wstring() : dir + L"hostframe.log";
}

}  // namespace

void CLogMsg::LogMsg(int level, const std::wstring& text)
{
    LogState& state = logState();
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        // Messages with a level above maxLevel are dropped before any formatting or file work.
        if (level > state.maxLevel)
            return;
    }
    const QByteArray line = QStringLiteral("%1 [%2] %3\n")
                                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")))
                                .arg(level)
                                .arg(QString::fromStdWString(text))
                                .toUtf8();
    // The path may change when the data root is set, so it is resolved before locking.
    const std::wstring path = logFilePath();

    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.echo) {
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
    }
    if (path != state.openPath) {
        if (state.file)
            std::fclose(state.file);
        state.file = nullptr;
        // The log names users: it is the user's alone.
        const int fd = path.empty() ? -1 : OpenPrivateForAppend(path);
        if (fd >= 0) {
            state.file = ::fdopen(fd, "ab");
            // When fdopen fails no FILE owns the descriptor, so it is closed here.
            if (!state.file)
                ::close(fd);
        }
        // Recorded even when opening failed, so the open is retried only when the path changes,
        // not on every message.
        state.openPath = path;
    }
    if (state.file) {
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), state.file);
        // Flushed after each line, so the file holds every message written so far.
        std::fflush(state.file);
    }
}

void CLogMsg::LogMsg(int level, const std::string& utf8Text)
{
    // The bytes are read as UTF-8.
    LogMsg(level, AnsiToUnicode(utf8Text));
}

void CLogMsg::SetLevelFilter(int maxLevel)
{
    std::lock_guard<std::mutex> lock(logState().mutex);
    logState().maxLevel = maxLevel;
}

int CLogMsg::GetLevelFilter()
{
    std::lock_guard<std::mutex> lock(logState().mutex);
    return logState().maxLevel;
}

void CLogMsg::SetEchoToStderr(bool echo)
{
    std::lock_guard<std::mutex> lock(logState().mutex);
    logState().echo = echo;
}

std::wstring CLogMsg::GetLogFilePath()
{
    // May create the Log folder, because the path is resolved through CheckDirPath.
    return logFilePath();
}

}  // namespace BASETOOLS
