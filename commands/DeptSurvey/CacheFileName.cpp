#include "CacheFileName.h"

#include <algorithm>
#include <array>

namespace VERIZIRERUV {

namespace {

bool IsMd5(const std::wstring& text)
{
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](wchar_t c) {
               return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
           });
}

bool IsPictureExtension(const std::wstring& ext)
{
    static const std::array<const wchar_t*, 4> kAllowed{L"bmp", L"jpg", L"jpeg", L"png"};
    std::wstring lower;
    for (const wchar_t c : ext) {
        if (c > 0x7F)
            return false;
        lower.push_back(c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c);
    }
    return std::any_of(kAllowed.begin(), kAllowed.end(), [&lower](const wchar_t* a) { return lower == a; });
}

}  // namespace

std::wstring CacheFileName(const std::wstring& fileMd5, const std::wstring& fileName)
{
    const std::size_t dot = fileName.rfind(L'.');
    if (dot == std::wstring::npos)
        return {};
    const std::wstring ext = fileName.substr(dot + 1);
    if (!IsMd5(fileMd5) || !IsPictureExtension(ext))
        return {};
    return fileMd5 + L"." + ext;
}

}  // namespace VERIZIRERUV
