#include "SizeText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <locale>

namespace {

using VERIZIRERUV::SizeText;

constexpr std::int64_t kK = 1024;
constexpr std::int64_t kM = 1024 * kK;
constexpr std::int64_t kG = 1024 * kM;

struct SizeCase
{
    std::int64_t bytes;
    const wchar_t* text;
};

TEST(SizeText, UnitAndDecimalsAtEveryBoundary)
{
    const SizeCase cases[] = {
        {0, L"0 B"},
        {1, L"1 B"},
        {1023, L"1023 B"},
        {1024, L"1.0 KB"},
        {1536, L"1.5 KB"},
        {102400, L"100.0 KB"},  // 100.0 is not above 100
        {102401, L"100 KB"},
        {153600, L"150 KB"},
        {kM - 1, L"1024 KB"},
        {kM, L"1.0 MB"},
        {100 * kM, L"100.0 MB"},
        {150 * kM, L"150 MB"},
        {kG - 1, L"1024 MB"},
        {kG, L"1.0 GB"},
        {kG + kG / 2, L"1.5 GB"},
        {INT32_MAX, L"2.0 GB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(SizeText(c.bytes), c.text);
    }
}

// The quotient is taken in single precision before it is printed, which decides some texts.
TEST(SizeText, DividesInSinglePrecision)
{
    // As a float 43253761 is 43253760, exactly 41.25 MB, which prints with the even digit.
    EXPECT_EQ(SizeText(43253761), L"41.2 MB");
    // 100 MB and one byte is 100 MB as a float, so it is not above 100 and keeps its decimal.
    EXPECT_EQ(SizeText(100 * kM + 1), L"100.0 MB");
}

TEST(SizeText, SizesBeyondTwoGigabytesDoNotWrap)
{
    EXPECT_EQ(SizeText(INT64_C(5) * kG), L"5.0 GB");
    EXPECT_EQ(SizeText(INT64_C(4) * kG + 1), L"4.0 GB");
}

// A decimal comma in the global locale must not reach the gallery's texts.
class CommaPoint : public std::numpunct<wchar_t>
{
protected:
    wchar_t do_decimal_point() const override { return L','; }
    std::string do_grouping() const override { return "\3"; }
    wchar_t do_thousands_sep() const override { return L'.'; }
};

TEST(SizeText, PointWhateverTheGlobalLocale)
{
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    const std::wstring kilo = SizeText(1536);
    const std::wstring bytes = SizeText(1023);
    const std::wstring mega = SizeText(150 * kM);
    std::locale::global(previous);
    EXPECT_EQ(kilo, L"1.5 KB");
    EXPECT_EQ(bytes, L"1023 B");
    EXPECT_EQ(mega, L"150 MB");
}

}  // namespace
