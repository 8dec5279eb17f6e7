/*
 * Builds the JSON replies and reads JSON request bodies for the route handlers. Replies take two
 * shapes: the envelope with code, msg and optional data, always sent with HTTP 200, and
 * replyHttpError, which sets the real status. JsonReader reads typed members of one object and
 * keeps only the first error, so a handler can read all its fields in a row and check ok() once.
 */
#include "Http.h"

#include <limits>

namespace overview::server {

namespace {

const char kJsonType[] = "application/json;charset=UTF-8";

// Indent -1 gives compact single-line output.
std::string dump(const Json &value)
{
    // Stored texts are UTF-8 already; a stray invalid byte must not abort the answer.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

void replyEnvelope(httplib::Response &res, int code, const std::string &msg, const Json &data)
{
    Json body = Json::object();
    body["code"] = code;
    body["msg"] = msg;
    // A null data value is left out, so replyOk without data sends only code and msg.
    if (!data.is_null())
        body["data"] = data;
    res.status = 200;
    res.set_content(dump(body), kJsonType);
}

void replyOk(httplib::Response &res, const Json &data)
{
    replyEnvelope(res, 200, "success", data);
}

void replyFailure(httplib::Response &res, int code, const std::string &msg)
{
    replyEnvelope(res, code, msg);
}

void replyHttpError(httplib::Response &res, int status, const std::string &msg)
{
    Json body = Json::object();
    body["code"] = status;
    body["msg"] = msg;
    res.status = status;
    res.set_content(dump(body), kJsonType);
}

void replyJson(httplib::Response &res, const Json &value)
{
    res.status = 200;
    res.set_content(dump(value), kJsonType);
}

std::optional<Json> parseJsonBody(const httplib::Request &req, std::string &error)
{
    // The size limit is checked before the empty check and before parsing, so an oversized body is
    // never parsed.
    if (req.body.size() > kMaxJsonBody) {
        error = "请求体过大（上限 " + std::to_string(kMaxJsonBody) + " 字节）";
        return std::nullopt;
    }
    if (req.body.empty()) {
        error = "请求体为空，需要 JSON";
        return std::nullopt;
    }
    // Parsing with exceptions off yields a discarded value on bad input instead of throwing.
    Json value = Json::parse(req.body, nullptr, false);
    if (value.is_discarded()) {
        error = "请求体不是有效的 JSON";
        return std::nullopt;
    }
    return value;
}

JsonReader::JsonReader(const Json &object)
    : m_object(object)
{
    if (!object.is_object())
        m_error = "请求体应为 JSON 对象";
}

void JsonReader::fail(const std::string &message)
{
    // Only the first message is kept; later failures leave it unchanged.
    if (m_error.empty())
        m_error = message;
}

void JsonReader::typeError(const char *key, const char *expected)
{
    fail(std::string("字段 \"") + key + "\" 类型错误，应为" + expected);
}

const Json *JsonReader::member(const char *key, bool required)
{
    // After any error each further read yields nothing, so one failed field stops the rest.
    if (!ok())
        return nullptr;
    auto it = m_object.find(key);
    // A JSON null counts as absent, so {"orgId": null} fails a required read just like a missing
    // key.
    if (it == m_object.end() || it->is_null()) {
        if (required)
            fail(std::string("缺少字段 \"") + key + "\"");
        return nullptr;
    }
    return &*it;
}

std::optional<std::string> JsonReader::string(const char *key, bool required)
{
    const Json *v = member(key, required);
    if (!v)
        return std::nullopt;
    if (!v->is_string()) {
        typeError(key, "字符串");
        return std::nullopt;
    }
    return v->get<std::string>();
}

std::optional<std::int64_t> JsonReader::int64(const char *key, bool required)
{
    const Json *v = member(key, required);
    if (!v)
        return std::nullopt;
    // Large positive numbers parse as unsigned; 2^63 and above are rejected instead of wrapping to
    // negative.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            typeError(key, "64 位整数");
            return std::nullopt;
        }
        return static_cast<std::int64_t>(u);
    }
    // Floating values fail here, so 3.0 is a type error for an integer field.
    if (!v->is_number_integer()) {
        typeError(key, "整数");
        return std::nullopt;
    }
    return v->get<std::int64_t>();
}

std::optional<std::int32_t> JsonReader::int32(const char *key, bool required)
{
    const auto v = int64(key, required);
    if (!v)
        return std::nullopt;
    // The value passes int64 first, so 2147483648 gets through that step and fails here.
    if (*v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max()) {
        typeError(key, "32 位整数");
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*v);
}

std::optional<double> JsonReader::number(const char *key, bool required)
{
    const Json *v = member(key, required);
    if (!v)
        return std::nullopt;
    if (!v->is_number()) {
        typeError(key, "数字");
        return std::nullopt;
    }
    return v->get<double>();
}

std::optional<bool> JsonReader::boolean(const char *key, bool required)
{
    const Json *v = member(key, required);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean()) {
        typeError(key, "布尔值");
        return std::nullopt;
    }
    return v->get<bool>();
}

const Json *JsonReader::array(const char *key, bool required)
{
    const Json *v = member(key, required);
    // A missing optional array and a wrong type both return nullptr; only ok() tells them apart.
    if (v && !v->is_array()) {
        typeError(key, "数组");
        return nullptr;
    }
    return v;
}

const Json *JsonReader::object(const char *key, bool required)
{
    const Json *v = member(key, required);
    if (v && !v->is_object()) {
        typeError(key, "对象");
        return nullptr;
    }
    return v;
}

} // namespace overview::server
