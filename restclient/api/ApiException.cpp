/*
 * Builds the exceptions operations throw, keeping the answer's body stream and headers beside the
 * code and message, and recognises the failure for an answer in an unreadable content type.
 */
#include "api/ApiException.h"

namespace io {
namespace swagger {
namespace client {
namespace api {

ApiException::ApiException(int errorCode, const utility::string_t& message, std::shared_ptr<std::istream> content)
    : web::http::http_exception(errorCode, message)
    , m_Content(std::move(content))
{
}

ApiException::ApiException(int errorCode,
                           const utility::string_t& message,
                           const std::map<utility::string_t, utility::string_t>& headers,
                           std::shared_ptr<std::istream> content)
    : web::http::http_exception(errorCode, message)
    , m_Content(std::move(content))
    , m_Headers(headers)
{
}

std::shared_ptr<std::istream> ApiException::getContent() const
{
    return m_Content;
}

std::map<utility::string_t, utility::string_t>& ApiException::getHeaders()
{
    return m_Headers;
}

const utility::char_t* const kUnexpectedResponseType = U("unexpected response type: ");

bool IsUnexpectedResponseType(const ApiException& exception)
{
    // True only when both hold: code 500 and the phrase in the message as checkResponse builds it;
    // requireJsonResponse's 500 carries other words and so gives false.
    return exception.error_code().value() == 500 &&
           utility::string_t(exception.what()).find(kUnexpectedResponseType) != utility::string_t::npos;
}

} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
