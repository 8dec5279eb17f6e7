#pragma once

#include <cpprest/details/basic_types.h>
#include <cpprest/http_msg.h>

#include <istream>
#include <map>
#include <memory>

namespace io {
namespace swagger {
namespace client {
namespace api {

// A failed operation: an HTTP status or a client-side code, the message, and the answer's body when
// there was one. error_code().value() is the code; what() is the message as UTF-8.
class ApiException : public web::http::http_exception
{
public:
    ApiException(int errorCode, const utility::string_t& message, std::shared_ptr<std::istream> content = nullptr);
    ApiException(int errorCode,
                 const utility::string_t& message,
                 const std::map<utility::string_t, utility::string_t>& headers,
                 std::shared_ptr<std::istream> content = nullptr);

    std::shared_ptr<std::istream> getContent() const;
    std::map<utility::string_t, utility::string_t>& getHeaders();

protected:
    std::shared_ptr<std::istream> m_Content;
    std::map<utility::string_t, utility::string_t> m_Headers;
};

// The words the failure of an answer in a content type the operation cannot read carries after
// "error calling <operation>: "; the answer arrived, so it is a broken answer, not a server error.
extern const utility::char_t* const kUnexpectedResponseType;
bool IsUnexpectedResponseType(const ApiException& exception);

} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
