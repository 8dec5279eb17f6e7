/*
 * Builds a multipart/form-data body. Parts are kept in insertion order in a vector, with a
 * name-keyed map beside it for lookup. writeTo then serialises them with a delimiter line before
 * each part and a closing delimiter after the last. The boundary is fixed once the object is
 * constructed.
 */
#include "model/MultipartFormData.h"

#include <cpprest/asyncrt_utils.h>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace io {
namespace swagger {
namespace client {
namespace model {

MultipartFormData::MultipartFormData()
{
    // boost's random_generator reads the operating system's random source.
    boost::uuids::random_generator generator;
    // The 36-character UUID text becomes the boundary.
    m_Boundary = utility::conversions::to_string_t(boost::uuids::to_string(generator()));
}

// The given boundary is used as is, with no check on its content.
MultipartFormData::MultipartFormData(const utility::string_t& boundary)
    : m_Boundary(boundary)
{
}

void MultipartFormData::writeTo(std::ostream& target)
{
    // Converted to UTF-8 once, since every delimiter line repeats it.
    const std::string boundary = utility::conversions::to_utf8string(m_Boundary);
    for (const auto& content : m_Contents) {
        // The leading CRLF puts an empty line before the first delimiter. With no parts, only the
        // closing delimiter is written.
        target << "\r\n--" << boundary << "\r\n";
        target << "Content-Disposition: " << utility::conversions::to_utf8string(content->getContentDisposition());
        const utility::string_t name = content->getName();
        // An empty name or filename is left out of the header rather than written as empty quotes.
        if (!name.empty())
            target << "; name=\"" << utility::conversions::to_utf8string(name) << "\"";
        const utility::string_t fileName = content->getFileName();
        if (!fileName.empty())
            target << "; filename=\"" << utility::conversions::to_utf8string(fileName) << "\"";
        target << "\r\n";
        const utility::string_t contentType = content->getContentType();
        if (!contentType.empty())
            target << "Content-Type: " << utility::conversions::to_utf8string(contentType) << "\r\n";
        // The blank line ends the part headers, and the part's bytes follow directly.
        target << "\r\n";
        content->writeTo(target);
    }
    // The closing delimiter is the boundary followed by two dashes.
    target << "\r\n--" << boundary << "--\r\n";
}

void MultipartFormData::add(std::shared_ptr<HttpContent> content)
{
    m_Contents.push_back(content);
    // Parts without a name all share the empty-string key, so only the last of them is found by
    // lookup, though all of them are written.
    m_ContentLookup[content->getName()] = content;
}

utility::string_t MultipartFormData::getBoundary()
{
    return m_Boundary;
}

std::shared_ptr<HttpContent> MultipartFormData::getContent(const utility::string_t& name) const
{
    auto it = m_ContentLookup.find(name);
    // A missing name yields a null pointer, which is why the models call hasContent before
    // getContent.
    return it == m_ContentLookup.end() ? nullptr : it->second;
}

bool MultipartFormData::hasContent(const utility::string_t& name) const
{
    return m_ContentLookup.find(name) != m_ContentLookup.end();
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
