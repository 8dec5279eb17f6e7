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

// One county and the city it belongs to.
class CountyInfo : public ModelBase
{
public:
    CountyInfo();
    ~CountyInfo() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    int32_t getCountyId() const;
    void setCountyId(int32_t value);
    bool countyIdIsSet() const;
    void unsetCountyId();

    int32_t getCityId() const;
    void setCityId(int32_t value);
    bool cityIdIsSet() const;
    void unsetCityId();

    utility::string_t getCounty() const;
    void setCounty(const utility::string_t& value);
    bool countyIsSet() const;
    void unsetCounty();

protected:
    int32_t m_CountyId;
    bool m_CountyIdIsSet;
    int32_t m_CityId;
    bool m_CityIdIsSet;
    utility::string_t m_County;
    bool m_CountyIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
