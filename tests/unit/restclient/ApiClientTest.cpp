/*
 * Tests ApiClient both directly and through detail::sendOperation against a RecordingHttpServer,
 * which records each request and answers from a queue of scripted responses, so each test enqueues
 * one response per request it expects. The tests check that bad argument combinations are refused
 * before sending, how parameterToString formats values, and which headers and bodies the client
 * builds for GET, query, form and multipart calls. They also check how an operation's produces and
 * consumes lists pick Accept and Content-Type. The multipart body is checked by running a Python
 * email parser over it through resttest::runPython, not by comparing strings.
 */
#include "RestTestSupport.h"

#include "api/ApiClient.h"
#include "api/ApiOperation.h"
#include "api/OrgRestServiceApi.h"
#include "model/HttpContent.h"
#include "model/JsonBody.h"
#include "model/OrgIdKeyParam.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace io::swagger::client::api;
using namespace io::swagger::client::model;
using testsupport::RecordingHttpServer;
using testsupport::ScriptedResponse;

namespace {

using StringMap = std::map<utility::string_t, utility::string_t>;
using FileMap = std::map<utility::string_t, std::shared_ptr<HttpContent>>;

// Builds one upload part with form-data disposition, a file name, the image/png type and the given
// bytes held in a stringstream, which the client reads as the part's payload.
std::shared_ptr<HttpContent> filePart(const std::string& fileName, const std::string& bytes)
{
    auto part = std::make_shared<HttpContent>();
    part->setContentDisposition("form-data");
    part->setFileName(fileName);
    part->setContentType("image/png");
    part->setData(std::make_shared<std::stringstream>(bytes));
    return part;
}

} // namespace

TEST(ApiClient, RefusesContradictoryArgumentsBeforeSending)
{
    RecordingHttpServer server;
    auto client = resttest::makeClient(server);
    auto body = std::make_shared<JsonBody>(web::json::value::object());
    // The map key "file" becomes the form field name, while "a.png" is the part's separate file
    // name.
    const FileMap files{{"file", filePart("a.png", "x")}};
    const StringMap form{{"k", "v"}};

    struct Case
    {
        std::shared_ptr<IHttpBody> body;
        StringMap form;
        FileMap files;
        std::string contentType;
        std::string message;
    };
    // Each case pairs arguments that cannot go together with the exact 400 message expected. The
    // third case shows that files alone are refused unless the content type is
    // multipart/form-data.
    const Case cases[] = {
        {body, form, {}, "application/json", "Cannot have body and form params"},
        {body, {}, files, "multipart/form-data", "Cannot have body and file params"},
        {nullptr, {}, files, "application/json", "Operations with file parameters must be called with multipart/form-data"},
    };
    for (const auto& c : cases) {
        // captureApiException runs the lambda and reports whether it threw, with the code and
        // message. The .get() makes an error raised inside the returned task surface here as well.
        const auto failure = resttest::captureApiException(
            [&] { client->callApi("/x", "POST", {}, c.body, {}, c.form, c.files, c.contentType).get(); });
        EXPECT_TRUE(failure.thrown) << c.message;
        EXPECT_EQ(failure.code, 400);
        EXPECT_EQ(failure.message, c.message);
    }
    // No response was enqueued and no request arrived, which proves all three checks run before
    // anything is sent.
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST(ApiClient, ParameterToStringFormats)
{
    EXPECT_EQ(ApiClient::parameterToString(utility::string_t("a/b c")), "a/b c");
    EXPECT_EQ(ApiClient::parameterToString(int32_t(-42)), "-42");
    // 9007199254740993 is 2^53+1, which a double cannot hold exactly, so this shows the int64
    // overload formats the value without a floating-point round trip.
    EXPECT_EQ(ApiClient::parameterToString(int64_t(9007199254740993LL)), "9007199254740993");
    // Floating values print with six fixed decimals, so 2.5 becomes "2.500000" and 1.0f becomes
    // "1.000000".
    EXPECT_EQ(ApiClient::parameterToString(2.5), "2.500000");
    EXPECT_EQ(ApiClient::parameterToString(1.0f), "1.000000");
    const auto when = utility::datetime::from_string("2024-03-05T06:07:08Z", utility::datetime::ISO_8601);
    // A datetime goes back out in ISO 8601 with the trailing Z, the same text it was parsed from.
    EXPECT_EQ(ApiClient::parameterToString(when), "2024-03-05T06:07:08Z");
}

TEST(ApiClient, GetCarriesAcceptDefaultHeadersAndUserAgentButNoBody)
{
    RecordingHttpServer server;
    server.enqueue(ScriptedResponse::json(R"({"code":200,"data":{"name":"P"}})"));
    OrgRestServiceApi api(resttest::makeClient(server));

    auto result = api.getDeptDetailInfo("abc").get();

    ASSERT_EQ(server.requestCount(), 1u);
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, "GET");
    // The /rs prefix comes from the client's base URL, as the /q to /rs/q case below also shows.
    // The id is appended as the final path segment.
    EXPECT_EQ(request.target, "/rs/org/dept/detail/abc");
    EXPECT_EQ(request.header("Accept"), "application/json");
    // getDeptDetailInfo passes no cookie, so this header comes from the client
    // resttest::makeClient builds, and every request in these tests is expected to carry it.
    EXPECT_EQ(request.header("Cookie"), "JSESSIONID=session-1");
    // With no user agent configured, the header is still sent but empty. The next test shows a
    // configured value replacing it.
    EXPECT_TRUE(request.hasHeader("User-Agent"));
    EXPECT_EQ(request.header("User-Agent"), "");
    // A GET without a body sends no Content-Type at all.
    EXPECT_FALSE(request.hasHeader("Content-Type"));
    EXPECT_EQ(request.body, "");
    ASSERT_TRUE(result->getData());
    EXPECT_EQ(result->getData()->getName(), "P");
}

TEST(ApiClient, ConfiguredUserAgentAndQueryParameters)
{
    RecordingHttpServer server;
    server.enqueue(ScriptedResponse::json("{}"));
    auto client = resttest::makeClient(server);
    client->getConfiguration()->setUserAgent("overview/1.0");

    // The key "a b" and the value "x&y" are both percent-encoded. The space becomes %20, not +,
    // and the & becomes %26 so it cannot split the pair.
    client->callApi("/q", "GET", {{"a b", "x&y"}}, nullptr, {}, {}, {}, "application/json").get();

    const auto request = server.lastRequest();
    EXPECT_EQ(request.header("User-Agent"), "overview/1.0");
    // path is the target without its query string, which is compared on its own below.
    EXPECT_EQ(request.path, "/rs/q");
    EXPECT_EQ(request.query, "a%20b=x%26y");
}

TEST(ApiClient, FormParametersBecomeJsonOrUrlEncodedBodies)
{
    RecordingHttpServer server;
    server.enqueue(ScriptedResponse::json("{}"));
    server.enqueue(ScriptedResponse::json("{}"));
    auto client = resttest::makeClient(server);

    // With application/json the form map is written as a JSON object.
    client->callApi("/f", "POST", {}, nullptr, {}, {{"name", "N"}}, {}, "application/json").get();
    // With text/plain the same form is URL-encoded, and the Content-Type is replaced by
    // application/x-www-form-urlencoded.
    client->callApi("/f", "POST", {}, nullptr, {}, {{"name", "a b"}}, {}, "text/plain").get();

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, R"({"name":"N"})");
    // find is used so a charset or other suffix after application/json does not fail the check.
    EXPECT_NE(requests[0].header("Content-Type").find("application/json"), std::string::npos);
    EXPECT_EQ(requests[1].body, "name=a%20b");
    EXPECT_EQ(requests[1].header("Content-Type"), "application/x-www-form-urlencoded");
}

TEST(ApiClient, FileParametersSendMultipartThatPythonParses)
{
    RecordingHttpServer server;
    server.enqueue(ScriptedResponse::json("{}"));
    auto client = resttest::makeClient(server);
    // Passing the length 8 explicitly keeps the embedded \x00 and the \xff after it; without it
    // the string would stop at the NUL.
    const std::string picture("\x89PNG\r\n\x00\xff", 8);

    client->callApi("/upload", "POST", {}, nullptr, {}, {{"title", "项目"}},
                    {{"file", filePart("a.png", picture)}}, "multipart/form-data")
        .get();

    const auto request = server.lastRequest();
    const std::string contentType = request.header("Content-Type");
    const std::string prefix = "multipart/form-data; boundary=";
    ASSERT_EQ(contentType.compare(0, prefix.size(), prefix), 0) << contentType;
    // Only the boundary's length, 36 characters, is pinned, because its value changes on every
    // request.
    EXPECT_EQ(contentType.size() - prefix.size(), 36u);
    // Content-Length must equal the byte count of the body, which includes multibyte UTF-8 text
    // and binary bytes.
    EXPECT_EQ(request.header("Content-Length"), std::to_string(request.body.size()));

    // Parsed by Python's email package, not by our code.
    const std::string file = resttest::writeTempFile("Content-Type: " + contentType + "\r\n\r\n" + request.body);
    const std::string script = R"PY(
import sys, email, email.policy
msg = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=email.policy.HTTP)
for part in msg.iter_parts():
    print(part.get_param('name', header='content-disposition'), part.get_filename(), part.get_content_type(),
          part.get_payload(decode=True).hex())
)PY";
    // For each part the script prints the name, the filename, the content type and the decoded
    // payload as hex. The title part has no filename (None) and defaults to text/plain.
    const std::string parsed = resttest::runPython(script, file);
    std::remove(file.c_str());
    // The hex strings are the UTF-8 bytes of the title and the eight picture bytes, so any
    // mangling of non-ASCII or binary data shows up here.
    EXPECT_EQ(parsed, "title None text/plain " + std::string("e9a1b9e79bae") + "\n"
                      "file a.png image/png 89504e470d0a00ff\n");
}

TEST(ApiClient, MediaTypeNegotiationOfOperations)
{
    RecordingHttpServer server;
    auto client = resttest::makeClient(server);
    // Fills an OperationRequest by hand so sendOperation's media-type negotiation can be driven
    // without a generated API class.
    detail::OperationRequest request;
    request.apiName = "SomeApi";
    request.operation = "someOp";
    request.method = "POST";
    request.path = "/op";
    utility::string_t responseType;

    // When produces lists only text/plain, no response type is acceptable, and the refusal is a
    // 400 prefixed with apiName->operation.
    request.produces = {"text/plain"};
    auto failure = resttest::captureApiException([&] { detail::sendOperation(client, request, responseType); });
    EXPECT_EQ(failure.code, 400);
    EXPECT_EQ(failure.message, "SomeApi->someOp does not produce any supported media type");

    request.produces = {"application/json"};
    // A consumes list with only text/xml is refused with 415 instead.
    request.consumes = {"text/xml"};
    failure = resttest::captureApiException([&] { detail::sendOperation(client, request, responseType); });
    EXPECT_EQ(failure.code, 415);
    EXPECT_EQ(failure.message, "SomeApi->someOp does not consume any supported media type");
    // Neither refusal reached the server.
    EXPECT_EQ(server.requestCount(), 0u);

    // A multipart-only operation writes its body parameter as parts named after the parameter.
    auto key = std::make_shared<OrgIdKeyParam>();
    key->setUnid("u1");
    // Only unid was set on the model, and only that field appears as a part, named bodyName.unid.
    request.consumes = {"multipart/form-data"};
    request.produces = {"multipart/form-data"};
    request.bodyModel = key;
    request.bodyName = "keyParam";
    ScriptedResponse answer;
    answer.headers = {{"Content-Type", "multipart/form-data; boundary=x"}};
    server.enqueue(answer);
    // responseType is an out parameter chosen from produces and set before the returned task is
    // waited on.
    auto text = detail::sendOperation(client, request, responseType);
    EXPECT_EQ(responseType, "multipart/form-data");
    text.get();
    const auto sent = server.lastRequest();
    EXPECT_EQ(sent.header("Accept"), "multipart/form-data");
    const std::string boundary = sent.header("Content-Type").substr(std::string("multipart/form-data; boundary=").size());
    // The expected body starts with CRLF before the first delimiter and ends with the closing "--"
    // delimiter and CRLF.
    EXPECT_EQ(sent.body, "\r\n--" + boundary + "\r\nContent-Disposition: form-data; name=\"keyParam.unid\"\r\n\r\nu1\r\n--"
                             + boundary + "--\r\n");
    // decodeModel refuses the multipart response type with a 500 that names the operation.
    failure = resttest::captureApiException(
        [&] { detail::decodeModel<OrgIdKeyParam>("{}", responseType, request.operation); });
    EXPECT_EQ(failure.code, 500);
    EXPECT_EQ(failure.message, "error calling someOp: unsupported response type");
}
