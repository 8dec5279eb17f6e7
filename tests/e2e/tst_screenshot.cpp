// Pictures of the running product for a person to look at: the workbench executable, logged in to
// a real server, opens the overview page at a node and writes a screenshot (build folder,
// screenshots/workbench-*.png).
#include "OverviewServerProcess.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using overview::testing::OverviewServerProcess;

namespace {

// Distinct colours in the part of the picture where the page is drawn; a page that failed to
// draw leaves a flat area there.
int coloursInPageArea(const QImage& image)
{
    QSet<QRgb> colours;
    const QRect area(image.width() / 4, image.height() / 6, image.width() * 2 / 3, image.height() * 2 / 3);
    for (int y = area.top(); y < area.bottom(); y += 2) {
        for (int x = area.left(); x < area.right(); x += 2)
            colours.insert(image.pixel(x, y));
    }
    return colours.size();
}

TEST(Screenshot, OverviewPageOfADepartmentAndOfAUnitProject)
{
    OverviewServerProcess server;
    QTemporaryDir dir;
    const QString passwordFile = dir.filePath(QStringLiteral("demo-password"));
    {
        QFile file(passwordFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.write(QByteArray::fromStdString(server.demoPassword()) + '\n');
    }
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(SCREENSHOT_DIR)));

    // With a display (Xvfb under scripts/test) the picture shows the shader effects too.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.value(QStringLiteral("DISPLAY")).isEmpty()) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    }
    env.remove(QStringLiteral("OVERVIEW_PASSWORD"));

    struct Shot
    {
        QString node;
        QString file;
    };
    for (const Shot& shot : {Shot{QStringLiteral("P001"), QStringLiteral("workbench-overview-department.png")},
                             Shot{QStringLiteral("U001"), QStringLiteral("workbench-overview-unit.png")}}) {
        const QString output = QStringLiteral(SCREENSHOT_DIR "/") + shot.file;
        QFile::remove(output);
        QProcess workbench;
        workbench.setProcessEnvironment(env);
        workbench.start(QStringLiteral(WORKBENCH_EXECUTABLE),
                        {QStringLiteral("--server"), QString::fromStdString(server.address()), QStringLiteral("--user"),
                         QStringLiteral("demo"), QStringLiteral("--password-file"), passwordFile, QStringLiteral("--root"),
                         dir.filePath(QStringLiteral("root")), QStringLiteral("--plugin"), QStringLiteral(OVERVIEW_PLUGIN),
                         QStringLiteral("--select-node"), shot.node, QStringLiteral("--open-overview"),
                         QStringLiteral("--screenshot"), output});
        ASSERT_TRUE(workbench.waitForStarted(30000));
        const bool finished = workbench.waitForFinished(120000);
        if (!finished)
            workbench.kill();
        const QString errors = QString::fromLocal8Bit(workbench.readAllStandardError());
        ASSERT_TRUE(finished) << errors.toStdString();
        EXPECT_EQ(workbench.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(workbench.exitCode(), 0) << errors.toStdString();
        EXPECT_TRUE(errors.contains(QStringLiteral("screenshot written"))) << errors.toStdString();
        EXPECT_FALSE(errors.contains(QStringLiteral("had not finished loading"))) << errors.toStdString();

        const QImage image(output);
        ASSERT_FALSE(image.isNull()) << output.toStdString();
        EXPECT_GE(image.width(), 1200);
        EXPECT_GE(image.height(), 800);
        // Text, borders, a gallery of renderings: far more than a handful of colours.
        EXPECT_GT(coloursInPageArea(image), 200) << output.toStdString();
        std::printf("screenshot for %s: %s\n", qPrintable(shot.node), qPrintable(output));
    }
}

}  // namespace
