/*
 * Wraps an arbitrary JSON object. toJson returns it unchanged, and both readers go through
 * fromJson, so a non-object input from JSON or from multipart leaves the held value as it was.
 */
#include "model/Object.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// Starts as an empty JSON object rather than null.
Object::Object()
    : m_object(web::json::value::object())
{
}

void Object::validate()
{
}

web::json::value Object::toJson() const
{
    return m_object;
}

void Object::fromJson(const web::json::value& json)
{
    if (json.is_object())
        m_object = json;
}

void Object::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    // The whole object travels as one application/json part, named with the suffix object.
    multipart->add(ModelBase::toHttpContent(withDot(namePrefix) + U("object"), m_object, U("application/json")));
}

void Object::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t name = withDot(namePrefix) + U("object");
    if (multipart->hasContent(name))
        fromJson(ModelBase::valueFromHttpContent(multipart->getContent(name)));
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
