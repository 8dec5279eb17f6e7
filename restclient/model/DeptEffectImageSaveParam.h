#pragma once

#include "model/ModelBase.h"
#include "model/DeptEffectImageInfo.h"

#include <cpprest/details/basic_types.h>
#include <cpprest/json.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace io {
namespace swagger {
namespace client {
namespace model {

// Effect images to record for a node.
class DeptEffectImageSaveParam : public ModelBase
{
public:
    DeptEffectImageSaveParam();
    ~DeptEffectImageSaveParam() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    utility::string_t getDeptId() const;
    void setDeptId(const utility::string_t& value);
    bool deptIdIsSet() const;
    void unsetDeptId();

    utility::string_t getOrgId() const;
    void setOrgId(const utility::string_t& value);
    bool orgIdIsSet() const;
    void unsetOrgId();

    int32_t getOrgType() const;
    void setOrgType(int32_t value);
    bool orgTypeIsSet() const;
    void unsetOrgType();

    std::vector<std::shared_ptr<DeptEffectImageInfo>>& getDeptEffectImageInfos();
    const std::vector<std::shared_ptr<DeptEffectImageInfo>>& getDeptEffectImageInfos() const;
    void setDeptEffectImageInfos(const std::vector<std::shared_ptr<DeptEffectImageInfo>>& value);
    bool deptEffectImageInfosIsSet() const;
    void unsetDeptEffectImageInfos();

protected:
    utility::string_t m_DeptId;
    bool m_DeptIdIsSet;
    utility::string_t m_OrgId;
    bool m_OrgIdIsSet;
    int32_t m_OrgType;
    bool m_OrgTypeIsSet;
    std::vector<std::shared_ptr<DeptEffectImageInfo>> m_DeptEffectImageInfos;
    bool m_DeptEffectImageInfosIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
