#include "CacheFileName.h"

#include <algorithm>

namespace VERIZIRERUV {

namespace {

bool IsMd5(const std::wstring& text)
{
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](wchar_t c) {
               return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
           });
}

// Any short extension of ASCII letters and digits: Qt's image plug-ins decide what they can
// show, and such a name can never leave the cache folder.
bool IsPlainExtension(const std::wstring& ext)
{
    return !ext.empty() && ext.size() <= 8 && std::all_of(ext.begin(), ext.end(), [](wchar_t c) {
               return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
           });
}

}  // namespace

std::wstring CacheFileName(const std::wstring& fileMd5, const std::wstring& fileName)
{
    if (!IsMd5(fileMd5))
        return {};
    const std::size_t dot = fileName.rfind(L'.');
    // A name without an extension is cached under the hash and a dot.
    const std::wstring ext = dot == std::wstring::npos ? std::wstring() : fileName.substr(dot + 1);
    if (!ext.empty() && !IsPlainExtension(ext))
        return {};
    return fileMd5 + L"." + ext;
}

}  // namespace VERIZIRERUV
