#pragma once

#include "model/ModelBase.h"

#include <cpprest/details/basic_types.h>
#include <cpprest/json.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace io {
namespace swagger {
namespace client {
namespace model {

// One city and the province it belongs to.
class CityInfo : public ModelBase
{
public:
    CityInfo();
    ~CityInfo() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    int32_t getCityId() const;
    void setCityId(int32_t value);
    bool cityIdIsSet() const;
    void unsetCityId();

    utility::string_t getCity() const;
    void setCity(const utility::string_t& value);
    bool cityIsSet() const;
    void unsetCity();

    int32_t getProviceId() const;
    void setProviceId(int32_t value);
    bool proviceIdIsSet() const;
    void unsetProviceId();

protected:
    int32_t m_CityId;
    bool m_CityIdIsSet;
    utility::string_t m_City;
    bool m_CityIsSet;
    int32_t m_ProviceId;
    bool m_ProviceIdIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
