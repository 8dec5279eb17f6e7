/*
 * Table-driven checks of CacheFileName(md5, serverFileName). When both arguments are accepted, the
 * result is the 32-character hash, a dot, and the last extension of the server's name in its own
 * case; when either is refused, the result is an empty string. The first test covers accepted
 * shapes. The second pairs each bad hash with a fixed good name, and each bad name with kMd5, so
 * every refusal comes from a single argument.
 */
#include "CacheFileName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VERIZIRERUV::CacheFileName;

// Mixes lower- and upper-case hex digits, so a passing case shows that both cases are accepted in
// the hash.
const std::wstring kMd5 = L"0123456789abcdef0123456789ABCDEF";

// One input pair and the cache name it must produce.
struct NameCase
{
    std::wstring md5;
    std::wstring fileName;
    std::wstring expected;  // empty: refused
};

// A wide literal would stop at an embedded NUL, so the two pieces are joined around push_back. For
// example, WithNul(L"a.p", L"ng") yields six characters with the NUL at index 3.
std::wstring WithNul(const wchar_t* before, const wchar_t* after)
{
    std::wstring text(before);
    text.push_back(L'\0');
    text += after;
    return text;
}

TEST(CacheFileName, ShortPlainExtensionsInAnyCase)
{
    const NameCase cases[] = {
        {kMd5, L"a.png", kMd5 + L".png"},
        {kMd5, L"a.b.png", kMd5 + L".png"},
        {kMd5, L"效果图.JPG", kMd5 + L".JPG"},
        {kMd5, L"x.jpeg", kMd5 + L".jpeg"},
        {kMd5, L"x.Bmp", kMd5 + L".Bmp"},
        // Only the extension of the server's name is used, so its folders do not matter.
        {kMd5, L"../../../etc/evil.png", kMd5 + L".png"},
        {kMd5, L"/abs/olute.png", kMd5 + L".png"},
        {kMd5, std::wstring(5000, L'n') + L".png", kMd5 + L".png"},
        // Formats Qt's image plug-ins may show are cached too.
        {kMd5, L"render.webp", kMd5 + L".webp"},
        {kMd5, L"anim.GIF", kMd5 + L".GIF"},
        {kMd5, L"a.png.sh", kMd5 + L".sh"},
        {kMd5, L"x.12345678", kMd5 + L".12345678"},
        // Without an extension the name is the hash and a dot.
        {kMd5, L"noextension", kMd5 + L"."},
        {kMd5, L"trailingdot.", kMd5 + L"."},
    };
    for (const auto& c : cases) {
        // Labels the trace with at most the first 40 characters, each wchar_t narrowed to char, so
        // the 5005-character name does not flood the failure output.
        SCOPED_TRACE(std::string(c.fileName.begin(), c.fileName.begin() + std::min<std::size_t>(c.fileName.size(), 40)));
        EXPECT_EQ(CacheFileName(c.md5, c.fileName), c.expected);
    }
}

TEST(CacheFileName, RefusesWhatIsNoPlainPictureName)
{
    // Each hash breaks one rule: it is empty or not exactly 32 characters, or it has a non-hex
    // letter, a separator, an embedded NUL, full-width digits or a leading space.
    const std::wstring badMd5s[] = {
        L"",
        L"0123456789abcdef0123456789abcde",    // 31
        L"0123456789abcdef0123456789abcdef0",  // 33
        L"0123456789abcdef0123456789abcdeg",
        L"../../../../../../../../tmp/evil",   // 32 characters
        L"/etc/passwd",
        L"0123456789abcdef/0123456789abcde",
        WithNul(L"0123456789abcdef", L"123456789abcdef"),
        L"０１２３４５６７８９ａｂｃｄｅｆ０１２３４５６７８９ａｂｃｄｅｆ",  // full-width digits
        L" 123456789abcdef0123456789abcdef",
    };
    for (const auto& md5 : badMd5s) {
        // Traced by size, because these strings may hold NUL or non-ASCII characters.
        SCOPED_TRACE(md5.size());
        EXPECT_EQ(CacheFileName(md5, L"a.png"), L"");
    }

    // Each name is refused only for its extension: a separator after the dot, a trailing space,
    // nine digits (eight pass above), a non-alphanumeric or full-width character, a NUL, or 300
    // letters.
    const std::wstring badNames[] = {
        L"a.png/../../evil",
        L"a.png\\..\\evil",
        L"a.png ",
        L"a.123456789",
        L"a.p-g",
        L"a.ｐｎｇ",
        WithNul(L"a.png", L""),
        WithNul(L"a.p", L"ng"),
        L"a." + std::wstring(300, L'g'),
    };
    for (const auto& name : badNames) {
        SCOPED_TRACE(name.size());
        EXPECT_EQ(CacheFileName(kMd5, name), L"");
    }
}

}  // namespace
