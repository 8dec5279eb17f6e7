/*
 * Declares the portrait request as five fields, each with its JSON key, C++ type and accessor
 * suffix; the matching source file reads and writes them by those keys.
 */
#pragma once

#include "model/ModelBase.h"

namespace io::swagger::client::model {

// A portrait to record for a user.
class UserPortraitParam : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)                   \
    FIELD(username, utility::string_t, Username) \
    FIELD(fileUUID, utility::string_t, FileUUID) \
    FIELD(fileName, utility::string_t, FileName) \
    FIELD(fileSize, int32_t, FileSize)           \
    FIELD(md5, utility::string_t, Md5)
    OVERVIEW_WIRE_MODEL(UserPortraitParam, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
