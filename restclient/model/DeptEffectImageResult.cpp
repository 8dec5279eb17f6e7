/*
 * Serializes one recorded effect image to and from JSON and multipart. It holds the five image
 * fields also carried by DeptEffectImageInfo, followed by an id, the creating and updating users,
 * and the creation and update times as 64-bit integers. Each field keeps a value plus an IsSet
 * flag. Setters and both readers raise the flag, unset methods lower only the flag, and toJson and
 * toMultipart emit only flagged fields. Readers apply only the keys that are present, so reading
 * into a used object merges with its earlier contents.
 */
#include "model/DeptEffectImageResult.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// All ten flags start false and numeric fields start at 0, so a fresh object writes nothing; a
// createTime of 0 appears in output only after setCreateTime(0) raises its flag.
DeptEffectImageResult::DeptEffectImageResult()
    : m_FileNameIsSet(false)
    , m_FileUuidIsSet(false)
    , m_FileMd5IsSet(false)
    , m_FileSize(0)
    , m_FileSizeIsSet(false)
    , m_Cover(false)
    , m_CoverIsSet(false)
    , m_IdIsSet(false)
    , m_CreateUserIsSet(false)
    , m_CreateTime(0)
    , m_CreateTimeIsSet(false)
    , m_UpdateUserIsSet(false)
    , m_UpdateTime(0)
    , m_UpdateTimeIsSet(false)
{
}

// No check is made; fields may be set in any combination.
void DeptEffectImageResult::validate()
{
}

// Keys go out in declared order, the image fields first and then the record fields. For example,
// after only setId and setCreateTime(1000), the result holds just id and createTime, with
// createTime as 1000.
web::json::value DeptEffectImageResult::toJson() const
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
    if (m_IdIsSet)
        json[U("id")] = ModelBase::toJson(m_Id);
    if (m_CreateUserIsSet)
        json[U("createUser")] = ModelBase::toJson(m_CreateUser);
    if (m_CreateTimeIsSet)
        json[U("createTime")] = ModelBase::toJson(m_CreateTime);
    if (m_UpdateUserIsSet)
        json[U("updateUser")] = ModelBase::toJson(m_UpdateUser);
    if (m_UpdateTimeIsSet)
        json[U("updateTime")] = ModelBase::toJson(m_UpdateTime);
    return json;
}

// Each key that findField locates goes through its setter, raising that flag. Absent keys keep
// their prior values, so reading a reply that lacks updateUser into a reused object keeps the old
// updateUser and its flag.
void DeptEffectImageResult::fromJson(const web::json::value& json)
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
    if (const web::json::value* found = ModelBase::findField(json, U("id")))
        setId(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("createUser")))
        setCreateUser(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("createTime")))
        setCreateTime(ModelBase::int64_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("updateUser")))
        setUpdateUser(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("updateTime")))
        setUpdateTime(ModelBase::int64_tFromJson(*found));
}

// Adds one part per flagged field, named by the withDot prefix plus the key; fromMultipart must
// use the same names for a round trip.
void DeptEffectImageResult::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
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
    // cover is cast to int32_t, so the part carries 1 for true and 0 for false.
    if (m_CoverIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("cover"), static_cast<int32_t>(m_Cover)));
    if (m_IdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("id"), m_Id));
    if (m_CreateUserIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("createUser"), m_CreateUser));
    if (m_CreateTimeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("createTime"), m_CreateTime));
    if (m_UpdateUserIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("updateUser"), m_UpdateUser));
    if (m_UpdateTimeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("updateTime"), m_UpdateTime));
}

// Mirrors toMultipart: each prefixed part that exists is parsed with the reader matching the
// field's type, and missing parts leave fields unchanged.
void DeptEffectImageResult::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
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
    // The id is a string both on the wire and in memory, while createTime and updateTime are read
    // as 64-bit integers.
    if (multipart->hasContent(prefix + U("id")))
        setId(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("id"))));
    if (multipart->hasContent(prefix + U("createUser")))
        setCreateUser(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("createUser"))));
    if (multipart->hasContent(prefix + U("createTime")))
        setCreateTime(ModelBase::int64_tFromHttpContent(multipart->getContent(prefix + U("createTime"))));
    if (multipart->hasContent(prefix + U("updateUser")))
        setUpdateUser(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("updateUser"))));
    if (multipart->hasContent(prefix + U("updateTime")))
        setUpdateTime(ModelBase::int64_tFromHttpContent(multipart->getContent(prefix + U("updateTime"))));
}

utility::string_t DeptEffectImageResult::getFileName() const
{
    return m_FileName;
}

// Copies the name and raises its flag; fromJson and fromMultipart take this same path for
// fileName.
void DeptEffectImageResult::setFileName(const utility::string_t& value)
{
    m_FileName = value;
    m_FileNameIsSet = true;
}

bool DeptEffectImageResult::fileNameIsSet() const
{
    return m_FileNameIsSet;
}

void DeptEffectImageResult::unsetFileName()
{
    m_FileNameIsSet = false;
}

utility::string_t DeptEffectImageResult::getFileUuid() const
{
    return m_FileUuid;
}

void DeptEffectImageResult::setFileUuid(const utility::string_t& value)
{
    m_FileUuid = value;
    m_FileUuidIsSet = true;
}

bool DeptEffectImageResult::fileUuidIsSet() const
{
    return m_FileUuidIsSet;
}

void DeptEffectImageResult::unsetFileUuid()
{
    m_FileUuidIsSet = false;
}

utility::string_t DeptEffectImageResult::getFileMd5() const
{
    return m_FileMd5;
}

void DeptEffectImageResult::setFileMd5(const utility::string_t& value)
{
    m_FileMd5 = value;
    m_FileMd5IsSet = true;
}

bool DeptEffectImageResult::fileMd5IsSet() const
{
    return m_FileMd5IsSet;
}

void DeptEffectImageResult::unsetFileMd5()
{
    m_FileMd5IsSet = false;
}

int64_t DeptEffectImageResult::getFileSize() const
{
    return m_FileSize;
}

void DeptEffectImageResult::setFileSize(int64_t value)
{
    m_FileSize = value;
    m_FileSizeIsSet = true;
}

bool DeptEffectImageResult::fileSizeIsSet() const
{
    return m_FileSizeIsSet;
}

void DeptEffectImageResult::unsetFileSize()
{
    m_FileSizeIsSet = false;
}

bool DeptEffectImageResult::getCover() const
{
    return m_Cover;
}

// Any bool is accepted; the flag lets an explicit false be sent, which an unflagged default false
// would not be.
void DeptEffectImageResult::setCover(bool value)
{
    m_Cover = value;
    m_CoverIsSet = true;
}

bool DeptEffectImageResult::coverIsSet() const
{
    return m_CoverIsSet;
}

void DeptEffectImageResult::unsetCover()
{
    m_CoverIsSet = false;
}

// Returns a copy of the id even when idIsSet() is false; check the flag first to tell an empty or
// stale id from an unset one.
utility::string_t DeptEffectImageResult::getId() const
{
    return m_Id;
}

void DeptEffectImageResult::setId(const utility::string_t& value)
{
    m_Id = value;
    m_IdIsSet = true;
}

bool DeptEffectImageResult::idIsSet() const
{
    return m_IdIsSet;
}

// Lowers only the flag; the id value remains and getId still returns it, but the writers drop it.
void DeptEffectImageResult::unsetId()
{
    m_IdIsSet = false;
}

utility::string_t DeptEffectImageResult::getCreateUser() const
{
    return m_CreateUser;
}

void DeptEffectImageResult::setCreateUser(const utility::string_t& value)
{
    m_CreateUser = value;
    m_CreateUserIsSet = true;
}

bool DeptEffectImageResult::createUserIsSet() const
{
    return m_CreateUserIsSet;
}

void DeptEffectImageResult::unsetCreateUser()
{
    m_CreateUserIsSet = false;
}

int64_t DeptEffectImageResult::getCreateTime() const
{
    return m_CreateTime;
}

// Stores the time as given, with no range check, and raises the flag so toJson will include it.
void DeptEffectImageResult::setCreateTime(int64_t value)
{
    m_CreateTime = value;
    m_CreateTimeIsSet = true;
}

bool DeptEffectImageResult::createTimeIsSet() const
{
    return m_CreateTimeIsSet;
}

// After setCreateTime(1000) and then unsetCreateTime(), getCreateTime() still returns 1000, but
// createTime is omitted from output.
void DeptEffectImageResult::unsetCreateTime()
{
    m_CreateTimeIsSet = false;
}

utility::string_t DeptEffectImageResult::getUpdateUser() const
{
    return m_UpdateUser;
}

void DeptEffectImageResult::setUpdateUser(const utility::string_t& value)
{
    m_UpdateUser = value;
    m_UpdateUserIsSet = true;
}

bool DeptEffectImageResult::updateUserIsSet() const
{
    return m_UpdateUserIsSet;
}

void DeptEffectImageResult::unsetUpdateUser()
{
    m_UpdateUserIsSet = false;
}

int64_t DeptEffectImageResult::getUpdateTime() const
{
    return m_UpdateTime;
}

// Same pattern as setCreateTime: any int64_t value is kept and flagged for output.
void DeptEffectImageResult::setUpdateTime(int64_t value)
{
    m_UpdateTime = value;
    m_UpdateTimeIsSet = true;
}

bool DeptEffectImageResult::updateTimeIsSet() const
{
    return m_UpdateTimeIsSet;
}

// Clears only the flag, as the other unset methods do.
void DeptEffectImageResult::unsetUpdateTime()
{
    m_UpdateTimeIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
