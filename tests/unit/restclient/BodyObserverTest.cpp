/*
 * Checks the response-body observer that a client configuration can carry. Each test scripts
 * answers on a RecordingHttpServer, calls an OrgRestServiceApi operation through a client built on
 * that server, and compares what the observer recorded. The fixture installs the observer in
 * SetUp, so every TEST_F starts with an empty record. The tests expect the observer to get the raw
 * bytes of each successful answer the client decodes, once and before decoding. They also expect
 * it to get nothing for failed or undecoded answers, and expect an exception it throws to fail the
 * request.
 */
#include "RestTestSupport.h"

#include "api/OrgRestServiceApi.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

using namespace io::swagger::client::api;
using namespace io::swagger::client::model;
using testsupport::RecordingHttpServer;
using testsupport::ScriptedResponse;

namespace {

// What the observer of one configuration was handed; it is called on an I/O thread.
class SeenBodies
{
public:
    // Returns a callback that captures this object by pointer, so the SeenBodies must outlive
    // every request made through a configuration that holds the callback.
    ApiConfiguration::ResponseBodyObserver observer()
    {
        // Appends under the lock because the call arrives on an I/O thread while the test thread
        // may read bodies() at the same time.
        return [this](const utility::string_t& body) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_bodies.push_back(body);
        };
    }
    // Returns a copy taken under the lock, so the caller can inspect it without racing later
    // appends.
    std::vector<std::string> bodies() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_bodies;
    }

private:
    // mutable so that the const bodies() can still lock it.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_bodies;
};

// The reason phrase is "OK" only for 200 and "Failed" for every other status, so 201 also gets
// "Failed". An empty contentType leaves headers as ScriptedResponse defaults them.
ScriptedResponse answer(int status, const std::string& contentType, const std::string& body)
{
    ScriptedResponse response;
    response.status = status;
    response.reason = status == 200 ? "OK" : "Failed";
    if (!contentType.empty())
        response.headers = {{"Content-Type", contentType}};
    response.body = body;
    return response;
}

// A large answer, as the region table is.
std::string manyNodes(int count)
{
    // Writes count objects whose names end in 0 to count-1, with ",\n " before every object but
    // the first. For count 4000 the last name ends in 3999, which the large case checks.
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += (i ? ",\n " : "") + std::string(R"({"name":"节点)") + std::to_string(i) + R"(","type":1})";
    return text + "]";
}

class BodyObserver : public ::testing::Test
{
protected:
    RecordingHttpServer server;
    SeenBodies seen;
    // makeClient is given the server member declared above it. api is built on the same client, so
    // the observer set on that client's configuration in SetUp applies to every api call.
    std::shared_ptr<ApiClient> client = resttest::makeClient(server);
    OrgRestServiceApi api{client};

    void SetUp() override { client->getConfiguration()->setResponseBodyObserver(seen.observer()); }
};

} // namespace

// Each case pairs one scripted answer with the call that consumes it. The loop checks that exactly
// one more body was recorded and that it equals the scripted bytes, not a re-serialisation from
// the models.
TEST_F(BodyObserver, SeesTheBytesOfEachDecodedAnswerOnceAsTheyCame)
{
    // Spacing, key order, escapes and keys no model knows would all change if the body were
    // written out again from the models.
    const std::string envelope = " {\"msg\" : \"\\u597d\",\n\t\"extra\":[1, 2.50, null], \"code\":200,"
                                 " \"data\":{\"name\":\"一号项目\"}}  ";
    const std::string nodes = manyNodes(4000);
    struct Case
    {
        const char* what;
        ScriptedResponse response;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"one model", answer(200, "application/json", envelope),
         [&] {
             const auto result = api.getDeptDetailInfo("d1").get();
             EXPECT_EQ(result->getCode(), 200);
             EXPECT_EQ(result->getMsg(), "好");
         }},
        {"JSON with a charset", answer(200, "application/json;charset=UTF-8", envelope),
         [&] { EXPECT_EQ(api.getDeptDetailInfo("d1").get()->getMsg(), "好"); }},
        {"a list of models, large", answer(200, "application/json", nodes),
         [&] {
             const auto result = api.getOrgList().get();
             ASSERT_EQ(result.size(), 4000u);
             EXPECT_EQ(result.back()->getName(), "节点3999");
         }},
        {"status 201", answer(201, "application/json", "[]"), [&] { EXPECT_TRUE(api.getOrgList().get().empty()); }},
    };
    // Bodies accumulate across cases on one fixture, so before carries the count left by the
    // previous case.
    std::size_t before = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.enqueue(c.response);
        ASSERT_NO_THROW(c.call());
        const auto bodies = seen.bodies();
        ASSERT_EQ(bodies.size(), before + 1);
        // Compared with == and only the first 200 characters printed on failure, so a mismatch on
        // the 4000-node body stays readable.
        EXPECT_TRUE(bodies.back() == c.response.body) << bodies.back().substr(0, 200);
        before = bodies.size();
    }
}

TEST_F(BodyObserver, SeesTheBodyBeforeItIsDecoded)
{
    // The decoding fails after the observer had the body: the caller keeps only what decoded.
    const std::string broken = R"({"code":)";
    server.enqueue(ScriptedResponse::json(broken));
    EXPECT_THROW(api.getDeptDetailInfo("d1").get(), web::json::json_exception);
    // Only the truncated text was recorded: the observer ran, and then decoding threw
    // json_exception.
    EXPECT_EQ(seen.bodies(), std::vector<std::string>{broken});
}

// Each case expects the record to stay empty. The final request count, one per case, shows every
// call reached the server, so an empty record does not come from a request that was never sent.
TEST_F(BodyObserver, SeesNothingOfFailedOrUndecodedAnswers)
{
    ScriptedResponse cut = ScriptedResponse::json(R"({"code":200,"msg":"a message long enough to cut"})");
    cut.fault = ScriptedResponse::Fault::CloseMidBody;
    const auto fails = [&] { EXPECT_ANY_THROW(api.getDeptDetailInfo("d1").get()); };
    struct Case
    {
        const char* what;
        ScriptedResponse response;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"404 with a JSON body", answer(404, "application/json", R"({"code":404})"), fails},
        {"500 with a JSON body", answer(500, "application/json", R"({"code":500})"), fails},
        {"302", answer(302, "application/json", "{}"), fails},
        {"HTML login page", answer(200, "text/html", "<html>login</html>"), fails},
        {"other type", answer(200, "text/plain", "{}"), fails},
        {"body broken off", cut, fails},
        // Not a success, though the client decodes it as it always did.
        {"301 with a JSON body", answer(301, "application/json", R"({"code":200})"),
         [&] { EXPECT_EQ(api.getDeptDetailInfo("d1").get()->getCode(), 200); }},
        {"answer dropped by the operation", answer(200, "application/json", R"({"code":200})"),
         [&] {
             // setSummaryInfos succeeds on a 200 JSON answer, yet its body is not passed to the
             // observer.
             auto update = std::make_shared<SummaryInfoEditParam>();
             update->setKeyParam(std::make_shared<OrgIdKeyParam>());
             EXPECT_NO_THROW(api.setSummaryInfos(update).get());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.enqueue(c.response);
        c.call();
        EXPECT_TRUE(seen.bodies().empty());
    }
    EXPECT_EQ(server.requestCount(), std::size(cases));
}

// An observer set after SetUp replaces the fixture's. Its std::runtime_error is expected to come
// out of get() in place of a result.
TEST_F(BodyObserver, WhatItThrowsFailsTheRequest)
{
    client->getConfiguration()->setResponseBodyObserver(
        [](const utility::string_t&) { throw std::runtime_error("observer failed"); });
    server.enqueue(ScriptedResponse::json(R"({"code":200})"));
    EXPECT_THROW(api.getDeptDetailInfo("d1").get(), std::runtime_error);
}

// A plain test, so no SetUp installs an observer. It checks that a fresh configuration has none
// and that assigning an empty function clears one.
TEST(BodyObserverUnset, ChangesNothing)
{
    RecordingHttpServer server;
    SeenBodies seen;
    auto client = resttest::makeClient(server);
    EXPECT_FALSE(client->getConfiguration()->getResponseBodyObserver());
    OrgRestServiceApi api(client);

    // Set and then cleared: the configuration is as it was.
    client->getConfiguration()->setResponseBodyObserver(seen.observer());
    // An empty std::function tests false, and that is what the next assertion reads back.
    client->getConfiguration()->setResponseBodyObserver({});
    EXPECT_FALSE(client->getConfiguration()->getResponseBodyObserver());

    server.enqueue(ScriptedResponse::json(R"({"code":200,"msg":"好"})"));
    const auto result = api.getDeptDetailInfo("d1").get();
    EXPECT_EQ(result->getCode(), 200);
    EXPECT_EQ(result->getMsg(), "好");
    EXPECT_TRUE(seen.bodies().empty());
}
