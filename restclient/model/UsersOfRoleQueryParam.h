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

// Which users of a role to search for.
class UsersOfRoleQueryParam : public ModelBase
{
public:
    UsersOfRoleQueryParam();
    ~UsersOfRoleQueryParam() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    utility::string_t getDeptId() const;
    void setDeptId(const utility::string_t& value);
    bool deptIdIsSet() const;
    void unsetDeptId();

    utility::string_t getSearchKey() const;
    void setSearchKey(const utility::string_t& value);
    bool searchKeyIsSet() const;
    void unsetSearchKey();

protected:
    utility::string_t m_DeptId;
    bool m_DeptIdIsSet;
    utility::string_t m_SearchKey;
    bool m_SearchKeyIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
