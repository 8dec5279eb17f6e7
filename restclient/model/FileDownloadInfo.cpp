/*
 * Implements a six-field wire model (a list of download URLs, file name, MD5 text, 64-bit size,
 * UUID text and 32-bit type) with hand-written conversions to and from JSON and multipart parts.
 * Each scalar field pairs a value with an is-set flag. Setters raise the flag, unset clears only
 * the flag, and the writers emit a scalar only when its flag is up. The URL list is the exception:
 * it is written whenever it is non-empty and is emptied at the start of each read. Reads go
 * through the setters, so every field found in the input ends up flagged.
 */
#include "model/FileDownloadInfo.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// Numbers start at 0, strings and the list start empty, and every flag starts false, so a new
// object converts to an empty JSON object and adds no parts.
FileDownloadInfo::FileDownloadInfo()
    : m_DownloadUrlsIsSet(false)
    , m_FileNameIsSet(false)
    , m_FileMD5IsSet(false)
    , m_FileSize(0)
    , m_FileSizeIsSet(false)
    , m_FileUUIDIsSet(false)
    , m_FileType(0)
    , m_FileTypeIsSet(false)
{
}

void FileDownloadInfo::validate()
{
}

// The statements below fix the key order. For example, setFileName then setFileSize(10) yields
// fileName first, then fileSize: 10, and no other keys.
web::json::value FileDownloadInfo::toJson() const
{
    web::json::value json = orderedObject();
    // Checks emptiness, not m_DownloadUrlsIsSet, so unsetDownloadUrls does not keep a non-empty
    // list out of the output.
    if (!m_DownloadUrls.empty())
        json[U("downloadUrls")] = ModelBase::toJson(m_DownloadUrls);
    if (m_FileNameIsSet)
        json[U("fileName")] = ModelBase::toJson(m_FileName);
    if (m_FileMD5IsSet)
        json[U("fileMD5")] = ModelBase::toJson(m_FileMD5);
    if (m_FileSizeIsSet)
        json[U("fileSize")] = ModelBase::toJson(m_FileSize);
    if (m_FileUUIDIsSet)
        json[U("fileUUID")] = ModelBase::toJson(m_FileUUID);
    if (m_FileTypeIsSet)
        json[U("fileType")] = ModelBase::toJson(m_FileType);
    return json;
}

// Only the list is cleared. A scalar whose key is absent keeps its earlier value and flag, so
// reading into a used object merges rather than replaces.
void FileDownloadInfo::fromJson(const web::json::value& json)
{
    m_DownloadUrls.clear();
    if (const web::json::value* found = ModelBase::findField(json, U("downloadUrls"))) {
        // A null value leaves the list empty yet marks it set. A value that is neither null nor an
        // array makes as_array throw, and non-string elements become empty strings.
        stringsFromJson(*found, m_DownloadUrls);
        m_DownloadUrlsIsSet = true;
    }
    if (const web::json::value* found = ModelBase::findField(json, U("fileName")))
        setFileName(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("fileMD5")))
        setFileMD5(ModelBase::stringFromJson(*found));
    // Uses the 64-bit reader, which truncates fractions: 2.9 reads as 2, while the 32-bit reader
    // below turns 2.9 into 0.
    if (const web::json::value* found = ModelBase::findField(json, U("fileSize")))
        setFileSize(ModelBase::int64_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("fileUUID")))
        setFileUUID(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("fileType")))
        setFileType(ModelBase::int32_tFromJson(*found));
}

void FileDownloadInfo::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    // A non-empty prefix gains a trailing dot once, so "info" and "info." both produce part names
    // like "info.fileName".
    const utility::string_t prefix = withDot(namePrefix);
    // The whole list travels as one part holding a JSON array, marked application/json, rather
    // than as one part per URL.
    if (!m_DownloadUrls.empty())
        multipart->add(ModelBase::toHttpContent(prefix + U("downloadUrls"), ModelBase::toJson(m_DownloadUrls), U("application/json")));
    if (m_FileNameIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("fileName"), m_FileName));
    if (m_FileMD5IsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("fileMD5"), m_FileMD5));
    if (m_FileSizeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("fileSize"), m_FileSize));
    if (m_FileUUIDIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("fileUUID"), m_FileUUID));
    if (m_FileTypeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("fileType"), m_FileType));
}

void FileDownloadInfo::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    m_DownloadUrls.clear();
    if (multipart->hasContent(prefix + U("downloadUrls"))) {
        // The part text is parsed as JSON, which throws on malformed text.
        stringsFromJson(ModelBase::valueFromHttpContent(multipart->getContent(prefix + U("downloadUrls"))), m_DownloadUrls);
        m_DownloadUrlsIsSet = true;
    }
    if (multipart->hasContent(prefix + U("fileName")))
        setFileName(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("fileName"))));
    if (multipart->hasContent(prefix + U("fileMD5")))
        setFileMD5(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("fileMD5"))));
    // The part text is read with stream extraction: "12abc" gives 12, and text with no leading
    // digits gives 0.
    if (multipart->hasContent(prefix + U("fileSize")))
        setFileSize(ModelBase::int64_tFromHttpContent(multipart->getContent(prefix + U("fileSize"))));
    if (multipart->hasContent(prefix + U("fileUUID")))
        setFileUUID(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("fileUUID"))));
    if (multipart->hasContent(prefix + U("fileType")))
        setFileType(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("fileType"))));
}

// Callers can edit the list in place through this reference. Such edits leave the flag untouched,
// yet a list made non-empty this way is still written.
std::vector<utility::string_t>& FileDownloadInfo::getDownloadUrls()
{
    return m_DownloadUrls;
}

const std::vector<utility::string_t>& FileDownloadInfo::getDownloadUrls() const
{
    return m_DownloadUrls;
}

void FileDownloadInfo::setDownloadUrls(const std::vector<utility::string_t>& value)
{
    m_DownloadUrls = value;
    m_DownloadUrlsIsSet = true;
}

bool FileDownloadInfo::downloadUrlsIsSet() const
{
    return m_DownloadUrlsIsSet;
}

// Clears only the flag. The items stay and are still written while the list is non-empty.
void FileDownloadInfo::unsetDownloadUrls()
{
    m_DownloadUrlsIsSet = false;
}

utility::string_t FileDownloadInfo::getFileName() const
{
    return m_FileName;
}

void FileDownloadInfo::setFileName(const utility::string_t& value)
{
    m_FileName = value;
    m_FileNameIsSet = true;
}

bool FileDownloadInfo::fileNameIsSet() const
{
    return m_FileNameIsSet;
}

void FileDownloadInfo::unsetFileName()
{
    m_FileNameIsSet = false;
}

utility::string_t FileDownloadInfo::getFileMD5() const
{
    return m_FileMD5;
}

void FileDownloadInfo::setFileMD5(const utility::string_t& value)
{
    m_FileMD5 = value;
    m_FileMD5IsSet = true;
}

bool FileDownloadInfo::fileMD5IsSet() const
{
    return m_FileMD5IsSet;
}

void FileDownloadInfo::unsetFileMD5()
{
    m_FileMD5IsSet = false;
}

int64_t FileDownloadInfo::getFileSize() const
{
    return m_FileSize;
}

void FileDownloadInfo::setFileSize(int64_t value)
{
    m_FileSize = value;
    m_FileSizeIsSet = true;
}

bool FileDownloadInfo::fileSizeIsSet() const
{
    return m_FileSizeIsSet;
}

void FileDownloadInfo::unsetFileSize()
{
    m_FileSizeIsSet = false;
}

utility::string_t FileDownloadInfo::getFileUUID() const
{
    return m_FileUUID;
}

void FileDownloadInfo::setFileUUID(const utility::string_t& value)
{
    m_FileUUID = value;
    m_FileUUIDIsSet = true;
}

bool FileDownloadInfo::fileUUIDIsSet() const
{
    return m_FileUUIDIsSet;
}

void FileDownloadInfo::unsetFileUUID()
{
    m_FileUUIDIsSet = false;
}

int32_t FileDownloadInfo::getFileType() const
{
    return m_FileType;
}

void FileDownloadInfo::setFileType(int32_t value)
{
    m_FileType = value;
    m_FileTypeIsSet = true;
}

bool FileDownloadInfo::fileTypeIsSet() const
{
    return m_FileTypeIsSet;
}

void FileDownloadInfo::unsetFileType()
{
    m_FileTypeIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
