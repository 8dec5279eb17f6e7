#include "WideText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VERIZIRERUV::FromClientText;
using VERIZIRERUV::ToClientText;

TEST(WideText, RoundTripKeepsEveryCharacter)
{
    std::wstring text = L"项目概况 ASCII é 😀 ";
    text.push_back(L'\0');
    text += L"after nul";
    const std::string utf8 = ToClientText(text);
    EXPECT_EQ(utf8.substr(0, 12), "\xE9\xA1\xB9\xE7\x9B\xAE\xE6\xA6\x82\xE5\x86\xB5");
    EXPECT_NE(utf8.find("\xF0\x9F\x98\x80"), std::string::npos);
    EXPECT_EQ(FromClientText(utf8), text);
}

// The server's bytes are never trusted to be UTF-8; a bad byte becomes U+FFFD instead of
// failing the operation or turning into a character it does not encode.
TEST(WideText, BadUtf8BecomesReplacementCharacters)
{
    struct Case
    {
        std::string bytes;
        std::wstring text;
    };
    const Case cases[] = {
        {"a\xFF" "b", L"a\uFFFDb"},
        {"\xC0\xAF", L"\uFFFD\uFFFD"},          // overlong "/" stays no separator
        {"\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD"},
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
        {"\xE4\xB8", L"\uFFFD\uFFFD"},            // cut short
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xE4\xB8\xAD", L"中"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        EXPECT_EQ(FromClientText(c.bytes), c.text);
    }
}

TEST(WideText, WideValuesThatAreNoCharacterBecomeReplacements)
{
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(ToClientText(std::wstring(1, static_cast<wchar_t>(0xD800))), replacement);
    EXPECT_EQ(ToClientText(std::wstring(1, static_cast<wchar_t>(0x110000))), replacement);
    EXPECT_EQ(ToClientText(std::wstring(1, static_cast<wchar_t>(-1))), replacement);
}

}  // namespace
