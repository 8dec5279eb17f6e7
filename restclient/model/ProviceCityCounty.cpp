/*
 * Holds three lists of shared pointers to provinces, cities and counties, each with an IsSet flag.
 * The writers decide by content rather than by flag: a list is emitted only when non-empty, as a
 * JSON array, or in multipart as one JSON part per list. The readers clear each list before
 * looking for its key, fill it through modelsFromJson and then raise its flag; nothing on the read
 * path lowers a flag.
 */
#include "model/ProviceCityCounty.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// All three lists start empty with flags false, so nothing is written until a list gets an
// element.
ProviceCityCounty::ProviceCityCounty()
    : m_ProvicesIsSet(false)
    , m_CitysIsSet(false)
    , m_CountysIsSet(false)
{
}

void ProviceCityCounty::validate()
{
}

web::json::value ProviceCityCounty::toJson() const
{
    web::json::value json = orderedObject();
    // Because emptiness decides, a list set to empty is left out, and a non-empty list is written
    // even after its unset call.
    if (!m_Provices.empty())
        json[U("provices")] = ModelBase::toJson(m_Provices);
    if (!m_Citys.empty())
        json[U("citys")] = ModelBase::toJson(m_Citys);
    if (!m_Countys.empty())
        json[U("countys")] = ModelBase::toJson(m_Countys);
    return json;
}

void ProviceCityCounty::fromJson(const web::json::value& json)
{
    // Clearing happens before the lookup, so a missing key empties the list; only a found key
    // touches the flag.
    m_Provices.clear();
    if (const web::json::value* found = ModelBase::findField(json, U("provices"))) {
        modelsFromJson(*found, m_Provices);
        m_ProvicesIsSet = true;
    }
    m_Citys.clear();
    if (const web::json::value* found = ModelBase::findField(json, U("citys"))) {
        modelsFromJson(*found, m_Citys);
        m_CitysIsSet = true;
    }
    m_Countys.clear();
    if (const web::json::value* found = ModelBase::findField(json, U("countys"))) {
        modelsFromJson(*found, m_Countys);
        m_CountysIsSet = true;
    }
}

void ProviceCityCounty::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    const utility::string_t prefix = withDot(namePrefix);
    // Each list travels as a single part whose body is the JSON array, tagged application/json,
    // not as one part per element.
    if (!m_Provices.empty())
        multipart->add(ModelBase::toHttpContent(prefix + U("provices"), ModelBase::toJson(m_Provices), U("application/json")));
    if (!m_Citys.empty())
        multipart->add(ModelBase::toHttpContent(prefix + U("citys"), ModelBase::toJson(m_Citys), U("application/json")));
    if (!m_Countys.empty())
        multipart->add(ModelBase::toHttpContent(prefix + U("countys"), ModelBase::toJson(m_Countys), U("application/json")));
}

void ProviceCityCounty::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    m_Provices.clear();
    if (multipart->hasContent(prefix + U("provices"))) {
        // The part's content is parsed back into a JSON value and then decoded the same way
        // fromJson decodes the array.
        modelsFromJson(ModelBase::valueFromHttpContent(multipart->getContent(prefix + U("provices"))), m_Provices);
        m_ProvicesIsSet = true;
    }
    m_Citys.clear();
    if (multipart->hasContent(prefix + U("citys"))) {
        modelsFromJson(ModelBase::valueFromHttpContent(multipart->getContent(prefix + U("citys"))), m_Citys);
        m_CitysIsSet = true;
    }
    m_Countys.clear();
    if (multipart->hasContent(prefix + U("countys"))) {
        modelsFromJson(ModelBase::valueFromHttpContent(multipart->getContent(prefix + U("countys"))), m_Countys);
        m_CountysIsSet = true;
    }
}

// The non-const getter hands out the live vector, so callers can add or remove elements in place
// without touching the flag; the writers still pick them up because they test emptiness.
std::vector<std::shared_ptr<ProviceInfo>>& ProviceCityCounty::getProvices()
{
    return m_Provices;
}

const std::vector<std::shared_ptr<ProviceInfo>>& ProviceCityCounty::getProvices() const
{
    return m_Provices;
}

// Copies the vector of pointers; the elements themselves stay shared with the caller.
void ProviceCityCounty::setProvices(const std::vector<std::shared_ptr<ProviceInfo>>& value)
{
    m_Provices = value;
    m_ProvicesIsSet = true;
}

bool ProviceCityCounty::provicesIsSet() const
{
    return m_ProvicesIsSet;
}

void ProviceCityCounty::unsetProvices()
{
    m_ProvicesIsSet = false;
}

std::vector<std::shared_ptr<CityInfo>>& ProviceCityCounty::getCitys()
{
    return m_Citys;
}

const std::vector<std::shared_ptr<CityInfo>>& ProviceCityCounty::getCitys() const
{
    return m_Citys;
}

void ProviceCityCounty::setCitys(const std::vector<std::shared_ptr<CityInfo>>& value)
{
    m_Citys = value;
    m_CitysIsSet = true;
}

bool ProviceCityCounty::citysIsSet() const
{
    return m_CitysIsSet;
}

void ProviceCityCounty::unsetCitys()
{
    m_CitysIsSet = false;
}

std::vector<std::shared_ptr<CountyInfo>>& ProviceCityCounty::getCountys()
{
    return m_Countys;
}

const std::vector<std::shared_ptr<CountyInfo>>& ProviceCityCounty::getCountys() const
{
    return m_Countys;
}

void ProviceCityCounty::setCountys(const std::vector<std::shared_ptr<CountyInfo>>& value)
{
    m_Countys = value;
    m_CountysIsSet = true;
}

bool ProviceCityCounty::countysIsSet() const
{
    return m_CountysIsSet;
}

void ProviceCityCounty::unsetCountys()
{
    m_CountysIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
