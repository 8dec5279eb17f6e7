/*
 * Holds a user's login name, real name and portrait id as returned by the server, converting them
 * to and from JSON and multipart parts. Each of the three strings has an IsSet flag. Setters raise
 * the flag, unset methods lower it without clearing the text, and writers emit only flagged
 * fields. Readers replace only the fields present in the input, so repeated reads merge into the
 * same object.
 */
#include "model/UserPortraitVo.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// All three strings start empty and unflagged, so a fresh object serialises to an empty JSON
// object.
UserPortraitVo::UserPortraitVo()
    : m_UserNameIsSet(false)
    , m_RealNameIsSet(false)
    , m_PortraitUuidIsSet(false)
{
}

void UserPortraitVo::validate()
{
}

web::json::value UserPortraitVo::toJson() const
{
    web::json::value json = orderedObject();
    if (m_UserNameIsSet)
        json[U("userName")] = ModelBase::toJson(m_UserName);
    if (m_RealNameIsSet)
        json[U("realName")] = ModelBase::toJson(m_RealName);
    if (m_PortraitUuidIsSet)
        json[U("portraitUuid")] = ModelBase::toJson(m_PortraitUuid);
    return json;
}

// Keys are matched exactly as userName, realName and portraitUuid; a response using other
// spellings leaves those fields unset.
void UserPortraitVo::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("userName")))
        setUserName(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("realName")))
        setRealName(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("portraitUuid")))
        setPortraitUuid(ModelBase::stringFromJson(*found));
}

// Each flagged field becomes one text part named by the withDot prefix followed by its JSON key;
// fromMultipart looks parts up by the same names.
void UserPortraitVo::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    const utility::string_t prefix = withDot(namePrefix);
    if (m_UserNameIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("userName"), m_UserName));
    if (m_RealNameIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("realName"), m_RealName));
    if (m_PortraitUuidIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("portraitUuid"), m_PortraitUuid));
}

void UserPortraitVo::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("userName")))
        setUserName(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("userName"))));
    if (multipart->hasContent(prefix + U("realName")))
        setRealName(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("realName"))));
    if (multipart->hasContent(prefix + U("portraitUuid")))
        setPortraitUuid(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("portraitUuid"))));
}

utility::string_t UserPortraitVo::getUserName() const
{
    return m_UserName;
}

void UserPortraitVo::setUserName(const utility::string_t& value)
{
    m_UserName = value;
    m_UserNameIsSet = true;
}

bool UserPortraitVo::userNameIsSet() const
{
    return m_UserNameIsSet;
}

// Only the flag drops; getUserName still returns the old text, which the writers then skip.
void UserPortraitVo::unsetUserName()
{
    m_UserNameIsSet = false;
}

utility::string_t UserPortraitVo::getRealName() const
{
    return m_RealName;
}

void UserPortraitVo::setRealName(const utility::string_t& value)
{
    m_RealName = value;
    m_RealNameIsSet = true;
}

bool UserPortraitVo::realNameIsSet() const
{
    return m_RealNameIsSet;
}

void UserPortraitVo::unsetRealName()
{
    m_RealNameIsSet = false;
}

utility::string_t UserPortraitVo::getPortraitUuid() const
{
    return m_PortraitUuid;
}

void UserPortraitVo::setPortraitUuid(const utility::string_t& value)
{
    m_PortraitUuid = value;
    m_PortraitUuidIsSet = true;
}

bool UserPortraitVo::portraitUuidIsSet() const
{
    return m_PortraitUuidIsSet;
}

void UserPortraitVo::unsetPortraitUuid()
{
    m_PortraitUuidIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
