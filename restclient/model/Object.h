#pragma once

#include "model/ModelBase.h"

#include <cpprest/json.h>

namespace io {
namespace swagger {
namespace client {
namespace model {

// A free-form JSON object.
class Object : public ModelBase
{
public:
    Object();
    ~Object() override = default;

    void validate() override;

    web::json::value toJson() const override;
    // Keeps the current value unless json is an object.
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

protected:
    web::json::value m_object;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
