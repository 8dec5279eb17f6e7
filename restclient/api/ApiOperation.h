#pragma once

#include "api/ApiClient.h"
#include "api/ApiException.h"
#include "model/ModelBase.h"

#include <cpprest/json.h>

#include <boost/optional.hpp>

#include <memory>
#include <set>
#include <vector>

namespace io {
namespace swagger {
namespace client {
namespace api {
namespace detail {

// What differs between the operations of the API classes; the steps they share live in sendOperation.
struct OperationRequest
{
    utility::string_t apiName;   // e.g. "OrgRestServiceApi"
    utility::string_t operation; // e.g. "getDeptDetailInfo"
    utility::string_t method;
    utility::string_t path; // with path parameters already substituted
    std::set<utility::string_t> produces{_XPLATSTR("application/json")};
    std::set<utility::string_t> consumes{_XPLATSTR("application/json")};
    // The body parameter: a model, or (for list bodies) its JSON form. Both empty: no body.
    std::shared_ptr<model::ModelBase> bodyModel;
    boost::optional<web::json::value> bodyJson;
    utility::string_t bodyName; // the parameter's name, the prefix of its multipart parts
};

// Continuations with these options run at once on the thread that finished the step before them
// (usually an I/O thread of the HTTP library) instead of being queued for another pool thread:
// the checks and the decoding are short, and each hand-over between threads costs a wake-up,
// which on a busy machine is most of a request's time. Such a continuation must never wait.
pplx::task_options inlineContinuation();

// Percent-encodes a path parameter value as exactly one path segment: only A-Z a-z 0-9 - . _ ~ stay,
// every other UTF-8 byte (including "/") becomes %XX.
utility::string_t encodePathSegment(const utility::string_t& value);

// Replaces every "{name}" in path by the encoded value.
void substitutePathParameter(utility::string_t& path, const utility::string_t& name, const utility::string_t& value);

// What the caller of sendOperation does with the body text.
enum class BodyUse
{
    Raw,     // uses it as it is, or drops it
    Decoded, // decodes it as JSON into models: the configuration's body observer sees it first
};

// Negotiates types, sends the request and checks the response; the task yields the body text.
// The chosen response type is written to responseType before anything is sent.
pplx::task<utility::string_t> sendOperation(const std::shared_ptr<ApiClient>& client,
                                            const OperationRequest& request,
                                            utility::string_t& responseType,
                                            BodyUse use = BodyUse::Raw);

// Throws ApiException 500 unless the response type can be decoded.
void requireJsonResponse(const utility::string_t& responseType, const utility::string_t& operation);

template <class T>
std::shared_ptr<T> decodeModel(const utility::string_t& text,
                               const utility::string_t& responseType,
                               const utility::string_t& operation)
{
    requireJsonResponse(responseType, operation);
    auto result = std::make_shared<T>();
    result->fromJson(web::json::value::parse(text));
    return result;
}

template <class T>
std::vector<std::shared_ptr<T>> decodeModelArray(const utility::string_t& text,
                                                 const utility::string_t& responseType,
                                                 const utility::string_t& operation)
{
    requireJsonResponse(responseType, operation);
    const web::json::value json = web::json::value::parse(text);
    std::vector<std::shared_ptr<T>> result;
    for (const auto& element : json.as_array()) {
        auto item = std::make_shared<T>();
        item->fromJson(element);
        result.push_back(item);
    }
    return result;
}

template <class T>
pplx::task<std::shared_ptr<T>> callForModel(const std::shared_ptr<ApiClient>& client, const OperationRequest& request)
{
    utility::string_t responseType;
    auto text = sendOperation(client, request, responseType, BodyUse::Decoded);
    const utility::string_t operation = request.operation;
    return text.then(
        [responseType, operation](const utility::string_t& body) { return decodeModel<T>(body, responseType, operation); },
        inlineContinuation());
}

template <class T>
pplx::task<std::vector<std::shared_ptr<T>>> callForModelArray(const std::shared_ptr<ApiClient>& client,
                                                              const OperationRequest& request)
{
    utility::string_t responseType;
    auto text = sendOperation(client, request, responseType, BodyUse::Decoded);
    const utility::string_t operation = request.operation;
    return text.then(
        [responseType, operation](const utility::string_t& body) {
            return decodeModelArray<T>(body, responseType, operation);
        },
        inlineContinuation());
}

// For operations whose answer carries nothing: the body is read after the check and dropped.
pplx::task<void> callForNothing(const std::shared_ptr<ApiClient>& client, const OperationRequest& request);

} // namespace detail
} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
