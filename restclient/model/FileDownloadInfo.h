#pragma once

#include "model/ModelBase.h"

#include <cpprest/details/basic_types.h>
#include <cpprest/json.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace io {
namespace swagger {
namespace client {
namespace model {

// Where and what to download.
class FileDownloadInfo : public ModelBase
{
public:
    FileDownloadInfo();
    ~FileDownloadInfo() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    std::vector<utility::string_t>& getDownloadUrls();
    const std::vector<utility::string_t>& getDownloadUrls() const;
    void setDownloadUrls(const std::vector<utility::string_t>& value);
    bool downloadUrlsIsSet() const;
    void unsetDownloadUrls();

    utility::string_t getFileName() const;
    void setFileName(const utility::string_t& value);
    bool fileNameIsSet() const;
    void unsetFileName();

    utility::string_t getFileMD5() const;
    void setFileMD5(const utility::string_t& value);
    bool fileMD5IsSet() const;
    void unsetFileMD5();

    int64_t getFileSize() const;
    void setFileSize(int64_t value);
    bool fileSizeIsSet() const;
    void unsetFileSize();

    utility::string_t getFileUUID() const;
    void setFileUUID(const utility::string_t& value);
    bool fileUUIDIsSet() const;
    void unsetFileUUID();

    int32_t getFileType() const;
    void setFileType(int32_t value);
    bool fileTypeIsSet() const;
    void unsetFileType();

protected:
    std::vector<utility::string_t> m_DownloadUrls;
    bool m_DownloadUrlsIsSet;
    utility::string_t m_FileName;
    bool m_FileNameIsSet;
    utility::string_t m_FileMD5;
    bool m_FileMD5IsSet;
    int64_t m_FileSize;
    bool m_FileSizeIsSet;
    utility::string_t m_FileUUID;
    bool m_FileUUIDIsSet;
    int32_t m_FileType;
    bool m_FileTypeIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
