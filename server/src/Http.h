#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace overview::server {

// Keys keep the order they are written in, as the client's models write theirs.
using Json = nlohmann::ordered_json;

// Success and business failures travel as {"code", "msg", "data"} with HTTP 200; the
// client reads "code". Endpoints whose answer is a bare array or is discarded have no
// envelope to carry a failure, so they answer with an HTTP 4xx status and the same
// envelope as the body.
void replyEnvelope(httplib::Response &res, int code, const std::string &msg, const Json &data = nullptr);
void replyOk(httplib::Response &res, const Json &data = nullptr);
void replyFailure(httplib::Response &res, int code, const std::string &msg);
void replyHttpError(httplib::Response &res, int status, const std::string &msg);
void replyJson(httplib::Response &res, const Json &value);

// Largest JSON request body the API endpoints accept.
constexpr std::size_t kMaxJsonBody = 4u * 1024u * 1024u;

// Parses the request body as JSON; on failure `error` says why and nothing is returned.
std::optional<Json> parseJsonBody(const httplib::Request &req, std::string &error);

// Reads typed members of a JSON object and keeps the first problem it meets.
// A member that is absent or null counts as not given.
class JsonReader {
public:
    explicit JsonReader(const Json &object);

    std::optional<std::string> string(const char *key, bool required = false);
    std::optional<std::int32_t> int32(const char *key, bool required = false);
    std::optional<std::int64_t> int64(const char *key, bool required = false);
    std::optional<double> number(const char *key, bool required = false);
    std::optional<bool> boolean(const char *key, bool required = false);
    // The member, when it is an array (or absent: empty, not given).
    const Json *array(const char *key, bool required = false);
    const Json *object(const char *key, bool required = false);

    bool ok() const { return m_error.empty(); }
    const std::string &error() const { return m_error; }
    void fail(const std::string &message);

private:
    const Json *member(const char *key, bool required);
    void typeError(const char *key, const char *expected);

    const Json &m_object;
    std::string m_error;
};

} // namespace overview::server
