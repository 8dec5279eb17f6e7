// The data manager against a scripted HTTP server: redirects, refused envelopes and broken
// answers. Every operation must come back with its failure; nothing may be thrown.

#include "ManagerTestSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using namespace mgrtest;
using testsupport::RecordingHttpServer;
using testsupport::ScriptedResponse;
using VERIZIRERUV::CDeptSurveyMgr;
using VERIZIRERUV::kDeptSurveyMgrKey;
using VERIZIRERUV::ProjOverViewItems;
using VERIZIRERUV::StDeptDetailData;
using VERIZIRERUV::StEffectImageData;
using VERIZIRERUV::StNodeInfo;
using VERIZIRERUV::StProjOverViewData;
using VERIZIRERUV::StRegionTree;

const char* const kSession = "5e551011d0e5n0t6e10g";

class ManagerFaultTest : public ::testing::Test
{
protected:
    // Each test starts with the host pointed at this test's own recording server and the fixed
    // session, so request paths and the Cookie header can be checked against both.
    void SetUp() override { host.connect("127.0.0.1:" + std::to_string(http.port()), kSession); }

    // Every path the manager requests is expected under this prefix, e.g. base() +
    // "/org/dept/detail/P001".
    std::string base() const { return http.baseUrl() + "/rs"; }

    // Runs op against a server that answers every request with answer.
    bool runAgainst(const RestOperation& op, const ScriptedResponse& answer)
    {
        http.setDefaultResponse(answer);
        // result starts as true. An operation that throws leaves it untouched, so a throw also
        // fails a caller's EXPECT_FALSE, not only the EXPECT_NO_THROW.
        bool result = true;
        // op.name goes into the failure message so that a failing entry of RestOperations() can be
        // told apart from the others.
        EXPECT_NO_THROW(result = op.run(mgr)) << op.name;
        return result;
    }

    // Members are built in declaration order: root, then the server, then the host managers, then
    // the manager under test. They are destroyed in reverse.
    TempRoot root;
    RecordingHttpServer http;
    HostManagers host;
    CDeptSurveyMgr mgr{kDeptSurveyMgrKey};
};

TEST_F(ManagerFaultTest, RequestsGoToTheHostsAddressWithItsCurrentSession)
{
    http.enqueue(Envelope(R"({"name":"甲"})"));
    StDeptDetailData out;
    ASSERT_TRUE(mgr.GetDeptDetailInfo(L"P001", out));
    EXPECT_EQ(out.name, L"甲");

    // The session is changed between the two calls. The second request must carry the new value,
    // as the Cookie checks below confirm.
    host.web->sessionId = "second";
    http.enqueue(Envelope(R"({"name":"乙"})"));
    ASSERT_TRUE(mgr.GetDeptDetailInfo(L"P001", out));
    EXPECT_EQ(out.name, L"乙");

    // Two calls give exactly two requests. The first is a GET on the department path carrying the
    // fixture's session.
    const auto requests = http.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/rs/org/dept/detail/P001");
    EXPECT_EQ(requests[0].header("Cookie"), std::string("JSESSIONID=") + kSession);
    EXPECT_EQ(requests[1].header("Cookie"), "JSESSIONID=second");
}

TEST_F(ManagerFaultTest, OneFollowedRedirectRunsTheOperationTwice)
{
    // The redirect names another server; only the host may follow it, never the HTTP library
    // with the session cookie.
    RecordingHttpServer elsewhere;
    // This is a bare 302 whose Location names a second server. If the HTTP client followed it on
    // its own, elsewhere would count a request and the check after the loop would fail.
    ScriptedResponse found;
    found.status = 302;
    found.reason = "Found";
    found.headers = {{"Location", elsewhere.baseUrl() + "/login"}};
    // url is what the host's DoRedirect must receive. For the login page it is the request's own
    // URL. For a status 302 it is the literal text "302 error".
    const struct
    {
        const char* name;
        ScriptedResponse redirect;
        std::string url;
    } cases[] = {
        {"login page", HtmlLoginPage(), base() + "/org/dept/detail/P001"},
        {"status 302", found, "302 error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh REST service manager for each case, so redirects holds only this case's entry.
        host.restServ.reset();
        host.restServ.emplace();
        // The host answers yes, so the manager repeats the request, and the repeat meets the
        // queued envelope.
        host.restServ->defaultRedirectAnswer = true;
        // Counting from before keeps the two cases' requests apart on the shared server.
        const std::size_t before = http.requestCount();
        http.enqueue(c.redirect);
        http.enqueue(Envelope(R"({"name":"甲"})"));

        StDeptDetailData out;
        EXPECT_TRUE(mgr.GetDeptDetailInfo(L"P001", out));
        EXPECT_EQ(out.name, L"甲");
        // Two requests: the redirected one and its single repeat.
        EXPECT_EQ(http.requestCount() - before, 2u);
        ASSERT_EQ(host.restServ->redirects.size(), 1u);
        EXPECT_EQ(host.restServ->redirects[0].first, L"velcommon");
        EXPECT_EQ(host.restServ->redirects[0].second, Wide(c.url));
    }
    EXPECT_EQ(elsewhere.requestCount(), 0u);
}

TEST_F(ManagerFaultTest, RedirectRepeatsAreBoundedWhenTheHostAlwaysFollows)
{
    for (const auto& op : RestOperations()) {
        SCOPED_TRACE(op.name);
        host.restServ->redirects.clear();
        // Yes every time, as far as one operation could notice; the no after ten keeps a
        // missing bound from running on without end.
        host.restServ->redirectAnswers.assign(10, true);
        const std::size_t before = http.requestCount();
        EXPECT_FALSE(runAgainst(op, HtmlLoginPage()));
        // With kMaxAttempts at 3: request 1 redirects and the host says yes, then request 2
        // redirects and the host says yes. Request 3 redirects with no attempt left. That gives 3
        // requests but only 2 DoRedirect calls, because the last redirect never reaches the host.
        EXPECT_EQ(http.requestCount() - before, std::size_t(CDeptSurveyMgr::kMaxAttempts));
        EXPECT_EQ(host.restServ->redirects.size(), std::size_t(CDeptSurveyMgr::kMaxAttempts - 1));
    }
    // The bound itself is pinned, so a change to kMaxAttempts shows here and not only through the
    // derived counts above.
    EXPECT_EQ(CDeptSurveyMgr::kMaxAttempts, 3);
}

TEST_F(ManagerFaultTest, RedirectTheHostDoesNotFollowFailsAtOnce)
{
    // The host declines, so the first redirect ends the operation: one request and one recorded
    // DoRedirect.
    host.restServ->defaultRedirectAnswer = false;
    StDeptDetailData out;
    http.setDefaultResponse(HtmlLoginPage());
    EXPECT_FALSE(mgr.GetDeptDetailInfo(L"P001", out));
    EXPECT_EQ(http.requestCount(), 1u);
    EXPECT_EQ(host.restServ->redirects.size(), 1u);

    // Without a REST service manager nobody can follow it either.
    host.restServ.reset();
    EXPECT_FALSE(mgr.GetDeptDetailInfo(L"P001", out));
    // requestCount is cumulative, so 2 means the second call still sent exactly one request before
    // failing.
    EXPECT_EQ(http.requestCount(), 2u);
}

TEST_F(ManagerFaultTest, HttpErrorsFailWithoutAskingTheHost)
{
    // The host would follow any redirect. Empty redirects and reports at the end therefore show
    // that these errors never asked it anything.
    host.restServ->defaultRedirectAnswer = true;
    // A 404 with an empty body, and two JSON bodies carrying their own code and msg. The HTTP
    // status alone decides, so their msg is never reported.
    const ScriptedResponse answers[] = {
        ScriptedResponse{404, "Not Found", {}, "", ScriptedResponse::Fault::None},
        ScriptedResponse::json(R"({"code":500,"msg":"boom"})", 500, "Internal Server Error"),
        ScriptedResponse::json(R"({"code":403,"msg":"no"})", 403, "Forbidden"),
    };
    for (const auto& answer : answers) {
        for (const auto& op : RestOperations()) {
            SCOPED_TRACE(std::string(op.name) + " " + std::to_string(answer.status));
            const std::size_t before = http.requestCount();
            EXPECT_FALSE(runAgainst(op, answer));
            // Exactly one request per operation and answer: an HTTP error is never repeated.
            EXPECT_EQ(http.requestCount() - before, 1u);
        }
    }
    EXPECT_TRUE(host.restServ->redirects.empty());
    EXPECT_TRUE(host.restServ->reports.empty());
}

TEST_F(ManagerFaultTest, EnvelopeCodesOtherThan200ReachTheHostAndFail)
{
    for (const auto& op : RestOperations()) {
        if (!op.checksCode)
            continue;
        SCOPED_TRACE(op.name);
        // Cleared for each operation, so index 0 is this operation's report.
        host.restServ->reports.clear();
        // HTTP success, but an envelope code of 500. The host receives that code and the message
        // exactly as sent.
        EXPECT_FALSE(runAgainst(op, Envelope("", 500, "磁盘已满")));
        ASSERT_EQ(host.restServ->reports.size(), 1u);
        EXPECT_EQ(host.restServ->reports[0].first, 500);
        EXPECT_EQ(host.restServ->reports[0].second, L"磁盘已满");
    }

    // Without the REST service manager the code is simply a failure.
    host.restServ.reset();
    // The same operations again, with no manager to receive the code. They must still return
    // false.
    for (const auto& op : RestOperations()) {
        if (op.checksCode)
            EXPECT_FALSE(runAgainst(op, Envelope("", 401, "login"))) << op.name;
    }
}

TEST_F(ManagerFaultTest, RefusedAnswersLeaveTheCallersDataAlone)
{
    // A refused envelope whose data would overwrite name if it were read. The caller's value must
    // survive.
    http.setDefaultResponse(Envelope(R"({"name":"不该出现"})", 404, "未找到"));
    StDeptDetailData dept;
    dept.name = L"kept";
    EXPECT_FALSE(mgr.GetDeptDetailInfo(L"P001", dept));
    EXPECT_EQ(dept.name, L"kept");

    http.setDefaultResponse(Envelope(R"(["a.png"])", 400, "bad"));
    // existing is the output list. A refused answer must neither clear it nor append to it.
    std::vector<std::wstring> existing{L"kept.png"};
    EXPECT_FALSE(mgr.CheckDeptEffectImageNames(L"P001", {L"a.png"}, existing));
    EXPECT_EQ(existing, std::vector<std::wstring>{L"kept.png"});
}

// A read without "data" has nothing to show; a write has done its work on code 200 alone.
TEST_F(ManagerFaultTest, SuccessWithoutDataFailsAReadOnly)
{
    // The three operations that only send. For them, an envelope without data is a success.
    const auto isWrite = [](const std::string& name) {
        return name == "EditDeptInfo" || name == "SaveDeptEffectImages" || name == "DeleteDeptEffectImages";
    };
    for (const auto& op : RestOperations()) {
        // GetProvinceCityCounty has checksCode false but still needs data, so it joins the
        // operations tested here.
        if (!op.checksCode && std::string(op.name) != "GetProvinceCityCounty")
            continue;
        SCOPED_TRACE(op.name);
        // Each result must equal isWrite: true for the three writes, false for every read.
        EXPECT_EQ(runAgainst(op, Envelope("")), isWrite(op.name));
    }
    // A null object is no record either. (A null text or list reads as an empty one.)
    StDeptDetailData dept;
    // The data is null while the code is 200. Both reads fail, and nothing is reported to the
    // host.
    http.setDefaultResponse(Envelope("null"));
    EXPECT_FALSE(mgr.GetDeptDetailInfo(L"P001", dept));
    StRegionTree regions;
    EXPECT_FALSE(mgr.GetProvinceCityCounty(regions));
    EXPECT_TRUE(host.restServ->reports.empty());
}

TEST_F(ManagerFaultTest, BrokenAnswersGiveFailures)
{
    // The HTML page case is a redirect; with the host declining, it fails at once instead of being
    // repeated.
    host.restServ->defaultRedirectAnswer = false;
    // A JSON-built answer whose Content-Type is replaced by text/plain.
    ScriptedResponse text = ScriptedResponse::json("plain words");
    text.headers = {{"Content-Type", "text/plain"}};
    // Three transport faults of the recording server, two of them applied to an otherwise valid
    // envelope.
    ScriptedResponse reset;
    reset.fault = ScriptedResponse::Fault::CloseBeforeResponse;
    ScriptedResponse cut = Envelope(R"({"name":"x"})");
    cut.fault = ScriptedResponse::Fault::CloseMidBody;
    ScriptedResponse truncated = Envelope(R"({"name":"x"})");
    truncated.fault = ScriptedResponse::Fault::TruncatedBody;

    const auto all = [](const RestOperation&) { return true; };
    // A body the two write-only operations never read.
    const auto reading = [](const RestOperation& op) { return op.readsAnswer; };
    // GetSummaryInfos is left out because it reads a bare list; RequestBodiesCarryTheRecords
    // answers it with "[]" and it succeeds. A list is therefore no error for it.
    const auto envelopes = [](const RestOperation& op) { return op.readsAnswer && std::string(op.name) != "GetSummaryInfos"; };
    // The operations whose data is a list. An object in that place must fail.
    const auto lists = [](const RestOperation& op) {
        const std::string name = op.name;
        return name == "GetDeptEffectImages" || name == "GetDeptEffectImageList" || name == "CheckDeptEffectImageNames"
               || name == "GetSummaryInfos";
    };
    const struct
    {
        const char* name;
        ScriptedResponse answer;
        std::function<bool(const RestOperation&)> appliesTo;
    } cases[] = {
        {"invalid JSON", ScriptedResponse::json("{\"code\":200,"), reading},
        {"HTML page", HtmlLoginPage(), all},
        {"text/plain", text, all},
        {"reset connection", reset, all},
        {"closed mid-body", cut, reading},
        {"truncated body", truncated, reading},
        {"bare number", ScriptedResponse::json("42"), reading},
        {"list where an envelope belongs", ScriptedResponse::json(R"([{"code":200}])"), envelopes},
        {"object where a list belongs", ScriptedResponse::json(R"({"code":200,"data":{"x":1}})"), lists},
    };
    for (const auto& c : cases) {
        for (const auto& op : RestOperations()) {
            if (!c.appliesTo(op))
                continue;
            SCOPED_TRACE(std::string(op.name) + " / " + c.name);
            EXPECT_FALSE(runAgainst(op, c.answer));
        }
    }
}

TEST_F(ManagerFaultTest, NothingListeningGivesFailures)
{
    std::string address;
    {
        // This server is destroyed at the closing brace, so its port is left with nothing
        // listening.
        RecordingHttpServer gone;
        address = "127.0.0.1:" + std::to_string(gone.port());
    }
    host.connect(address, kSession);
    for (const auto& op : RestOperations()) {
        SCOPED_TRACE(op.name);
        bool result = true;
        EXPECT_NO_THROW(result = op.run(mgr));
        EXPECT_FALSE(result);
    }

    // An address the URI library refuses.
    host.connect("bad host:port", kSession);
    for (const auto& op : RestOperations()) {
        SCOPED_TRACE(op.name);
        bool result = true;
        EXPECT_NO_THROW(result = op.run(mgr));
        EXPECT_FALSE(result);
    }
    // Neither address is the fixture's server, so it must have received nothing.
    EXPECT_EQ(http.requestCount(), 0u);
}

TEST_F(ManagerFaultTest, FailureIsLoggedOnceAndWithoutTheSession)
{
    ScriptedResponse reset;
    reset.fault = ScriptedResponse::Fault::CloseBeforeResponse;
    http.setDefaultResponse(reset);
    // Counting lines before the call keeps earlier log lines out of the comparison.
    const int before = root.logLineCount();
    StDeptDetailData out;
    EXPECT_FALSE(mgr.GetDeptDetailInfo(L"P001", out));
    const std::string log = root.log();
    // Exactly one new line, and it names the failed operation.
    EXPECT_EQ(root.logLineCount(), before + 1) << log;
    EXPECT_NE(log.find("GetDeptDetailInfo"), std::string::npos);

    // A redirect the host refuses: its two lines, then the failure.
    host.restServ->defaultRedirectAnswer = false;
    http.setDefaultResponse(HtmlLoginPage());
    EXPECT_FALSE(mgr.GetDeptDetailInfo(L"P001", out));
    const std::string after = root.log();
    EXPECT_NE(after.find("[4] DoRedirect Url"), std::string::npos);
    EXPECT_NE(after.find("[4] " + base() + "/org/dept/detail/P001"), std::string::npos);
    // The session must appear nowhere in the log: not in the redirect lines and not in the failure
    // line.
    EXPECT_EQ(after.find(kSession), std::string::npos);
}

TEST_F(ManagerFaultTest, SummariesOfOtherNodeTypesSendNothing)
{
    const ProjOverViewItems items{boost::make_shared<StProjOverViewData>()};
    // Types 3 and 6 get request bodies in RequestBodiesCarryTheRecords. These other types must
    // fail before any request is sent, and out must stay empty.
    for (const int type : {0, 1, 2, 4, 7}) {
        SCOPED_TRACE(type);
        const StNodeInfo node{L"X1", L"", type};
        ProjOverViewItems out;
        EXPECT_FALSE(mgr.GetSummaryInfos(node, out));
        EXPECT_FALSE(mgr.SetSummaryInfos(node, items));
        EXPECT_TRUE(out.empty());
    }
    EXPECT_EQ(http.requestCount(), 0u);
    EXPECT_NE(root.log().find("[2] 查询工程概况，类型为空！"), std::string::npos);
}

TEST_F(ManagerFaultTest, RequestBodiesCarryTheRecords)
{
    // The data "ok" only satisfies the writes; the checks are on the bodies sent.
    http.setDefaultResponse(Envelope(R"("ok")"));
    StDeptDetailData dept;
    dept.name = L"名";
    // A fractional area and an integer county id check that numbers stay JSON numbers.
    dept.area = 12.5;
    dept.countyId = 7;
    ASSERT_TRUE(mgr.EditDeptInfo(L"P009", dept));
    const auto edit = nlohmann::json::parse(http.lastRequest().body);
    EXPECT_EQ(http.lastRequest().path, "/rs/org/dept/detail/edit");
    EXPECT_EQ(edit.size(), 28u) << edit.dump();  // every field, empty ones included
    EXPECT_EQ(edit["deptId"], "P009");
    EXPECT_EQ(edit["name"], "名");
    EXPECT_EQ(edit["area"], 12.5);
    EXPECT_EQ(edit["countyId"], 7);
    // remarks was never set and is still sent, as "".
    EXPECT_EQ(edit["remarks"], "");

    StEffectImageData image;
    image.fileName = L"图.png";
    image.fileUuid = L"k1";
    image.fileMd5 = L"m1";
    image.fileSize = 2048;
    image.isCover = true;
    // The node {U001, "", 6} supplies orgId and orgType in the body.
    ASSERT_TRUE(mgr.SaveDeptEffectImages(L"P001", {L"U001", L"", 6}, {image}));
    const auto save = nlohmann::json::parse(http.lastRequest().body);
    EXPECT_EQ(save["deptId"], "P001");
    EXPECT_EQ(save["orgId"], "U001");
    EXPECT_EQ(save["orgType"], 6);
    ASSERT_EQ(save["deptEffectImageInfos"].size(), 1u);
    const auto& info = save["deptEffectImageInfos"][0];
    EXPECT_EQ(info["fileName"], "图.png");
    EXPECT_EQ(info["fileSize"], 2048);
    EXPECT_EQ(info["cover"], false);  // the cover is chosen on its own

    ProjOverViewItems out;
    // A bare empty list is a full answer for GetSummaryInfos.
    http.setDefaultResponse(ScriptedResponse::json("[]"));
    ASSERT_TRUE(mgr.GetSummaryInfos({L"U001", L"", 6}, out));
    // A node of type 6 sends unid with type 1. A node of type 3 sends deptId with type 2.
    EXPECT_EQ(nlohmann::json::parse(http.lastRequest().body), nlohmann::json({{"unid", "U001"}, {"type", 1}}));
    ASSERT_TRUE(mgr.GetSummaryInfos({L"P001", L"", 3}, out));
    EXPECT_EQ(nlohmann::json::parse(http.lastRequest().body), nlohmann::json({{"deptId", "P001"}, {"type", 2}}));

    // The department id, the image id and the type each become a segment of the PUT path.
    ASSERT_TRUE(mgr.SetOrgEffectCover(L"P001", L"pic9", 3));
    EXPECT_EQ(http.lastRequest().method, "PUT");
    EXPECT_EQ(http.lastRequest().path, "/rs/org/depteffect/P001/pic9/3");
}

TEST_F(ManagerFaultTest, ListedImagesAreMappedAndAppended)
{
    // The first record carries every field. The second lacks most of them, to show the defaults.
    http.enqueue(Envelope(R"([
        {"fileName":"a.b.png","fileUuid":"u1","fileMd5":"m1","fileSize":153600,"cover":true,
         "id":"i1","createUser":"张三","createTime":1700000000999,"updateUser":"x","updateTime":1},
        {"fileName":"c.jpg","fileSize":1023,"id":"i2"}
    ])"));
    // out already holds one entry of the caller's. Results are appended after it, which gives size
    // 3.
    std::vector<StEffectImageData> out(1);
    out[0].fileName = L"caller's own";
    ASSERT_TRUE(mgr.GetDeptEffectImageList(L"P001", out));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].fileName, L"caller's own");
    const StEffectImageData& a = out[1];
    EXPECT_EQ(a.fileName, L"a.b.png");
    EXPECT_EQ(a.fileUuid, L"u1");
    EXPECT_EQ(a.fileMd5, L"m1");
    EXPECT_EQ(a.imageId, L"i1");
    EXPECT_EQ(a.createUser, L"张三");
    // 1700000000999 becomes 1700000000: the value divided by 1000, with the 999 dropped.
    EXPECT_EQ(a.createTime, 1700000000);
    // 153600 = 150 × 1024, shown as "150 KB". The listing leaves fileSize at 0 and localPath
    // empty.
    EXPECT_EQ(a.sizeText, L"150 KB");
    EXPECT_TRUE(a.isCover);
    EXPECT_TRUE(a.localPath.empty());
    EXPECT_EQ(a.fileSize, 0);
    const StEffectImageData& c = out[2];
    EXPECT_EQ(c.imageId, L"i2");
    // 1023 is below 1024, so it stays in bytes. The missing cover and createTime give false and 0.
    EXPECT_EQ(c.sizeText, L"1023 B");
    EXPECT_FALSE(c.isCover);
    EXPECT_EQ(c.createTime, 0);
    EXPECT_EQ(http.lastRequest().path, "/rs/org/depteffect/P001");
}

TEST_F(ManagerFaultTest, RegionListsMayBeEmptyOrAbsent)
{
    // Keys are spelled as the manager reads them. cities is an empty list and counties is absent;
    // both end up as empty vectors.
    http.enqueue(Envelope(R"({"provices":[{"provinceId":11,"province":"北京市"}],"citys":[]})"));
    StRegionTree regions;
    ASSERT_TRUE(mgr.GetProvinceCityCounty(regions));
    ASSERT_EQ(regions.provinces.size(), 1u);
    EXPECT_EQ(regions.provinces[0].id, 11);
    EXPECT_EQ(regions.provinces[0].name, L"北京市");
    EXPECT_TRUE(regions.cities.empty());
    EXPECT_TRUE(regions.counties.empty());
}

}  // namespace
