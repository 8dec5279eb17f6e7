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

// The server's answer envelope whose "data" is a string; "code" 200 means success.
class ResponseResultString : public ModelBase
{
public:
    ResponseResultString();
    ~ResponseResultString() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    int32_t getCode() const;
    void setCode(int32_t value);
    bool codeIsSet() const;
    void unsetCode();

    utility::string_t getMsg() const;
    void setMsg(const utility::string_t& value);
    bool msgIsSet() const;
    void unsetMsg();

    utility::string_t getData() const;
    void setData(const utility::string_t& value);
    bool dataIsSet() const;
    void unsetData();

protected:
    int32_t m_Code;
    bool m_CodeIsSet;
    utility::string_t m_Msg;
    bool m_MsgIsSet;
    utility::string_t m_Data;
    bool m_DataIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
