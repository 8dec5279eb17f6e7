/*
 * Carries a node key and a list of summary entries between client and server, either as a JSON
 * object or as multipart form parts. The key pairs its value with an IsSet flag that the setter
 * raises and the unset method lowers, and writers send it only while flagged. The list is written
 * whenever it is non-empty. Readers replace only the key when it is present, but they always clear
 * the list first.
 */
#include "model/SummaryInfoEditParam.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

SummaryInfoEditParam::SummaryInfoEditParam()
    : m_KeyParamIsSet(false)
    , m_SummaryInfosIsSet(false)
{
}

void SummaryInfoEditParam::validate()
{
}

web::json::value SummaryInfoEditParam::toJson() const
{
    web::json::value json = orderedObject();
    if (m_KeyParamIsSet)
        json[U("keyParam")] = ModelBase::toJson(m_KeyParam);
    // The list is written by content, not by flag: an empty list set through setSummaryInfos is
    // left out, and a non-empty one is still written after unsetSummaryInfos.
    if (!m_SummaryInfos.empty())
        json[U("summaryInfos")] = ModelBase::toJson(m_SummaryInfos);
    return json;
}

void SummaryInfoEditParam::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("keyParam"))) {
        const web::json::value& field = *found;
        // A null keyParam leaves the earlier key and its flag as they were.
        if (!field.is_null()) {
            auto item = std::make_shared<OrgIdKeyParam>();
            item->fromJson(field);
            setKeyParam(item);
        }
    }
    // Clearing first keeps entries from an earlier read out of the new list; when the key is
    // absent, the list ends empty.
    m_SummaryInfos.clear();
    if (const web::json::value* found = ModelBase::findField(json, U("summaryInfos"))) {
        modelsFromJson(*found, m_SummaryInfos);
        m_SummaryInfosIsSet = true;
    }
}

void SummaryInfoEditParam::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    const utility::string_t prefix = withDot(namePrefix);
    if (m_KeyParamIsSet && m_KeyParam)
        m_KeyParam->toMultipart(multipart, U("keyParam."));
    // The whole list travels as one application/json part rather than as one part per entry.
    if (!m_SummaryInfos.empty())
        multipart->add(ModelBase::toHttpContent(prefix + U("summaryInfos"), ModelBase::toJson(m_SummaryInfos), U("application/json")));
}

void SummaryInfoEditParam::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (auto item = modelFromMultipart<OrgIdKeyParam>(multipart, U("keyParam.")))
        setKeyParam(item);
    m_SummaryInfos.clear();
    if (multipart->hasContent(prefix + U("summaryInfos"))) {
        modelsFromJson(ModelBase::valueFromHttpContent(multipart->getContent(prefix + U("summaryInfos"))), m_SummaryInfos);
        m_SummaryInfosIsSet = true;
    }
}

std::shared_ptr<OrgIdKeyParam> SummaryInfoEditParam::getKeyParam() const
{
    return m_KeyParam;
}

void SummaryInfoEditParam::setKeyParam(const std::shared_ptr<OrgIdKeyParam>& value)
{
    m_KeyParam = value;
    m_KeyParamIsSet = true;
}

bool SummaryInfoEditParam::keyParamIsSet() const
{
    return m_KeyParamIsSet;
}

void SummaryInfoEditParam::unsetKeyParam()
{
    m_KeyParamIsSet = false;
}

std::vector<std::shared_ptr<ProjSummaryParam>>& SummaryInfoEditParam::getSummaryInfos()
{
    return m_SummaryInfos;
}

const std::vector<std::shared_ptr<ProjSummaryParam>>& SummaryInfoEditParam::getSummaryInfos() const
{
    return m_SummaryInfos;
}

void SummaryInfoEditParam::setSummaryInfos(const std::vector<std::shared_ptr<ProjSummaryParam>>& value)
{
    m_SummaryInfos = value;
    m_SummaryInfosIsSet = true;
}

bool SummaryInfoEditParam::summaryInfosIsSet() const
{
    return m_SummaryInfosIsSet;
}

void SummaryInfoEditParam::unsetSummaryInfos()
{
    m_SummaryInfosIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
