/*
 * Serializes one effect image (file name, file uuid, file md5, file size and a cover flag) to and
 * from JSON and multipart form data. Each field pairs a value with an IsSet flag. Setters and both
 * readers raise the flag, unset methods lower it, and the writers emit only fields whose flag is
 * up. Readers apply only the keys that are present, so reading into a used object merges with what
 * it already held.
 */
#include "model/DeptEffectImageInfo.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// Every flag starts false, so a new object writes as an empty JSON object and adds no multipart
// parts; the size starts at 0, cover at false, and strings start empty.
DeptEffectImageInfo::DeptEffectImageInfo()
    : m_FileNameIsSet(false)
    , m_FileUuidIsSet(false)
    , m_FileMd5IsSet(false)
    , m_FileSize(0)
    , m_FileSizeIsSet(false)
    , m_Cover(false)
    , m_CoverIsSet(false)
{
}

// No check is made here; any combination of set and unset fields is accepted.
void DeptEffectImageInfo::validate()
{
}

// Writes each set field under its key in the order fileName, fileUuid, fileMd5, fileSize, cover. A
// default value is still written if its flag is set: after only setFileSize(0) the result is
// {"fileSize":0}, while an untouched object gives {}.
web::json::value DeptEffectImageInfo::toJson() const
{
    web::json::value json = orderedObject();
    if (m_FileNameIsSet)
        json[U("fileName")] = ModelBase::toJson(m_FileName);
    if (m_FileUuidIsSet)
        json[U("fileUuid")] = ModelBase::toJson(m_FileUuid);
    if (m_FileMd5IsSet)
        json[U("fileMd5")] = ModelBase::toJson(m_FileMd5);
    if (m_FileSizeIsSet)
        json[U("fileSize")] = ModelBase::toJson(m_FileSize);
    if (m_CoverIsSet)
        json[U("cover")] = ModelBase::toJson(m_Cover);
    return json;
}

// Calls the setter for each key that findField locates, which also raises that key's flag. Missing
// keys leave the current value and flag untouched, so an earlier fileMd5 survives reading a JSON
// without that key.
void DeptEffectImageInfo::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("fileName")))
        setFileName(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("fileUuid")))
        setFileUuid(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("fileMd5")))
        setFileMd5(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("fileSize")))
        setFileSize(ModelBase::int64_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("cover")))
        setCover(ModelBase::boolFromJson(*found));
}

// Adds one part per set field, named by the withDot prefix followed by the key; fromMultipart
// builds the same names, so the two must keep matching keys.
void DeptEffectImageInfo::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    const utility::string_t prefix = withDot(namePrefix);
    if (m_FileNameIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("fileName"), m_FileName));
    if (m_FileUuidIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("fileUuid"), m_FileUuid));
    if (m_FileMd5IsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("fileMd5"), m_FileMd5));
    if (m_FileSizeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("fileSize"), m_FileSize));
    // The cover flag goes out as a 32-bit integer, so true is sent as 1 and false as 0.
    if (m_CoverIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("cover"), static_cast<int32_t>(m_Cover)));
}

// Reads back only the parts that exist under the prefixed names; absent parts leave fields as they
// were, as in fromJson.
void DeptEffectImageInfo::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("fileName")))
        setFileName(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("fileName"))));
    if (multipart->hasContent(prefix + U("fileUuid")))
        setFileUuid(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("fileUuid"))));
    if (multipart->hasContent(prefix + U("fileMd5")))
        setFileMd5(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("fileMd5"))));
    if (multipart->hasContent(prefix + U("fileSize")))
        setFileSize(ModelBase::int64_tFromHttpContent(multipart->getContent(prefix + U("fileSize"))));
    if (multipart->hasContent(prefix + U("cover")))
        setCover(ModelBase::boolFromHttpContent(multipart->getContent(prefix + U("cover"))));
}

utility::string_t DeptEffectImageInfo::getFileName() const
{
    return m_FileName;
}

void DeptEffectImageInfo::setFileName(const utility::string_t& value)
{
    m_FileName = value;
    m_FileNameIsSet = true;
}

bool DeptEffectImageInfo::fileNameIsSet() const
{
    return m_FileNameIsSet;
}

// Only lowers the flag: the stored name stays and getFileName still returns it, but the writers
// skip it until it is set again.
void DeptEffectImageInfo::unsetFileName()
{
    m_FileNameIsSet = false;
}

utility::string_t DeptEffectImageInfo::getFileUuid() const
{
    return m_FileUuid;
}

void DeptEffectImageInfo::setFileUuid(const utility::string_t& value)
{
    m_FileUuid = value;
    m_FileUuidIsSet = true;
}

bool DeptEffectImageInfo::fileUuidIsSet() const
{
    return m_FileUuidIsSet;
}

void DeptEffectImageInfo::unsetFileUuid()
{
    m_FileUuidIsSet = false;
}

utility::string_t DeptEffectImageInfo::getFileMd5() const
{
    return m_FileMd5;
}

void DeptEffectImageInfo::setFileMd5(const utility::string_t& value)
{
    m_FileMd5 = value;
    m_FileMd5IsSet = true;
}

bool DeptEffectImageInfo::fileMd5IsSet() const
{
    return m_FileMd5IsSet;
}

void DeptEffectImageInfo::unsetFileMd5()
{
    m_FileMd5IsSet = false;
}

int64_t DeptEffectImageInfo::getFileSize() const
{
    return m_FileSize;
}

void DeptEffectImageInfo::setFileSize(int64_t value)
{
    m_FileSize = value;
    m_FileSizeIsSet = true;
}

bool DeptEffectImageInfo::fileSizeIsSet() const
{
    return m_FileSizeIsSet;
}

// For example, setFileSize(42) followed by unsetFileSize() leaves getFileSize() at 42 while toJson
// omits fileSize.
void DeptEffectImageInfo::unsetFileSize()
{
    m_FileSizeIsSet = false;
}

bool DeptEffectImageInfo::getCover() const
{
    return m_Cover;
}

void DeptEffectImageInfo::setCover(bool value)
{
    m_Cover = value;
    m_CoverIsSet = true;
}

bool DeptEffectImageInfo::coverIsSet() const
{
    return m_CoverIsSet;
}

void DeptEffectImageInfo::unsetCover()
{
    m_CoverIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
