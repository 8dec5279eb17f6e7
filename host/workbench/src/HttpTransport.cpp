#include "HttpTransport.h"

#include <cpprest/http_client.h>

#include <QUuid>

#include <chrono>

namespace WORKBENCH {

bool HttpReply::IsLoginPage() const
{
    return Arrived() && contentType.find("text/html") != std::string::npos;
}

HttpTransport::HttpTransport(std::string address) : m_address(std::move(address)) {}

HttpReply HttpTransport::Send(const std::string& method, const std::string& pathAndQuery,
                              const std::map<std::string, std::string>& headers,
                              std::vector<unsigned char> body, const std::string& contentType) const
{
    HttpReply reply;
    try {
        web::http::client::http_client_config config;
        config.set_timeout(std::chrono::seconds(60));
        web::http::client::http_client client(utility::conversions::to_string_t("http://" + m_address), config);
        web::http::http_request request(utility::conversions::to_string_t(method));
        request.set_request_uri(utility::conversions::to_string_t(pathAndQuery));
        for (const auto& header : headers)
            request.headers().add(utility::conversions::to_string_t(header.first),
                                  utility::conversions::to_string_t(header.second));
        if (!body.empty() || !contentType.empty()) {
            request.set_body(std::move(body));
            request.headers().set_content_type(utility::conversions::to_string_t(contentType));
        }
        web::http::http_response response = client.request(request).get();
        reply.status = response.status_code();
        reply.contentType = utility::conversions::to_utf8string(response.headers().content_type());
        auto cookie = response.headers().find(U("Set-Cookie"));
        if (cookie != response.headers().end())
            reply.setCookie = utility::conversions::to_utf8string(cookie->second);
        reply.body = response.extract_vector().get();
    } catch (const std::exception& e) {
        reply = HttpReply();
        reply.error = e.what();
        if (reply.error.empty())
            reply.error = "HTTP request failed";
    }
    return reply;
}

MultipartBody MakeFileMultipart(const std::string& field, const std::string& fileName,
                                const std::string& fileContentType, const std::vector<unsigned char>& content)
{
    const std::string boundary = "----workbench" + QUuid::createUuid().toString(QUuid::Id128).toStdString();
    // Quotes and line breaks in a file name would end the header early.
    std::string safeName;
    for (char c : fileName) {
        if (c == '"' || c == '\r' || c == '\n' || c == '\\')
            safeName += '_';
        else
            safeName += c;
    }
    const std::string head = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + field +
                             "\"; filename=\"" + safeName + "\"\r\nContent-Type: " + fileContentType + "\r\n\r\n";
    const std::string tail = "\r\n--" + boundary + "--\r\n";
    MultipartBody out;
    out.contentType = "multipart/form-data; boundary=" + boundary;
    out.bytes.reserve(head.size() + content.size() + tail.size());
    out.bytes.insert(out.bytes.end(), head.begin(), head.end());
    out.bytes.insert(out.bytes.end(), content.begin(), content.end());
    out.bytes.insert(out.bytes.end(), tail.begin(), tail.end());
    return out;
}

std::string EncodePathSegment(const std::string& segment)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : segment) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace WORKBENCH
