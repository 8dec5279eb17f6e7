/*
 * Carries out a generated operation: sendOperation picks the Accept and request content types from
 * what the operation produces and consumes, builds the body, calls ApiClient::callApi and hands
 * the response to checkResponse. The result is a task fed by a task_completion_event, which
 * checkResponse and whenBodyComplete settle with the body text or an exception once the whole body
 * has arrived. Continuations use inlineContinuation, so they run on the thread that finished the
 * step before them instead of being queued. callForNothing waits for the same checks and drops the
 * body.
 */
#include "api/ApiOperation.h"

#include "model/JsonBody.h"
#include "model/MultipartFormData.h"

#include <sstream>
#include <stdexcept>
#include <utility>

namespace io {
namespace swagger {
namespace client {
namespace api {
namespace detail {

namespace {

class InlineScheduler : public pplx::scheduler_interface
{
public:
    // Runs each task at once on the calling thread instead of queueing it on a pool.
    void schedule(pplx::TaskProc_t proc, void* param) override { proc(param); }
};

} // namespace

pplx::task_options inlineContinuation()
{
    // Never destroyed: tasks may still refer to it while the process exits.
    static const auto* scheduler = new std::shared_ptr<InlineScheduler>(std::make_shared<InlineScheduler>());
    return pplx::task_options(*scheduler);
}

namespace {

const utility::string_t kJson = U("application/json");
const utility::string_t kMultipart = U("multipart/form-data");

// Lets a MultipartFormData go to callApi as the post body; it shares the object, so the boundary
// put into the Content-Type matches what writeTo writes.
class MultipartBody : public model::IHttpBody
{
public:
    explicit MultipartBody(std::shared_ptr<model::MultipartFormData> data)
        : m_Data(std::move(data))
    {
    }
    void writeTo(std::ostream& stream) override { m_Data->writeTo(stream); }

private:
    std::shared_ptr<model::MultipartFormData> m_Data;
};

using Settle = pplx::task_completion_event<utility::string_t>;

// The body as a stream for an ApiException; null when it broke off while being read (the
// status is still worth reporting).
std::shared_ptr<std::istream> bodyStream(const web::http::http_response& response, bool arrived)
{
    if (!arrived)
        return nullptr;
    try {
        // true reads the body as text whatever its content type says; a failure here also yields
        // null.
        return std::make_shared<std::stringstream>(response._get_impl()->extract_utf8string(true));
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Runs then(arrived) once the whole body is in (arrived true) or has broken off (false, with the
// HTTP library's exception in `failure`). Waits for nothing: the step runs on the thread that
// read the last byte. Whatever it throws settles `done`.
template <class Then>
void whenBodyComplete(const web::http::http_response& response, const Settle& done, Then then)
{
    // _get_data_available completes when the last byte is in, or fails when reading broke off.
    pplx::create_task(response._get_impl()->_get_data_available())
        .then(
            [done, then](pplx::task<utility::size64_t> body) {
                bool arrived = true;
                std::exception_ptr failure;
                try {
                    body.get();
                } catch (...) {
                    arrived = false;
                    failure = std::current_exception();
                }
                // Exceptions from then, including the ApiException the error branches throw on
                // purpose, become the failure of done.
                try {
                    then(arrived, failure);
                } catch (...) {
                    done.set_exception(std::current_exception());
                }
            },
            inlineContinuation());
}

// Checks the response in this order: error status, redirect, HTML login page, response type;
// settles `done` with the body text or the failure. A 2xx body that passed goes to the observer
// (when there is one) first.
void checkResponse(const web::http::http_response& response,
                   const utility::string_t& operation,
                   const utility::string_t& redirectText,
                   const utility::string_t& responseType,
                   const ApiConfiguration::ResponseBodyObserver& observer,
                   const Settle& done)
{
    const utility::string_t errorPrefix = U("error calling ") + operation + U(": ");
    const auto status = response.status_code();
    // e.g. a 404 from getItem fails with code 404, message "error calling getItem: Not Found" and
    // the body, but only once the body has been read.
    if (status >= 400) {
        const utility::string_t message = errorPrefix + response.reason_phrase();
        whenBodyComplete(response, done, [response, status, message](bool arrived, std::exception_ptr) {
            throw ApiException(status, message, bodyStream(response, arrived));
        });
        return;
    }
    // Thrown synchronously; sendOperation's continuation catches it into done. Other 3xx codes go
    // on to the checks below.
    if (status == 302)
        throw ApiException(302, U("302 error"));

    const auto& headers = response.headers();
    auto contentType = headers.find(web::http::header_names::content_type);
    // Without a Content-Type header neither the HTML nor the type check applies, and the body is
    // taken as it comes.
    if (contentType != headers.end()) {
        const utility::string_t value = contentType->second;
        // The server answers an expired session with its HTML login page.
        if (value.find(U("text/html")) != utility::string_t::npos)
            throw ApiException(302, redirectText);
        // A substring test: "application/json; charset=utf-8" passes for responseType
        // "application/json".
        if (value.find(responseType) == utility::string_t::npos) {
            const utility::string_t message = errorPrefix + kUnexpectedResponseType + value;
            whenBodyComplete(response, done, [response, message](bool arrived, std::exception_ptr) {
                throw ApiException(500, message, bodyStream(response, arrived));
            });
            return;
        }
    }
    // 3xx answers other than 302 that pass the checks also settle done with their body, but only
    // 2xx bodies reach the observer.
    const bool success = status >= 200 && status < 300;
    whenBodyComplete(response, done, [response, done, success, observer](bool arrived, std::exception_ptr failure) {
        if (!arrived)
            std::rethrow_exception(failure);
        utility::string_t body = response._get_impl()->extract_string();
        if (success && observer)
            observer(body);
        done.set(std::move(body));
    });
}

} // namespace

utility::string_t encodePathSegment(const utility::string_t& value)
{
    static const char hex[] = "0123456789ABCDEF";
    const std::string bytes = utility::conversions::to_utf8string(value);
    std::string encoded;
    encoded.reserve(bytes.size());
    // Each UTF-8 byte outside A-Z, a-z, 0-9 and "-._~" becomes %XX in upper-case hex: "a b/é"
    // becomes "a%20b%2F%C3%A9".
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
                                || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_'
                                || byte == '~';
        if (unreserved) {
            encoded.push_back(c);
        } else {
            encoded.push_back('%');
            encoded.push_back(hex[byte >> 4]);
            encoded.push_back(hex[byte & 0x0F]);
        }
    }
    // "." and ".." stay dot-segments even when unreserved: a server or proxy that normalises the
    // path would take them as "this folder" and "the folder above".
    if (encoded == "." || encoded == "..")
        encoded = encoded.size() == 1 ? "%2E" : "%2E%2E";
    return utility::conversions::to_string_t(encoded);
}

void substitutePathParameter(utility::string_t& path, const utility::string_t& name, const utility::string_t& value)
{
    const utility::string_t placeholder = U("{") + name + U("}");
    const utility::string_t encoded = encodePathSegment(value);
    // Every occurrence is replaced and the search resumes after the inserted text, so
    // "/a/{id}/b/{id}" with id "7" becomes "/a/7/b/7"; a path without the placeholder stays as it
    // is.
    for (size_t at = path.find(placeholder); at != utility::string_t::npos;
         at = path.find(placeholder, at + encoded.size()))
        path.replace(at, placeholder.size(), encoded);
}

void requireJsonResponse(const utility::string_t& responseType, const utility::string_t& operation)
{
    // Only the exact text "application/json" passes; multipart or a type with parameters is
    // refused.
    if (responseType != kJson)
        throw ApiException(500, U("error calling ") + operation + U(": unsupported response type"));
}

pplx::task<utility::string_t> sendOperation(const std::shared_ptr<ApiClient>& client,
                                            const OperationRequest& request,
                                            utility::string_t& responseType,
                                            BodyUse use)
{
    // This and the 400 and 415 throws below happen before any task exists, so they reach the
    // caller directly, not through the returned task.
    if (!client)
        throw std::logic_error("API object has no ApiClient");
    std::shared_ptr<ApiConfiguration> configuration = client->getConfiguration();
    if (!configuration)
        configuration = std::make_shared<ApiConfiguration>();
    const utility::string_t qualified = request.apiName + U("->") + request.operation;

    std::map<utility::string_t, utility::string_t> queryParams;
    std::map<utility::string_t, utility::string_t> headerParams(configuration->getDefaultHeaders());
    std::map<utility::string_t, utility::string_t> formParams;
    std::map<utility::string_t, std::shared_ptr<model::HttpContent>> fileParams;

    // JSON wins whenever listed or when nothing is listed; produces {multipart} alone gives
    // multipart, and a list with neither fails.
    if (request.produces.empty() || request.produces.count(kJson))
        responseType = kJson;
    else if (request.produces.count(kMultipart))
        responseType = kMultipart;
    else
        throw ApiException(400, qualified + U(" does not produce any supported media type"));
    // Set after copying the default headers, so it replaces any Accept they held.
    headerParams[U("Accept")] = responseType;

    std::shared_ptr<model::IHttpBody> httpBody;
    utility::string_t requestType;
    const bool hasBody = request.bodyModel || request.bodyJson;
    // The same rule as for answers picks the request type, set even when there is no body; for
    // JSON bodyJson is preferred over bodyModel, for multipart the model comes first.
    if (request.consumes.empty() || request.consumes.count(kJson)) {
        requestType = kJson;
        if (hasBody)
            httpBody = std::make_shared<model::JsonBody>(request.bodyJson ? *request.bodyJson
                                                                          : request.bodyModel->toJson());
    } else if (request.consumes.count(kMultipart)) {
        auto multipart = std::make_shared<model::MultipartFormData>();
        if (request.bodyModel)
            request.bodyModel->toMultipart(multipart, request.bodyName);
        else if (request.bodyJson)
            multipart->add(model::ModelBase::toHttpContent(request.bodyName, *request.bodyJson, kJson));
        httpBody = std::make_shared<MultipartBody>(multipart);
        requestType = kMultipart + U("; boundary=") + multipart->getBoundary();
    } else {
        throw ApiException(415, qualified + U(" does not consume any supported media type"));
    }

    const utility::string_t operation = request.operation;
    // Base URL plus path, used as the message when the server answers with its HTML login page.
    const utility::string_t redirectText = configuration->getBaseUrl() + request.path;
    const utility::string_t expected = responseType;
    // Only a body that is about to be decoded as JSON is shown; copying an empty observer is free.
    ApiConfiguration::ResponseBodyObserver observer;
    if (use == BodyUse::Decoded && responseType == kJson)
        observer = configuration->getResponseBodyObserver();
    Settle done;
    // queryParams, formParams and fileParams stay empty here: what the operation sends is in the
    // path, the headers and httpBody.
    client
        ->callApi(request.path, request.method, queryParams, httpBody, headerParams, formParams, fileParams,
                  requestType)
        .then(
            [operation, redirectText, expected, observer, done](pplx::task<web::http::http_response> sent) {
                try {
                    // sent.get() rethrows transport failures, which, like checkResponse's
                    // synchronous throws, become the failure of the returned task.
                    checkResponse(sent.get(), operation, redirectText, expected, observer, done);
                } catch (...) {
                    done.set_exception(std::current_exception());
                }
            },
            inlineContinuation());
    return pplx::task<utility::string_t>(done);
}

pplx::task<void> callForNothing(const std::shared_ptr<ApiClient>& client, const OperationRequest& request)
{
    utility::string_t responseType;
    // Every check still applies; only the body text is dropped once the task succeeds.
    return sendOperation(client, request, responseType).then([](const utility::string_t&) {}, inlineContinuation());
}

} // namespace detail
} // namespace api
} // namespace client
} // namespace swagger
} // namespace io
