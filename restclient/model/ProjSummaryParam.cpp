/*
 * Holds the two fields sent when writing a summary entry, a key and a value, each with an IsSet
 * flag that the setters raise and the unset methods lower. toJson and toMultipart emit only
 * flagged fields. fromJson and fromMultipart call the setters for each field they find and leave
 * missing ones as they were.
 */
#include "model/ProjSummaryParam.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// Both flags start false, so an untouched parameter serializes to an empty object.
ProjSummaryParam::ProjSummaryParam()
    : m_UuidKeyIsSet(false)
    , m_ValueIsSet(false)
{
}

void ProjSummaryParam::validate()
{
}

web::json::value ProjSummaryParam::toJson() const
{
    // With only setValue called, the output carries "value" and no "uuidKey".
    web::json::value json = orderedObject();
    if (m_UuidKeyIsSet)
        json[U("uuidKey")] = ModelBase::toJson(m_UuidKey);
    if (m_ValueIsSet)
        json[U("value")] = ModelBase::toJson(m_Value);
    return json;
}

// Keys in json other than these two are ignored.
void ProjSummaryParam::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("uuidKey")))
        setUuidKey(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("value")))
        setValue(ModelBase::stringFromJson(*found));
}

void ProjSummaryParam::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    // Part names are the prefix followed by the JSON key, which is what fromMultipart looks up.
    const utility::string_t prefix = withDot(namePrefix);
    if (m_UuidKeyIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("uuidKey"), m_UuidKey));
    if (m_ValueIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("value"), m_Value));
}

void ProjSummaryParam::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("uuidKey")))
        setUuidKey(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("uuidKey"))));
    if (multipart->hasContent(prefix + U("value")))
        setValue(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("value"))));
}

utility::string_t ProjSummaryParam::getUuidKey() const
{
    return m_UuidKey;
}

void ProjSummaryParam::setUuidKey(const utility::string_t& value)
{
    m_UuidKey = value;
    m_UuidKeyIsSet = true;
}

bool ProjSummaryParam::uuidKeyIsSet() const
{
    return m_UuidKeyIsSet;
}

// Lowers the flag only; getUuidKey keeps returning the old string.
void ProjSummaryParam::unsetUuidKey()
{
    m_UuidKeyIsSet = false;
}

utility::string_t ProjSummaryParam::getValue() const
{
    return m_Value;
}

void ProjSummaryParam::setValue(const utility::string_t& value)
{
    m_Value = value;
    m_ValueIsSet = true;
}

bool ProjSummaryParam::valueIsSet() const
{
    return m_ValueIsSet;
}

void ProjSummaryParam::unsetValue()
{
    m_ValueIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
