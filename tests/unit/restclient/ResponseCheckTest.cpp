/*
 * Checks how OrgRestServiceApi calls turn unusable answers into errors. Each case scripts one
 * reply, calls through a client on a RecordingHttpServer and inspects what was thrown.
 * captureApiException records whether an ApiException came out, with its code, message and
 * optional content, so a table can list the expected outcome for each kind of failure. Separate
 * tests check that a JSON type with a charset is accepted, that bad JSON or a wrong shape raises
 * the JSON library's exception, and that broken connections come out as http_exception rather than
 * ApiException.
 */
#include "RestTestSupport.h"

#include "api/OrgRestServiceApi.h"

#include <gtest/gtest.h>

using namespace io::swagger::client::api;
using namespace io::swagger::client::model;
using testsupport::RecordingHttpServer;
using testsupport::ScriptedResponse;

namespace {

// The reason phrase is passed in here because the expected failure messages quote it. An empty
// contentType adds no Content-Type header.
ScriptedResponse answer(int status, const std::string& reason, const std::string& contentType, const std::string& body)
{
    ScriptedResponse response;
    response.status = status;
    response.reason = reason;
    if (!contentType.empty())
        response.headers = {{"Content-Type", contentType}};
    response.body = body;
    return response;
}

} // namespace

TEST(ResponseCheck, FailuresBecomeApiExceptionsInOrder)
{
    struct Case
    {
        const char* what;
        ScriptedResponse response;
        int code;
        std::string message; // "{base}" stands for the configured base URL
        bool hasContent;
        std::string content;
    };
    // An error status wins over any content type and keeps the body as content. A 200 carrying
    // HTML is expected as code 302, with the request URL as the message and no content. A 200 of
    // another type becomes 500 naming that type.
    const Case cases[] = {
        {"status 404 keeps the body", answer(404, "Not Found", "application/json", R"({"msg":"gone"})"), 404,
         "error calling getDeptDetailInfo: Not Found", true, R"({"msg":"gone"})"},
        {"status 500", answer(500, "Internal Server Error", "", "boom"), 500,
         "error calling getDeptDetailInfo: Internal Server Error", true, "boom"},
        {"status before HTML", answer(404, "Not Found", "text/html;charset=UTF-8", "<html/>"), 404,
         "error calling getDeptDetailInfo: Not Found", true, "<html/>"},
        {"redirect", answer(302, "Found", "text/html", ""), 302, "302 error", false, ""},
        {"HTML login page", answer(200, "OK", "text/html; charset=UTF-8", "<html>login</html>"), 302,
         "{base}/org/dept/detail/d1", false, ""},
        {"other type", answer(200, "OK", "text/plain", "plain"), 500,
         "error calling getDeptDetailInfo: unexpected response type: text/plain", true, "plain"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own server and client, so a queued reply cannot leak into the next
        // case.
        RecordingHttpServer server;
        server.enqueue(c.response);
        OrgRestServiceApi api(resttest::makeClient(server));

        const auto failure = resttest::captureApiException([&] { api.getDeptDetailInfo("d1").get(); });

        std::string expected = c.message;
        // rfind at position 0 tests for the prefix. For example, {base}/org/dept/detail/d1 becomes
        // the server's base URL followed by /rs/org/dept/detail/d1.
        if (expected.rfind("{base}", 0) == 0)
            expected = server.baseUrl() + "/rs" + expected.substr(6);
        EXPECT_TRUE(failure.thrown);
        EXPECT_EQ(failure.code, c.code);
        EXPECT_EQ(failure.message, expected);
        EXPECT_EQ(failure.hasContent, c.hasContent);
        EXPECT_EQ(failure.content, c.content);
    }
}

TEST(ResponseCheck, JsonTypeWithCharsetIsAccepted)
{
    RecordingHttpServer server;
    server.enqueue(answer(200, "OK", "application/json;charset=UTF-8", R"({"code":200,"msg":"好"})"));
    OrgRestServiceApi api(resttest::makeClient(server));

    const auto result = api.getDeptDetailInfo("d1").get();
    EXPECT_EQ(result->getCode(), 200);
    EXPECT_EQ(result->getMsg(), "好");
}

TEST(ResponseCheck, BadJsonAndWrongShapesRaiseTheJsonLibraryError)
{
    RecordingHttpServer server;
    OrgRestServiceApi api(resttest::makeClient(server));

    server.enqueue(ScriptedResponse::json("{\"code\":"));
    EXPECT_THROW(api.getDeptDetailInfo("d1").get(), web::json::json_exception);

    server.enqueue(ScriptedResponse::json(R"({"name":"not a list"})"));
    EXPECT_THROW(api.getOrgList().get(), web::json::json_exception);

    // An empty array still decodes to an empty list, so the throw above came from the shape of the
    // answer, not from getOrgList itself.
    server.enqueue(ScriptedResponse::json("[]"));
    EXPECT_TRUE(api.getOrgList().get().empty());
}

TEST(ResponseCheck, BrokenConnectionsSurfaceAsLibraryErrorsNotApiExceptions)
{
    using Fault = ScriptedResponse::Fault;
    const Fault faults[] = {Fault::CloseBeforeResponse, Fault::CloseMidBody, Fault::TruncatedBody};
    for (const Fault fault : faults) {
        // The cast lets the trace show which fault failed as a number.
        SCOPED_TRACE(static_cast<int>(fault));
        RecordingHttpServer server;
        auto response = ScriptedResponse::json(R"({"code":200,"msg":"a message long enough to cut"})");
        response.fault = fault;
        server.enqueue(response);
        OrgRestServiceApi api(resttest::makeClient(server));

        try {
            api.getDeptDetailInfo("d1").get();
            // Only http_exception is accepted. Any other exception type leaves the loop and fails
            // the test.
            ADD_FAILURE() << "no error for a broken answer";
        } catch (const ApiException& e) {
            ADD_FAILURE() << "transport failure reported as ApiException: " << e.what();
        } catch (const web::http::http_exception&) {
        }
        // Exactly one request per fault, so the error is not retried.
        EXPECT_EQ(server.requestCount(), 1u);
    }
}

TEST(ResponseCheck, ErrorStatusWithBrokenBodyStillReportsTheStatus)
{
    RecordingHttpServer server;
    auto response = answer(503, "Service Unavailable", "text/plain", "partial body here");
    response.fault = ScriptedResponse::Fault::TruncatedBody;
    server.enqueue(response);
    OrgRestServiceApi api(resttest::makeClient(server));

    // Even with the body cut short, the 503 status and its reason phrase are what get reported.
    const auto failure = resttest::captureApiException([&] { api.getDeptDetailInfo("d1").get(); });
    EXPECT_EQ(failure.code, 503);
    EXPECT_EQ(failure.message, "error calling getDeptDetailInfo: Service Unavailable");
}
