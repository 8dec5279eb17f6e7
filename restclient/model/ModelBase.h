/*
 * Declares the common base of wire models and the field-list machinery that generates their
 * members and conversions. A model lists its fields once through OVERVIEW_WIRE_MODEL. The macros
 * expand that list into members with presence flags, accessors and forEachField, and
 * OVERVIEW_WIRE_MODEL_DEFINE routes the four virtual conversions to fieldsToJson, fieldsFromJson,
 * fieldsToMultipart and fieldsFromMultipart. Those walk the fields in order and pick writeField,
 * readField, writePart or readPart by overload on each field's type; these in turn use the static
 * scalar conversions. Nested models recurse through their own virtual conversions.
 */
#pragma once

#include "model/HttpContent.h"
#include "model/MultipartFormData.h"

#include <cpprest/asyncrt_utils.h>
#include <cpprest/details/basic_types.h>
#include <cpprest/json.h>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace io {
namespace swagger {
namespace client {
namespace model {

// Base of every wire model, and the value conversions the models share.
class ModelBase
{
public:
    virtual ~ModelBase() = default;

    // Every model must define it. Models built with OVERVIEW_WIRE_MODEL_DEFINE get an empty body,
    // so it checks nothing.
    virtual void validate() = 0;

    virtual web::json::value toJson() const = 0;
    virtual void fromJson(const web::json::value& json) = 0;

    // namePrefix names the parts and gains a trailing dot when it lacks one; implementations add
    // one part per written field.
    virtual void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const = 0;
    // Reads the parts written by toMultipart under the same prefix. A scalar field with no part
    // keeps its value.
    virtual void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) = 0;

    static web::json::value toJson(const utility::string_t& value);
    static web::json::value toJson(const utility::datetime& value);
    static web::json::value toJson(int32_t value);
    static web::json::value toJson(int64_t value);
    static web::json::value toJson(double value);
    static web::json::value toJson(bool value);
    // A file part becomes an object with ContentDisposition, ContentType, FileName and a base64
    // InputStream; fileFromJson is the reverse.
    static web::json::value toJson(std::shared_ptr<HttpContent> value);
    // A null model converts to JSON null; otherwise the model's own virtual toJson runs.
    template <class T>
    static web::json::value toJson(const std::shared_ptr<T>& value);
    // Each element goes through the matching toJson overload, so a list of models nests their
    // objects, and null entries become JSON null.
    template <class T>
    static web::json::value toJson(const std::vector<T>& value);

    // The member key of a JSON object: null when json is not an object or lacks it. One lookup
    // where has_field followed by at takes two, and no key string is built for it; the first of
    // equal keys wins, as with at().
    static const web::json::value* findField(const web::json::value& json, const utility::char_t* key);

    // These readers do not throw on a type mismatch: a value of another JSON type reads as the
    // type's default, which is empty, 0 or false.
    static utility::string_t stringFromJson(const web::json::value& value);
    static utility::datetime dateFromJson(const web::json::value& value);
    // Strict: only an integral JSON number is accepted, whereas int64_tFromJson truncates 2.9 to
    // 2.
    static int32_t int32_tFromJson(const web::json::value& value);
    static int64_t int64_tFromJson(const web::json::value& value);
    static double doubleFromJson(const web::json::value& value);
    static bool boolFromJson(const web::json::value& value);
    // Always returns a part, empty when value is not an object.
    static std::shared_ptr<HttpContent> fileFromJson(const web::json::value& value);

    // Parts made from scalars: disposition "form-data", the given name and content type, no file name.
    static std::shared_ptr<HttpContent> toHttpContent(const utility::string_t& name,
                                                      const utility::string_t& value,
                                                      const utility::string_t& contentType = utility::string_t());
    static std::shared_ptr<HttpContent> toHttpContent(const utility::string_t& name,
                                                      const utility::datetime& value,
                                                      const utility::string_t& contentType = utility::string_t());
    // The returned part takes value's metadata and shares its data stream under the new name.
    static std::shared_ptr<HttpContent> toHttpContent(const utility::string_t& name,
                                                      std::shared_ptr<HttpContent> value);
    static std::shared_ptr<HttpContent> toHttpContent(const utility::string_t& name,
                                                      const web::json::value& value,
                                                      const utility::string_t& contentType = utility::string_t());
    static std::shared_ptr<HttpContent> toHttpContent(const utility::string_t& name,
                                                      int32_t value,
                                                      const utility::string_t& contentType = utility::string_t());
    static std::shared_ptr<HttpContent> toHttpContent(const utility::string_t& name,
                                                      int64_t value,
                                                      const utility::string_t& contentType = utility::string_t());
    static std::shared_ptr<HttpContent> toHttpContent(const utility::string_t& name,
                                                      double value,
                                                      const utility::string_t& contentType = utility::string_t());

    // Each reader first renders the part's whole stream to text; a null part reads as empty text.
    static utility::string_t stringFromHttpContent(std::shared_ptr<HttpContent> value);
    static utility::datetime dateFromHttpContent(std::shared_ptr<HttpContent> value);
    static int32_t int32_tFromHttpContent(std::shared_ptr<HttpContent> value);
    static int64_t int64_tFromHttpContent(std::shared_ptr<HttpContent> value);
    static double doubleFromHttpContent(std::shared_ptr<HttpContent> value);
    // Reads the numeric form, 0 or 1, that writePart produces for booleans.
    static bool boolFromHttpContent(std::shared_ptr<HttpContent> value);
    static web::json::value valueFromHttpContent(std::shared_ptr<HttpContent> value);

    // Both overloads return base64 with '=' padding and no line breaks; an empty or null input
    // gives an empty string.
    static utility::string_t toBase64(utility::string_t value);
    static utility::string_t toBase64(std::shared_ptr<std::istream> value);
    // Throws web::json::json_exception on a character outside the alphabet or misplaced padding.
    static std::shared_ptr<std::istream> fromBase64(const utility::string_t& encoded);

protected:
    // Appends the elements of a JSON array to items; a missing or null array adds nothing.
    template <class T>
    static void modelsFromJson(const web::json::value& json, std::vector<std::shared_ptr<T>>& items);
    // Appends, like modelsFromJson; callers that need a fresh list clear it first, as readField
    // does.
    static void stringsFromJson(const web::json::value& json, std::vector<utility::string_t>& items);
    // Fills a nested model from the parts under prefix; null when no field of it was present.
    template <class T>
    static std::shared_ptr<T> modelFromMultipart(std::shared_ptr<MultipartFormData> multipart,
                                                 const utility::string_t& prefix);
    // Keys are written in the order they are set.
    static web::json::value orderedObject();
    // Adds a trailing dot to a non-empty prefix that lacks one, so part names are either
    // prefix.key or just key.
    static utility::string_t withDot(const utility::string_t& prefix);

    // The four conversions of a model declared with OVERVIEW_WIRE_MODEL, done by walking its
    // fields in wire order. A field is a scalar (written when set), a list (written when not
    // empty, read as a whole) or a nested model (written when set and not null; its multipart
    // parts are named "<key>." whatever the outer prefix).
    template <class Model>
    static web::json::value fieldsToJson(const Model& model);
    // Reads only keys that are present. Scalars absent from json keep their values and flags,
    // while lists are emptied first.
    template <class Model>
    static void fieldsFromJson(Model& model, const web::json::value& json);
    template <class Model>
    static void fieldsToMultipart(const Model& model, const std::shared_ptr<MultipartFormData>& multipart,
                                  const utility::string_t& namePrefix);
    template <class Model>
    static void fieldsFromMultipart(Model& model, const std::shared_ptr<MultipartFormData>& multipart,
                                    const utility::string_t& namePrefix);

private:
    using Parts = std::shared_ptr<MultipartFormData>;
    using Key = const utility::char_t*;

    // Covers scalars and nested models, which are written only when the flag is up; a nested model
    // that is set but null becomes JSON null.
    template <class T>
    static void writeField(web::json::value& json, Key key, const T& value, bool isSet);
    // Lists ignore the flag and are written whenever they are non-empty, so an empty list never
    // appears in the output.
    template <class T>
    static void writeField(web::json::value& json, Key key, const std::vector<T>& value, bool isSet);
    // Overload resolution picks the more specialized list or nested-model form below when one
    // applies, so this one handles plain scalars.
    template <class T>
    static void readField(const web::json::value& json, Key key, T& value, bool& isSet);
    template <class T>
    static void readField(const web::json::value& json, Key key, std::vector<T>& value, bool& isSet);
    template <class T>
    static void readField(const web::json::value& json, Key key, std::shared_ptr<T>& value, bool& isSet);

    template <class T>
    static void writePart(const Parts& multipart, const utility::string_t& prefix, Key key, const T& value, bool isSet);
    // Non-template, so bool fields take it rather than the template above.
    static void writePart(const Parts& multipart, const utility::string_t& prefix, Key key, bool value, bool isSet);
    template <class T>
    static void writePart(const Parts& multipart, const utility::string_t& prefix, Key key,
                          const std::vector<T>& value, bool isSet);
    template <class T>
    static void writePart(const Parts& multipart, const utility::string_t& prefix, Key key,
                          const std::shared_ptr<T>& value, bool isSet);
    // A part that exists sets the flag even if its text fails to parse; the value is then the
    // reader's default.
    template <class T>
    static void readPart(const Parts& multipart, const utility::string_t& prefix, Key key, T& value, bool& isSet);
    template <class T>
    static void readPart(const Parts& multipart, const utility::string_t& prefix, Key key, std::vector<T>& value,
                         bool& isSet);
    template <class T>
    static void readPart(const Parts& multipart, const utility::string_t& prefix, Key key, std::shared_ptr<T>& value,
                         bool& isSet);

    // Chosen by the field's C++ type, so readField has one body for every scalar type.
    static void valueFromJson(const web::json::value& json, utility::string_t& value) { value = stringFromJson(json); }
    static void valueFromJson(const web::json::value& json, int32_t& value) { value = int32_tFromJson(json); }
    static void valueFromJson(const web::json::value& json, int64_t& value) { value = int64_tFromJson(json); }
    static void valueFromJson(const web::json::value& json, double& value) { value = doubleFromJson(json); }
    static void valueFromJson(const web::json::value& json, bool& value) { value = boolFromJson(json); }
    // The same dispatch for parts, used by readPart.
    static void valueFromPart(const std::shared_ptr<HttpContent>& part, utility::string_t& value)
    {
        value = stringFromHttpContent(part);
    }
    static void valueFromPart(const std::shared_ptr<HttpContent>& part, int32_t& value)
    {
        value = int32_tFromHttpContent(part);
    }
    static void valueFromPart(const std::shared_ptr<HttpContent>& part, int64_t& value)
    {
        value = int64_tFromHttpContent(part);
    }
    static void valueFromPart(const std::shared_ptr<HttpContent>& part, double& value)
    {
        value = doubleFromHttpContent(part);
    }
    static void valueFromPart(const std::shared_ptr<HttpContent>& part, bool& value)
    {
        value = boolFromHttpContent(part);
    }
    // Routes a list field to modelsFromJson or stringsFromJson according to its element type.
    template <class T>
    static void listFromJson(const web::json::value& json, std::vector<std::shared_ptr<T>>& items)
    {
        modelsFromJson(json, items);
    }
    static void listFromJson(const web::json::value& json, std::vector<utility::string_t>& items)
    {
        stringsFromJson(json, items);
    }
};

// How a field of type T is passed in and handed out: lists by reference (the non-const getter
// lets callers fill them in place), everything else by value; setters take non-scalars by
// const reference.
template <class T>
struct FieldAccess
{
    using In = std::conditional_t<std::is_arithmetic<T>::value, T, const T&>;
    using Get = T;
    using GetMutable = T;
};

// For lists, both getters return references: the const one avoids a copy, and the non-const one
// allows in-place edits that do not touch the flag. For example,
// FieldAccess<std::vector<utility::string_t>>::GetMutable is std::vector<utility::string_t>&,
// FieldAccess<int64_t>::In is int64_t, and FieldAccess<utility::string_t>::In is const
// utility::string_t&.
template <class T>
struct FieldAccess<std::vector<T>>
{
    using In = const std::vector<T>&;
    using Get = const std::vector<T>&;
    using GetMutable = std::vector<T>&;
};

// A wire model is declared by one list of its fields in wire order, as an X-macro:
//
//     #define OVERVIEW_FIELDS(FIELD) \
//         FIELD(orgId, utility::string_t, OrgId) \
//         FIELD(orgType, int32_t, OrgType)
//         OVERVIEW_WIRE_MODEL(SomeParam, OVERVIEW_FIELDS)
//     #undef OVERVIEW_FIELDS
//
// Each entry is the JSON key (also the stem of the is-set function), the C++ type and the
// accessor name. From it come the member and its presence flag (m_OrgId, m_OrgIdIsSet),
// getOrgId / setOrgId / orgIdIsSet / unsetOrgId, and forEachField, which the generic
// conversions above walk. An X-macro rather than a table of pointers to members because the
// accessor names the other layers call have to be generated from the same line, and only the
// preprocessor can make a name; the walk itself stays ordinary template code.
// OVERVIEW_WIRE_MODEL_DEFINE(Class) in Models.cpp compiles the conversions once per model.
#define OVERVIEW_WIRE_MODEL(Class, FIELDS)                                                              \
public:                                                                                              \
    Class() = default;                                                                               \
    ~Class() override = default;                                                                     \
    void validate() override;                                                                        \
    web::json::value toJson() const override;                                                        \
    void fromJson(const web::json::value& json) override;                                            \
    void toMultipart(std::shared_ptr<MultipartFormData> multipart,                                   \
                     const utility::string_t& namePrefix) const override;                           \
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart,                                 \
                       const utility::string_t& namePrefix) override;                               \
    /* Calls visit(key, value, isSet) for every field, in wire order. */                             \
    template <class Visit>                                                                           \
    void forEachField(Visit&& visit) { FIELDS(OVERVIEW_WIRE_VISIT) }                                 \
    template <class Visit>                                                                           \
    void forEachField(Visit&& visit) const { FIELDS(OVERVIEW_WIRE_VISIT) }                           \
    FIELDS(OVERVIEW_WIRE_ACCESSORS)                                                                  \
                                                                                                     \
protected:                                                                                           \
    FIELDS(OVERVIEW_WIRE_MEMBER)

// Stringizes the key as a literal of the platform's character type. It passes the member and its
// flag by reference (const in the const overload), so the visitor can read them and, in the
// non-const walk, assign them.
#define OVERVIEW_WIRE_VISIT(key, Type, Name) visit(_XPLATSTR(#key), m_##Name, m_##Name##IsSet);

// For non-list types both getters return copies; a nested model's getter copies the shared_ptr, so
// caller and model share one object. set raises the flag, while unset only lowers it and keeps the
// value. The is-set name uses the JSON key as its stem: fileName gives fileNameIsSet.
#define OVERVIEW_WIRE_ACCESSORS(key, Type, Name)                                                      \
    ::io::swagger::client::model::FieldAccess<Type>::Get get##Name() const { return m_##Name; }      \
    ::io::swagger::client::model::FieldAccess<Type>::GetMutable get##Name() { return m_##Name; }     \
    void set##Name(::io::swagger::client::model::FieldAccess<Type>::In value)                         \
    {                                                                                                \
        m_##Name = value;                                                                            \
        m_##Name##IsSet = true;                                                                      \
    }                                                                                                \
    bool key##IsSet() const { return m_##Name##IsSet; }                                              \
    void unset##Name() { m_##Name##IsSet = false; }

// Brace-initialised, so numbers start at 0, bools at false, strings and lists empty and pointers
// null; every flag starts false.
#define OVERVIEW_WIRE_MEMBER(key, Type, Name) \
    Type m_##Name{};                          \
    bool m_##Name##IsSet = false;

// Must be expanded once per model, in a single source file. validate gets an empty body, and the
// four conversions forward to the field walkers.
#define OVERVIEW_WIRE_MODEL_DEFINE(Class)                                                              \
    void Class::validate() {}                                                                        \
    web::json::value Class::toJson() const { return fieldsToJson(*this); }                           \
    void Class::fromJson(const web::json::value& json) { fieldsFromJson(*this, json); }              \
    void Class::toMultipart(std::shared_ptr<MultipartFormData> multipart,                            \
                            const utility::string_t& namePrefix) const                               \
    {                                                                                                \
        fieldsToMultipart(*this, multipart, namePrefix);                                            \
    }                                                                                                \
    void Class::fromMultipart(std::shared_ptr<MultipartFormData> multipart,                          \
                              const utility::string_t& namePrefix)                                   \
    {                                                                                                \
        fieldsFromMultipart(*this, multipart, namePrefix);                                          \
    }

template <class T>
web::json::value ModelBase::toJson(const std::shared_ptr<T>& value)
{
    return value ? value->toJson() : web::json::value::null();
}

template <class T>
web::json::value ModelBase::toJson(const std::vector<T>& value)
{
    // Elements are converted into a temporary vector, which is moved into the array in one step.
    std::vector<web::json::value> items;
    items.reserve(value.size());
    for (const auto& item : value)
        items.push_back(ModelBase::toJson(item));
    return web::json::value::array(std::move(items));
}

template <class T>
void ModelBase::modelsFromJson(const web::json::value& json, std::vector<std::shared_ptr<T>>& items)
{
    // A null value adds nothing; any other non-array makes as_array throw.
    if (json.is_null())
        return;
    const web::json::array& elements = json.as_array();
    items.reserve(items.size() + elements.size());
    for (const auto& element : elements) {
        // Null elements are kept as null pointers, so positions match the JSON array.
        if (element.is_null()) {
            items.push_back(nullptr);
            continue;
        }
        // Each element gets a fresh default model before fromJson fills it.
        auto item = std::make_shared<T>();
        item->fromJson(element);
        items.push_back(std::move(item));
    }
}

template <class Model>
web::json::value ModelBase::fieldsToJson(const Model& model)
{
    web::json::value json = orderedObject();
    // The generic lambda is instantiated per field type, so each field reaches its own writeField
    // overload.
    model.forEachField([&json](Key key, const auto& value, bool isSet) {
        writeField(json, key, value, isSet);
    });
    return json;
}

template <class Model>
void ModelBase::fieldsFromJson(Model& model, const web::json::value& json)
{
    // Receives mutable references to the value and the flag, so readField writes straight into the
    // model's members.
    model.forEachField([&json](Key key, auto& value, bool& isSet) {
        readField(json, key, value, isSet);
    });
}

template <class Model>
void ModelBase::fieldsToMultipart(const Model& model, const std::shared_ptr<MultipartFormData>& multipart,
                                  const utility::string_t& namePrefix)
{
    // The dot is added once here, before the walk, not once per field.
    const utility::string_t prefix = withDot(namePrefix);
    model.forEachField([&](Key key, const auto& value, bool isSet) {
        writePart(multipart, prefix, key, value, isSet);
    });
}

template <class Model>
void ModelBase::fieldsFromMultipart(Model& model, const std::shared_ptr<MultipartFormData>& multipart,
                                    const utility::string_t& namePrefix)
{
    const utility::string_t prefix = withDot(namePrefix);
    model.forEachField([&](Key key, auto& value, bool& isSet) {
        readPart(multipart, prefix, key, value, isSet);
    });
}

template <class T>
void ModelBase::writeField(web::json::value& json, Key key, const T& value, bool isSet)
{
    if (isSet)
        json[key] = ModelBase::toJson(value);
}

template <class T>
void ModelBase::writeField(web::json::value& json, Key key, const std::vector<T>& value, bool)
{
    if (!value.empty())
        json[key] = ModelBase::toJson(value);
}

template <class T>
void ModelBase::readField(const web::json::value& json, Key key, T& value, bool& isSet)
{
    // Only a present key changes the field, even when its value has the wrong type: "fileSize":
    // "x" sets the size to 0 and flags it set.
    if (const web::json::value* found = findField(json, key)) {
        valueFromJson(*found, value);
        isSet = true;
    }
}

template <class T>
void ModelBase::readField(const web::json::value& json, Key key, std::vector<T>& value, bool& isSet)
{
    // The list is emptied before the lookup, so after a read it holds exactly the JSON array's
    // items or nothing.
    value.clear();
    if (const web::json::value* found = findField(json, key)) {
        listFromJson(*found, value);
        isSet = true;
    }
}

// A nested model given as null stays unset.
template <class T>
void ModelBase::readField(const web::json::value& json, Key key, std::shared_ptr<T>& value, bool& isSet)
{
    const web::json::value* found = findField(json, key);
    // When the key is absent or null, the current pointer and flag stay as they were.
    if (!found || found->is_null())
        return;
    // A fresh model is built rather than the current one reused, so no fields of an earlier value
    // survive.
    auto item = std::make_shared<T>();
    item->fromJson(*found);
    value = std::move(item);
    isSet = true;
}

template <class T>
void ModelBase::writePart(const Parts& multipart, const utility::string_t& prefix, Key key,
                          const T& value, bool isSet)
{
    // toHttpContent here takes its default empty content type.
    if (isSet)
        multipart->add(toHttpContent(prefix + key, value));
}

template <class T>
void ModelBase::writePart(const Parts& multipart, const utility::string_t& prefix, Key key,
                          const std::vector<T>& value, bool)
{
    // The whole list becomes one part of JSON text, matching what readPart parses back.
    if (!value.empty())
        multipart->add(toHttpContent(prefix + key, ModelBase::toJson(value), _XPLATSTR("application/json")));
}

template <class T>
void ModelBase::writePart(const Parts& multipart, const utility::string_t&, Key key,
                          const std::shared_ptr<T>& value, bool isSet)
{
    // A nested model set to null writes no parts, unlike JSON, where it becomes null.
    if (isSet && value)
        value->toMultipart(multipart, utility::string_t(key) + _XPLATSTR("."));
}

template <class T>
void ModelBase::readPart(const Parts& multipart, const utility::string_t& prefix, Key key,
                         T& value, bool& isSet)
{
    const utility::string_t name = prefix + key;
    if (!multipart->hasContent(name))
        return;
    valueFromPart(multipart->getContent(name), value);
    isSet = true;
}

template <class T>
void ModelBase::readPart(const Parts& multipart, const utility::string_t& prefix, Key key,
                         std::vector<T>& value, bool& isSet)
{
    // The list is emptied first, as in readField, so a missing part leaves it empty.
    value.clear();
    const utility::string_t name = prefix + key;
    if (!multipart->hasContent(name))
        return;
    // valueFromHttpContent throws if the part is not valid JSON.
    listFromJson(valueFromHttpContent(multipart->getContent(name)), value);
    isSet = true;
}

template <class T>
void ModelBase::readPart(const Parts& multipart, const utility::string_t&, Key key,
                         std::shared_ptr<T>& value, bool& isSet)
{
    // modelFromMultipart decides presence, so a nested model with no recognised parts leaves the
    // pointer and flag unchanged.
    if (auto item = modelFromMultipart<T>(multipart, utility::string_t(key) + _XPLATSTR("."))) {
        value = std::move(item);
        isSet = true;
    }
}

template <class T>
std::shared_ptr<T> ModelBase::modelFromMultipart(std::shared_ptr<MultipartFormData> multipart,
                                                 const utility::string_t& prefix)
{
    // Always reads into a new model, from the parts under prefix.
    auto item = std::make_shared<T>();
    item->fromMultipart(multipart, prefix);
    const web::json::value written = item->toJson();
    // Presence is judged by what the filled model would write, not by which parts exist. A nested
    // model whose only present part is an empty list writes {} and so comes back null.
    if (written.is_object() && written.as_object().size() == 0)
        return nullptr;
    return item;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
