/*
 * Holds one summary entry of five fields: two string keys, an int32 type, a name and a value, each
 * paired with an IsSet flag. Setters store the value and raise the flag, and the unset methods
 * lower only the flag. The two writers, toJson and toMultipart, emit just the flagged fields in a
 * fixed order. The two readers, fromJson and fromMultipart, go through the setters, so every field
 * they find becomes flagged, while fields absent from the input keep whatever value and flag they
 * had before.
 */
#include "model/ProjSummaryInfo.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// Every flag starts false, so a fresh object serializes to an empty JSON object and adds no
// multipart parts; m_Type starts at 0 and the strings start empty.
ProjSummaryInfo::ProjSummaryInfo()
    : m_UuidKeyIsSet(false)
    , m_ParentKeyIsSet(false)
    , m_Type(0)
    , m_TypeIsSet(false)
    , m_NameIsSet(false)
    , m_ValueIsSet(false)
{
}

// Performs no checks; any combination of set and unset fields passes.
void ProjSummaryInfo::validate()
{
}

web::json::value ProjSummaryInfo::toJson() const
{
    // Each field is added only under its flag; for example, after setName alone the result holds
    // just the key "name".
    web::json::value json = orderedObject();
    if (m_UuidKeyIsSet)
        json[U("uuidKey")] = ModelBase::toJson(m_UuidKey);
    if (m_ParentKeyIsSet)
        json[U("parentKey")] = ModelBase::toJson(m_ParentKey);
    if (m_TypeIsSet)
        json[U("type")] = ModelBase::toJson(m_Type);
    if (m_NameIsSet)
        json[U("name")] = ModelBase::toJson(m_Name);
    if (m_ValueIsSet)
        json[U("value")] = ModelBase::toJson(m_Value);
    return json;
}

// Reading merges into the current state rather than replacing it: a key missing from json is
// skipped and keeps the old value and flag, so a reused object can carry stale fields.
void ProjSummaryInfo::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("uuidKey")))
        setUuidKey(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("parentKey")))
        setParentKey(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("type")))
        setType(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("name")))
        setName(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("value")))
        setValue(ModelBase::stringFromJson(*found));
}

void ProjSummaryInfo::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    // The prefix from withDot is computed once and put before each part name, so reading back
    // needs the same namePrefix that was used for writing.
    const utility::string_t prefix = withDot(namePrefix);
    if (m_UuidKeyIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("uuidKey"), m_UuidKey));
    if (m_ParentKeyIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("parentKey"), m_ParentKey));
    if (m_TypeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("type"), m_Type));
    if (m_NameIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("name"), m_Name));
    if (m_ValueIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("value"), m_Value));
}

void ProjSummaryInfo::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    // As in fromJson, parts that are not present are skipped and keep their earlier state; names
    // are built with the same prefix rule as toMultipart.
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("uuidKey")))
        setUuidKey(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("uuidKey"))));
    if (multipart->hasContent(prefix + U("parentKey")))
        setParentKey(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("parentKey"))));
    if (multipart->hasContent(prefix + U("type")))
        setType(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("type"))));
    if (multipart->hasContent(prefix + U("name")))
        setName(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("name"))));
    if (multipart->hasContent(prefix + U("value")))
        setValue(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("value"))));
}

utility::string_t ProjSummaryInfo::getUuidKey() const
{
    return m_UuidKey;
}

void ProjSummaryInfo::setUuidKey(const utility::string_t& value)
{
    m_UuidKey = value;
    m_UuidKeyIsSet = true;
}

bool ProjSummaryInfo::uuidKeyIsSet() const
{
    return m_UuidKeyIsSet;
}

// Only the flag is lowered; the stored key stays and getUuidKey still returns it, but both writers
// leave it out.
void ProjSummaryInfo::unsetUuidKey()
{
    m_UuidKeyIsSet = false;
}

utility::string_t ProjSummaryInfo::getParentKey() const
{
    return m_ParentKey;
}

void ProjSummaryInfo::setParentKey(const utility::string_t& value)
{
    m_ParentKey = value;
    m_ParentKeyIsSet = true;
}

bool ProjSummaryInfo::parentKeyIsSet() const
{
    return m_ParentKeyIsSet;
}

void ProjSummaryInfo::unsetParentKey()
{
    m_ParentKeyIsSet = false;
}

int32_t ProjSummaryInfo::getType() const
{
    return m_Type;
}

// For example, setType(3) then unsetType() makes typeIsSet false while getType still returns 3,
// and toJson drops "type".
void ProjSummaryInfo::setType(int32_t value)
{
    m_Type = value;
    m_TypeIsSet = true;
}

bool ProjSummaryInfo::typeIsSet() const
{
    return m_TypeIsSet;
}

void ProjSummaryInfo::unsetType()
{
    m_TypeIsSet = false;
}

utility::string_t ProjSummaryInfo::getName() const
{
    return m_Name;
}

void ProjSummaryInfo::setName(const utility::string_t& value)
{
    m_Name = value;
    m_NameIsSet = true;
}

bool ProjSummaryInfo::nameIsSet() const
{
    return m_NameIsSet;
}

void ProjSummaryInfo::unsetName()
{
    m_NameIsSet = false;
}

utility::string_t ProjSummaryInfo::getValue() const
{
    return m_Value;
}

void ProjSummaryInfo::setValue(const utility::string_t& value)
{
    m_Value = value;
    m_ValueIsSet = true;
}

bool ProjSummaryInfo::valueIsSet() const
{
    return m_ValueIsSet;
}

void ProjSummaryInfo::unsetValue()
{
    m_ValueIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
