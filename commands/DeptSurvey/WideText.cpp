#include "WideText.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace VERIZIRERUV {

namespace {

// Qt drops a byte-order mark at the start of what it converts; for the server and the host it
// is a character like any other, so leading marks are carried over here.
const char kUtf8Mark[] = "\xEF\xBB\xBF";
constexpr std::size_t kUtf8MarkSize = sizeof(kUtf8Mark) - 1;
constexpr wchar_t kMark = 0xFEFF;
constexpr std::uint32_t kReplacement = 0xFFFD;

bool IsScalarValue(std::uint32_t cp)
{
    return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
}

}  // namespace

utility::string_t ToClientText(const std::wstring& text)
{
    std::size_t marks = 0;
    while (marks < text.size() && text[marks] == kMark)
        ++marks;
    std::string out;
    for (std::size_t i = 0; i < marks; ++i)
        out += kUtf8Mark;

    // Qt would turn a value that is no character into "?" or pair up surrogates; they are
    // replaced before it sees them.
    std::vector<uint> scalars;
    scalars.reserve(text.size() - marks);
    for (std::size_t i = marks; i < text.size(); ++i) {
        const auto cp = static_cast<std::uint32_t>(text[i]);
        scalars.push_back(IsScalarValue(cp) ? cp : kReplacement);
    }
    const QByteArray utf8 = QString::fromUcs4(scalars.data(), static_cast<int>(scalars.size())).toUtf8();
    out.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    return out;
}

std::wstring FromClientText(const utility::string_t& text)
{
    std::size_t marks = 0;
    while (text.compare(marks * kUtf8MarkSize, kUtf8MarkSize, kUtf8Mark) == 0)
        ++marks;
    // Qt's decoder gives one U+FFFD per byte that does not start a valid sequence (overlong
    // forms, encoded surrogates and values beyond U+10FFFF included) and goes on at the next.
    const std::size_t start = marks * kUtf8MarkSize;
    std::wstring out = QString::fromUtf8(text.data() + start, static_cast<int>(text.size() - start)).toStdWString();
    if (marks > 0)
        out.insert(0, marks, kMark);
    return out;
}

}  // namespace VERIZIRERUV
