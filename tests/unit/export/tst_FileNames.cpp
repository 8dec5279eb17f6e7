// Names that come from the server (node names, picture names) become file names here: whatever
// they hold, the result is one safe name inside the folder it is meant for.

#include "OverviewReport.h"
#include "RenderingExport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace OVERVIEWEXPORT;

namespace {

// A fixed day keeps the expected names stable; kSuffix is what every name for this day must end
// with, the date written as 20261213.
const QDate kDay(2026, 12, 13);
const QString kSuffix = QStringLiteral("-项目概况-20261213.pdf");

bool isSingleSafeName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            return false;
    }
    return name.toUtf8().size() <= 255;
}

struct NodeNameCase
{
    const char* what;
    QString nodeName;
    QString expected;  // empty: only the safety rules are checked
};

TEST(ReportFileName, HostileNodeNamesGiveOneSafeName)
{
    // Each of these characters takes 3 bytes in UTF-8, so 300 of them give 900 bytes, far past the
    // 255-byte limit, which forces a cut.
    const QString longName(300, QChar(0x697c));  // "楼" three hundred times
    // Worked case: ../../etc/passwd has its slashes replaced to give .._.._etc_passwd, and its
    // leading dots stripped to give _.._etc_passwd; .. and the empty name fall back to 项目.
    const NodeNameCase cases[] = {
        {"plain", QStringLiteral("一号项目"), QStringLiteral("一号项目") + kSuffix},
        {"slashes", QStringLiteral("a/b\\c"), QStringLiteral("a_b_c") + kSuffix},
        {"parent folder", QStringLiteral(".."), QStringLiteral("项目") + kSuffix},
        {"climbing path", QStringLiteral("../../etc/passwd"), QStringLiteral("_.._etc_passwd") + kSuffix},
        {"colons and the rest of the refused set", QStringLiteral("C:项目*?\"<>|"),
         QStringLiteral("C_项目______") + kSuffix},
        {"control characters", QStringLiteral("a\nb\tc\x01"), QStringLiteral("a_b_c_") + kSuffix},
        {"leading and trailing dots and spaces", QStringLiteral("  .hidden. "), QStringLiteral("hidden") + kSuffix},
        {"empty", QString(), QStringLiteral("项目") + kSuffix},
        {"reserved device name", QStringLiteral("CON"), QStringLiteral("_CON") + kSuffix},
        {"300 characters", longName, QString()},
    };
    for (const NodeNameCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = DefaultReportFileName(c.nodeName, kDay);
        EXPECT_TRUE(isSingleSafeName(name)) << name.toStdString();
        EXPECT_TRUE(name.endsWith(kSuffix)) << name.toStdString();
        // An empty expected name (the long case) means only the safety rules and the suffix are
        // checked.
        if (!c.expected.isEmpty())
            EXPECT_EQ(name, c.expected);

        // Created in a folder, it lands in that folder and nowhere else.
        QTemporaryDir dir;
        // Actually creating the file proves the name is usable on this file system, not just
        // well-formed.
        const QString path = QDir(dir.path()).filePath(name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.close();
        // Both sides are canonical, so symlinks in the temporary path cannot cause a false
        // mismatch; a name that opened a subfolder or climbed out would differ here.
        EXPECT_EQ(QFileInfo(path).canonicalPath(), QFileInfo(dir.path()).canonicalFilePath());
    }

    // The long name is cut between characters, not inside one.
    const QString cut = DefaultReportFileName(longName, kDay);
    // The 26-byte suffix leaves 229 bytes, room for up to 76 whole characters; at least 60 must
    // survive the cut.
    EXPECT_TRUE(cut.startsWith(QString(60, QChar(0x697c))));
    // A cut inside a 3-byte sequence would show up as U+FFFD, or would change under the UTF-8
    // round trip below.
    EXPECT_FALSE(cut.contains(QChar(QChar::ReplacementCharacter)));
    EXPECT_EQ(QString::fromUtf8(cut.toUtf8()), cut);
}

// The number goes before the last extension (a.b.png gives a.b (3).png); a name whose only dot
// leads it, or that has no dot, gets the number at the end.
TEST(RenderingExport, NumberedNamesKeepTheExtension)
{
    struct Case
    {
        QString name;
        int n;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("效果图.jpg"), 2, QStringLiteral("效果图 (2).jpg")},
        {QStringLiteral("a.b.png"), 3, QStringLiteral("a.b (3).png")},
        {QStringLiteral("README"), 2, QStringLiteral("README (2)")},
        {QStringLiteral(".hidden"), 2, QStringLiteral(".hidden (2)")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberedFileName(c.name, c.n), c.expected) << c.name.toStdString();
}

// The target folder out and the source folder src are siblings under base, so anything that
// escapes out shows up in base's own listing.
class RenderingCopy : public ::testing::Test
{
protected:
    RenderingCopy()
    {
        EXPECT_TRUE(QDir(base.path()).mkpath(QStringLiteral("out")));
        EXPECT_TRUE(QDir(base.path()).mkpath(QStringLiteral("src")));
        folder = QDir(base.path()).filePath(QStringLiteral("out"));
        source = writeFile(QDir(base.path()).filePath(QStringLiteral("src/original.jpg")), "new picture");
    }

    // EXPECT instead of ASSERT, because ASSERT only works in functions returning void; the path is
    // returned so that a call can be used inline.
    static QString writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
        return path;
    }
    static QByteArray readFile(const QString& path)
    {
        QFile file(path);
        // An unreadable file gives an empty array, which then fails the content comparison instead
        // of aborting.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList entries(const QString& dir) const
    {
        // Hidden and System are included so that dot files and dangling symlinks are counted;
        // sorting makes listings comparable regardless of directory order.
        QStringList names = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    }

    QTemporaryDir base;
    QString folder;
    QString source;
};

TEST_F(RenderingCopy, SameNamesInTheFolderAreKeptBesideTheCopies)
{
    // The file already there must survive untouched, so the two copies are expected as (2) and
    // then (3).
    writeFile(QDir(folder).filePath(QStringLiteral("效果图.jpg")), "already there");

    const QString first = CopyIntoFolder(source, folder, QStringLiteral("效果图.jpg"));
    const QString second = CopyIntoFolder(source, folder, QStringLiteral("效果图.jpg"));

    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("效果图 (2).jpg"));
    EXPECT_EQ(QFileInfo(second).fileName(), QStringLiteral("效果图 (3).jpg"));
    EXPECT_EQ(readFile(QDir(folder).filePath(QStringLiteral("效果图.jpg"))), QByteArray("already there"));
    EXPECT_EQ(readFile(first), QByteArray("new picture"));
    EXPECT_EQ(readFile(second), QByteArray("new picture"));
}

TEST_F(RenderingCopy, HostileDisplayNamesStayInsideTheFolder)
{
    // A snapshot of base before any copy, compared at the end to show that nothing was written
    // beside out.
    const QStringList outside = entries(base.path());
    // Traversal, absolute paths, bare dots, backslashes, an empty name, a device name and a
    // 304-character name must each still become one file inside out.
    const QString hostile[] = {
        QStringLiteral("../escape.jpg"), QStringLiteral("../../escape.jpg"), QStringLiteral("/tmp/escape.jpg"),
        QStringLiteral(".."), QStringLiteral("."), QStringLiteral("sub/dir/x.jpg"), QStringLiteral("a\\..\\b.jpg"),
        QString(), QStringLiteral("con.jpg"), QString(300, QLatin1Char('x')) + QStringLiteral(".jpg"),
    };
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    for (const QString& name : hostile) {
        SCOPED_TRACE(name.toStdString());
        QString error;
        const QString written = CopyIntoFolder(source, folder, name, &error);
        // A failed copy ends the test here, printing the error text from CopyIntoFolder.
        ASSERT_FALSE(written.isEmpty()) << error.toStdString();
        EXPECT_EQ(QFileInfo(written).canonicalPath(), canonicalFolder);
        EXPECT_TRUE(QFileInfo(written).isFile());
        EXPECT_LE(QFileInfo(written).fileName().toUtf8().size(), 255);
        EXPECT_EQ(readFile(written), QByteArray("new picture"));
        if (name.endsWith(QLatin1String(".jpg")))
            EXPECT_TRUE(written.endsWith(QLatin1String(".jpg")));
    }
    EXPECT_EQ(entries(base.path()), outside);
    // One entry per hostile name means no two names collapsed onto the same file and overwrote it.
    EXPECT_EQ(entries(folder).size(), static_cast<int>(std::size(hostile)));
}

TEST_F(RenderingCopy, ALinkPlantedInTheFolderIsNotFollowed)
{
    // The victim sits outside out; a link to it takes the wanted name, and a dangling link takes
    // the (2) name.
    const QString victim = writeFile(QDir(base.path()).filePath(QStringLiteral("victim.txt")), "keep me");
    ASSERT_TRUE(QFile::link(victim, QDir(folder).filePath(QStringLiteral("效果图.jpg"))));
    ASSERT_TRUE(QFile::link(QDir(base.path()).filePath(QStringLiteral("missing.txt")),
                            QDir(folder).filePath(QStringLiteral("效果图 (2).jpg"))));

    const QString written = CopyIntoFolder(source, folder, QStringLiteral("效果图.jpg"));

    // Both link names count as taken, even the dangling one, so the copy lands at (3); writing
    // through either link would change victim or create missing.txt.
    EXPECT_EQ(QFileInfo(written).fileName(), QStringLiteral("效果图 (3).jpg"));
    EXPECT_EQ(readFile(victim), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo::exists(QDir(base.path()).filePath(QStringLiteral("missing.txt"))));
}

TEST_F(RenderingCopy, MissingSourceOrFolderWritesNothing)
{
    QString error;
    // A missing source must give an empty result with an error text; a missing folder must give an
    // empty result too, and out stays empty in both cases.
    EXPECT_TRUE(CopyIntoFolder(QDir(base.path()).filePath(QStringLiteral("none.jpg")), folder, QStringLiteral("a.jpg"),
                               &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(CopyIntoFolder(source, QDir(base.path()).filePath(QStringLiteral("no-folder")), QStringLiteral("a.jpg"))
                    .isEmpty());
    EXPECT_TRUE(entries(folder).isEmpty());
}

}  // namespace
