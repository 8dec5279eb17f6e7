#include "model/JsonBody.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

JsonBody::JsonBody(const web::json::value& value)
    : m_Json(value)
{
}

void JsonBody::writeTo(std::ostream& target)
{
    target << utility::conversions::to_utf8string(m_Json.serialize());
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
