/*
 * Holds a county id, the county's name and the id of the city it belongs to, each paired with a
 * flag saying whether it was supplied. Setting a field raises its flag and unsetting lowers only
 * the flag. toJson and toMultipart write only flagged fields; fromJson and fromMultipart call the
 * setters only for keys present in the input. Absent fields therefore stay absent, and reading
 * into an object that already holds values updates just the fields the input names.
 */
#include "model/CountyInfo.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// The ids start at 0 and all three flags start false. m_County is default-constructed empty, so a
// new object serialises with no fields added.
CountyInfo::CountyInfo()
    : m_CountyId(0)
    , m_CountyIdIsSet(false)
    , m_CityId(0)
    , m_CityIdIsSet(false)
    , m_CountyIsSet(false)
{
}

void CountyInfo::validate()
{
}

web::json::value CountyInfo::toJson() const
{
    // An unset field adds no key. For example, setCountyId(7) followed by setCityId(3) gives the
    // keys "countyId" and "cityId" with values 7 and 3, and no "county" key.
    web::json::value json = orderedObject();
    if (m_CountyIdIsSet)
        json[U("countyId")] = ModelBase::toJson(m_CountyId);
    if (m_CityIdIsSet)
        json[U("cityId")] = ModelBase::toJson(m_CityId);
    if (m_CountyIsSet)
        json[U("county")] = ModelBase::toJson(m_County);
    return json;
}

void CountyInfo::fromJson(const web::json::value& json)
{
    // When findField returns null, the setter is not called. A field missing from the JSON keeps
    // whatever value and flag it had before.
    if (const web::json::value* found = ModelBase::findField(json, U("countyId")))
        setCountyId(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("cityId")))
        setCityId(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("county")))
        setCounty(ModelBase::stringFromJson(*found));
}

void CountyInfo::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    // Each part is named by the prefix from withDot(namePrefix) followed by the field name, the
    // same names fromMultipart looks up.
    const utility::string_t prefix = withDot(namePrefix);
    if (m_CountyIdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("countyId"), m_CountyId));
    if (m_CityIdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("cityId"), m_CityId));
    if (m_CountyIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("county"), m_County));
}

void CountyInfo::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    // Each name is tested with hasContent before getContent. Absent parts leave their fields
    // untouched, as in fromJson.
    if (multipart->hasContent(prefix + U("countyId")))
        setCountyId(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("countyId"))));
    if (multipart->hasContent(prefix + U("cityId")))
        setCityId(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("cityId"))));
    if (multipart->hasContent(prefix + U("county")))
        setCounty(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("county"))));
}

int32_t CountyInfo::getCountyId() const
{
    return m_CountyId;
}

void CountyInfo::setCountyId(int32_t value)
{
    m_CountyId = value;
    m_CountyIdIsSet = true;
}

bool CountyInfo::countyIdIsSet() const
{
    return m_CountyIdIsSet;
}

void CountyInfo::unsetCountyId()
{
    // The stored id is kept, so getCountyId still returns it after this call. Only the serializers
    // stop emitting it.
    m_CountyIdIsSet = false;
}

int32_t CountyInfo::getCityId() const
{
    return m_CityId;
}

void CountyInfo::setCityId(int32_t value)
{
    m_CityId = value;
    m_CityIdIsSet = true;
}

bool CountyInfo::cityIdIsSet() const
{
    return m_CityIdIsSet;
}

void CountyInfo::unsetCityId()
{
    m_CityIdIsSet = false;
}

utility::string_t CountyInfo::getCounty() const
{
    return m_County;
}

void CountyInfo::setCounty(const utility::string_t& value)
{
    m_County = value;
    m_CountyIsSet = true;
}

bool CountyInfo::countyIsSet() const
{
    return m_CountyIsSet;
}

void CountyInfo::unsetCounty()
{
    m_CountyIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
