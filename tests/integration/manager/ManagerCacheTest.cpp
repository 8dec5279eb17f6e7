// The picture cache: names built from server data stay inside the cache folder, and only a
// downloaded file counts as cached.

#include "ManagerTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using namespace mgrtest;
using VERIZIRERUV::CDeptSurveyMgr;
using VERIZIRERUV::kDeptSurveyMgrKey;
using VERIZIRERUV::StEffectImageData;

// Together with kCacheName this names the folder that cacheDir() spells out:
// "CacheFile/DeptServeyCache/" under the temporary root.
const wchar_t* const kSubDir = L"CacheFile/";
const wchar_t* const kCacheName = L"DeptServeyCache";
// A well-formed name: 32 lowercase hex digits. The cached file is this name plus the extension
// after the last dot of the server's file name.
const std::wstring kMd5 = L"9e107d9d372bb6826bd81d3542a419d6";

class ManagerCacheTest : public ::testing::Test
{
protected:
    // fileUuid is always "key-a", the key the fake download manager looks up in download.files, so
    // each test controls the download through that one entry.
    StEffectImageData image(const std::wstring& md5, const std::wstring& fileName) const
    {
        StEffectImageData i;
        i.fileMd5 = md5;
        i.fileName = fileName;
        i.fileUuid = L"key-a";
        return i;
    }
    std::wstring cacheDir() const { return Wide(root.path().string()) + L"/CacheFile/DeptServeyCache/"; }

    TempRoot root;
    fakehost::FakeVelFileDownloadMgr download;
    CDeptSurveyMgr mgr{kDeptSurveyMgrKey};
};

TEST_F(ManagerCacheTest, DownloadsOnceThenServesTheCachedFile)
{
    // "a.b.png" keeps only what follows its last dot, so the expected path is cacheDir() + kMd5 +
    // ".png".
    download.files[L"key-a"] = QByteArray("picture bytes");
    const std::wstring path = mgr.GetEffectImageCacheFile(image(kMd5, L"a.b.png"), kSubDir, kCacheName);
    EXPECT_EQ(path, cacheDir() + kMd5 + L".png");
    EXPECT_EQ(ReadFile(FsPath(path)), "picture bytes");
    ASSERT_EQ(download.calls.size(), 1u);
    EXPECT_EQ(download.calls[0].kind, BASEPACKAGE::kDownloadStoreFile);
    EXPECT_EQ(download.calls[0].fileKey, L"key-a");
    EXPECT_EQ(download.calls[0].targetPath, path);
    EXPECT_EQ(download.calls[0].flags, 0);

    // A different file name with the same extension maps to the same path, and the existing
    // non-empty file is served without a second download.
    EXPECT_EQ(mgr.GetEffectImageCacheFile(image(kMd5, L"renamed.png"), kSubDir, kCacheName), path);
    EXPECT_EQ(download.calls.size(), 1u);
}

TEST_F(ManagerCacheTest, FailedDownloadGivesNoPath)
{
    // Unknown key: the download manager fails.
    EXPECT_EQ(mgr.GetEffectImageCacheFile(image(kMd5, L"a.png"), kSubDir, kCacheName), L"");
    // The failed attempt still reached the downloader once, yet left no file behind.
    EXPECT_EQ(download.calls.size(), 1u);
    EXPECT_TRUE(root.files().empty());

    // A download that reports success but leaves an empty file is no picture either, and the
    // empty file must not pass for a cached one next time.
    download.files[L"key-a"] = QByteArray();
    // The empty file from a download that reports success is removed, so a later call cannot take
    // it for a cached picture.
    EXPECT_EQ(mgr.GetEffectImageCacheFile(image(kMd5, L"a.png"), kSubDir, kCacheName), L"");
    EXPECT_TRUE(root.files().empty());

    download.files[L"key-a"] = QByteArray("now it works");
    const std::wstring path = mgr.GetEffectImageCacheFile(image(kMd5, L"a.png"), kSubDir, kCacheName);
    EXPECT_EQ(path, cacheDir() + kMd5 + L".png");
    // One call per attempt: neither failure left anything that counted as cached.
    EXPECT_EQ(download.calls.size(), 3u);
}

TEST_F(ManagerCacheTest, EmptyLeftoverIsDownloadedAgain)
{
    fs::create_directories(FsPath(cacheDir()));
    // The unnamed ofstream creates an empty file and closes it at the end of the statement.
    std::ofstream(FsPath(cacheDir() + kMd5 + L".jpg"));
    download.files[L"key-a"] = QByteArray("fresh");
    const std::wstring path = mgr.GetEffectImageCacheFile(image(kMd5, L"a.jpg"), kSubDir, kCacheName);
    EXPECT_EQ(ReadFile(FsPath(path)), "fresh");
    // The empty leftover is not a cache hit: one download replaces it with the new bytes.
    EXPECT_EQ(download.calls.size(), 1u);
}

// The embedded NUL makes the string longer than C-string code would read it.
std::wstring WithNul(const std::wstring& before, const std::wstring& after)
{
    std::wstring text = before;
    text.push_back(L'\0');
    return text + after;
}

TEST_F(ManagerCacheTest, HostileNamesWriteNothing)
{
    download.files[L"key-a"] = QByteArray("payload");
    // The first eight cases break the name rule: path escapes, an absolute path, an embedded NUL,
    // a wrong length, a non-hex digit, an empty name. The rest put separators, a NUL, or an
    // overlong or non-alphanumeric extension into the file name.
    const struct
    {
        std::wstring md5;
        std::wstring fileName;
    } cases[] = {
        {L"../../../../../../../../tmp/evil", L"a.png"},
        {L"/tmp/overview-evil-absolute", L"a.png"},
        {L"../" + kMd5.substr(3), L"a.png"},
        {WithNul(kMd5.substr(0, 16), kMd5.substr(17)), L"a.png"},
        {kMd5 + kMd5, L"a.png"},
        {std::wstring(4096, L'a'), L"a.png"},
        {L"zz107d9d372bb6826bd81d3542a419d6", L"a.png"},
        {L"", L"a.png"},
        {kMd5, L"a.png/../../../evil"},
        {kMd5, L"a.png\\..\\..\\evil"},
        {kMd5, WithNul(L"a.p", L"ng")},
        {kMd5, L"a." + std::wstring(4096, L'p')},
        {kMd5, L"a.p-g"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.md5.substr(0, 40)) + " / " + Utf8(c.fileName.substr(0, 40)));
        EXPECT_EQ(mgr.GetEffectImageCacheFile(image(c.md5, c.fileName), kSubDir, kCacheName), L"");
    }
    // Every case is refused before any download.
    EXPECT_TRUE(download.calls.empty());
    EXPECT_TRUE(root.files().empty());
    // The absolute-path case is checked outside the root as well.
    EXPECT_FALSE(fs::exists("/tmp/overview-evil-absolute"));
}

// Any short plain extension, or none, names a file inside the cache.
TEST_F(ManagerCacheTest, PlainNamesOfAnyPictureTypeAreCached)
{
    download.files[L"key-a"] = QByteArray("payload");
    // "no-extension" has no dot, so by the check below its path ends in kMd5 followed by a bare
    // "."; "a.GIF" keeps its upper case.
    for (const std::wstring& name : {std::wstring(L"render.webp"), std::wstring(L"no-extension"), std::wstring(L"a.GIF")}) {
        const std::wstring path = mgr.GetEffectImageCacheFile(image(kMd5, name), kSubDir, kCacheName);
        const std::size_t dot = name.rfind(L'.');
        EXPECT_EQ(path, cacheDir() + kMd5 + L"." + (dot == std::wstring::npos ? L"" : name.substr(dot + 1)));
    }
    EXPECT_EQ(root.files().size(), 3u);
}

// Folders in the server's file name are dropped with the rest of the name.
TEST_F(ManagerCacheTest, FoldersInTheServersNameStayOutOfThePath)
{
    download.files[L"key-a"] = QByteArray("x");
    // Only the extension ".PNG" survives; the "../" folders never reach the path.
    const std::wstring path = mgr.GetEffectImageCacheFile(image(kMd5, L"../../../../etc/evil.PNG"), kSubDir, kCacheName);
    EXPECT_EQ(path, cacheDir() + kMd5 + L".PNG");
    const auto files = root.files();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], FsPath(path));
}

}  // namespace
