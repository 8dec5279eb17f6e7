/*
 * Gives Node its JSON and multipart conversions and its accessors. Each scalar field carries an
 * IsSet flag: setters raise it, unset methods lower it, and both serialisers write only flagged
 * fields. Both readers set a field only when its key is present, so absent keys leave earlier
 * values in place. Children follow a different rule: the list is written whenever it is non-empty,
 * whatever its flag says. Both readers empty it first, so reading replaces the list instead of
 * merging into it.
 */
#include "model/Node.h"

namespace io {
namespace swagger {
namespace client {
namespace model {

// Strings start empty and type starts at 0, with no field flagged and no children, so a fresh Node
// writes no fields.
Node::Node()
    : m_NameIsSet(false)
    , m_ValueIsSet(false)
    , m_Type(0)
    , m_TypeIsSet(false)
    , m_ParIdIsSet(false)
    , m_ChildrenIsSet(false)
{
}

// No checks are made; any mix of set and unset fields is accepted.
void Node::validate()
{
}

web::json::value Node::toJson() const
{
    web::json::value json = orderedObject();
    if (m_NameIsSet)
        json[U("name")] = ModelBase::toJson(m_Name);
    if (m_ValueIsSet)
        json[U("value")] = ModelBase::toJson(m_Value);
    if (m_TypeIsSet)
        json[U("type")] = ModelBase::toJson(m_Type);
    if (m_ParIdIsSet)
        json[U("parId")] = ModelBase::toJson(m_ParId);
    // This tests emptiness, not the flag. A list set to empty through setChildren is still left
    // out, and a non-empty list kept after unsetChildren is still written.
    if (!m_Children.empty())
        json[U("children")] = ModelBase::toJson(m_Children);
    return json;
}

void Node::fromJson(const web::json::value& json)
{
    if (const web::json::value* found = ModelBase::findField(json, U("name")))
        setName(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("value")))
        setValue(ModelBase::stringFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("type")))
        setType(ModelBase::int32_tFromJson(*found));
    if (const web::json::value* found = ModelBase::findField(json, U("parId")))
        setParId(ModelBase::stringFromJson(*found));
    // The list is cleared even when the key is absent, unlike the scalar fields. The children flag
    // is not lowered, though, so after reading JSON without children, childrenIsSet may still be
    // true from before.
    m_Children.clear();
    if (const web::json::value* found = ModelBase::findField(json, U("children"))) {
        modelsFromJson(*found, m_Children);
        m_ChildrenIsSet = true;
    }
}

void Node::toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const
{
    // Every part name is this adjusted prefix plus the JSON key. fromMultipart builds names the
    // same way, so both sides need the same namePrefix for a round trip.
    const utility::string_t prefix = withDot(namePrefix);
    if (m_NameIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("name"), m_Name));
    if (m_ValueIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("value"), m_Value));
    if (m_TypeIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("type"), m_Type));
    if (m_ParIdIsSet)
        multipart->add(ModelBase::toHttpContent(prefix + U("parId"), m_ParId));
    // Children go as one part holding the list's JSON, typed application/json, which fromMultipart
    // parses back with modelsFromJson.
    if (!m_Children.empty())
        multipart->add(ModelBase::toHttpContent(prefix + U("children"), ModelBase::toJson(m_Children), U("application/json")));
}

void Node::fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    if (multipart->hasContent(prefix + U("name")))
        setName(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("name"))));
    if (multipart->hasContent(prefix + U("value")))
        setValue(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("value"))));
    if (multipart->hasContent(prefix + U("type")))
        setType(ModelBase::int32_tFromHttpContent(multipart->getContent(prefix + U("type"))));
    if (multipart->hasContent(prefix + U("parId")))
        setParId(ModelBase::stringFromHttpContent(multipart->getContent(prefix + U("parId"))));
    // Same replace-not-merge rule as fromJson: the list is emptied before the part is looked up.
    m_Children.clear();
    if (multipart->hasContent(prefix + U("children"))) {
        modelsFromJson(ModelBase::valueFromHttpContent(multipart->getContent(prefix + U("children"))), m_Children);
        m_ChildrenIsSet = true;
    }
}

utility::string_t Node::getName() const
{
    return m_Name;
}

// Setters store the value and raise the flag even for an empty string, so an empty name is still
// written out.
void Node::setName(const utility::string_t& value)
{
    m_Name = value;
    m_NameIsSet = true;
}

bool Node::nameIsSet() const
{
    return m_NameIsSet;
}

// Unsetting lowers only the flag. getName keeps returning the old value until a later set.
void Node::unsetName()
{
    m_NameIsSet = false;
}

utility::string_t Node::getValue() const
{
    return m_Value;
}

void Node::setValue(const utility::string_t& value)
{
    m_Value = value;
    m_ValueIsSet = true;
}

bool Node::valueIsSet() const
{
    return m_ValueIsSet;
}

void Node::unsetValue()
{
    m_ValueIsSet = false;
}

int32_t Node::getType() const
{
    return m_Type;
}

void Node::setType(int32_t value)
{
    m_Type = value;
    m_TypeIsSet = true;
}

bool Node::typeIsSet() const
{
    return m_TypeIsSet;
}

void Node::unsetType()
{
    m_TypeIsSet = false;
}

utility::string_t Node::getParId() const
{
    return m_ParId;
}

void Node::setParId(const utility::string_t& value)
{
    m_ParId = value;
    m_ParIdIsSet = true;
}

bool Node::parIdIsSet() const
{
    return m_ParIdIsSet;
}

void Node::unsetParId()
{
    m_ParIdIsSet = false;
}

// This is a mutable reference, so edits through it change what toJson writes without touching
// childrenIsSet.
std::vector<std::shared_ptr<Node>>& Node::getChildren()
{
    return m_Children;
}

const std::vector<std::shared_ptr<Node>>& Node::getChildren() const
{
    return m_Children;
}

// Copies the vector of shared pointers, so the child Node objects stay shared with the caller's
// list.
void Node::setChildren(const std::vector<std::shared_ptr<Node>>& value)
{
    m_Children = value;
    m_ChildrenIsSet = true;
}

bool Node::childrenIsSet() const
{
    return m_ChildrenIsSet;
}

// Like the other unset methods, this leaves the list in place, and toJson still writes it if it is
// non-empty.
void Node::unsetChildren()
{
    m_ChildrenIsSet = false;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
