/*
 * Holds a server reply whose data is a shared region table, alongside an int32 code and a message.
 * Code, msg and data are each written under their IsSet flag; in multipart the table is expanded
 * into its own parts below a fixed "data." prefix. On read, code and msg pass through the setters,
 * and a non-null "data" value is decoded into a newly created ProviceCityCounty that replaces the
 * old pointer.
 */
#include "model/ResponseResultProviceCityCounty.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// m_Data begins null and unflagged, and code begins at 0.
ResponseResultProviceCityCounty::ResponseResultProviceCityCounty()
    : m_Code(0)
    , m_CodeIsSet(false)
    , m_MsgIsSet(false)
    , m_DataIsSet(false)
{
}

void ResponseResultProviceCityCounty::validate()
{
}

web::json::value ResponseResultProviceCityCounty::toJson() const
{
    web::json::value json = orderedObject();
    if (m_CodeIsSet)
        json[U("code")] = ModelBase::toJson(m_Code);
    if (m_MsgIsSet)
        json[U("msg")] = ModelBase::toJson(m_Msg);
    // Data is written whenever its flag is up; the nested table then writes its three lists by its
    // own emptiness rule.
    if (m_DataIsSet)
        json[U("data")] = ModelBase::toJson(m_Data);
    return json;
}

void ResponseResultProviceCityCounty::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("code")))
        setCode(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("msg")))
        setMsg(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("data"))) {
        const web::json::value& field = *found;
        // JSON null is treated like an absent key: nothing is created and the previous data stays
        // in place.
        if (!field.is_null()) {
            auto item = std::make_shared<ProviceCityCounty>();
            item->fromJson(field);
            setData(item);
        }
    }
}

void ResponseResultProviceCityCounty::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    const utility::string_t prefix = withDot(namePrefix);
    if (m_CodeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("code"), m_Code));
    if (m_MsgIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("msg"), m_Msg));
    // Both the flag and a non-null pointer are needed before the table is asked to add its parts.
    if (m_DataIsSet && m_Data)
        m_Data->toMultipart(multipart, U("data."));
}

void ResponseResultProviceCityCounty::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("code")))
        setCode(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("code"))));
    if (multipart->hasContent(prefix + U("msg")))
        setMsg(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("msg"))));
    // A table is stored only when modelFromMultipart returns a non-null pointer for the "data."
    // prefix that toMultipart writes.
    if (auto item = modelFromMultipart<ProviceCityCounty>(multipart, U("data.")))
        setData(item);
}

int32_t ResponseResultProviceCityCounty::getCode() const
{
    return m_Code;
}

void ResponseResultProviceCityCounty::setCode(int32_t value)
{
    m_Code = value;
    m_CodeIsSet = true;
}

bool ResponseResultProviceCityCounty::codeIsSet() const
{
    return m_CodeIsSet;
}

void ResponseResultProviceCityCounty::unsetCode()
{
    m_CodeIsSet = false;
}

utility::string_t ResponseResultProviceCityCounty::getMsg() const
{
    return m_Msg;
}

void ResponseResultProviceCityCounty::setMsg(const utility::string_t& value)
{
    m_Msg = value;
    m_MsgIsSet = true;
}

bool ResponseResultProviceCityCounty::msgIsSet() const
{
    return m_MsgIsSet;
}

void ResponseResultProviceCityCounty::unsetMsg()
{
    m_MsgIsSet = false;
}

std::shared_ptr<ProviceCityCounty> ResponseResultProviceCityCounty::getData() const
{
    return m_Data;
}

// Stores the caller's pointer, so the table is shared with the caller rather than copied.
void ResponseResultProviceCityCounty::setData(const std::shared_ptr<ProviceCityCounty>& value)
{
    m_Data = value;
    m_DataIsSet = true;
}

bool ResponseResultProviceCityCounty::dataIsSet() const
{
    return m_DataIsSet;
}

void ResponseResultProviceCityCounty::unsetData()
{
    m_DataIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
