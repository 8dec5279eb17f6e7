#pragma once

#include "model/ModelBase.h"
#include "model/OrgIdKeyParam.h"
#include "model/ProjSummaryParam.h"

#include <cpprest/details/basic_types.h>
#include <cpprest/json.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace io {
namespace swagger {
namespace client {
namespace model {

// A unit-summary update: the node and its changed entries.
class SummaryInfoEditParam : public ModelBase
{
public:
    SummaryInfoEditParam();
    ~SummaryInfoEditParam() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    std::shared_ptr<OrgIdKeyParam> getKeyParam() const;
    void setKeyParam(const std::shared_ptr<OrgIdKeyParam>& value);
    bool keyParamIsSet() const;
    void unsetKeyParam();

    std::vector<std::shared_ptr<ProjSummaryParam>>& getSummaryInfos();
    const std::vector<std::shared_ptr<ProjSummaryParam>>& getSummaryInfos() const;
    void setSummaryInfos(const std::vector<std::shared_ptr<ProjSummaryParam>>& value);
    bool summaryInfosIsSet() const;
    void unsetSummaryInfos();

protected:
    std::shared_ptr<OrgIdKeyParam> m_KeyParam;
    bool m_KeyParamIsSet;
    std::vector<std::shared_ptr<ProjSummaryParam>> m_SummaryInfos;
    bool m_SummaryInfosIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
