#pragma once

#include "model/ModelBase.h"
#include "model/CityInfo.h"
#include "model/CountyInfo.h"
#include "model/ProviceInfo.h"

#include <cpprest/details/basic_types.h>
#include <cpprest/json.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace io {
namespace swagger {
namespace client {
namespace model {

// The complete region table; cities and counties name their parents by id.
class ProviceCityCounty : public ModelBase
{
public:
    ProviceCityCounty();
    ~ProviceCityCounty() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    std::vector<std::shared_ptr<ProviceInfo>>& getProvices();
    const std::vector<std::shared_ptr<ProviceInfo>>& getProvices() const;
    void setProvices(const std::vector<std::shared_ptr<ProviceInfo>>& value);
    bool provicesIsSet() const;
    void unsetProvices();

    std::vector<std::shared_ptr<CityInfo>>& getCitys();
    const std::vector<std::shared_ptr<CityInfo>>& getCitys() const;
    void setCitys(const std::vector<std::shared_ptr<CityInfo>>& value);
    bool citysIsSet() const;
    void unsetCitys();

    std::vector<std::shared_ptr<CountyInfo>>& getCountys();
    const std::vector<std::shared_ptr<CountyInfo>>& getCountys() const;
    void setCountys(const std::vector<std::shared_ptr<CountyInfo>>& value);
    bool countysIsSet() const;
    void unsetCountys();

protected:
    std::vector<std::shared_ptr<ProviceInfo>> m_Provices;
    bool m_ProvicesIsSet;
    std::vector<std::shared_ptr<CityInfo>> m_Citys;
    bool m_CitysIsSet;
    std::vector<std::shared_ptr<CountyInfo>> m_Countys;
    bool m_CountysIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
