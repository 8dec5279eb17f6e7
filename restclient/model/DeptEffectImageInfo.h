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

// One effect image to record.
class DeptEffectImageInfo : public ModelBase
{
public:
    DeptEffectImageInfo();
    ~DeptEffectImageInfo() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    utility::string_t getFileName() const;
    void setFileName(const utility::string_t& value);
    bool fileNameIsSet() const;
    void unsetFileName();

    utility::string_t getFileUuid() const;
    void setFileUuid(const utility::string_t& value);
    bool fileUuidIsSet() const;
    void unsetFileUuid();

    utility::string_t getFileMd5() const;
    void setFileMd5(const utility::string_t& value);
    bool fileMd5IsSet() const;
    void unsetFileMd5();

    int64_t getFileSize() const;
    void setFileSize(int64_t value);
    bool fileSizeIsSet() const;
    void unsetFileSize();

    bool getCover() const;
    void setCover(bool value);
    bool coverIsSet() const;
    void unsetCover();

protected:
    utility::string_t m_FileName;
    bool m_FileNameIsSet;
    utility::string_t m_FileUuid;
    bool m_FileUuidIsSet;
    utility::string_t m_FileMd5;
    bool m_FileMd5IsSet;
    int64_t m_FileSize;
    bool m_FileSizeIsSet;
    bool m_Cover;
    bool m_CoverIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
