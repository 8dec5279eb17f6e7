/*
 * Holds a server reply of an int32 code, a message and a list of shared DeptEffectImageResult
 * entries. Both writers emit code and msg by their IsSet flags, but write the list only when it
 * has elements, as a JSON array or as one multipart part carrying that array. The readers set code
 * and msg through setters and rebuild the list from scratch before raising its flag.
 */
#include "model/ResponseResultListDeptEffectImageResult.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// The list starts empty, so an untouched reply writes nothing for "data".
ResponseResultListDeptEffectImageResult::ResponseResultListDeptEffectImageResult()
    : m_Code(0)
    , m_CodeIsSet(false)
    , m_MsgIsSet(false)
    , m_DataIsSet(false)
{
}

void ResponseResultListDeptEffectImageResult::validate()
{
}

web::json::value ResponseResultListDeptEffectImageResult::toJson() const
{
    web::json::value json = orderedObject();
    if (m_CodeIsSet)
        json[U("code")] = ModelBase::toJson(m_Code);
    if (m_MsgIsSet)
        json[U("msg")] = ModelBase::toJson(m_Msg);
    // Unlike code and msg, data is gated by emptiness: a reply holding zero images carries no
    // "data" key even when dataIsSet is true.
    if (!m_Data.empty())
        json[U("data")] = ModelBase::toJson(m_Data);
    return json;
}

void ResponseResultListDeptEffectImageResult::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("code")))
        setCode(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("msg")))
        setMsg(ModelBase::stringFromJson(*found));
    // The list is cleared before the lookup, so a reply without "data" decodes to an empty list
    // while dataIsSet keeps whatever value it had.
    m_Data.clear();
    if (const web::json::value* found = ModelBase::findField(json, U("data"))) {
        modelsFromJson(*found, m_Data);
        m_DataIsSet = true;
    }
}

void ResponseResultListDeptEffectImageResult::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    const utility::string_t prefix = withDot(namePrefix);
    if (m_CodeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("code"), m_Code));
    if (m_MsgIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("msg"), m_Msg));
    // The whole list becomes one part whose content is its JSON array, tagged application/json.
    if (!m_Data.empty())
        multipart->add(ModelBase::toHttpContent(prefix + U("data"), ModelBase::toJson(m_Data), U("application/json")));
}

void ResponseResultListDeptEffectImageResult::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("code")))
        setCode(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("code"))));
    if (multipart->hasContent(prefix + U("msg")))
        setMsg(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("msg"))));
    m_Data.clear();
    if (multipart->hasContent(prefix + U("data"))) {
        // The part's body is turned back into a JSON value and decoded element by element, the
        // same way fromJson does it.
        modelsFromJson(ModelBase::valueFromHttpContent(multipart->getContent(prefix + U("data"))), m_Data);
        m_DataIsSet = true;
    }
}

int32_t ResponseResultListDeptEffectImageResult::getCode() const
{
    return m_Code;
}

void ResponseResultListDeptEffectImageResult::setCode(int32_t value)
{
    m_Code = value;
    m_CodeIsSet = true;
}

bool ResponseResultListDeptEffectImageResult::codeIsSet() const
{
    return m_CodeIsSet;
}

void ResponseResultListDeptEffectImageResult::unsetCode()
{
    m_CodeIsSet = false;
}

utility::string_t ResponseResultListDeptEffectImageResult::getMsg() const
{
    return m_Msg;
}

void ResponseResultListDeptEffectImageResult::setMsg(const utility::string_t& value)
{
    m_Msg = value;
    m_MsgIsSet = true;
}

bool ResponseResultListDeptEffectImageResult::msgIsSet() const
{
    return m_MsgIsSet;
}

void ResponseResultListDeptEffectImageResult::unsetMsg()
{
    m_MsgIsSet = false;
}

// Returns the live vector; elements added through it are written by both writers even though the
// flag stays as it was.
std::vector<std::shared_ptr<DeptEffectImageResult>>& ResponseResultListDeptEffectImageResult::getData()
{
    return m_Data;
}

const std::vector<std::shared_ptr<DeptEffectImageResult>>& ResponseResultListDeptEffectImageResult::getData() const
{
    return m_Data;
}

void ResponseResultListDeptEffectImageResult::setData(const std::vector<std::shared_ptr<DeptEffectImageResult>>& value)
{
    m_Data = value;
    m_DataIsSet = true;
}

bool ResponseResultListDeptEffectImageResult::dataIsSet() const
{
    return m_DataIsSet;
}

// Lowers only the flag; a non-empty list is still written afterwards.
void ResponseResultListDeptEffectImageResult::unsetData()
{
    m_DataIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
