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

// One recorded effect image, as listed.
class DeptEffectImageResult : public ModelBase
{
public:
    DeptEffectImageResult();
    ~DeptEffectImageResult() override = default;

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

    utility::string_t getId() const;
    void setId(const utility::string_t& value);
    bool idIsSet() const;
    void unsetId();

    utility::string_t getCreateUser() const;
    void setCreateUser(const utility::string_t& value);
    bool createUserIsSet() const;
    void unsetCreateUser();

    int64_t getCreateTime() const;
    void setCreateTime(int64_t value);
    bool createTimeIsSet() const;
    void unsetCreateTime();

    utility::string_t getUpdateUser() const;
    void setUpdateUser(const utility::string_t& value);
    bool updateUserIsSet() const;
    void unsetUpdateUser();

    int64_t getUpdateTime() const;
    void setUpdateTime(int64_t value);
    bool updateTimeIsSet() const;
    void unsetUpdateTime();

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
    utility::string_t m_Id;
    bool m_IdIsSet;
    utility::string_t m_CreateUser;
    bool m_CreateUserIsSet;
    int64_t m_CreateTime;
    bool m_CreateTimeIsSet;
    utility::string_t m_UpdateUser;
    bool m_UpdateUserIsSet;
    int64_t m_UpdateTime;
    bool m_UpdateTimeIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
