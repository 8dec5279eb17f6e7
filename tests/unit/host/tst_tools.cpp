/*
 * Tests the BASETOOLS helpers: the system root, directory creation, file-name splitting, string
 * replacement, price formatting, UTF-8 conversion, the language pack and the log. ToolsTest points
 * the global system root at a fresh temporary directory in SetUp and restores the previous root in
 * TearDown, so directory and log tests write only there. Most checks are tables run under
 * SCOPED_TRACE, so a failure names its case.
 */
#include "basetools/BaseTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace BASETOOLS;

namespace {

class ToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Saved before SetSysRoot so that TearDown can restore the global root for later tests.
        m_previousRoot = GetSysRoot();
        SetSysRoot(root());
    }
    void TearDown() override { SetSysRoot(m_previousRoot); }

    std::wstring root() const { return m_dir.path().toStdWString(); }

    QTemporaryDir m_dir;
    std::wstring m_previousRoot;
};

TEST_F(ToolsTest, SysRootAlwaysEndsWithSlash)
{
    // The root is stored with one trailing slash, whether or not one was given.
    EXPECT_EQ(GetSysRoot(), root() + L"/");
    SetSysRoot(root() + L"/");
    EXPECT_EQ(GetSysRoot(), root() + L"/");
}

TEST_F(ToolsTest, CheckDirPathJoinsAndCreates)
{
    const std::wstring base = GetSysRoot();
    struct Case
    {
        std::wstring dir;
        std::wstring sub;
        std::wstring expected;
    };
    // A backslash or a missing separator in dir, and a leading or trailing slash in sub, all end
    // up as single forward slashes with a trailing slash. An empty sub gives the dir itself. Each
    // result must also exist as a directory afterwards.
    const Case cases[] = {
        {base + L"CacheFile/", L"DeptServeyCache", base + L"CacheFile/DeptServeyCache/"},
        {base + L"CacheFile\\", L"DeptServeyCacheMin", base + L"CacheFile/DeptServeyCacheMin/"},
        {base + L"CacheFile", L"a", base + L"CacheFile/a/"},
        {base + L"CacheFile", L"b/", base + L"CacheFile/b/"},
        {base + L"CacheFile", L"/c", base + L"CacheFile/c/"},
        {base + L"CacheFile/", L"", base + L"CacheFile/"},
        {base + L"深/", L"层", base + L"深/层/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdWString(c.dir + L" + " + c.sub).toStdString());
        EXPECT_EQ(CheckDirPath(c.dir, c.sub), c.expected);
        EXPECT_TRUE(QFileInfo(QString::fromStdWString(c.expected)).isDir());
    }
}

TEST_F(ToolsTest, CheckDirPathGivesEmptyWhenItCannotCreate)
{
    QFile blocker(m_dir.filePath(QStringLiteral("plainfile")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file where the directory should go makes creation fail, and the result is an empty
    // string.
    EXPECT_EQ(CheckDirPath(blocker.fileName().toStdWString(), L"sub"), L"");
}

TEST(Tools, GetFileDirAndStringReplaceGiveTheFileName)
{
    struct Case
    {
        std::wstring path;
        std::wstring dir;
        std::wstring name;
    };
    // GetFileDir keeps everything up to and including the last slash or backslash. Removing that
    // part leaves the file name, which is empty when the path ends in a separator.
    const Case cases[] = {
        {L"/home/u/pics/效果图.jpg", L"/home/u/pics/", L"效果图.jpg"},
        {L"C:\\pics\\a.png", L"C:\\pics\\", L"a.png"},
        {L"/a.jpg", L"/", L"a.jpg"},
        {L"a.jpg", L"", L"a.jpg"},
        {L"/dir/", L"/dir/", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromStdWString(c.path).toStdString());
        EXPECT_EQ(GetFileDir(c.path), c.dir);
        EXPECT_EQ(StringReplace(c.path, GetFileDir(c.path), L""), c.name);
    }
}

TEST(Tools, StringReplaceTable)
{
    struct Case
    {
        std::wstring text, from, to, expected;
    };
    // Replacement runs left to right without rescanning inserted text, so aaa with a replaced by
    // aa gives six a's. An empty search string changes nothing.
    const Case cases[] = {
        {L"/org/dept/{deptId}", L"{deptId}", L"42", L"/org/dept/42"},
        {L"aaa", L"a", L"aa", L"aaaaaa"},  // replacements are not scanned again
        {L"abab", L"ab", L"", L""},
        {L"text", L"", L"x", L"text"},
        {L"", L"a", L"b", L""},
        {L"1,234,567.00", L",", L"", L"1234567.00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringReplace(c.text, c.from, c.to), c.expected);
}

TEST(Tools, PriceToStrHasFixedDecimalsAndParsesBack)
{
    // A German default locale writes decimal commas; PriceToStr must still write a point.
    QLocale::setDefault(QLocale(QLocale::German));  // must not change the text
    struct Case
    {
        double value;
        int decimals;
        std::wstring expected;
    };
    // 2.71828 to 4 places gives 2.7183, and -0.001 gives 0.00 with no minus sign. Infinity and NaN
    // become 0.00, and a negative count acts as 0, so 5.5 gives 6.
    const Case cases[] = {
        {1234567.891, 2, L"1234567.89"},
        {0.0, 2, L"0.00"},
        {-0.001, 2, L"0.00"},
        {-12.5, 2, L"-12.50"},
        {3.0, 0, L"3"},
        {2.71828, 4, L"2.7183"},
        {99999999999.99, 2, L"99999999999.99"},
        {std::numeric_limits<double>::infinity(), 2, L"0.00"},
        {std::nan(""), 2, L"0.00"},
        {5.5, -1, L"6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::wstring text = PriceToStr(c.value, c.decimals);
        EXPECT_EQ(text, c.expected);
        bool ok = false;
        const double back = QString::fromStdWString(text).toDouble(&ok);  // C locale, no separators
        EXPECT_TRUE(ok);
        // Parsing the text and formatting it again must give back the same text.
        EXPECT_EQ(PriceToStr(back, c.decimals), text);
    }
    // Puts the C locale back as the default so later tests are not affected.
    QLocale::setDefault(QLocale::c());
}

TEST(Tools, AnsiToUnicodeReadsUtf8)
{
    // Despite the names, the narrow side is read and written as UTF-8.
    EXPECT_EQ(AnsiToUnicode("JSESSIONID=abc"), L"JSESSIONID=abc");
    EXPECT_EQ(AnsiToUnicode(u8"项目概况"), L"项目概况");
    EXPECT_EQ(UnicodeToAnsi(L"项目概况"), std::string(u8"项目概况"));
    EXPECT_EQ(AnsiToUnicode(""), L"");
}

TEST(Tools, LanguagePackFallsBackToTheKey)
{
    CLanguagePack* pack = CLanguagePack::GetInstance();
    // GetInstance returns the same object each time, and an unknown key comes back as itself.
    EXPECT_EQ(pack, CLanguagePack::GetInstance());
    EXPECT_EQ(pack->GetString(L"IDS_TEST_UNKNOWN"), L"IDS_TEST_UNKNOWN");
    pack->SetString(L"IDS_TEST_TITLE", L"项目概况");
    EXPECT_EQ(pack->GetString(L"IDS_TEST_TITLE"), L"项目概况");
}

TEST_F(ToolsTest, LogWritesUnderTheDataRootAndFiltersByLevel)
{
    // The level filter and the stderr echo are global, so both are restored after logging.
    const int previous = CLogMsg::GetLevelFilter();
    CLogMsg::SetEchoToStderr(false);
    CLogMsg::SetLevelFilter(LOG_INFO);
    CLogMsg::LogMsg(4, L"DoRedirect Url");
    CLogMsg::LogMsg(5, L"debug line that is filtered");
    CLogMsg::LogMsg(2, std::string(u8"拒绝的请求"));
    CLogMsg::SetLevelFilter(previous);
    CLogMsg::SetEchoToStderr(true);

    const std::wstring path = CLogMsg::GetLogFilePath();
    // The log goes under the temporary root as Log/hostframe.log. Each kept line shows its level
    // in brackets before the text, and the level-5 line is dropped by the filter.
    EXPECT_EQ(path, GetSysRoot() + L"Log/hostframe.log");
    QFile file(QString::fromStdWString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[4] DoRedirect Url")));
    EXPECT_TRUE(text.contains(QStringLiteral("[2] 拒绝的请求")));
    EXPECT_FALSE(text.contains(QStringLiteral("filtered")));
}

}  // namespace
