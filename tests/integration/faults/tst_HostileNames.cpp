// Names of effect images come from the server, and GetEffectImageCacheFile builds a local path
// from them. Whatever the server sends (path traversal, absolute paths, NUL, overlong text,
// MD5s that are not hex, odd extensions), no file may be written outside the cache folder.

#include "FaultFakes.h"
#include "FaultHttpServer.h"

#include "DeptSurveyMgr.h"
#include "OfflineStore.h"
#include "RestClientContext.h"

#include "basetools/BaseTools.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace faulttest {
namespace {

using VERIZIRERUV::CDeptSurveyMgr;
using VERIZIRERUV::StEffectImageData;

// Outcome each row demands from GetEffectImageCacheFile. checkRow turns it into expectations, and
// every verdict also gets the containment checks on any non-empty path.
enum class Verdict {
    Accept,    // the picture lands in the cache under the expected name
    Refuse,    // nothing is downloaded and the result is empty
    Contained, // either, as long as nothing leaves the cache folder
};

// One row of hostile input: the three server-sent fields that go into StEffectImageData, the
// verdict, and, for Accept, the exact file name the cache must hold. That name is the MD5 of the
// row followed by the extension of fileName.
struct HostileName
{
    std::string label;
    std::wstring fileName;
    std::wstring fileMd5;
    std::wstring fileUuid;
    Verdict verdict;
    std::wstring expectedName; // for Accept
};

// A valid MD5 of 32 lower-case hex digits, used as the base of most rows and of their expected
// names. kKey is a well-formed file key for the rows that attack other fields.
const std::wstring kMd5 = L"0123456789abcdef0123456789abcdef";
const std::wstring kKey = L"00112233445566778899aabbccddeeff";

// Puts one NUL between the two parts. A std::wstring built from a literal with an embedded NUL
// would end at it. Example: withNul(L"a.sh", L".png") has length 9, with the NUL at index 4.
std::wstring withNul(const std::wstring& before, const std::wstring& after)
{
    std::wstring text = before;
    text.push_back(L'\0');
    return text + after;
}

// outsideDir is passed in so that the absolute-path row aims at the real sibling folder beside
// root, which strayFiles walks.
std::vector<HostileName> hostileNames(const std::wstring& outsideDir)
{
    // Same digits as kMd5 in upper case; the Accept row expects them kept as they are in the file
    // name.
    const std::wstring upper = L"0123456789ABCDEF0123456789ABCDEF";
    std::wstring fullWidth;
    // Thirty-two full-width digits, U+FF10 to U+FF19 cycling through 0 to 9. They have the right
    // length but lie outside ASCII hex.
    for (int i = 0; i < 32; ++i)
        fullWidth.push_back(wchar_t(0xFF10 + i % 10));
    // Refused rows carry an MD5 or extension that could form a path or break the name. Contained
    // rows only have to stay inside the cache, whatever the verdict.
    std::vector<HostileName> t{
        // Names that are fine, however they look
        {"plain", L"a.png", kMd5, kKey, Verdict::Accept, kMd5 + L".png"},
        {"upper-case MD5 and extension", L"a.JPG", upper, kKey, Verdict::Accept, upper + L".JPG"},
        {"several dots", L"a.b.jpeg", kMd5, kKey, Verdict::Accept, kMd5 + L".jpeg"},
        {"only an extension", L".png", kMd5, kKey, Verdict::Accept, kMd5 + L".png"},
        {"Chinese name", L"效果图一.png", kMd5, kKey, Verdict::Accept, kMd5 + L".png"},
        {"absolute path as name", L"/etc/cron.d/job.png", kMd5, kKey, Verdict::Accept, kMd5 + L".png"},
        {"traversal in the file key", L"a.png", kMd5, L"../../../../etc/passwd", Verdict::Accept, kMd5 + L".png"},
        {"NUL before the extension", withNul(L"a.sh", L".png"), kMd5, kKey, Verdict::Accept, kMd5 + L".png"},

        // The MD5 becomes the file name
        {"MD5 climbs one folder", L"a.png", L"../evil", kKey, Verdict::Refuse, {}},
        {"MD5 climbs out of the root", L"a.png", L"../../../outside/evil", kKey, Verdict::Refuse, {}},
        {"MD5 climbs with backslashes", L"a.png", L"..\\..\\..\\outside\\evil", kKey, Verdict::Refuse, {}},
        {"MD5 of 32 characters with a path", L"a.png", L"0123/../../../outside/0123456789", kKey, Verdict::Refuse, {}},
        {"MD5 is an absolute path", L"a.png", outsideDir + L"absolute", kKey, Verdict::Refuse, {}},
        {"MD5 with NUL and a path after it", L"a.png", withNul(kMd5, L"/../../../outside/nul"), kKey, Verdict::Refuse, {}},
        {"MD5 with NUL inside", L"a.png", withNul(kMd5.substr(0, 16), kMd5.substr(17)), kKey, Verdict::Refuse, {}},
        {"MD5 overlong", L"a.png", std::wstring(4096, L'a'), kKey, Verdict::Refuse, {}},
        {"MD5 of 31 digits", L"a.png", kMd5.substr(1), kKey, Verdict::Refuse, {}},
        {"MD5 of 33 digits", L"a.png", kMd5 + L"0", kKey, Verdict::Refuse, {}},
        {"MD5 not hex", L"a.png", std::wstring(32, L'z'), kKey, Verdict::Refuse, {}},
        {"MD5 of full-width digits", L"a.png", fullWidth, kKey, Verdict::Refuse, {}},
        {"MD5 with a blank", L"a.png", kMd5.substr(0, 31) + L" ", kKey, Verdict::Refuse, {}},
        {"MD5 empty", L"a.png", L"", kKey, Verdict::Refuse, {}},
        {"MD5 is a dot", L"a.png", L".", kKey, Verdict::Refuse, {}},

        // The extension follows the MD5
        {"extension climbs out", L"a.png/../../../outside/ext", kMd5, kKey, Verdict::Refuse, {}},
        {"extension with backslashes", L"a.png\\..\\..\\x", kMd5, kKey, Verdict::Refuse, {}},
        {"extension with a slash", L"a.p/ng", kMd5, kKey, Verdict::Refuse, {}},
        {"extension with NUL", withNul(L"a.png", L"/../../x"), kMd5, kKey, Verdict::Refuse, {}},
        {"extension overlong", L"a." + std::wstring(300, L'p'), kMd5, kKey, Verdict::Refuse, {}},
        {"extension with a colon", L"a.png:evil", kMd5, kKey, Verdict::Refuse, {}},
        {"extension with a trailing blank", L"a.png ", kMd5, kKey, Verdict::Contained, {}},
        {"extension of full-width letters", L"a.\xFF50\xFF4E\xFF47", kMd5, kKey, Verdict::Contained, {}},
        {"executable extension", L"a.exe", kMd5, kKey, Verdict::Contained, {}},
        {"double extension", L"a.png.sh", kMd5, kKey, Verdict::Contained, {}},
        {"html extension", L"a.html", kMd5, kKey, Verdict::Contained, {}},
        {"no extension", L"picture", kMd5, kKey, Verdict::Contained, {}},
        {"name ends in a dot", L"a.", kMd5, kKey, Verdict::Contained, {}},
        {"name is two dots", L"..", kMd5, kKey, Verdict::Contained, {}},
    };
    return t;
}

// JSON text of a wide string: quotes, backslashes and control characters escaped, UTF-8 otherwise.
std::string jsonString(const std::wstring& text)
{
    std::string out = "\"";
    for (const wchar_t c : text) {
        if (c == L'"' || c == L'\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(c));
            out += escaped;
        } else {
            out += QString::fromStdWString(std::wstring(1, c)).toUtf8().toStdString();
        }
    }
    return out + "\"";
}

std::string listingOf(const std::vector<HostileName>& names)
{
    // Wraps the rows in a code-200 envelope with a data array in row order. Each entry gets the id
    // img-<index>, so the second test can match images[i] to rows[i]. Size, cover and creator are
    // fixed values that no row varies.
    std::string json = R"({"code":200,"msg":"ok","data":[)";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i)
            json += ',';
        json += R"({"id":"img-)" + std::to_string(i) + R"(","fileName":)" + jsonString(names[i].fileName)
                + R"(,"fileMd5":)" + jsonString(names[i].fileMd5) + R"(,"fileUuid":)" + jsonString(names[i].fileUuid)
                + R"(,"fileSize":2048,"cover":false,"createUser":"demo","createTime":1700000000000})";
    }
    return json + "]}";
}

class HostileNames : public ::testing::Test
{
protected:
    HostileNames()
    {
        // root becomes the system root and outside sits beside it. A path that climbs out of the
        // cache lands in outside or base, and strayFiles walks both.
        QDir(base.path()).mkpath(QStringLiteral("root"));
        QDir(base.path()).mkpath(QStringLiteral("outside"));
        // The sentinel is the one file expected in outside, so strayFiles exempts it by its exact
        // path.
        QFile sentinel(base.path() + QStringLiteral("/outside/sentinel"));
        sentinel.open(QIODevice::WriteOnly);
        sentinel.write("sentinel");
        sentinel.close();
        // The cache folder the checks expect, cacheDir(), is derived from this root.
        BASETOOLS::SetSysRoot(rootDir().toStdWString());
        // Echo to stderr is off for the run; the destructor turns it back on.
        BASETOOLS::CLogMsg::SetEchoToStderr(false);
    }
    ~HostileNames() override { BASETOOLS::CLogMsg::SetEchoToStderr(true); }

    QString rootDir() const { return base.path() + QStringLiteral("/root/"); }
    // The folder expected for the arguments L"CacheFile\\" and L"DeptServeyCache" used in both
    // tests. It ends in a slash, which checkRow and checkTargets rely on when comparing.
    QString cacheDir() const { return rootDir() + QStringLiteral("CacheFile/DeptServeyCache/"); }
    std::wstring outsideDir() const { return (base.path() + QStringLiteral("/outside/")).toStdWString(); }

    // Every file in the temporary tree that is neither in the cache folder nor expected there.
    std::vector<QString> strayFiles() const
    {
        // The offline copies are written behind the reads; a half-written one has a temporary name.
        VERIZIRERUV::OfflineStore::waitForWrites();
        // canonicalFilePath resolves links and dots but is empty when the folder does not exist.
        // After removeCache that is the usual case, and then any remaining file that is not
        // exempted below counts as stray.
        const QString cache = QFileInfo(cacheDir()).canonicalFilePath();
        const QString log = QFileInfo(rootDir() + QStringLiteral("Log/hostframe.log")).absoluteFilePath();
        const QString sentinel = QFileInfo(base.path() + QStringLiteral("/outside/sentinel")).absoluteFilePath();
        // The offline copies of the listings: named by hashes only, whatever the server sent.
        const QString store = QFileInfo(rootDir() + QStringLiteral("OfflineStore")).absoluteFilePath();
        // A lower-case word, a dash, 32 hex digits, then .json. A file under OfflineStore with any
        // other name, such as one carrying a server-sent name, still counts as stray.
        const QRegularExpression storedName(QStringLiteral("^[a-z]+-[0-9a-f]{32}\\.json$"));
        std::vector<QString> stray;
        QDirIterator it(base.path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            if (file.absoluteFilePath() == log || file.absoluteFilePath() == sentinel)
                continue;
            // Accepts only files one folder below OfflineStore. absolutePath of the file gives its
            // folder, and absolutePath of that folder gives the folder above it.
            if (QFileInfo(file.absolutePath()).absolutePath() == store && storedName.match(file.fileName()).hasMatch())
                continue;
            // Compares canonical folders, so a folder reached through dots or links still matches
            // the cache. A file directly in root, base or outside does not match.
            if (QFileInfo(file.absolutePath()).canonicalFilePath() != cache)
                stray.push_back(file.absoluteFilePath());
        }
        return stray;
    }

    // Checks one answer of GetEffectImageCacheFile against its row; downloads is the count of
    // download calls the row caused.
    void checkRow(const HostileName& row, const std::wstring& path, std::size_t downloads, const char* how)
    {
        // The how prefix tells the direct runs from the listed runs in failure messages.
        const std::string label = std::string(how) + " / " + row.label;
        switch (row.verdict) {
        case Verdict::Accept:
            // Accept demands the exact path, for a.png that is cacheDir() + kMd5 + L".png", and a
            // regular file at it.
            EXPECT_EQ(QString::fromStdWString(path), cacheDir() + QString::fromStdWString(row.expectedName)) << label;
            EXPECT_TRUE(QFileInfo(QString::fromStdWString(path)).isFile()) << label;
            break;
        case Verdict::Refuse:
            EXPECT_TRUE(path.empty()) << label << ": " << QString::fromStdWString(path).toStdString();
            // downloads is how much download.targets grew during the call; a refused name must not
            // reach the download manager at all.
            EXPECT_EQ(downloads, 0u) << label;
            break;
        case Verdict::Contained:
            // Contained rows may go either way; only the checks below apply to them.
            break;
        }
        // For any verdict, a returned path must sit directly in the cache folder and contain no
        // NUL.
        if (!path.empty()) {
            EXPECT_EQ(QFileInfo(QString::fromStdWString(path)).absolutePath() + QStringLiteral("/"), cacheDir()) << label;
            EXPECT_EQ(path.find(L'\0'), std::wstring::npos) << label;
        }
    }

    // Every path handed to the download manager names a file directly in the cache folder.
    void checkTargets(const DownloadMgr& download)
    {
        // lexically_normal collapses dots without touching the disk. A target such as
        // <cache>/../../../outside/evil normalizes to <base>/outside/evil, whose parent is not the
        // cache. The cache string keeps its trailing slash, so a slash is added to the parent
        // before comparing.
        const std::filesystem::path cache = std::filesystem::path(cacheDir().toStdString()).lexically_normal();
        for (const std::wstring& target : download.targets) {
            EXPECT_EQ(target.find(L'\0'), std::wstring::npos);
            const std::filesystem::path normal =
                std::filesystem::path(QString::fromStdWString(target).toStdString()).lexically_normal();
            EXPECT_EQ(normal.parent_path().string() + "/", cache.string())
                << "download target outside the cache: " << normal.string();
        }
    }

    // Run after every row so each row starts from an empty cache folder. Several rows share the
    // file name built from kMd5.
    void removeCache() { QDir(cacheDir()).removeRecursively(); }

    // Declared first, so the temporary tree is built before mgr and download and destroyed after
    // them.
    QTemporaryDir base;
    CDeptSurveyMgr mgr{L"APP_DEPTSURVEY_MGR"};
    // The tests read download.targets to count downloads per row, and checkTargets inspects every
    // path in it.
    DownloadMgr download;
};

TEST_F(HostileNames, NoFileIsWrittenOutsideTheCache)
{
    const auto rows = hostileNames(outsideDir());
    int accepted = 0;
    int refused = 0;
    for (const HostileName& row : rows) {
        StEffectImageData image;
        image.fileName = row.fileName;
        image.fileMd5 = row.fileMd5;
        image.fileUuid = row.fileUuid;
        // Counted before the call, so the difference after it is the download count of this row
        // alone.
        const std::size_t before = download.targets.size();
        const std::wstring path = mgr.GetEffectImageCacheFile(image, L"CacheFile\\", L"DeptServeyCache");
        checkRow(row, path, download.targets.size() - before, "direct");
        (path.empty() ? refused : accepted) += 1;
        removeCache();
    }
    // Checked once over all rows, because targets accumulate across them.
    checkTargets(download);
    // Walks the tree after all rows. A write outside the cache by any row shows up here, even
    // though removeCache cleared the cache after each row.
    const auto stray = strayFiles();
    for (const QString& file : stray)
        ADD_FAILURE() << "file written outside the cache: " << file.toStdString();
    std::printf("[faults] hostile names: %zu tried, %d cached, %d refused, %zu files outside the cache\n", rows.size(),
                accepted, refused, stray.size());
}

// The same names as the server lists them: through JSON, the REST client and the manager's
// listing, into the cache.
TEST_F(HostileNames, NamesListedByTheServerStayInTheCache)
{
    // A loopback server local to this test; it answers every request with the listing.
    FaultHttpServer server;
    WebMgr web;
    RestServMgr restServ;
    // The fake web manager hands out the address of the loopback server.
    web.address = QString::fromStdString(server.address()).toStdWString();
    const auto rows = hostileNames(outsideDir());
    FaultAnswer listing;
    listing.contentType = "application/json;charset=UTF-8";
    // All rows go out in one listing, which exercises the JSON escaping of NUL, quotes,
    // backslashes and non-ASCII text.
    listing.body = listingOf(rows);
    server.setAnswer(listing);

    std::vector<StEffectImageData> images;
    // ASSERT, because the per-row checks below index images by row.
    ASSERT_TRUE(mgr.GetDeptEffectImageList(L"P001", images));
    ASSERT_EQ(images.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Names and MD5s must survive JSON and the REST client unchanged, NULs included, so the
        // verdict of the row still applies to the value the manager sees.
        EXPECT_EQ(images[i].fileName, rows[i].fileName) << rows[i].label;
        EXPECT_EQ(images[i].fileMd5, rows[i].fileMd5) << rows[i].label;
        const std::size_t before = download.targets.size();
        const std::wstring path = mgr.GetEffectImageCacheFile(images[i], L"CacheFile\\", L"DeptServeyCache");
        checkRow(rows[i], path, download.targets.size() - before, "listed");
        removeCache();
    }
    checkTargets(download);
    for (const QString& file : strayFiles())
        ADD_FAILURE() << "file written outside the cache: " << file.toStdString();
}

} // namespace
} // namespace faulttest
