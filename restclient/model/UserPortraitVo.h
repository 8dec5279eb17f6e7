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

// A user with portrait.
class UserPortraitVo : public ModelBase
{
public:
    UserPortraitVo();
    ~UserPortraitVo() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    utility::string_t getUserName() const;
    void setUserName(const utility::string_t& value);
    bool userNameIsSet() const;
    void unsetUserName();

    utility::string_t getRealName() const;
    void setRealName(const utility::string_t& value);
    bool realNameIsSet() const;
    void unsetRealName();

    utility::string_t getPortraitUuid() const;
    void setPortraitUuid(const utility::string_t& value);
    bool portraitUuidIsSet() const;
    void unsetPortraitUuid();

protected:
    utility::string_t m_UserName;
    bool m_UserNameIsSet;
    utility::string_t m_RealName;
    bool m_RealNameIsSet;
    utility::string_t m_PortraitUuid;
    bool m_PortraitUuidIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
