/*
 * Declares the save request: a department id, an organization id, an int32 organization type and a
 * vector of shared_ptr to DeptEffectImageInfo. Its members are generated by OVERVIEW_WIRE_MODEL
 * from a field list that is undefined after use.
 */
#pragma once

#include "model/ModelBase.h"
#include "model/DeptEffectImageInfo.h"

namespace io::swagger::client::model {

// Effect images to record for a node.
class DeptEffectImageSaveParam : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)                                                                           \
    FIELD(deptId, utility::string_t, DeptId)                                                             \
    FIELD(orgId, utility::string_t, OrgId)                                                               \
    FIELD(orgType, int32_t, OrgType)                                                                     \
    FIELD(deptEffectImageInfos, std::vector<std::shared_ptr<DeptEffectImageInfo>>, DeptEffectImageInfos)
    OVERVIEW_WIRE_MODEL(DeptEffectImageSaveParam, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
