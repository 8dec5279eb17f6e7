// What is the user's alone: a password file others may read is refused.
#include "LocalServer.h"

#include "WebServiceMgr.h"
#include "Workbench.h"
#include "WorkbenchOptions.h"


#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

using wbtest::LocalServer;

namespace {

QString writeFile(const QString& path, const QByteArray& content, mode_t mode)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(content);
    file.close();
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0 ? path : QString();
}

// Keeps OVERVIEW_PASSWORD set for one test: a refused file must not fall back to it.
class EnvironmentPassword
{
public:
    EnvironmentPassword() { qputenv("OVERVIEW_PASSWORD", "from-env"); }
    ~EnvironmentPassword() { qunsetenv("OVERVIEW_PASSWORD"); }
};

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
        const QString password = WORKBENCH::PasswordFromEnvironment(path, &message);
        if (c.used) {
            EXPECT_EQ(password, QStringLiteral("secret-pw"));
            EXPECT_TRUE(message.isEmpty()) << message.toStdString();
            continue;
        }
        EXPECT_TRUE(password.isEmpty()) << password.toStdString();
        EXPECT_TRUE(message.contains(QLatin1String(c.modeText))) << message.toStdString();
        const QString fix = QString::fromUtf8(c.fix).replace(QStringLiteral("{dir}"), dir.path());
        EXPECT_TRUE(message.endsWith(fix)) << message.toStdString();
        EXPECT_FALSE(message.contains(QStringLiteral("secret-pw")));
    }
}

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

}  // namespace
