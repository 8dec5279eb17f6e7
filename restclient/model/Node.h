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

// One node of an organisation tree.
class Node : public ModelBase
{
public:
    Node();
    ~Node() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    utility::string_t getName() const;
    void setName(const utility::string_t& value);
    bool nameIsSet() const;
    void unsetName();

    utility::string_t getValue() const;
    void setValue(const utility::string_t& value);
    bool valueIsSet() const;
    void unsetValue();

    int32_t getType() const;
    void setType(int32_t value);
    bool typeIsSet() const;
    void unsetType();

    utility::string_t getParId() const;
    void setParId(const utility::string_t& value);
    bool parIdIsSet() const;
    void unsetParId();

    std::vector<std::shared_ptr<Node>>& getChildren();
    const std::vector<std::shared_ptr<Node>>& getChildren() const;
    void setChildren(const std::vector<std::shared_ptr<Node>>& value);
    bool childrenIsSet() const;
    void unsetChildren();

protected:
    utility::string_t m_Name;
    bool m_NameIsSet;
    utility::string_t m_Value;
    bool m_ValueIsSet;
    int32_t m_Type;
    bool m_TypeIsSet;
    utility::string_t m_ParId;
    bool m_ParIdIsSet;
    std::vector<std::shared_ptr<Node>> m_Children;
    bool m_ChildrenIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
