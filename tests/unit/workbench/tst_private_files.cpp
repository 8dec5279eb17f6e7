// What is the user's alone: a password file others may read is refused, and everything the host
// writes below its data root is private whatever the umask.
#include "LocalServer.h"

#include "FunctionLogMgr.h"
#include "WebServiceMgr.h"
#include "Workbench.h"
#include "WorkbenchOptions.h"

#include "basecore/BaseCoreData.h"
#include "basepackage/VelFileDownloadMgr.h"
#include "basetools/BaseTools.h"
#include "projectpackage/FunctionLogMgr.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <sys/stat.h>

using wbtest::LocalServer;

namespace {

// chmod after writing makes the mode independent of the umask. Returns path on success, or an
// empty string if opening or chmod fails, which callers assert against.
QString writeFile(const QString& path, const QByteArray& content, mode_t mode)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content);
    file.close();
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0 ? path : QString();
}

// lstat reports a symbolic link as itself, so one fails the folder-or-file check later. An
// unreadable path gives 0.
mode_t modeOf(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return 0;
    return status.st_mode;
}

// The permission bits as ls and chmod write them ("0600").
std::string permissions(mode_t mode)
{
    // Keeps the permission, setuid, setgid and sticky bits and prints four octal digits: 0100600
    // for a regular file becomes 0600.
    return QStringLiteral("%1").arg(mode & 07777, 4, 8, QLatin1Char('0')).toStdString();
}

// Sets the umask for one test and puts the old one back.
class Umask
{
public:
    // umask returns the previous mask, which the destructor restores so later tests run under the
    // usual one.
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

// Keeps OVERVIEW_PASSWORD set for one test: a refused file must not fall back to it.
class EnvironmentPassword
{
public:
    EnvironmentPassword() { qputenv("OVERVIEW_PASSWORD", "from-env"); }
    ~EnvironmentPassword() { qunsetenv("OVERVIEW_PASSWORD"); }
};

// A file is used only when group and others hold no bits at all, so 0400 passes while even 0620 is
// refused. The message must name the mode, end with the chmod command and never echo the file's
// content.
TEST(PasswordFile, OneOtherUsersMayReadIsRefusedWithTheFix)
{
    QTemporaryDir dir;
    EnvironmentPassword environment;
    struct Case
    {
        const char* name;
        mode_t mode;
        bool used;
        const char* modeText;
        const char* fix;  // the command the message gives, {dir} for the folder
    };
    // The last case shows the path is shell-quoted: wrapped in single quotes, with an embedded
    // quote written as '\''.
    const Case cases[] = {
        {"pw", 0600, true, nullptr, nullptr},
        {"pw-read-only", 0400, true, nullptr, nullptr},
        {"pw-group", 0640, false, "mode 0640", "run: chmod 600 {dir}/pw-group"},
        {"pw-world", 0644, false, "mode 0644", "run: chmod 600 {dir}/pw-world"},
        {"pw-others-only", 0604, false, "mode 0604", "run: chmod 600 {dir}/pw-others-only"},
        {"pw-group-writes", 0620, false, "mode 0620", "run: chmod 600 {dir}/pw-group-writes"},
        {"my pass'word", 0644, false, "mode 0644", "run: chmod 600 '{dir}/my pass'\\''word'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(dir.filePath(QString::fromUtf8(c.name)), "secret-pw\n", c.mode);
        ASSERT_FALSE(path.isEmpty());
        QString message;
        // environment keeps OVERVIEW_PASSWORD set, so an empty result here shows a refused file
        // does not fall back to it.
        const QString password = WORKBENCH::PasswordFromEnvironment(path, &message);
        if (c.used) {
            EXPECT_EQ(password, QStringLiteral("secret-pw"));
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
            continue;
        }
        EXPECT_TRUE(password.isEmpty()) << password.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.modeText))) << message.toStdString();
        // The expected command gets the temporary directory's path, which differs on every run.
        const QString fix = QString::fromUtf8(c.fix).replace(QStringLiteral("{dir}"), dir.path());
        EXPECT_TRUE(message.endsWith(fix)) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("secret-pw")));
    }
}

// A refused password file does not stop the start: the workbench starts logged out, its login
// message carries the chmod command, and the server records no request.
TEST(PasswordFile, RefusedOneIsTheLoginMessageAndNothingIsSent)
{
    LocalServer server([](const LocalServer&, const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"code":200})", "application/json");
    });
    QTemporaryDir dir;
    WORKBENCH::WorkbenchOptions options;
    options.root = dir.filePath(QStringLiteral("data"));
    options.plugin = QStringLiteral("/nonexistent/libVeriZireruv.so");
    options.server = QString::fromStdString(server.address());
    options.user = QStringLiteral("demo");
    options.passwordFile = writeFile(dir.filePath(QStringLiteral("password")), "secret-pw\n", 0644);
    ASSERT_FALSE(options.passwordFile.isEmpty());
    WORKBENCH::Workbench workbench(options);
    QString startMessage;
    ASSERT_TRUE(workbench.Start(&startMessage)) << startMessage.toStdString();
    EXPECT_FALSE(workbench.Web()->IsLoggedIn());
    const QString message = workbench.LoginMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("run: chmod 600 ") + options.passwordFile)) << message.toStdString();
    EXPECT_TRUE(server.seen().empty());
}

// A rendering as the file store serves it.
QByteArray pngBytes()
{
    // A real 64 by 48 PNG, so the thumbnail step has an image to scale.
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(PrivateDataRoot, EverythingTheHostWritesThereIsTheUsersAlone)
{
    // Nothing of the umask keeps others out here: only modes set on purpose do.
    Umask open(0);
    const QByteArray png = pngBytes();
    // The store answers only the one file id the download asks for; any other path gets 404, so a
    // wrong request shows up as a failed download.
    LocalServer files([png](const LocalServer&, const httplib::Request& req, httplib::Response& res) {
        if (req.path != "/rs/files/00ff")
            return void(res.status = 404);
        res.set_content(png.toStdString(), "image/png");
    });
    QTemporaryDir scratch;
    // Folders above the root that are missing are made too.
    const QString root = scratch.filePath(QStringLiteral("made here/data root"));
    WORKBENCH::WorkbenchOptions options;
    options.root = root;
    options.plugin = QStringLiteral("/nonexistent/libVeriZireruv.so");
    // Not logged in: the file store here needs no session.
    options.server = QString::fromStdString(files.address());
    WORKBENCH::Workbench workbench(options);
    QString startMessage;
    ASSERT_TRUE(workbench.Start(&startMessage)) << startMessage.toStdString();

    // What the plug-in does through the host: a log line, a function use, a cached rendering and
    // its thumbnail in the folders it names.
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_INFO, L"user demo opened the overview");
    // A null manager fails the test here instead of crashing on the call below.
    auto* functionLog = BASECORE::FRAME::FindMgr<PROJECTPACKAGE::IFunctionLogMgr>(PROJECTPACKAGE::kFunctionLogMgrKey);
    ASSERT_NE(functionLog, nullptr);
    functionLog->GetLogger()->LogFunction(L"项目→项目概况", L"上传");
    // CheckDirPath returns the folder path, empty on failure; the thumbnail folder is built in two
    // steps, CacheFile first.
    const std::wstring cache = BASETOOLS::CheckDirPath(BASETOOLS::GetSysRoot() + L"CacheFile/", L"DeptServeyCache");
    ASSERT_FALSE(cache.empty());
    auto* download = BASECORE::FRAME::FindMgr<BASEPACKAGE::IVelFileDownloadMgr>(BASEPACKAGE::kVelFileDownloadMgrKey);
    ASSERT_NE(download, nullptr);
    ASSERT_TRUE(download->DownloadFile(BASEPACKAGE::kDownloadStoreFile, L"00ff", cache + L"00ff.png", 0));
    const std::wstring thumbnails =
        BASETOOLS::CheckDirPath(BASETOOLS::CheckDirPath(BASETOOLS::GetSysRoot(), L"CacheFile"), L"DeptServeyCacheMin");
    ASSERT_FALSE(thumbnails.empty());
    std::wstring out;
    // out holds the text printed if scaling fails.
    ASSERT_TRUE(BASETOOLS::CPicChangeTool::PicSizeChange(cache + L"00ff.png", thumbnails + L"00ff", 32, out)) << QString::fromStdWString(out).toStdString();

    // Collects modes for the two folders made above the root and for every entry below it, hidden
    // ones included, keyed by path under scratch.
    std::map<QString, mode_t> modes;
    modes[QStringLiteral("made here")] = modeOf(scratch.filePath(QStringLiteral("made here")));
    modes[QStringLiteral("made here/data root")] = modeOf(root);
    for (QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        modes[QStringLiteral("made here/data root/") + QDir(root).relativeFilePath(path)] = modeOf(path);
    }
    // Each of the four files must be present, so the mode check covers a host log, a function log,
    // a cached image and a thumbnail.
    for (const char* expected : {"made here/data root/Log/hostframe.log", "made here/data root/Log/function.log",
                                 "made here/data root/CacheFile/DeptServeyCache/00ff.png",
                                 "made here/data root/CacheFile/DeptServeyCacheMin/00ff"})
        EXPECT_EQ(modes.count(QString::fromUtf8(expected)), 1u) << expected;
    for (const auto& [path, mode] : modes) {
        SCOPED_TRACE(path.toStdString());
        // Anything other than a folder or regular file fails at once; folders must be 0700 and
        // files 0600.
        ASSERT_TRUE(S_ISDIR(mode) || S_ISREG(mode)) << permissions(mode);
        EXPECT_EQ(permissions(mode), S_ISDIR(mode) ? "0700" : "0600");
    }
}

// Logs left with open modes are tightened to 0600 when next written. SetSysRoot points logging at
// the temporary root without starting a workbench.
TEST(PrivateDataRoot, LogsAnEarlierRunLeftOpenAreMadePrivate)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("Log")));
    const QString hostLog = writeFile(root.filePath(QStringLiteral("Log/hostframe.log")), "old line\n", 0644);
    const QString functionLog = writeFile(root.filePath(QStringLiteral("Log/function.log")), "old line\n", 0666);
    ASSERT_FALSE(hostLog.isEmpty());
    ASSERT_FALSE(functionLog.isEmpty());
    BASETOOLS::SetSysRoot(root.path().toStdWString());
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_INFO, L"a new line");
    WORKBENCH::CFunctionLogMgr functions;
    functions.GetLogger()->LogFunction(L"项目→项目概况", L"上传");
    for (const QString& path : {hostLog, functionLog}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(permissions(modeOf(path)), "0600");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // Appended to, not replaced.
        EXPECT_TRUE(text.startsWith("old line\n"));
        // More than the 9 bytes of the old line shows a new entry was added after it.
        EXPECT_GT(text.size(), 9);
    }
}

}  // namespace
