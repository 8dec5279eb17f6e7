#pragma once

#include <cpprest/details/basic_types.h>

#include <string>

namespace VERIZIRERUV {

// The module's wide text (UTF-32 here) and the REST client's UTF-8 text. Neither direction
// throws: bytes that are not UTF-8, and wide values that are no Unicode scalar value, become
// U+FFFD, so one bad name from the server cannot fail a whole listing.
utility::string_t ToClientText(const std::wstring& text);
std::wstring FromClientText(const utility::string_t& text);

}  // namespace VERIZIRERUV
