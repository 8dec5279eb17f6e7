// The workbench executable against overview-server over HTTPS, trusting the server's CA only
// through --ca-file: it logs in, loads the org tree, and the plug-in opens the overview page
// (its REST reads and the picture downloads go over TLS too).
#include "OverviewServerProcess.h"
#include "TestCertificates.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using overview::testing::OverviewServerProcess;
using overview::testing::ServerProcessOptions;
using overview::testing::TestCertificates;

namespace {

TEST(OverTls, WorkbenchLogsInAndOpensThePage)
{
    TestCertificates certs;
    ServerProcessOptions options;
    options.tlsCertFile = certs.server().cert;
    options.tlsKeyFile = certs.server().key;
    options.tlsCaFile = certs.caFile();
    options.captureLog = true;
    OverviewServerProcess server(options);

    QTemporaryDir dir;
    const QString passwordFile = dir.filePath(QStringLiteral("demo-password"));
    {
        QFile file(passwordFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.write(QByteArray::fromStdString(server.demoPassword()) + '\n');
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    env.remove(QStringLiteral("OVERVIEW_PASSWORD"));
    // The CA reaches the workbench (and through it the plug-in) by --ca-file alone.
    env.remove(QStringLiteral("SSL_CERT_FILE"));
    env.remove(QStringLiteral("SSL_CERT_DIR"));

    const QString output = dir.filePath(QStringLiteral("tls-page.png"));
    QProcess workbench;
    workbench.setProcessEnvironment(env);
    workbench.start(QStringLiteral(WORKBENCH_EXECUTABLE),
                    {QStringLiteral("--server"), QString::fromStdString(server.origin()), QStringLiteral("--ca-file"),
                     QString::fromStdString(certs.caFile()), QStringLiteral("--user"), QStringLiteral("demo"),
                     QStringLiteral("--password-file"), passwordFile, QStringLiteral("--root"),
                     dir.filePath(QStringLiteral("root")), QStringLiteral("--plugin"), QStringLiteral(OVERVIEW_PLUGIN),
                     QStringLiteral("--select-node"), QStringLiteral("P001"), QStringLiteral("--open-overview"),
                     QStringLiteral("--screenshot"), output});
    ASSERT_TRUE(workbench.waitForStarted(30000));
    const bool finished = workbench.waitForFinished(120000);
    if (!finished)
        workbench.kill();
    const QString errors = QString::fromLocal8Bit(workbench.readAllStandardError());
    ASSERT_TRUE(finished) << errors.toStdString();
    EXPECT_EQ(workbench.exitCode(), 0) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("screenshot written"))) << errors.toStdString();
    EXPECT_FALSE(errors.contains(QStringLiteral("had not finished loading"))) << errors.toStdString();
    EXPECT_FALSE(QImage(output).isNull());

    // Every part reached the server over TLS: the login, the tree, the plug-in's REST reads
    // and the picture downloads.
    const std::string log = server.log();
    for (const char* request : {"POST /rs/login", "GET /rs/org/getOrgAndProjectTree", "GET /rs/org/dept/detail/P001",
                                "GET /rs/org/depteffect/P001", "GET /rs/files/"}) {
        EXPECT_NE(log.find(request), std::string::npos) << request << "\n" << log;
    }
    EXPECT_EQ(log.find(server.demoPassword()), std::string::npos);
}

}  // namespace
