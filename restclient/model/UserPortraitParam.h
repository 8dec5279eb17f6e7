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

// A portrait to record for a user.
class UserPortraitParam : public ModelBase
{
public:
    UserPortraitParam();
    ~UserPortraitParam() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    utility::string_t getUsername() const;
    void setUsername(const utility::string_t& value);
    bool usernameIsSet() const;
    void unsetUsername();

    utility::string_t getFileUUID() const;
    void setFileUUID(const utility::string_t& value);
    bool fileUUIDIsSet() const;
    void unsetFileUUID();

    utility::string_t getFileName() const;
    void setFileName(const utility::string_t& value);
    bool fileNameIsSet() const;
    void unsetFileName();

    int32_t getFileSize() const;
    void setFileSize(int32_t value);
    bool fileSizeIsSet() const;
    void unsetFileSize();

    utility::string_t getMd5() const;
    void setMd5(const utility::string_t& value);
    bool md5IsSet() const;
    void unsetMd5();

protected:
    utility::string_t m_Username;
    bool m_UsernameIsSet;
    utility::string_t m_FileUUID;
    bool m_FileUUIDIsSet;
    utility::string_t m_FileName;
    bool m_FileNameIsSet;
    int32_t m_FileSize;
    bool m_FileSizeIsSet;
    utility::string_t m_Md5;
    bool m_Md5IsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
