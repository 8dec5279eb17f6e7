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

// One province.
class ProviceInfo : public ModelBase
{
public:
    ProviceInfo();
    ~ProviceInfo() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    int32_t getProvinceId() const;
    void setProvinceId(int32_t value);
    bool provinceIdIsSet() const;
    void unsetProvinceId();

    utility::string_t getProvince() const;
    void setProvince(const utility::string_t& value);
    bool provinceIsSet() const;
    void unsetProvince();

protected:
    int32_t m_ProvinceId;
    bool m_ProvinceIdIsSet;
    utility::string_t m_Province;
    bool m_ProvinceIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
