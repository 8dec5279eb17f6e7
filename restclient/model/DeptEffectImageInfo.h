#pragma once

#include "model/ModelBase.h"

// What describes an effect image, recorded or listed (DeptEffectImageResult adds the record).
#define OVERVIEW_EFFECT_IMAGE_FIELDS(FIELD)      \
    FIELD(fileName, utility::string_t, FileName) \
    FIELD(fileUuid, utility::string_t, FileUuid) \
    FIELD(fileMd5, utility::string_t, FileMd5)   \
    FIELD(fileSize, int64_t, FileSize)           \
    FIELD(cover, bool, Cover)

namespace io::swagger::client::model {

// One effect image to record.
class DeptEffectImageInfo : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD) OVERVIEW_EFFECT_IMAGE_FIELDS(FIELD)
    OVERVIEW_WIRE_MODEL(DeptEffectImageInfo, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
