#pragma once

#include <ostream>

namespace io {
namespace swagger {
namespace client {
namespace model {

// A request body that can write its bytes.
class IHttpBody
{
public:
    virtual ~IHttpBody() = default;
    virtual void writeTo(std::ostream& stream) = 0;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
