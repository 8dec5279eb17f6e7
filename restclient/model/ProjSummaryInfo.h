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

// One unit-summary entry, as read.
class ProjSummaryInfo : public ModelBase
{
public:
    ProjSummaryInfo();
    ~ProjSummaryInfo() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    utility::string_t getUuidKey() const;
    void setUuidKey(const utility::string_t& value);
    bool uuidKeyIsSet() const;
    void unsetUuidKey();

    utility::string_t getParentKey() const;
    void setParentKey(const utility::string_t& value);
    bool parentKeyIsSet() const;
    void unsetParentKey();

    int32_t getType() const;
    void setType(int32_t value);
    bool typeIsSet() const;
    void unsetType();

    utility::string_t getName() const;
    void setName(const utility::string_t& value);
    bool nameIsSet() const;
    void unsetName();

    utility::string_t getValue() const;
    void setValue(const utility::string_t& value);
    bool valueIsSet() const;
    void unsetValue();

protected:
    utility::string_t m_UuidKey;
    bool m_UuidKeyIsSet;
    utility::string_t m_ParentKey;
    bool m_ParentKeyIsSet;
    int32_t m_Type;
    bool m_TypeIsSet;
    utility::string_t m_Name;
    bool m_NameIsSet;
    utility::string_t m_Value;
    bool m_ValueIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
