// The data manager's UTF-8 conversion of server texts: any bytes give Unicode scalar values, the
// way back gives UTF-8 that converts to the same wide text again, and valid UTF-8 survives.

#include "FuzzSupport.h"

#include "WideText.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::wstring wide = VERIZIRERUV::FromClientText(bytes);
    for (const wchar_t c : wide) {
        const auto cp = static_cast<std::uint32_t>(c);
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            fuzzsupport::fail("FromClientText gave a value that is no Unicode scalar value", bytes);
    }
    const std::string back = VERIZIRERUV::ToClientText(wide);
    if (VERIZIRERUV::FromClientText(back) != wide)
        fuzzsupport::fail("text does not convert back and forth the same", bytes);
    if (wide.find(wchar_t(0xFFFD)) == std::wstring::npos && back != bytes)
        fuzzsupport::fail("valid UTF-8 changed on the way through", bytes);
    // Any wide value, including ones that are no character, must give valid UTF-8.
    if (size >= 4) {
        std::wstring odd;
        for (size_t i = 0; i + 4 <= size; i += 4) {
            std::uint32_t v;
            std::memcpy(&v, data + i, 4);
            odd.push_back(static_cast<wchar_t>(v));
        }
        const std::string utf8 = VERIZIRERUV::ToClientText(odd);
        if (VERIZIRERUV::ToClientText(VERIZIRERUV::FromClientText(utf8)) != utf8)
            fuzzsupport::fail("ToClientText wrote something that is not UTF-8", utf8);
    }
    return 0;
}
