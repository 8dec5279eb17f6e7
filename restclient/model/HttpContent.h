#pragma once

#include <cpprest/asyncrt_utils.h>
#include <cpprest/details/basic_types.h>

#include <istream>
#include <memory>
#include <ostream>

namespace io {
namespace swagger {
namespace client {
namespace model {

// One part of a multipart body: its disposition line, content type and data.
class HttpContent
{
public:
    HttpContent() = default;
    virtual ~HttpContent() = default;

    virtual utility::string_t getContentDisposition();
    virtual void setContentDisposition(const utility::string_t& value);

    virtual utility::string_t getName();
    virtual void setName(const utility::string_t& value);

    virtual utility::string_t getFileName();
    virtual void setFileName(const utility::string_t& value);

    virtual utility::string_t getContentType();
    virtual void setContentType(const utility::string_t& value);

    virtual std::shared_ptr<std::istream> getData();
    virtual void setData(std::shared_ptr<std::istream> value);

    // Copies the whole data stream, from its start, to stream.
    virtual void writeTo(std::ostream& stream);

protected:
    utility::string_t m_ContentDisposition;
    utility::string_t m_Name;
    utility::string_t m_FileName;
    utility::string_t m_ContentType;
    std::shared_ptr<std::istream> m_Data;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
