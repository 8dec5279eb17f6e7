#pragma once

#include "model/HttpContent.h"
#include "model/MultipartFormData.h"

#include <cpprest/asyncrt_utils.h>
#include <cpprest/details/basic_types.h>
#include <cpprest/json.h>

#include <cstdint>
#include <memory>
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

    virtual void validate() = 0;

    virtual web::json::value toJson() const = 0;
    virtual void fromJson(const web::json::value& json) = 0;

    virtual void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const = 0;
    virtual void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) = 0;

    static web::json::value toJson(const utility::string_t& value);
    static web::json::value toJson(const utility::datetime& value);
    static web::json::value toJson(int32_t value);
    static web::json::value toJson(int64_t value);
    static web::json::value toJson(double value);
    static web::json::value toJson(bool value);
    static web::json::value toJson(std::shared_ptr<HttpContent> value);
    template <class T>
    static web::json::value toJson(const std::shared_ptr<T>& value);
    template <class T>
    static web::json::value toJson(const std::vector<T>& value);

    // The member key of a JSON object: null when json is not an object or lacks it. One lookup
    // where has_field followed by at takes two, and no key string is built for it; the first of
    // equal keys wins, as with at().
    static const web::json::value* findField(const web::json::value& json, const utility::char_t* key);

    static utility::string_t stringFromJson(const web::json::value& value);
    static utility::datetime dateFromJson(const web::json::value& value);
    static int32_t int32_tFromJson(const web::json::value& value);
    static int64_t int64_tFromJson(const web::json::value& value);
    static double doubleFromJson(const web::json::value& value);
    static bool boolFromJson(const web::json::value& value);
    static std::shared_ptr<HttpContent> fileFromJson(const web::json::value& value);

    // Parts made from scalars: disposition "form-data", the given name and content type, no file name.
    static std::shared_ptr<HttpContent> toHttpContent(const utility::string_t& name,
                                                      const utility::string_t& value,
                                                      const utility::string_t& contentType = utility::string_t());
    static std::shared_ptr<HttpContent> toHttpContent(const utility::string_t& name,
                                                      const utility::datetime& value,
                                                      const utility::string_t& contentType = utility::string_t());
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

    static utility::string_t stringFromHttpContent(std::shared_ptr<HttpContent> value);
    static utility::datetime dateFromHttpContent(std::shared_ptr<HttpContent> value);
    static int32_t int32_tFromHttpContent(std::shared_ptr<HttpContent> value);
    static int64_t int64_tFromHttpContent(std::shared_ptr<HttpContent> value);
    static double doubleFromHttpContent(std::shared_ptr<HttpContent> value);
    static bool boolFromHttpContent(std::shared_ptr<HttpContent> value);
    static web::json::value valueFromHttpContent(std::shared_ptr<HttpContent> value);

    static utility::string_t toBase64(utility::string_t value);
    static utility::string_t toBase64(std::shared_ptr<std::istream> value);
    // Throws web::json::json_exception on a character outside the alphabet or misplaced padding.
    static std::shared_ptr<std::istream> fromBase64(const utility::string_t& encoded);

protected:
    // Appends the elements of a JSON array to items; a missing or null array adds nothing.
    template <class T>
    static void modelsFromJson(const web::json::value& json, std::vector<std::shared_ptr<T>>& items);
    static void stringsFromJson(const web::json::value& json, std::vector<utility::string_t>& items);
    // Fills a nested model from the parts under prefix; null when no field of it was present.
    template <class T>
    static std::shared_ptr<T> modelFromMultipart(std::shared_ptr<MultipartFormData> multipart,
                                                 const utility::string_t& prefix);
    // Keys are written in the order they are set.
    static web::json::value orderedObject();
    static utility::string_t withDot(const utility::string_t& prefix);
};

template <class T>
web::json::value ModelBase::toJson(const std::shared_ptr<T>& value)
{
    return value ? value->toJson() : web::json::value::null();
}

template <class T>
web::json::value ModelBase::toJson(const std::vector<T>& value)
{
    std::vector<web::json::value> items;
    items.reserve(value.size());
    for (const auto& item : value)
        items.push_back(ModelBase::toJson(item));
    return web::json::value::array(std::move(items));
}

template <class T>
void ModelBase::modelsFromJson(const web::json::value& json, std::vector<std::shared_ptr<T>>& items)
{
    if (json.is_null())
        return;
    const web::json::array& elements = json.as_array();
    items.reserve(items.size() + elements.size());
    for (const auto& element : elements) {
        if (element.is_null()) {
            items.push_back(nullptr);
            continue;
        }
        auto item = std::make_shared<T>();
        item->fromJson(element);
        items.push_back(std::move(item));
    }
}

template <class T>
std::shared_ptr<T> ModelBase::modelFromMultipart(std::shared_ptr<MultipartFormData> multipart,
                                                 const utility::string_t& prefix)
{
    auto item = std::make_shared<T>();
    item->fromMultipart(multipart, prefix);
    const web::json::value written = item->toJson();
    if (written.is_object() && written.as_object().size() == 0)
        return nullptr;
    return item;
}

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
