/*
 * Provides the host's path, file and text helpers: a process-wide data root, owner-only directory
 * and file creation, path joining and splitting, substring replacement, UTF-8 and wide-string
 * conversion, and fixed-decimal number formatting. GetSysRoot and SetSysRoot share one
 * mutex-guarded RootState. A root set before the first read replaces the default, which comes from
 * HOSTFRAME_SYSROOT or else the user's data folder; a root set later applies to every later read.
 * CheckDirPath builds on MakePrivateDir, so every folder it returns exists and any folder it
 * created has mode 0700. Paths use forward slashes, and directory paths end in one.
 */
#include "basetools/BaseTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace BASETOOLS {
namespace {

// Turns backslashes into slashes and appends one slash, so "C:\data" becomes "C:/data/". An empty
// path stays empty, so callers can still test for failure.
QString withTrailingSlash(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString defaultSysRoot()
{
    // An unset or empty variable falls through to the default location.
    if (const char* env = std::getenv("HOSTFRAME_SYSROOT")) {
        if (*env)
            return withTrailingSlash(QString::fromLocal8Bit(env));
    }
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // When Qt reports no writable data location, the home directory is used instead.
    if (base.isEmpty())
        base = QDir::homePath();
    return withTrailingSlash(base + QStringLiteral("/ProjectOverview"));
}

// `set` tells "not resolved yet" apart from a root that was already resolved or set, so the
// default is computed at most once.
struct RootState
{
    std::mutex mutex;
    bool set = false;
    std::wstring root;
};

RootState& rootState()
{
    // Allocated once and never freed, so it stays valid however late in shutdown it is used.
    static RootState* state = new RootState;
    return *state;
}

}  // namespace

std::wstring GetSysRoot()
{
    RootState& state = rootState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.set) {
        state.root = defaultSysRoot().toStdWString();
        state.set = true;
    }
    return state.root;
}

void SetSysRoot(const std::wstring& root)
{
    RootState& state = rootState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Normalized like the default, so a non-empty root always ends in "/".
    state.root = withTrailingSlash(QString::fromStdWString(root)).toStdWString();
    state.set = true;
}

// Creates the directory and every missing ancestor with mode 0700. Returns true only if the path
// ends up a directory; folders that already existed keep their mode.
bool MakePrivateDir(const std::wstring& path)
{
    QString dir = QString::fromStdWString(path);
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (dir.isEmpty())
        return false;
    // A relative path resolves against the current working directory. cleanPath removes "." and
    // "..", so the upward walk below ends.
    dir = QDir::cleanPath(QDir().absoluteFilePath(dir));
    QStringList missing;
    // Collects the missing folders, outermost first. For /a/b/c with only /a present, missing
    // becomes [/a/b, /a/b/c]. The walk stops at the filesystem root, where path() returns the same
    // string.
    for (QString at = dir; !QFileInfo::exists(at);) {
        missing.prepend(at);
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
    }
    for (const QString& folder : missing) {
        const QByteArray name = QFile::encodeName(folder);
        // EEXIST means the folder appeared between the check and mkdir, for example from another
        // process; that case is accepted.
        if (::mkdir(name.constData(), 0700) == 0) {
            // The umask may have taken bits away, never added any; this says exactly what it is.
            if (::chmod(name.constData(), 0700) != 0)
                return false;
        } else if (errno != EEXIST) {
            return false;
        }
    }
    // Catches a path that already existed as a file rather than a directory.
    return QFileInfo(dir).isDir();
}

// Returns a descriptor for appending, creating the file with mode 0600, or -1 with errno set.
// O_CLOEXEC keeps the descriptor out of programs started by exec.
int OpenPrivateForAppend(const std::wstring& path)
{
    const QByteArray name = QFile::encodeName(QString::fromStdWString(path));
    if (name.isEmpty()) {
        errno = ENOENT;
        return -1;
    }
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    // Whatever the umask left and whatever an earlier run gave it.
    if (::fchmod(fd, 0600) != 0) {
        // close may overwrite errno, so the fchmod error is saved and restored for the caller.
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Joins dir and sub into a directory path ending in "/" and creates it privately; returns empty on
// failure. For example, ("/r", "\Log") gives "/r/Log/".
std::wstring CheckDirPath(const std::wstring& dir, const std::wstring& sub)
{
    QString joined = withTrailingSlash(QString::fromStdWString(dir));
    QString tail = QString::fromStdWString(sub);
    tail.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // sub is a name below dir, never a path of its own
    while (tail.startsWith(QLatin1Char('/')))
        tail.remove(0, 1);
    joined = withTrailingSlash(joined + tail);
    if (joined.isEmpty() || !MakePrivateDir(joined.toStdWString()))
        return std::wstring();
    return joined.toStdWString();
}

std::wstring GetFileDir(const std::wstring& path)
{
    // Keeps everything up to and including the last separator of either kind, so "a/b\c.txt" gives
    // "a/b\". Without a separator the result is empty.
    const std::wstring::size_type pos = path.find_last_of(L"/\\");
    return pos == std::wstring::npos ? std::wstring() : path.substr(0, pos + 1);
}

std::wstring StringReplace(const std::wstring& text, const std::wstring& from, const std::wstring& to)
{
    // An empty pattern would match at every position without advancing, so the text is returned
    // unchanged.
    if (from.empty())
        return text;
    std::wstring result;
    result.reserve(text.size());
    std::wstring::size_type start = 0;
    // The search resumes after each match, so matches never overlap and inserted text is never
    // rescanned. Replacing "aa" with "a" in "aaaa" gives "aa".
    for (std::wstring::size_type pos; (pos = text.find(from, start)) != std::wstring::npos; start = pos + from.size()) {
        result.append(text, start, pos - start);
        result += to;
    }
    result.append(text, start, std::wstring::npos);
    return result;
}

std::wstring AnsiToUnicode(const std::string& text)
{
    // The bytes are decoded as UTF-8, not as a local code page.
    return QString::fromUtf8(text.data(), static_cast<int>(text.size())).toStdWString();
}

std::string UnicodeToAnsi(const std::wstring& text)
{
    return QString::fromStdWString(text).toUtf8().toStdString();
}

std::wstring PriceToStr(double value, int decimals)
{
    // Decimals are clamped to 0..10, and NaN or infinity prints as zero.
    if (decimals < 0)
        decimals = 0;
    if (decimals > 10)
        decimals = 10;
    if (!std::isfinite(value))
        value = 0.0;
    // QString::number is locale independent: "." and no grouping, so the text parses back.
    QString text = QString::number(value, 'f', decimals);
    // Drops the sign of a negative value that rounds to zero: -0.004 with 2 decimals prints
    // "-0.00" and becomes "0.00".
    if (text.startsWith(QLatin1Char('-'))) {
        bool allZero = true;
        for (int i = 1; i < text.size() && allZero; ++i)
            allZero = text.at(i) == QLatin1Char('0') || text.at(i) == QLatin1Char('.');
        if (allZero)
            text.remove(0, 1);
    }
    return text.toStdWString();
}

}  // namespace BASETOOLS
