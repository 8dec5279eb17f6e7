/*
 * Holds one province as an int32 id and a name, each with an IsSet flag. Setters raise the flag
 * and unset methods lower it, writers emit only flagged fields, and readers set whatever keys they
 * find while leaving the rest untouched.
 */
#include "model/ProviceInfo.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// provinceId starts at 0 and unflagged, so toJson omits it; setProvinceId(0) still makes it
// appear, since the flag, not the value, decides.
ProviceInfo::ProviceInfo()
    : m_ProvinceId(0)
    , m_ProvinceIdIsSet(false)
    , m_ProvinceIsSet(false)
{
}

void ProviceInfo::validate()
{
}

web::json::value ProviceInfo::toJson() const
{
    web::json::value json = orderedObject();
    if (m_ProvinceIdIsSet)
        json[U("provinceId")] = ModelBase::toJson(m_ProvinceId);
    if (m_ProvinceIsSet)
        json[U("province")] = ModelBase::toJson(m_Province);
    return json;
}

// A key that is absent keeps the previous id or name, so decoding into a reused object can mix old
// and new data.
void ProviceInfo::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("provinceId")))
        setProvinceId(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("province")))
        setProvince(ModelBase::stringFromJson(*found));
}

void ProviceInfo::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    const utility::string_t prefix = withDot(namePrefix);
    // Part names join the prefix with the JSON key, which is what fromMultipart checks with
    // hasContent.
    if (m_ProvinceIdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("provinceId"), m_ProvinceId));
    if (m_ProvinceIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("province"), m_Province));
}

void ProviceInfo::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("provinceId")))
        setProvinceId(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("provinceId"))));
    if (multipart->hasContent(prefix + U("province")))
        setProvince(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("province"))));
}

int32_t ProviceInfo::getProvinceId() const
{
    return m_ProvinceId;
}

void ProviceInfo::setProvinceId(int32_t value)
{
    m_ProvinceId = value;
    m_ProvinceIdIsSet = true;
}

bool ProviceInfo::provinceIdIsSet() const
{
    return m_ProvinceIdIsSet;
}

// Leaves m_ProvinceId as it was; only the flag, and therefore the output, changes.
void ProviceInfo::unsetProvinceId()
{
    m_ProvinceIdIsSet = false;
}

utility::string_t ProviceInfo::getProvince() const
{
    return m_Province;
}

void ProviceInfo::setProvince(const utility::string_t& value)
{
    m_Province = value;
    m_ProvinceIsSet = true;
}

bool ProviceInfo::provinceIsSet() const
{
    return m_ProvinceIsSet;
}

void ProviceInfo::unsetProvince()
{
    m_ProvinceIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
