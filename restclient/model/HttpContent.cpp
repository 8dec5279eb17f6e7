/*
 * Implements a multipart part as plain accessors around four text properties and a shared input
 * stream, plus writeTo, which copies the stream's whole content from its start each time it is
 * called.
 */
#include "model/HttpContent.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

utility::string_t HttpContent::getContentDisposition()
{
    return m_ContentDisposition;
}

void HttpContent::setContentDisposition(const utility::string_t& value)
{
    m_ContentDisposition = value;
}

utility::string_t HttpContent::getName()
{
    return m_Name;
}

void HttpContent::setName(const utility::string_t& value)
{
    m_Name = value;
}

utility::string_t HttpContent::getFileName()
{
    return m_FileName;
}

void HttpContent::setFileName(const utility::string_t& value)
{
    m_FileName = value;
}

utility::string_t HttpContent::getContentType()
{
    return m_ContentType;
}

void HttpContent::setContentType(const utility::string_t& value)
{
    m_ContentType = value;
}

std::shared_ptr<std::istream> HttpContent::getData()
{
    return m_Data;
}

void HttpContent::setData(std::shared_ptr<std::istream> value)
{
    // The stream is shared with every other holder of the pointer, so its read position moves for
    // all of them; writeTo rewinds before copying.
    m_Data = std::move(value);
}

void HttpContent::writeTo(std::ostream& stream)
{
    if (!m_Data)
        return;
    // A stream read before (or read to its end) must still yield all of its bytes.
    m_Data->clear();
    m_Data->seekg(0, std::ios::beg);
    std::streambuf* buffer = m_Data->rdbuf();
    // Skipping an empty buffer matters, because inserting a streambuf that yields no characters
    // sets failbit on the target stream.
    if (buffer && buffer->sgetc() != std::char_traits<char>::eof())
        stream << buffer;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
