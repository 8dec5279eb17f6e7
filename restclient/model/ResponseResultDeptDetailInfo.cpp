/*
 * Holds a server reply made of an int32 code, a message string and a shared DeptDetailInfo, each
 * with an IsSet flag. Writing emits flagged fields; in multipart the department is flattened into
 * its own parts through its toMultipart. Reading decodes code and msg through the setters and
 * builds a fresh DeptDetailInfo for data, so the reply gets a new object each time rather than
 * filling the old one.
 */
#include "model/ResponseResultDeptDetailInfo.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// m_Data starts as a null pointer with its flag false; code starts at 0.
ResponseResultDeptDetailInfo::ResponseResultDeptDetailInfo()
    : m_Code(0)
    , m_CodeIsSet(false)
    , m_MsgIsSet(false)
    , m_DataIsSet(false)
{
}

void ResponseResultDeptDetailInfo::validate()
{
}

web::json::value ResponseResultDeptDetailInfo::toJson() const
{
    web::json::value json = orderedObject();
    if (m_CodeIsSet)
        json[U("code")] = ModelBase::toJson(m_Code);
    if (m_MsgIsSet)
        json[U("msg")] = ModelBase::toJson(m_Msg);
    if (m_DataIsSet)
        json[U("data")] = ModelBase::toJson(m_Data);
    return json;
}

void ResponseResultDeptDetailInfo::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("code")))
        setCode(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("msg")))
        setMsg(ModelBase::stringFromJson(*found));
    // A "data" key holding JSON null is skipped, so the previous data and flag survive; any other
    // value is decoded into a newly made DeptDetailInfo before setData stores it.
    if (const web::json::value* found = ModelBase::findField(json, U("data"))) {
        const web::json::value& field = *found;
        if (!field.is_null()) {
            auto item = std::make_shared<DeptDetailInfo>();
            item->fromJson(field);
            setData(item);
        }
    }
}

void ResponseResultDeptDetailInfo::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    const utility::string_t prefix = withDot(namePrefix);
    if (m_CodeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("code"), m_Code));
    if (m_MsgIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("msg"), m_Msg));
    // The null check keeps a flagged but empty pointer from being dereferenced; the department's
    // parts go under the fixed "data." prefix, the same one fromMultipart reads.
    if (m_DataIsSet && m_Data)
        m_Data->toMultipart(multipart, U("data."));
}

void ResponseResultDeptDetailInfo::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("code")))
        setCode(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("code"))));
    if (multipart->hasContent(prefix + U("msg")))
        setMsg(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("msg"))));
    // The pointer from modelFromMultipart is tested here: setData runs only when it is non-null,
    // and otherwise the old data stays.
    if (auto item = modelFromMultipart<DeptDetailInfo>(multipart, U("data.")))
        setData(item);
}

int32_t ResponseResultDeptDetailInfo::getCode() const
{
    return m_Code;
}

void ResponseResultDeptDetailInfo::setCode(int32_t value)
{
    m_Code = value;
    m_CodeIsSet = true;
}

bool ResponseResultDeptDetailInfo::codeIsSet() const
{
    return m_CodeIsSet;
}

void ResponseResultDeptDetailInfo::unsetCode()
{
    m_CodeIsSet = false;
}

utility::string_t ResponseResultDeptDetailInfo::getMsg() const
{
    return m_Msg;
}

void ResponseResultDeptDetailInfo::setMsg(const utility::string_t& value)
{
    m_Msg = value;
    m_MsgIsSet = true;
}

bool ResponseResultDeptDetailInfo::msgIsSet() const
{
    return m_MsgIsSet;
}

void ResponseResultDeptDetailInfo::unsetMsg()
{
    m_MsgIsSet = false;
}

std::shared_ptr<DeptDetailInfo> ResponseResultDeptDetailInfo::getData() const
{
    return m_Data;
}

void ResponseResultDeptDetailInfo::setData(const std::shared_ptr<DeptDetailInfo>& value)
{
    m_Data = value;
    m_DataIsSet = true;
}

bool ResponseResultDeptDetailInfo::dataIsSet() const
{
    return m_DataIsSet;
}

void ResponseResultDeptDetailInfo::unsetData()
{
    m_DataIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
