#pragma once

#include <string>

namespace VERIZIRERUV {

// The cache file name of a downloaded effect image: "<md5>.<extension of fileName>". The MD5 and
// the file name come from the server, so only 32 hexadecimal digits and a picture extension
// (bmp, jpg, jpeg, png in any case) are accepted; anything else gives an empty name and
// nothing may be written.
std::wstring CacheFileName(const std::wstring& fileMd5, const std::wstring& fileName);

}  // namespace VERIZIRERUV
