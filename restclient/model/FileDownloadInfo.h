/*
 * Declares the download-info model by handing one six-entry field list, from downloadUrls to
 * fileType, to OVERVIEW_WIRE_MODEL, which expands it into members, flags, accessors and a field
 * walk.
 */
#pragma once

#include "model/ModelBase.h"

namespace io::swagger::client::model {

// Where and what to download.
class FileDownloadInfo : public ModelBase
{
#define OVERVIEW_FIELDS(FIELD)                                        \
    FIELD(downloadUrls, std::vector<utility::string_t>, DownloadUrls) \
    FIELD(fileName, utility::string_t, FileName)                      \
    FIELD(fileMD5, utility::string_t, FileMD5)                        \
    FIELD(fileSize, int64_t, FileSize)                                \
    FIELD(fileUUID, utility::string_t, FileUUID)                      \
    FIELD(fileType, int32_t, FileType)
    OVERVIEW_WIRE_MODEL(FileDownloadInfo, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
