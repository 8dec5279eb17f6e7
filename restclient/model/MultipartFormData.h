#pragma once

#include "model/HttpContent.h"
#include "model/IHttpBody.h"

#include <map>
#include <memory>
#include <vector>

namespace io {
namespace swagger {
namespace client {
namespace model {

// A multipart/form-data body. The boundary is drawn once, at construction, as a random UUID.
class MultipartFormData : public IHttpBody
{
public:
    MultipartFormData();
    explicit MultipartFormData(const utility::string_t& boundary);
    ~MultipartFormData() override = default;

    void writeTo(std::ostream& target) override;

    // Parts are written in the order added; a later part with the same name wins the lookup.
    virtual void add(std::shared_ptr<HttpContent> content);
    virtual utility::string_t getBoundary();
    virtual std::shared_ptr<HttpContent> getContent(const utility::string_t& name) const;
    virtual bool hasContent(const utility::string_t& name) const;

protected:
    std::vector<std::shared_ptr<HttpContent>> m_Contents;
    utility::string_t m_Boundary;
    std::map<utility::string_t, std::shared_ptr<HttpContent>> m_ContentLookup;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
