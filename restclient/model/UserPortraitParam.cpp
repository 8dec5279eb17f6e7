/*
 * Describes a stored file for a user's portrait (user name, file id, name, size and MD5 text) and
 * moves it to and from JSON and multipart form parts. Each field is optional and guarded by its
 * own IsSet flag. Setters store the value and raise the flag, unset methods only lower it, and the
 * writers touch exactly the flagged fields. Readers only add or replace what the input holds, so
 * calling fromJson or fromMultipart on a filled object merges into it rather than resetting it.
 */
#include "model/UserPortraitParam.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// The size starts at 0 so getFileSize has a defined value before any set; the strings start empty.
UserPortraitParam::UserPortraitParam()
    : m_UsernameIsSet(false)
    , m_FileUUIDIsSet(false)
    , m_FileNameIsSet(false)
    , m_FileSize(0)
    , m_FileSizeIsSet(false)
    , m_Md5IsSet(false)
{
}

void UserPortraitParam::validate()
{
}

// Keys are written in field order; a field that was never set, or was unset, is left out rather
// than sent as null or empty.
web::json::value UserPortraitParam::toJson() const
{
    web::json::value json = orderedObject();
    if (m_UsernameIsSet)
        json[U("username")] = ModelBase::toJson(m_Username);
    if (m_FileUUIDIsSet)
        json[U("fileUUID")] = ModelBase::toJson(m_FileUUID);
    if (m_FileNameIsSet)
        json[U("fileName")] = ModelBase::toJson(m_FileName);
    if (m_FileSizeIsSet)
        json[U("fileSize")] = ModelBase::toJson(m_FileSize);
    if (m_Md5IsSet)
        json[U("md5")] = ModelBase::toJson(m_Md5);
    return json;
}

// Each key that findField locates goes through its setter, so its flag is raised whatever value
// the conversion yields; absent keys keep their earlier value and flag.
void UserPortraitParam::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("username")))
        setUsername(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("fileUUID")))
        setFileUUID(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("fileName")))
        setFileName(ModelBase::stringFromJson(*found));
    // fileSize is read as a 32-bit signed integer, so this field can carry values no larger than
    // 2147483647.
    if (const web::json::value* found = ModelBase::findField(json, U("fileSize")))
        setFileSize(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("md5")))
        setMd5(ModelBase::stringFromJson(*found));
}

// Each flagged field becomes one text part, named by the withDot prefix followed by the field's
// JSON key.
void UserPortraitParam::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    const utility::string_t prefix = withDot(namePrefix);
    if (m_UsernameIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("username"), m_Username));
    if (m_FileUUIDIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("fileUUID"), m_FileUUID));
    if (m_FileNameIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("fileName"), m_FileName));
    if (m_FileSizeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("fileSize"), m_FileSize));
    if (m_Md5IsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("md5"), m_Md5));
}

// Mirrors toMultipart: each part is looked up by the same prefixed name and, when present,
// converted and passed through the setter.
void UserPortraitParam::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("username")))
        setUsername(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("username"))));
    if (multipart->hasContent(prefix + U("fileUUID")))
        setFileUUID(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("fileUUID"))));
    if (multipart->hasContent(prefix + U("fileName")))
        setFileName(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("fileName"))));
    if (multipart->hasContent(prefix + U("fileSize")))
        setFileSize(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("fileSize"))));
    if (multipart->hasContent(prefix + U("md5")))
        setMd5(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("md5"))));
}

utility::string_t UserPortraitParam::getUsername() const
{
    return m_Username;
}

void UserPortraitParam::setUsername(const utility::string_t& value)
{
    m_Username = value;
    m_UsernameIsSet = true;
}

bool UserPortraitParam::usernameIsSet() const
{
    return m_UsernameIsSet;
}

// Unsetting lowers only the flag; the stored text stays, and getUsername still returns it.
void UserPortraitParam::unsetUsername()
{
    m_UsernameIsSet = false;
}

utility::string_t UserPortraitParam::getFileUUID() const
{
    return m_FileUUID;
}

void UserPortraitParam::setFileUUID(const utility::string_t& value)
{
    m_FileUUID = value;
    m_FileUUIDIsSet = true;
}

bool UserPortraitParam::fileUUIDIsSet() const
{
    return m_FileUUIDIsSet;
}

void UserPortraitParam::unsetFileUUID()
{
    m_FileUUIDIsSet = false;
}

utility::string_t UserPortraitParam::getFileName() const
{
    return m_FileName;
}

void UserPortraitParam::setFileName(const utility::string_t& value)
{
    m_FileName = value;
    m_FileNameIsSet = true;
}

bool UserPortraitParam::fileNameIsSet() const
{
    return m_FileNameIsSet;
}

void UserPortraitParam::unsetFileName()
{
    m_FileNameIsSet = false;
}

int32_t UserPortraitParam::getFileSize() const
{
    return m_FileSize;
}

void UserPortraitParam::setFileSize(int32_t value)
{
    m_FileSize = value;
    m_FileSizeIsSet = true;
}

bool UserPortraitParam::fileSizeIsSet() const
{
    return m_FileSizeIsSet;
}

void UserPortraitParam::unsetFileSize()
{
    m_FileSizeIsSet = false;
}

utility::string_t UserPortraitParam::getMd5() const
{
    return m_Md5;
}

void UserPortraitParam::setMd5(const utility::string_t& value)
{
    m_Md5 = value;
    m_Md5IsSet = true;
}

bool UserPortraitParam::md5IsSet() const
{
    return m_Md5IsSet;
}

void UserPortraitParam::unsetMd5()
{
    m_Md5IsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
