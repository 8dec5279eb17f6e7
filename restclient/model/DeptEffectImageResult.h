/*
 * Declares the listed-image model: the five fields from OVERVIEW_EFFECT_IMAGE_FIELDS followed by
 * id, users and times. It derives from ModelBase directly, so it is not a DeptEffectImageInfo.
 */
#pragma once

#include "model/DeptEffectImageInfo.h"

namespace io::swagger::client::model {

// One recorded effect image, as listed.
class DeptEffectImageResult : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)                       \
    OVERVIEW_EFFECT_IMAGE_FIELDS(FIELD)              \
    FIELD(id, utility::string_t, Id)                 \
    FIELD(createUser, utility::string_t, CreateUser) \
    FIELD(createTime, int64_t, CreateTime)           \
    FIELD(updateUser, utility::string_t, UpdateUser) \
    FIELD(updateTime, int64_t, UpdateTime)
    OVERVIEW_WIRE_MODEL(DeptEffectImageResult, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
