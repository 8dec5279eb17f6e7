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

// Identifies the node whose unit summary is wanted.
class OrgIdKeyParam : public ModelBase
{
public:
    OrgIdKeyParam();
    ~OrgIdKeyParam() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    utility::string_t getUnid() const;
    void setUnid(const utility::string_t& value);
    bool unidIsSet() const;
    void unsetUnid();

    utility::string_t getDeptId() const;
    void setDeptId(const utility::string_t& value);
    bool deptIdIsSet() const;
    void unsetDeptId();

    int32_t getType() const;
    void setType(int32_t value);
    bool typeIsSet() const;
    void unsetType();

protected:
    utility::string_t m_Unid;
    bool m_UnidIsSet;
    utility::string_t m_DeptId;
    bool m_DeptIdIsSet;
    int32_t m_Type;
    bool m_TypeIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
