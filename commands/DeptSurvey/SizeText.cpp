/*
 * Turns a byte count into a short size text. Sizes of 1 GB and up get one decimal. MB and KB get
 * one decimal up to 100 and none above it. Anything under 1 KB is a whole number of bytes. Every
 * decimal is written in the classic locale.
 */
#include "SizeText.h"

#include <iomanip>
#include <locale>
#include <sstream>

namespace VERIZIRERUV {

namespace {

std::wstring FixedText(double value, int decimals, const wchar_t* unit)
{
    std::wostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(decimals) << value << L' ' << unit;
    return out.str();
}

}  // namespace

std::wstring SizeText(std::int64_t bytes)
{
    constexpr std::int64_t kK = 1024;
    constexpr std::int64_t kM = 1024 * kK;
    constexpr std::int64_t kG = 1024 * kM;

    // Single-precision division, as the texts already shown to users were made.
    if (bytes >= kG)
        return FixedText(static_cast<float>(bytes) / static_cast<float>(kG), 1, L"GB");
    if (bytes >= kM) {
        const float v = static_cast<float>(bytes) / static_cast<float>(kM);
        // Example: 150 × 1048576 bytes gives v = 150.0, which is above 100, so "150 MB"; exactly
        // 100 MB gives v = 100.0 and keeps one decimal, "100.0 MB".
        return FixedText(v, v > 100.0 ? 0 : 1, L"MB");
    }
    if (bytes < kK)
        return std::to_wstring(bytes) + L" B";
    const float v = static_cast<float>(bytes) / static_cast<float>(kK);
    return FixedText(v, v > 100.0 ? 0 : 1, L"KB");
}

}  // namespace VERIZIRERUV
