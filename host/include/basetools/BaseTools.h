#pragma once

#include "basecore/HostFrameExport.h"

#include <map>
#include <mutex>
#include <string>

namespace BASETOOLS {

// Log levels: lower is more severe.
enum LogLevel
{
    LOG_FATAL = 1,
    LOG_ERROR = 2,
    LOG_WARNING = 3,
    LOG_INFO = 4,
    LOG_DEBUG = 5
};

// The host log: one line per message to stderr and to "Log/hostframe.log" under the data root.
// Never give it secrets (session ids, passwords).
class HOSTFRAME_EXPORT CLogMsg
{
public:
    // Writes text when level is at most the filter level.
    static void LogMsg(int level, const std::wstring& text);
    static void LogMsg(int level, const std::string& utf8Text);
    // Messages with a level above maxLevel are dropped (default LOG_INFO; environment variable
    // HOSTFRAME_LOG_LEVEL overrides the default).
    static void SetLevelFilter(int maxLevel);
    static int GetLevelFilter();
    // Whether lines also go to stderr (default true).
    static void SetEchoToStderr(bool echo);
    // The log file of the current data root.
    static std::wstring GetLogFilePath();
};

// The host's data root, always ending with "/". Defaults to $HOSTFRAME_SYSROOT, else a
// "ProjectOverview" folder in the user's data location. The workbench and tests set their own.
HOSTFRAME_EXPORT std::wstring GetSysRoot();
HOSTFRAME_EXPORT void SetSysRoot(const std::wstring& root);

// dir joined with sub, created if missing (as MakePrivateDir does), ending with "/". Backslashes
// count as separators. Empty when the folder cannot be created.
HOSTFRAME_EXPORT std::wstring CheckDirPath(const std::wstring& dir, const std::wstring& sub);
// What the host keeps below its data root (pictures, logs with user names) is the user's alone,
// whatever the umask: folders 0700, files 0600.
// Creates path and the folders above it that are missing, each 0700; folders that exist are left
// as they are. True when path is a folder afterwards.
HOSTFRAME_EXPORT bool MakePrivateDir(const std::wstring& path);
// Opens path for appending, creating it 0600, and makes a file that exists 0600 too. The file
// descriptor (close-on-exec), or -1 with errno set.
HOSTFRAME_EXPORT int OpenPrivateForAppend(const std::wstring& path);
// The folder part of path including its trailing separator ("" when path has none), so that
// StringReplace(path, GetFileDir(path), L"") gives the file name.
HOSTFRAME_EXPORT std::wstring GetFileDir(const std::wstring& path);
// text with every occurrence of from replaced by to (left to right, not re-scanned); text
// unchanged when from is empty.
HOSTFRAME_EXPORT std::wstring StringReplace(const std::wstring& text, const std::wstring& from,
                                            const std::wstring& to);
// The host's narrow text is UTF-8 on this platform; invalid bytes become U+FFFD.
HOSTFRAME_EXPORT std::wstring AnsiToUnicode(const std::string& text);
HOSTFRAME_EXPORT std::string UnicodeToAnsi(const std::wstring& text);
// value with exactly `decimals` decimals (clamped to 0..10), "." as the point, no digit grouping,
// whatever the locale; rounded to nearest; "-0.00" is written "0.00"; NaN and infinities give zero.
HOSTFRAME_EXPORT std::wstring PriceToStr(double value, int decimals);

// The host's texts by key. A key without a text gives the key itself.
class HOSTFRAME_EXPORT CLanguagePack
{
public:
    static CLanguagePack* GetInstance();

    std::wstring GetString(const std::wstring& key) const;
    void SetString(const std::wstring& key, const std::wstring& text);

private:
    CLanguagePack() = default;
    mutable std::mutex m_mutex;
    std::map<std::wstring, std::wstring> m_texts;
};

// Picture resizing for thumbnails.
class HOSTFRAME_EXPORT CPicChangeTool
{
public:
    // Writes src scaled to fit inside size x size (aspect ratio kept, never enlarged, EXIF
    // orientation applied) to dst, as JPEG (PNG when the picture has transparency) whatever
    // dst's extension is. JPEG sources are decoded at reduced size. out receives dst on success
    // and the reason on failure. False for a missing or unreadable source or an unwritable dst.
    static bool PicSizeChange(const std::wstring& src, const std::wstring& dst, int size, std::wstring& out);
};

}  // namespace BASETOOLS
