/*
 * Drives each generated REST service class against the ApiOperations fixture, which owns a
 * RecordingHttpServer and a client pointed at it. Each step enqueues one scripted answer, calls
 * one operation and waits on its task, then expectRequest checks the method, target, body and
 * standard headers of the last recorded request before the decoded result is inspected. The
 * answers cover full data, absent or partial fields, non-JSON and empty bodies, HTML and
 * plain-text content types, and HTTP error statuses. Together they pin down which cases decode,
 * which are ignored and which raise.
 */
#include "RestTestSupport.h"

#include "api/CommonDataRestServiceApi.h"
#include "api/DeptEffectImageRestServiceApi.h"
#include "api/OrgRestServiceApi.h"
#include "api/UserInfoRESTServiceApi.h"

#include <gtest/gtest.h>

using namespace io::swagger::client::api;
using namespace io::swagger::client::model;
using testsupport::RecordingHttpServer;
using testsupport::ScriptedResponse;

namespace {

// Members are initialized in declaration order, so server already exists when client is built from
// it.
class ApiOperations : public ::testing::Test
{
protected:
    RecordingHttpServer server;
    std::shared_ptr<ApiClient> client = resttest::makeClient(server);

    // The ASSERT leaves only this helper, not the test. Content-Type is expected only when a body
    // was sent, so operations without a body must send no Content-Type header.
    void expectRequest(const std::string& method, const std::string& target, const std::string& body)
    {
        ASSERT_GE(server.requestCount(), 1u);
        const auto request = server.lastRequest();
        EXPECT_EQ(request.method, method);
        EXPECT_EQ(request.target, target);
        EXPECT_EQ(request.body, body);
        EXPECT_EQ(request.header("Accept"), "application/json");
        EXPECT_EQ(request.header("Cookie"), "JSESSIONID=session-1");
        if (body.empty())
            EXPECT_FALSE(request.hasHeader("Content-Type"));
        else
            EXPECT_EQ(request.header("Content-Type"), "application/json");
    }
};

} // namespace

TEST_F(ApiOperations, MissingRequiredBodiesAreRefusedBeforeAnyRequest)
{
    OrgRestServiceApi org(client);
    DeptEffectImageRestServiceApi images(client);
    UserInfoRESTServiceApi users(client);
    struct Case
    {
        std::function<void()> call;
        std::string message;
    };
    // Every operation refuses a null required model with 400, and the message names the parameter
    // and the Api->method.
    const Case cases[] = {
        {[&] { org.editDeptInfo(nullptr); },
         "Missing required parameter 'deptEditParam' when calling OrgRestServiceApi->editDeptInfo"},
        {[&] { org.getSummaryInfos(nullptr); },
         "Missing required parameter 'keyParam' when calling OrgRestServiceApi->getSummaryInfos"},
        {[&] { org.setSummaryInfos(nullptr); },
         "Missing required parameter 'summaryInfoEditParam' when calling OrgRestServiceApi->setSummaryInfos"},
        {[&] { images.checkDeptEffectImageNames(nullptr); },
         "Missing required parameter 'deptEffectImageSaveParam' when calling "
         "DeptEffectImageRestServiceApi->checkDeptEffectImageNames"},
        {[&] { images.saveDeptEffectImages(nullptr); },
         "Missing required parameter 'deptEffectImageSaveParam' when calling "
         "DeptEffectImageRestServiceApi->saveDeptEffectImages"},
        {[&] { users.savePortraitInfo(nullptr); },
         "Missing required parameter 'body' when calling UserInfoRESTServiceApi->savePortraitInfo"},
        {[&] { users.searchUsersOfRole(nullptr); },
         "Missing required parameter 'body' when calling UserInfoRESTServiceApi->searchUsersOfRole"},
    };
    for (const auto& c : cases) {
        // The lambdas never call .get(), so the refusal is thrown by the call itself, before any
        // task exists.
        const auto failure = resttest::captureApiException(c.call);
        EXPECT_TRUE(failure.thrown) << c.message;
        EXPECT_EQ(failure.code, 400);
        EXPECT_EQ(failure.message, c.message);
    }
    EXPECT_EQ(server.requestCount(), 0u);
}

TEST_F(ApiOperations, OrgOperationsSendTheirRequestsAndDecodeTheirAnswers)
{
    OrgRestServiceApi api(client);

    // The answer uses the code/msg/data envelope, and here data is a plain string.
    server.enqueue(ScriptedResponse::json(R"({"code":200,"msg":"ok","data":"saved"})"));
    auto edit = std::make_shared<DeptEditParam>();
    edit->setName("N");
    edit->setDeptId("D1");
    const auto saved = api.editDeptInfo(edit).get();
    // The body is compared as exact text, so key order and omitted unset fields both matter.
    expectRequest("POST", "/rs/org/dept/detail/edit", R"({"name":"N","deptId":"D1"})");
    EXPECT_EQ(saved->getData(), "saved");

    // This endpoint answers with a bare array, and nested children decode into the same node type.
    server.enqueue(ScriptedResponse::json(R"([{"name":"root","children":[{"name":"a"}]},{"name":"b"}])"));
    const auto tree = api.getOrgAndProjectTree().get();
    expectRequest("GET", "/rs/org/getOrgAndProjectTree", "");
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0]->getChildren().at(0)->getName(), "a");
    EXPECT_EQ(tree[1]->getName(), "b");

    // The second entry has no value, so valueIsSet reports false instead of giving an empty
    // string.
    server.enqueue(ScriptedResponse::json(R"([{"uuidKey":"k1","value":"v1"},{"uuidKey":"k2"}])"));
    auto key = std::make_shared<OrgIdKeyParam>();
    key->setUnid("u");
    key->setType(6);
    const auto entries = api.getSummaryInfos(key).get();
    expectRequest("POST", "/rs/org/project/summary/info", R"({"unid":"u","type":6})");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->getValue(), "v1");
    EXPECT_FALSE(entries[1]->valueIsSet());

    // setSummaryInfos does not decode its answer, so even a body that is not JSON raises nothing.
    server.enqueue(ScriptedResponse::json("this is not even json"));
    auto update = std::make_shared<SummaryInfoEditParam>();
    update->setKeyParam(key);
    EXPECT_NO_THROW(api.setSummaryInfos(update).get());
    expectRequest("PUT", "/rs/org/project/summary/info", R"({"keyParam":{"unid":"u","type":6}})");
}

TEST_F(ApiOperations, PathParametersAreEncodedAsOneSegment)
{
    struct Case
    {
        std::string id;
        std::string segment;
    };
    // A slash is encoded so the id stays one segment. "." and ".." are fully encoded because as
    // bare segments they would be dot segments, while "..." has no special meaning. Reserved
    // characters and % are escaped, non-ASCII text becomes UTF-8 percent bytes, and letters,
    // digits, - and _ are left as they are.
    const Case cases[] = {
        {"abc", "abc"},
        {"A-z_09", "A-z_09"},
        {"a/b", "a%2Fb"},
        {"../x", "..%2Fx"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"...", "..."},
        {"a b?c#d%", "a%20b%3Fc%23d%25"},
        {"项目", "%E9%A1%B9%E7%9B%AE"},
    };
    OrgRestServiceApi api(client);
    for (const auto& c : cases) {
        // Labels any failure with the id that caused it.
        SCOPED_TRACE(c.id);
        // Each call consumes one queued answer, so one is enqueued per iteration.
        server.enqueue(ScriptedResponse::json(R"({"code":200})"));
        api.getDeptDetailInfo(c.id).get();
        EXPECT_EQ(server.lastRequest().target, "/rs/org/dept/detail/" + c.segment);
    }
}

TEST_F(ApiOperations, EffectImageOperations)
{
    DeptEffectImageRestServiceApi api(client);

    server.enqueue(ScriptedResponse::json(R"({"code":200,"data":["a.jpg"]})"));
    auto check = std::make_shared<DeptEffectImageNameCheckParam>();
    check->setOrgId("o1");
    check->setEffectImageNames({"a.jpg", "b.jpg"});
    const auto existing = api.checkDeptEffectImageNames(check).get();
    expectRequest("POST", "/rs/org/depteffect/check-name", R"({"orgId":"o1","effectImageNames":["a.jpg","b.jpg"]})");
    EXPECT_EQ(existing->getData(), (std::vector<utility::string_t>{"a.jpg"}));

    server.enqueue(ScriptedResponse::json(R"({"code":200,"data":"2"})"));
    // The ids go out as a bare JSON array.
    api.deleteDeptEffectImages({"a", "b"}).get();
    expectRequest("POST", "/rs/org/depteffect/delete", R"(["a","b"])");
    server.enqueue(ScriptedResponse::json(R"({"code":200})"));
    // An empty list still sends "[]" with a JSON Content-Type, not an empty body.
    api.deleteDeptEffectImages({}).get();
    expectRequest("POST", "/rs/org/depteffect/delete", "[]");

    server.enqueue(ScriptedResponse::json(
        R"({"code":200,"data":[{"id":"i1","fileName":"a.jpg","fileSize":1048576},{"id":"i2","cover":true}]})"));
    // The slash in "node/1" is encoded to %2F, as in the path cases above.
    const auto listed = api.getDeptEffectImages("node/1").get();
    expectRequest("GET", "/rs/org/depteffect/node%2F1", "");
    ASSERT_EQ(listed->getData().size(), 2u);
    // 1048576 decodes as int64. The first image has no cover key, so coverIsSet is false, while
    // the second one's true is read.
    EXPECT_EQ(listed->getData()[0]->getFileSize(), int64_t(1048576));
    EXPECT_FALSE(listed->getData()[0]->coverIsSet());
    EXPECT_TRUE(listed->getData()[1]->getCover());

    // An envelope code of 500 inside an HTTP 200 is returned as data, not thrown, so callers must
    // check getCode themselves.
    server.enqueue(ScriptedResponse::json(R"({"code":500,"msg":"full"})"));
    auto save = std::make_shared<DeptEffectImageSaveParam>();
    save->setDeptId("d");
    save->setOrgId("o");
    save->setOrgType(6);
    const auto refused = api.saveDeptEffectImages(save).get();
    expectRequest("POST", "/rs/org/depteffect/save", R"({"deptId":"d","orgId":"o","orgType":6})");
    EXPECT_EQ(refused->getCode(), 500);
    EXPECT_EQ(refused->getMsg(), "full");

    server.enqueue(ScriptedResponse::json(""));
    api.setOrgEffectCover("nodeA", "picB", 2).get();
    // The three path parameters fill in order, and the int 2 is formatted as text.
    expectRequest("PUT", "/rs/org/depteffect/nodeA/picB/2", "");

    // A text/html answer is reported as code 302, with the full request URL as the message. The -1
    // keeps its sign in the path.
    ScriptedResponse html;
    html.headers = {{"Content-Type", "text/html"}};
    server.enqueue(html);
    const auto failure = resttest::captureApiException([&] { api.setOrgEffectCover("n", "p", -1).get(); });
    EXPECT_EQ(server.lastRequest().target, "/rs/org/depteffect/n/p/-1");
    EXPECT_EQ(failure.code, 302);
    EXPECT_EQ(failure.message, server.baseUrl() + "/rs/org/depteffect/n/p/-1");

    // An HTTP 400 status raises with the reason phrase after "error calling" and the operation
    // name.
    server.enqueue(ScriptedResponse::json("{}", 400, "Bad Request"));
    const auto badSave = resttest::captureApiException([&] { api.saveDeptEffectImages(save).get(); });
    EXPECT_EQ(badSave.code, 400);
    EXPECT_EQ(badSave.message, "error calling saveDeptEffectImages: Bad Request");
}

TEST_F(ApiOperations, RegionTable)
{
    CommonDataRestServiceApi api(client);
    // The city carries both proviceId and provinceId, and getProviceId must return 11 from
    // proviceId, not 12.
    server.enqueue(ScriptedResponse::json(
        R"({"code":200,"data":{"provices":[{"provinceId":11,"province":"北京市"},{"provinceId":12,"province":"天津市"}],)"
        R"("citys":[{"cityId":1101,"city":"市辖区","proviceId":11,"provinceId":12}]}})"));
    const auto result = api.getProviceCityCountyInfo().get();
    expectRequest("GET", "/rs/commondata/region/provice-city-county", "");

    const auto table = result->getData();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->getProvices().size(), 2u);
    EXPECT_EQ(table->getProvices()[1]->getProvince(), "天津市");
    ASSERT_EQ(table->getCitys().size(), 1u);
    EXPECT_EQ(table->getCitys()[0]->getProviceId(), 11);
    // The answer has no county array, so the getter yields an empty vector.
    EXPECT_TRUE(table->getCountys().empty());

    server.enqueue(ScriptedResponse::json(R"({"code":200,"msg":"x"})"));
    // When data is missing from the envelope, getData returns a null pointer.
    EXPECT_EQ(api.getProviceCityCountyInfo().get()->getData(), nullptr);

    server.enqueue(ScriptedResponse::json(R"({"code":200,"data":{"citys":[]}})"));
    EXPECT_TRUE(api.getProviceCityCountyInfo().get()->getData()->getCitys().empty());

    // text/plain is refused with 500 "unexpected response type", unlike text/html, which gave 302.
    ScriptedResponse plain;
    plain.headers = {{"Content-Type", "text/plain"}};
    plain.body = "no";
    server.enqueue(plain);
    const auto failure = resttest::captureApiException([&] { api.getProviceCityCountyInfo().get(); });
    EXPECT_EQ(failure.code, 500);
    EXPECT_EQ(failure.message, "error calling getProviceCityCountyInfo: unexpected response type: text/plain");
}

TEST_F(ApiOperations, UserInfoOperations)
{
    UserInfoRESTServiceApi api(client);

    // The portrait answer is the model itself, with no code/msg/data envelope.
    server.enqueue(ScriptedResponse::json(
        R"({"downloadUrls":["http://h/1","http://h/2"],"fileName":"me.png","fileMD5":"m","fileSize":10,"fileUUID":"u","fileType":1})"));
    const auto portrait = api.downloadPortrait("zhang san").get();
    expectRequest("GET", "/rs/userInfo/userPortraitInfo/zhang%20san", "");
    EXPECT_EQ(portrait->getDownloadUrls().size(), 2u);
    EXPECT_EQ(portrait->getFileMD5(), "m");
    EXPECT_EQ(portrait->getFileUUID(), "u");
    EXPECT_EQ(portrait->getFileSize(), int64_t(10));

    // An empty answer body is accepted, because savePortraitInfo decodes nothing.
    server.enqueue(ScriptedResponse::json(""));
    auto param = std::make_shared<UserPortraitParam>();
    param->setUsername("u");
    param->setFileSize(12);
    api.savePortraitInfo(param).get();
    expectRequest("POST", "/rs/userInfo/portraitInfo", R"({"username":"u","fileSize":12})");

    // The second role has no users key and decodes to an empty list.
    server.enqueue(ScriptedResponse::json(R"([{"role":"r1","users":[{"userName":"a"},{"userName":"b"}]},{"role":"r2"}])"));
    auto query = std::make_shared<UsersOfRoleQueryParam>();
    query->setDeptId("d");
    const auto roles = api.searchUsersOfRole(query).get();
    expectRequest("POST", "/rs/userInfo/searchUsersOfRole", R"({"deptId":"d"})");
    ASSERT_EQ(roles.size(), 2u);
    EXPECT_EQ(roles[0]->getUsers().at(1)->getUserName(), "b");
    EXPECT_TRUE(roles[1]->getUsers().empty());

    // An object where an array is expected raises web::json::json_exception straight through, not
    // a coded API error.
    server.enqueue(ScriptedResponse::json(R"({"role":"r1"})"));
    EXPECT_THROW(api.searchUsersOfRole(query).get(), web::json::json_exception);

    server.enqueue(ScriptedResponse::json(""));
    // setPushPlatform is a GET with the platform number in the path and no body.
    api.setPushPlatform(3).get();
    expectRequest("GET", "/rs/userInfo/pushPlatform/3", "");

    // A 404 with an empty body raises with the status code and its reason phrase.
    server.enqueue(ScriptedResponse::json("", 404, "Not Found"));
    const auto failure = resttest::captureApiException([&] { api.setPushPlatform(3).get(); });
    EXPECT_EQ(failure.code, 404);
    EXPECT_EQ(failure.message, "error calling setPushPlatform: Not Found");
}
