/*
 * Declares the name-check request, an organization id plus a list of image names, whose members
 * OVERVIEW_WIRE_MODEL generates from a field list undefined right after use.
 */
#pragma once

#include "model/ModelBase.h"

namespace io::swagger::client::model {

// Image names to check before an upload.
class DeptEffectImageNameCheckParam : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)                                                \
    FIELD(orgId, utility::string_t, OrgId)                                    \
    FIELD(effectImageNames, std::vector<utility::string_t>, EffectImageNames)
    OVERVIEW_WIRE_MODEL(DeptEffectImageNameCheckParam, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
