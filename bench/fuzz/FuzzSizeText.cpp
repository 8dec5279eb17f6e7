// The size text of an effect image against the rule written out with printf: units of 1024,
// single-precision division printed as a double, no decimal above 100.

#include "FuzzSupport.h"

#include "SizeText.h"

#include <cstring>

namespace {

std::string rule(std::int32_t n)
{
    constexpr std::int32_t K = 1024;
    constexpr std::int32_t M = 1024 * K;
    constexpr std::int32_t G = 1024 * M;
    char text[64];
    if (n >= G) {
        std::snprintf(text, sizeof text, "%.1f GB", double(float(n) / float(G)));
    } else if (n >= M) {
        const float v = float(n) / float(M);
        std::snprintf(text, sizeof text, v > 100.0 ? "%.0f MB" : "%.1f MB", double(v));
    } else if (n < K) {
        std::snprintf(text, sizeof text, "%d B", n);
    } else {
        const float v = float(n) / float(K);
        std::snprintf(text, sizeof text, v > 100.0 ? "%.0f KB" : "%.1f KB", double(v));
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    std::int32_t n;
    std::memcpy(&n, data, sizeof n);
    const std::wstring text = VERIZIRERUV::SizeText(n);
    const std::string expected = rule(n);
    if (text != std::wstring(expected.begin(), expected.end()))
        fuzzsupport::fail("size text differs from the rule", std::to_string(n) + " -> " + expected);
    return 0;
}
