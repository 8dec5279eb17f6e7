/*
 * Declares the edit request that names a node through an OrgIdKeyParam and lists its
 * ProjSummaryParam entries; each field entry gives its JSON key, its C++ type and the suffix of
 * its accessors.
 */
#pragma once

#include "model/ModelBase.h"
#include "model/OrgIdKeyParam.h"
#include "model/ProjSummaryParam.h"

namespace io::swagger::client::model {

// A unit-summary update: the node and its changed entries.
class SummaryInfoEditParam : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)                                                        \
    FIELD(keyParam, std::shared_ptr<OrgIdKeyParam>, KeyParam)                         \
    FIELD(summaryInfos, std::vector<std::shared_ptr<ProjSummaryParam>>, SummaryInfos)
    OVERVIEW_WIRE_MODEL(SummaryInfoEditParam, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
