#pragma once

#include "model/IHttpBody.h"

#include <cpprest/json.h>

namespace io {
namespace swagger {
namespace client {
namespace model {

// A body holding one JSON value, written as UTF-8 JSON text.
class JsonBody : public IHttpBody
{
public:
    explicit JsonBody(const web::json::value& value);
    ~JsonBody() override = default;

    void writeTo(std::ostream& target) override;

protected:
    web::json::value m_Json;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
