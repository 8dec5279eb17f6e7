/*
 * Holds a server reply whose data is a plain string, alongside an int32 code and a message, each
 * with an IsSet flag. All three fields follow the same pattern: setters store the value and raise
 * the flag, and unset methods lower only the flag. The writers emit flagged fields in the order
 * code, msg, data, and the readers set each key they find while leaving missing ones untouched.
 */
#include "model/ResponseResultString.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// Code starts at 0 and both strings empty, all unflagged, so an untouched reply writes an empty
// object.
ResponseResultString::ResponseResultString()
    : m_Code(0)
    , m_CodeIsSet(false)
    , m_MsgIsSet(false)
    , m_DataIsSet(false)
{
}

void ResponseResultString::validate()
{
}

web::json::value ResponseResultString::toJson() const
{
    web::json::value json = orderedObject();
    if (m_CodeIsSet)
        json[U("code")] = ModelBase::toJson(m_Code);
    if (m_MsgIsSet)
        json[U("msg")] = ModelBase::toJson(m_Msg);
    // An empty string that was set is still written, because the flag rather than the content
    // decides.
    if (m_DataIsSet)
        json[U("data")] = ModelBase::toJson(m_Data);
    return json;
}

void ResponseResultString::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("code")))
        setCode(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("msg")))
        setMsg(ModelBase::stringFromJson(*found));
    // Data is read as a string; a reply reused across calls keeps its old data value if the new
    // JSON lacks the key.
    if (const web::json::value* found = ModelBase::findField(json, U("data")))
        setData(ModelBase::stringFromJson(*found));
}

void ResponseResultString::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    const utility::string_t prefix = withDot(namePrefix);
    if (m_CodeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("code"), m_Code));
    if (m_MsgIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("msg"), m_Msg));
    // Unlike the object-valued replies, data here is one ordinary part named with the prefix.
    if (m_DataIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("data"), m_Data));
}

void ResponseResultString::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("code")))
        setCode(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("code"))));
    if (multipart->hasContent(prefix + U("msg")))
        setMsg(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("msg"))));
    if (multipart->hasContent(prefix + U("data")))
        setData(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("data"))));
}

int32_t ResponseResultString::getCode() const
{
    return m_Code;
}

void ResponseResultString::setCode(int32_t value)
{
    m_Code = value;
    m_CodeIsSet = true;
}

bool ResponseResultString::codeIsSet() const
{
    return m_CodeIsSet;
}

// Only the flag drops; getCode keeps returning the last code, for example 200, after unsetCode.
void ResponseResultString::unsetCode()
{
    m_CodeIsSet = false;
}

utility::string_t ResponseResultString::getMsg() const
{
    return m_Msg;
}

void ResponseResultString::setMsg(const utility::string_t& value)
{
    m_Msg = value;
    m_MsgIsSet = true;
}

bool ResponseResultString::msgIsSet() const
{
    return m_MsgIsSet;
}

void ResponseResultString::unsetMsg()
{
    m_MsgIsSet = false;
}

utility::string_t ResponseResultString::getData() const
{
    return m_Data;
}

void ResponseResultString::setData(const utility::string_t& value)
{
    m_Data = value;
    m_DataIsSet = true;
}

bool ResponseResultString::dataIsSet() const
{
    return m_DataIsSet;
}

void ResponseResultString::unsetData()
{
    m_DataIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
