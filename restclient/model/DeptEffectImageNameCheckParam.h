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

// Image names to check before an upload.
class DeptEffectImageNameCheckParam : public ModelBase
{
public:
    DeptEffectImageNameCheckParam();
    ~DeptEffectImageNameCheckParam() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    utility::string_t getOrgId() const;
    void setOrgId(const utility::string_t& value);
    bool orgIdIsSet() const;
    void unsetOrgId();

    std::vector<utility::string_t>& getEffectImageNames();
    const std::vector<utility::string_t>& getEffectImageNames() const;
    void setEffectImageNames(const std::vector<utility::string_t>& value);
    bool effectImageNamesIsSet() const;
    void unsetEffectImageNames();

protected:
    utility::string_t m_OrgId;
    bool m_OrgIdIsSet;
    std::vector<utility::string_t> m_EffectImageNames;
    bool m_EffectImageNamesIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
