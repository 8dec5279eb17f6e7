/*
 * Holds a city's id, its name and the id of its province, each stored beside a flag that records
 * whether the value was supplied. The setters store the value and raise the flag, and the unset
 * methods lower only the flag. The JSON and multipart writers emit only flagged fields. The
 * readers call the setters only for the keys they find. As a result, a field that was never given
 * stays absent across a round trip instead of coming back as 0 or an empty string.
 */
#include "model/CityInfo.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// Both integer fields start at 0 and every flag starts false. m_City is left out of the list, so
// it is default-constructed empty. A fresh object therefore reports all three fields unset,
// getCityId returns 0 and getCity returns an empty string.
CityInfo::CityInfo()
    : m_CityId(0)
    , m_CityIdIsSet(false)
    , m_CityIsSet(false)
    , m_ProviceId(0)
    , m_ProviceIdIsSet(false)
{
}

// Performs no checks, so any mix of set and unset fields is accepted.
void CityInfo::validate()
{
}

web::json::value CityInfo::toJson() const
{
    // Adds one key per flagged field to the object from orderedObject and leaves unset fields out
    // entirely. A CityInfo on which only setCity was called yields an object holding just "city".
    web::json::value json = orderedObject();
    if (m_CityIdIsSet)
        json[U("cityId")] = ModelBase::toJson(m_CityId);
    if (m_CityIsSet)
        json[U("city")] = ModelBase::toJson(m_City);
    if (m_ProviceIdIsSet)
        json[U("proviceId")] = ModelBase::toJson(m_ProviceId);
    return json;
}

void CityInfo::fromJson(const web::json::value& json)
{
    // A null pointer from findField skips that key. Fields already set on this object that the
    // JSON does not mention keep their values and flags, so reading merges into the existing state
    // rather than replacing it.
    if (const web::json::value* found = ModelBase::findField(json, U("cityId")))
        setCityId(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("city")))
        setCity(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("proviceId")))
        setProviceId(ModelBase::int32_tFromJson(*found));
}

void CityInfo::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    // The prefix is computed once and put in front of every part name. toMultipart and
    // fromMultipart must be given the same namePrefix to meet on the same names.
    const utility::string_t prefix = withDot(namePrefix);
    if (m_CityIdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("cityId"), m_CityId));
    if (m_CityIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("city"), m_City));
    if (m_ProviceIdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("proviceId"), m_ProviceId));
}

void CityInfo::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    // hasContent is checked before getContent, so a missing part is skipped rather than fetched.
    if (multipart->hasContent(prefix + U("cityId")))
        setCityId(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("cityId"))));
    if (multipart->hasContent(prefix + U("city")))
        setCity(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("city"))));
    if (multipart->hasContent(prefix + U("proviceId")))
        setProviceId(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("proviceId"))));
}

int32_t CityInfo::getCityId() const
{
    return m_CityId;
}

void CityInfo::setCityId(int32_t value)
{
    m_CityId = value;
    m_CityIdIsSet = true;
}

bool CityInfo::cityIdIsSet() const
{
    return m_CityIdIsSet;
}

void CityInfo::unsetCityId()
{
    // Lowers the flag only. m_CityId keeps its number and getCityId still returns it, but the
    // serializers skip the field from now on.
    m_CityIdIsSet = false;
}

utility::string_t CityInfo::getCity() const
{
    return m_City;
}

void CityInfo::setCity(const utility::string_t& value)
{
    m_City = value;
    m_CityIsSet = true;
}

bool CityInfo::cityIsSet() const
{
    return m_CityIsSet;
}

void CityInfo::unsetCity()
{
    m_CityIsSet = false;
}

int32_t CityInfo::getProviceId() const
{
    return m_ProviceId;
}

void CityInfo::setProviceId(int32_t value)
{
    m_ProviceId = value;
    m_ProviceIdIsSet = true;
}

bool CityInfo::proviceIdIsSet() const
{
    return m_ProviceIdIsSet;
}

void CityInfo::unsetProviceId()
{
    m_ProviceIdIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
