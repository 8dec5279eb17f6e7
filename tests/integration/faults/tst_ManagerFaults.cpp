// Every operation of the data manager under faults: the REST operations against a loopback server
// that answers from a table of broken answers, the host-manager operations against host managers
// that refuse or throw. Whatever happens, the caller gets the operation's documented failure (or,
// where the documentation says the answer is not inspected, its success), never an exception,
// and no operation hangs.

#include "FaultFakes.h"
#include "FaultHttpServer.h"
#include "Watchdog.h"

#include "DeptSurveyMgr.h"
#include "RestClientContext.h"

#include "basetools/BaseTools.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace faulttest {
namespace {

using VERIZIRERUV::CDeptSurveyMgr;
using VERIZIRERUV::ProjOverViewItems;
using VERIZIRERUV::StDeptDetailData;
using VERIZIRERUV::StEffectImageData;
using VERIZIRERUV::StNodeInfo;
using VERIZIRERUV::StProjOverViewData;
using VERIZIRERUV::StRegionTree;
using Clock = std::chrono::steady_clock;

// The client's timeout for these runs; a stalled answer must end the operation after it.
constexpr auto kClientTimeout = std::chrono::milliseconds(1000);

// ---------------------------------------------------------------------------------------------
// The REST operations, each with an output that starts from a sentinel: a failure must leave it.

enum class Kind {
    // How an operation uses the answer. The kind selects the column of Fault::expect and decides
    // whether reports of a code are checked.
    Envelope, // {"code","msg","data"}; code checked, data required
    Table,    // the region envelope: data required, code not checked
    Array,    // a bare JSON array
    Discard,  // body read and dropped
    Write,    // an envelope whose code is checked and whose "data" nobody reads
};
// Write has no column of its own and reads the Envelope column. The first four enumerators, in
// order, serve as the indexes of Fault::expect.
constexpr int kKinds = 4; // columns of the fault table; Write follows Envelope's column

// One REST operation under test. run sets up a sentinel output, calls the manager and returns its
// result. It also sets untouched, so the caller can check that a failure left the output alone.
struct RestOp
{
    const char* name;
    Kind kind;
    // Runs the operation; untouched tells whether the output still holds its sentinel.
    std::function<bool(CDeptSurveyMgr&, bool& untouched)> run;
};

// An image marked by its imageId. A failed list operation must leave the one-element vector
// holding it.
StEffectImageData sentinelImage()
{
    StEffectImageData image;
    image.imageId = L"sentinel";
    return image;
}

std::vector<RestOp> restOps()
{
    // The node arguments are captured by value in the lambdas that need them, so the returned
    // table does not refer to these locals.
    const StNodeInfo dept{L"P001", L"一号项目部", VERIZIRERUV::kNodeTypeProjectDept};
    const StNodeInfo unit{L"U001", L"一号楼", VERIZIRERUV::kNodeTypeUnitProject};
    return {
        {"GetDeptDetailInfo", Kind::Envelope,
         [](CDeptSurveyMgr& m, bool& untouched) {
             StDeptDetailData out;
             out.name = L"sentinel";
             // Name and area together form the sentinel; untouched needs both unchanged.
             out.area = -1.0;
             const bool ok = m.GetDeptDetailInfo(L"P001", out);
             untouched = out.name == L"sentinel" && out.area == -1.0;
             return ok;
         }},
        {"EditDeptInfo", Kind::Write,
         [](CDeptSurveyMgr& m, bool& untouched) {
             StDeptDetailData data;
             data.name = L"一号项目";
             // Write and Discard operations have no output, so untouched stays true and only their
             // result is judged.
             untouched = true;
             return m.EditDeptInfo(L"P001", data);
         }},
        {"GetDeptEffectImages", Kind::Envelope,
         [](CDeptSurveyMgr& m, bool& untouched) {
             std::vector<StEffectImageData> out{sentinelImage()};
             const bool ok = m.GetDeptEffectImages(L"P001", out);
             untouched = out.size() == 1 && out[0].imageId == L"sentinel";
             return ok;
         }},
        {"GetDeptEffectImageList", Kind::Envelope,
         [](CDeptSurveyMgr& m, bool& untouched) {
             std::vector<StEffectImageData> out{sentinelImage()};
             const bool ok = m.GetDeptEffectImageList(L"P001", out);
             untouched = out.size() == 1 && out[0].imageId == L"sentinel";
             return ok;
         }},
        {"DeleteDeptEffectImages", Kind::Write,
         [](CDeptSurveyMgr& m, bool& untouched) {
             untouched = true;
             return m.DeleteDeptEffectImages({L"img-1", L"img-2"});
         }},
        {"CheckDeptEffectImageNames", Kind::Envelope,
         [](CDeptSurveyMgr& m, bool& untouched) {
             std::vector<std::wstring> existing{L"sentinel"};
             const bool ok = m.CheckDeptEffectImageNames(L"P001", {L"a.png", L"b.jpg"}, existing);
             untouched = existing == std::vector<std::wstring>{L"sentinel"};
             return ok;
         }},
        {"SaveDeptEffectImages", Kind::Write,
         [dept](CDeptSurveyMgr& m, bool& untouched) {
             StEffectImageData image;
             image.fileName = L"a.png";
             image.fileUuid = L"0123456789abcdef0123456789abcdef";
             image.fileMd5 = L"fedcba9876543210fedcba9876543210";
             image.fileSize = 2048;
             untouched = true;
             return m.SaveDeptEffectImages(L"P001", dept, {image});
         }},
        {"GetProvinceCityCounty", Kind::Table,
         [](CDeptSurveyMgr& m, bool& untouched) {
             StRegionTree out;
             out.provinces.push_back({-1, 0, L"sentinel"});
             const bool ok = m.GetProvinceCityCounty(out);
             // A failure must keep the single sentinel province and add no cities or counties.
             untouched = out.provinces.size() == 1 && out.cities.empty() && out.counties.empty();
             return ok;
         }},
        {"GetSummaryInfos", Kind::Array,
         [unit](CDeptSurveyMgr& m, bool& untouched) {
             // The items are shared pointers, so the check looks through out[0] to the uuidKey of
             // the object.
             ProjOverViewItems out{boost::shared_ptr<StProjOverViewData>(new StProjOverViewData)};
             out[0]->uuidKey = L"sentinel";
             const bool ok = m.GetSummaryInfos(unit, out);
             untouched = out.size() == 1 && out[0]->uuidKey == L"sentinel";
             return ok;
         }},
        {"SetSummaryInfos", Kind::Discard,
         [unit](CDeptSurveyMgr& m, bool& untouched) {
             ProjOverViewItems items{boost::shared_ptr<StProjOverViewData>(new StProjOverViewData)};
             items[0]->uuidKey = L"0123456789abcdef0123456789abcdef";
             items[0]->value = L"12";
             untouched = true;
             return m.SetSummaryInfos(unit, items);
         }},
        {"SetOrgEffectCover", Kind::Discard,
         [](CDeptSurveyMgr& m, bool& untouched) {
             untouched = true;
             return m.SetOrgEffectCover(L"P001", L"img-1", VERIZIRERUV::kNodeTypeProjectDept);
         }},
    };
}

// ---------------------------------------------------------------------------------------------
// The faults.

enum class Expect { Fail, Succeed, Either };
// Both report markers are negative values that no server code in the table uses, so they cannot
// match a real report of 0 or 500.
constexpr int kNoReport = -1000;  // the host hears of nothing
constexpr int kAnyReport = -1001; // a report may or may not come (the answer fails either way)

// One broken answer and what each operation kind must do with it. reportCode, hostFollowsRedirects
// and onlyDataMissing adjust the report, redirect, request-count and write checks of the main
// test.
struct Fault
{
    std::string name;
    FaultAnswer answer;
    Expect expect[kKinds];            // by Kind
    int reportCode = kNoReport;       // what Envelope operations report to the host
    bool hostFollowsRedirects = false;
    bool onlyDataMissing = false;     // code 200 without "data": a write has still succeeded
};

const std::string kErrorEnvelope = R"({"code":500,"msg":"服务器内部错误","data":null})";
const std::string kLoginPage =
    "<!DOCTYPE html><html><head><title>登录</title></head><body><form method=\"post\" "
    "action=\"/rs/login\"><input name=\"username\"><input name=\"password\" type=\"password\">"
    "</form></body></html>";
const std::string kJson = "application/json";

// Builds an answer with no extra headers. The wire mode and cut default to a whole, clean reply.
FaultAnswer answer(int status, const std::string& reason, const std::string& type, std::string body,
                   Wire wire = Wire::Whole, std::size_t cut = 0)
{
    FaultAnswer a;
    a.status = status;
    a.reason = reason;
    a.contentType = type;
    a.body = std::move(body);
    a.wire = wire;
    a.cut = cut;
    return a;
}

// Takes the answer by value and returns the copy with one more header, so calls can nest inside
// table entries.
FaultAnswer withHeader(FaultAnswer a, const std::string& name, const std::string& value)
{
    a.headers.emplace_back(name, value);
    return a;
}

// depth opening brackets followed by depth closing ones. nestedArrays(3) is [[[]]], valid JSON
// nested three deep.
std::string nestedArrays(int depth)
{
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

std::vector<Fault> faultTable()
{
    // Short names keep the four expectations of each row on one line.
    constexpr Expect F = Expect::Fail;
    constexpr Expect S = Expect::Succeed;
    constexpr Expect E = Expect::Either;
    // Columns: Envelope, Table, Array, Discard.
    const std::string fine = R"({"code":200,"msg":"ok","data":{"name":"一号项目"}})";
    // 16u << 20 is 16777216 characters of x inside msg, which is 16 MiB.
    const std::string longMsg = R"({"code":500,"msg":")" + std::string(16u << 20, 'x') + R"(","data":null})";
    // Valid JSON with 120 levels of arrays in an extra field beside an error code; code 500 must
    // still be reported.
    const std::string deepInside = R"({"code":500,"msg":"deep","data":null,"extra":)" + nestedArrays(120) + "}";

    std::vector<Fault> t;
    // HTTP statuses
    t.push_back({"204 No Content", answer(204, "No Content", "", ""), {F, F, F, S}});
    t.push_back({"301 to the login page", withHeader(answer(301, "Moved Permanently", "text/html", kLoginPage),
                                                      "Location", "/rs/login"),
                 {F, F, F, F}});
    // A 3xx other than 302 without a page passes the response check: the discarding operations
    // cannot tell it from success.
    t.push_back({"301 without a body", withHeader(answer(301, "Moved Permanently", "", ""), "Location", "/rs/x"),
                 {F, F, F, E}});
    t.push_back({"302 to the login page, host declines",
                 withHeader(answer(302, "Found", "text/html;charset=UTF-8", kLoginPage), "Location", "/rs/login"),
                 {F, F, F, F}});
    // With the host following, the same 302 comes back on every attempt, so the run ends at the
    // attempt bound with a failure.
    t.push_back({"302 every time, host follows",
                 withHeader(answer(302, "Found", "text/html;charset=UTF-8", kLoginPage), "Location", "/rs/login"),
                 {F, F, F, F}, kNoReport, true});
    // Each error status carries a readable error envelope. None of them may turn into success, and
    // reportCode stays at kNoReport, so nothing is reported.
    for (const auto& s : std::vector<std::pair<int, std::string>>{{400, "Bad Request"},
                                                                  {401, "Unauthorized"},
                                                                  {403, "Forbidden"},
                                                                  {404, "Not Found"},
                                                                  {500, "Internal Server Error"},
                                                                  {503, "Service Unavailable"}})
        t.push_back({std::to_string(s.first) + " with an error envelope", answer(s.first, s.second, kJson, kErrorEnvelope),
                     {F, F, F, F}});
    t.push_back({"401 bare", answer(401, "Unauthorized", "", ""), {F, F, F, F}});
    t.push_back({"503 maintenance page", answer(503, "Service Unavailable", "text/html", "<html>维护中</html>"),
                 {F, F, F, F}});

    // Content types (status 200)
    t.push_back({"json: error envelope", answer(200, "OK", kJson, kErrorEnvelope), {F, F, F, S}, 500});
    t.push_back({"json with charset: error envelope", answer(200, "OK", "application/json;charset=UTF-8", kErrorEnvelope),
                 {F, F, F, S}, 500});
    // The declared charset does not match the bytes. Decoding may or may not yield the envelope,
    // so the report is unchecked and Discard may go either way.
    t.push_back({"json in UTF-16 (body is UTF-8)", answer(200, "OK", "application/json; charset=utf-16", kErrorEnvelope),
                 {F, F, F, E}, kAnyReport});
    t.push_back({"json with an unknown charset", answer(200, "OK", "application/json; charset=x-unknown", kErrorEnvelope),
                 {F, F, F, E}, kAnyReport});
    t.push_back({"html login page at 200, host declines", answer(200, "OK", "text/html;charset=UTF-8", kLoginPage),
                 {F, F, F, F}});
    t.push_back({"html login page at 200 every time, host follows",
                 answer(200, "OK", "text/html;charset=UTF-8", kLoginPage), {F, F, F, F}, kNoReport, true});
    // A JSON body under a non-JSON type fails every kind, Discard included.
    t.push_back({"text/plain", answer(200, "OK", "text/plain", fine), {F, F, F, F}});
    t.push_back({"application/xml", answer(200, "OK", "application/xml", "<code>200</code>"), {F, F, F, F}});
    // Without a content type the HTTP library hands over no text at all.
    t.push_back({"no content type: error envelope", answer(200, "OK", "", kErrorEnvelope), {F, F, F, S}});
    t.push_back({"no content type, no body", answer(200, "OK", "", ""), {F, F, F, S}});

    // Bodies (status 200, JSON)
    t.push_back({"empty body", answer(200, "OK", kJson, ""), {F, F, F, S}});
    t.push_back({"JSON text broken off", answer(200, "OK", kJson, R"({"code":200,"msg":"ok","data":{"name":"一)"),
                 {F, F, F, S}});
    t.push_back({"invalid JSON", answer(200, "OK", kJson, R"({"code":200,,"data":})"), {F, F, F, S}});
    t.push_back({"bytes that are not UTF-8", answer(200, "OK", kJson, "{\"code\":500,\"msg\":\"\xff\xfe\xc0\xaf\",\"data\":null}"),
                 {F, F, F, S}, kAnyReport});
    // The explicit length keeps the embedded NUL, which would otherwise end the std::string after
    // the a.
    t.push_back({"NUL inside a string", answer(200, "OK", kJson, std::string("{\"code\":500,\"msg\":\"a\0b\",\"data\":null}", 37)),
                 {F, F, F, S}, kAnyReport});
    // An empty array is the right shape only for Array operations. Envelope operations must report
    // code 0 once.
    t.push_back({"wrong shape: empty array", answer(200, "OK", kJson, "[]"), {F, F, S, S}, 0});
    t.push_back({"wrong shape: envelope without data", answer(200, "OK", kJson, R"({"code":200,"msg":"ok"})"),
                 {F, F, F, S}, kNoReport, false, true});
    // A code given as text, not as a number, is reported as 0.
    t.push_back({"wrong shape: code as text", answer(200, "OK", kJson, R"({"code":"200","msg":"ok"})"), {F, F, F, S}, 0});
    t.push_back({"wrong shape: a bare string", answer(200, "OK", kJson, R"("ok")"), {F, F, F, S}, 0});
    t.push_back({"wrong shape: null", answer(200, "OK", kJson, "null"), {F, F, F, S}, 0});
    // Whether numbers in data fail an envelope or a table is left open. A bare-array reader must
    // fail, because the top level is an object.
    t.push_back({"wrong shape: array of numbers for data", answer(200, "OK", kJson, R"({"code":200,"msg":"ok","data":[1,2]})"),
                 {E, E, F, S}, kAnyReport});
    // One hundred thousand nested arrays; the parse must end in an ordinary failure and no
    // exception.
    t.push_back({"deeply nested (100000 levels)", answer(200, "OK", kJson, nestedArrays(100000)), {F, F, F, S}});
    t.push_back({"deeply nested (120 levels) beside an error", answer(200, "OK", kJson, deepInside), {F, F, F, S}, 500});
    t.push_back({"huge message (16 MiB)", answer(200, "OK", kJson, longMsg), {F, F, F, S}, 500});
    // 16 MiB of blanks before one invalid character.
    t.push_back({"huge body of blanks, then garbage", answer(200, "OK", kJson, std::string(16u << 20, ' ') + "x"),
                 {F, F, F, S}});

    // The connection
    t.push_back({"closed before the answer", answer(200, "OK", kJson, fine, Wire::CloseSilently), {F, F, F, F}});
    t.push_back({"reset before the answer", answer(200, "OK", kJson, fine, Wire::ResetSilently), {F, F, F, F}});
    t.push_back({"closed inside the body", answer(200, "OK", kJson, fine, Wire::CutBody, 10), {F, F, F, F}});
    t.push_back({"reset inside the body", answer(200, "OK", kJson, fine, Wire::ResetInBody, 10), {F, F, F, F}});
    // 1u << 20: the reset comes after 1 MiB of the 16 MiB body.
    t.push_back({"reset inside a large body", answer(200, "OK", kJson, longMsg, Wire::ResetInBody, 1u << 20),
                 {F, F, F, F}});
    // The two stalls rely on kClientTimeout: the server holds the connection, and the client must
    // give up on its own.
    t.push_back({"body stalls beyond the timeout", answer(200, "OK", kJson, fine, Wire::StallInBody, 10), {F, F, F, F}});
    t.push_back({"no answer within the timeout", answer(200, "OK", kJson, fine, Wire::StallBeforeReply), {F, F, F, F}});
    return t;
}

// An answer the client must hand to the host as a redirect: status 302 or an HTML page.
bool isRedirect(const FaultAnswer& a)
{
    // Traced on the table: 302 with a page and the HTML pages at 200 are redirects. 301 to the
    // login page counts by its HTML type, but 301 without a body does not. The 503 maintenance
    // page does not count because its status is 400 or more. No connection fault ever counts.
    return a.status < 400 && (a.status == 302 || a.contentType.find("text/html") != std::string::npos)
           && a.wire == Wire::Whole;
}

const char* text(Expect e)
{
    return e == Expect::Fail ? "failure" : e == Expect::Succeed ? "success" : "either";
}

// ---------------------------------------------------------------------------------------------

class ManagerFaults : public ::testing::Test
{
protected:
    ManagerFaults()
    {
        // The cache paths built in HostManagerOperationsFailCleanly start from this root.
        BASETOOLS::SetSysRoot(root.path().toStdWString() + L"/");
        BASETOOLS::CLogMsg::SetEchoToStderr(false);
        web.address = QString::fromStdString(server.address()).toStdWString();
        // A stalled answer must end the operation after the client's timeout.
        VERIZIRERUV::RestClientContext::instance().setRequestTimeout(kClientTimeout);
    }
    ~ManagerFaults() override
    {
        // Reset because the timeout is kept on the shared RestClientContext instance and would
        // otherwise carry into later tests.
        VERIZIRERUV::RestClientContext::instance().setRequestTimeout(std::chrono::milliseconds(0));
        BASETOOLS::CLogMsg::SetEchoToStderr(true);
    }

    // root is declared first and destroyed last. watchdog is declared last, so its thread is
    // joined before the manager and the server go away.
    QTemporaryDir root;
    FaultHttpServer server;
    WebMgr web;
    RestServMgr restServ;
    CDeptSurveyMgr mgr{L"APP_DEPTSURVEY_MGR"};
    // A 120 s bound, far above the one-second client timeout. A run that exceeds it aborts with
    // its label.
    Watchdog watchdog{std::chrono::seconds(120)};
};

struct Tally
{
    // runs counts every call, exceptions counts those that threw, and wrong counts those with any
    // failed check. slowest names the longest run for the summary.
    int runs = 0;
    int exceptions = 0;
    int wrong = 0;
    long long slowestMs = 0;
    std::string slowest;
};

// Runs op once and checks what only the caller can see: no exception, the result, the output.
bool runChecked(Watchdog& watchdog, const std::string& label, const std::function<bool()>& op, Tally& tally,
                bool& result)
{
    // Armed per run with its label, so an abort names the exact operation and fault.
    watchdog.arm(label);
    const auto start = Clock::now();
    bool threw = false;
    try {
        result = op();
    } catch (const std::exception& e) {
        threw = true;
        ADD_FAILURE() << label << ": exception reached the caller: " << e.what();
    } catch (...) {
        threw = true;
        ADD_FAILURE() << label << ": non-standard exception reached the caller";
    }
    // Disarmed before any bookkeeping, so only the operation itself runs under the bound.
    watchdog.disarm();
    const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    ++tally.runs;
    if (ms > tally.slowestMs) {
        tally.slowestMs = ms;
        tally.slowest = label;
    }
    if (threw)
        ++tally.exceptions;
    // False tells the caller to skip its checks: result was never assigned and the exception is
    // already counted.
    return !threw;
}

TEST_F(ManagerFaults, RestOperationsGiveTheirDocumentedResultUnderEveryServerFault)
{
    const auto ops = restOps();
    const auto faults = faultTable();
    Tally tally;
    for (const Fault& fault : faults) {
        // One answer per fault, served to every operation in turn.
        server.setAnswer(fault.answer);
        // Tells the fake host whether to ask for a repeat after a redirect.
        restServ.follow = fault.hostFollowsRedirects;
        for (const RestOp& op : ops) {
            const std::string label = std::string(op.name) + " / " + fault.name;
            // Reports and the redirect count are per run, so both are cleared before each one.
            restServ.reports.clear();
            restServ.redirects = 0;
            bool untouched = true;
            bool ok = false;
            const bool returned = runChecked(watchdog, label, [&] { return op.run(mgr, untouched); }, tally, ok);
            // Waits for the server to finish the connection before counting requests. ASSERT ends
            // the whole test, since later runs would meet a busy server.
            ASSERT_TRUE(server.waitIdle(60000)) << label << ": the server is still serving";
            const auto requests = server.takeRequests();
            // A run that threw was counted by runChecked, and its result is meaningless.
            if (!returned)
                continue;

            const bool envelope = op.kind == Kind::Envelope || op.kind == Kind::Write;
            // Write reads the Envelope column. For the 204 row that column is F, so EditDeptInfo
            // must fail.
            Expect expect = fault.expect[int(envelope ? Kind::Envelope : op.kind)];
            // Code 200 without data is still a successful write, since nobody reads data.
            if (op.kind == Kind::Write && fault.onlyDataMissing)
                expect = Expect::Succeed;
            bool right = expect == Expect::Either || ok == (expect == Expect::Succeed);
            EXPECT_TRUE(right) << label << ": expected " << text(expect) << ", got " << (ok ? "success" : "failure");
            if (!ok) {
                EXPECT_TRUE(untouched) << label << ": a failed operation changed its output";
                // right gathers every check of this run into one entry of the tally.
                right = right && untouched;
            }
            // A redirect goes to the host; while the host follows, the operation repeats, within
            // the bound. Anything else is one request and no repeat.
            const bool redirect = isRedirect(fault.answer);
            // A following host sees the operation repeated up to kMaxAttempts times; a declining
            // host sees one attempt.
            const int attempts = fault.hostFollowsRedirects ? CDeptSurveyMgr::kMaxAttempts : 1;
            if (redirect) {
                // The last redirect of a bounded run is not handed to the host any more.
                const int asked = fault.hostFollowsRedirects ? attempts - 1 : 1;
                EXPECT_EQ(restServ.redirects, asked) << label;
                right = right && restServ.redirects == asked;
            } else {
                EXPECT_EQ(restServ.redirects, 0) << label;
                right = right && restServ.redirects == 0;
            }
            // How often a 3xx answer is sent again is a matter of the HTTP library's own
            // redirect rule; RedirectsAreLeftToTheHost pins it.
            if (fault.answer.status < 300 || fault.answer.status > 399) {
                // Example: the login page at 200 with a following host expects kMaxAttempts
                // requests, and the 404 with an envelope expects one.
                EXPECT_EQ(requests.size(), std::size_t(attempts)) << label;
                right = right && requests.size() == std::size_t(attempts);
            }
            // Report checks apply to envelope and write operations; kAnyReport skips them.
            if (envelope && fault.reportCode != kAnyReport) {
                if (fault.reportCode == kNoReport) {
                    // gtest streams the message only when the expectation fails, so reports[0] is
                    // read only when a report exists.
                    EXPECT_TRUE(restServ.reports.empty()) << label << ": reported code " << restServ.reports[0].first;
                    right = right && restServ.reports.empty();
                } else {
                    const bool once = restServ.reports.size() == 1 && restServ.reports[0].first == fault.reportCode;
                    EXPECT_TRUE(once) << label << ": expected one report of code " << fault.reportCode << ", got "
                                      << restServ.reports.size();
                    right = right && once;
                }
            } else if (!envelope) {
                // Table, Array and Discard operations have no code, so they must report nothing
                // under any fault.
                EXPECT_TRUE(restServ.reports.empty()) << label << ": an operation without a code reported one";
                right = right && restServ.reports.empty();
            }
            if (!right)
                ++tally.wrong;
        }
    }
    // hangs is printed as 0, because a hang would already have aborted through the watchdog.
    std::printf("[faults] REST operations x server faults: %zu x %zu = %d runs, exceptions %d, "
                "wrong results %d, hangs 0, slowest %lld ms (%s)\n",
                ops.size(), faults.size(), tally.runs, tally.exceptions, tally.wrong, tally.slowestMs,
                tally.slowest.c_str());
    EXPECT_EQ(tally.exceptions, 0);
    EXPECT_EQ(tally.wrong, 0);
}

// The page tells "no data" from "the server failed" by the failure the manager reports, and
// shows a stored copy only for failures of the way to the server.
TEST_F(ManagerFaults, FailuresSayWhatWentWrong)
{
    using VERIZIRERUV::FailureKind;
    // One answer and the failure it must produce: the kind, and the HTTP status, which is 0 when
    // the status was 200 or no answer came. Also the message taken from the envelope and whether
    // it counts as a transport failure.
    struct Case
    {
        const char* name;
        FaultAnswer answer;
        FailureKind kind;
        int status;
        std::wstring message;
        bool transport;
    };
    // 404 is a server error without being a transport failure, unlike 500 and 503. A refusal by
    // code carries the msg of the envelope.
    const Case cases[] = {
        {"500", answer(500, "Internal Server Error", kJson, kErrorEnvelope), FailureKind::ServerError, 500, L"", true},
        {"503", answer(503, "Service Unavailable", "text/html", "<html></html>"), FailureKind::ServerError, 503, L"",
         true},
        {"404", answer(404, "Not Found", kJson, kErrorEnvelope), FailureKind::ServerError, 404, L"", false},
        {"refused by code", answer(200, "OK", kJson, kErrorEnvelope), FailureKind::Refused, 0, L"服务器内部错误",
         false},
        {"broken JSON", answer(200, "OK", kJson, R"({"code":200,,"data":})"), FailureKind::BrokenAnswer, 0, L"",
         true},
        {"no data", answer(200, "OK", kJson, R"({"code":200,"msg":"ok"})"), FailureKind::BrokenAnswer, 0, L"", true},
        {"another content type", answer(200, "OK", "text/plain", "plain words"), FailureKind::BrokenAnswer, 0, L"",
         true},
        {"closed", answer(200, "OK", kJson, "", Wire::CloseSilently), FailureKind::NoConnection, 0, L"", true},
        {"stalled", answer(200, "OK", kJson, "", Wire::StallBeforeReply), FailureKind::NoConnection, 0, L"", true},
        {"login page, host declines", answer(200, "OK", "text/html;charset=UTF-8", kLoginPage),
         FailureKind::LoginExpired, 0, L"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setAnswer(c.answer);
        // Armed around the call only; waiting for the server and reading the failure stay outside
        // the bound.
        watchdog.arm(c.name);
        StDeptDetailData out;
        EXPECT_FALSE(mgr.GetDeptDetailInfo(L"P001", out));
        watchdog.disarm();
        ASSERT_TRUE(server.waitIdle(60000));
        server.takeRequests();
        // Read after the server went idle; it describes the most recent operation.
        const VERIZIRERUV::StFailure failure = mgr.LastFailure();
        EXPECT_EQ(failure.kind, c.kind);
        EXPECT_EQ(failure.status, c.status);
        EXPECT_EQ(failure.message, c.message);
        EXPECT_EQ(failure.isTransport(), c.transport);
    }
    // A success after the failures must clear the last failure to None.
    server.setAnswer(answer(200, "OK", kJson, R"({"code":200,"msg":"ok","data":{"name":"一号项目"}})"));
    StDeptDetailData out;
    EXPECT_TRUE(mgr.GetDeptDetailInfo(L"P001", out));
    EXPECT_EQ(mgr.LastFailure().kind, FailureKind::None);
}

// What the host side can get wrong before or around a request: no usable address, no REST
// service manager, host managers that throw.
TEST_F(ManagerFaults, RestOperationsFailCleanlyWhenTheHostSideFails)
{
    const std::string serverAddress = server.address();
    // arrange breaks one thing on the host side before the run. answer is what the server gives if
    // a request gets through.
    struct HostCase
    {
        std::string name;
        std::function<void()> arrange;
        FaultAnswer answer;
    };
    // error is a 200 JSON error envelope, which leads to the report of a failed code. login is an
    // HTML page, which isRedirect counts as a redirect.
    const FaultAnswer error = answer(200, "OK", kJson, kErrorEnvelope);
    const FaultAnswer login = answer(200, "OK", "text/html", kLoginPage);
    const std::vector<HostCase> cases{
        {"empty server address", [&] { web.address.clear(); }, error},
        {"address with spaces", [&] { web.address = L"bad host:80"; }, error},
        {"address with a bad port", [&] { web.address = L"127.0.0.1:99999"; }, error},
        {"nothing listening", [&] { web.address = L"127.0.0.1:1"; }, error},
        {"address lookup throws", [&] { web.fault = HostFault::ThrowsStd; }, error},
        {"address lookup throws a non-exception", [&] { web.fault = HostFault::ThrowsOther; }, error},
        {"report of a failed code throws", [&] { restServ.reportFault = HostFault::ThrowsStd; }, error},
        {"report of a failed code throws a non-exception", [&] { restServ.reportFault = HostFault::ThrowsOther; }, error},
        {"redirect throws", [&] { restServ.redirectFault = HostFault::ThrowsStd; }, login},
        {"redirect throws a non-exception", [&] { restServ.redirectFault = HostFault::ThrowsOther; }, login},
    };
    const auto ops = restOps();
    Tally tally;
    for (const HostCase& c : cases) {
        for (const RestOp& op : ops) {
            // Everything is restored before each run and then arranged, so the fault of a case
            // affects only its own run.
            web.address = QString::fromStdString(serverAddress).toStdWString();
            web.fault = HostFault::None;
            restServ.reportFault = restServ.redirectFault = HostFault::None;
            restServ.follow = false;
            c.arrange();
            server.setAnswer(c.answer);
            const std::string label = std::string(op.name) + " / " + c.name;
            bool untouched = true;
            bool ok = false;
            const bool returned = runChecked(watchdog, label, [&] { return op.run(mgr, untouched); }, tally, ok);
            ASSERT_TRUE(server.waitIdle(60000)) << label;
            server.takeRequests();
            if (!returned)
                continue;
            // The error envelope is a success only for the operations that do not read the answer.
            const bool mayPass = op.kind == Kind::Discard && c.answer.contentType == kJson
                                 && c.name.rfind("report", 0) == 0;
            // mayPass holds only for Discard operations in the two report cases. rfind with
            // position 0 tests the prefix report, and only those cases have it. Those operations
            // read no code, so their success is allowed.
            if (!mayPass) {
                EXPECT_FALSE(ok) << label;
                EXPECT_TRUE(untouched) << label;
                // Wrong results are tallied for the summary line; the expectations above already
                // fail the test.
                if (ok || !untouched)
                    ++tally.wrong;
            }
        }
    }
    std::printf("[faults] REST operations x host-side faults: %zu x %zu = %d runs, exceptions %d, wrong results %d\n",
                ops.size(), cases.size(), tally.runs, tally.exceptions, tally.wrong);
    EXPECT_EQ(tally.exceptions, 0);
}

// The operations that talk only to host managers, against each of them missing, refusing and
// throwing.
TEST_F(ManagerFaults, HostManagerOperationsFailCleanly)
{
    const std::wstring picturePath = root.path().toStdWString() + L"/upload.png";
    // A real file to upload, written with the helper of the fake.
    DownloadMgr::write(picturePath, QByteArray("picture"));
    StEffectImageData image;
    image.fileName = L"a.png";
    image.fileUuid = L"0123456789abcdef0123456789abcdef";
    image.fileMd5 = L"fedcba9876543210fedcba9876543210";
    // Where the picture of image would be cached: the folder comes from the root and the
    // arguments, the name from fileMd5 plus the extension of fileName.
    const std::wstring cachePath =
        root.path().toStdWString() + L"/CacheFile/DeptServeyCache/fedcba9876543210fedcba9876543210.png";
    auto cacheFileExists = [&] { return QFileInfo::exists(QString::fromStdWString(cachePath)); };

    const std::vector<HostFault> faults{HostFault::Refuses, HostFault::ThrowsStd, HostFault::ThrowsOther};
    Tally tally;
    // Each op returns true when it saw the expected failure. A false result from a run that did
    // not throw counts as wrong.
    auto check = [&](const std::string& label, const std::function<bool()>& op) {
        bool ok = false;
        if (runChecked(watchdog, label, op, tally, ok) && !ok) {
            ADD_FAILURE() << label << ": wrong result";
            ++tally.wrong;
        }
        // A file left behind would be taken for a cached picture by the next case.
        QFile::remove(QString::fromStdWString(cachePath));
    };
    // Indexed by int(f). The loop relies on Refuses, ThrowsStd and ThrowsOther taking slots 1 to
    // 3, so slot 0 stays unused.
    const char* faultNames[] = {"", "refuses", "throws", "throws a non-exception"};

    // Missing managers: none of them is registered here.
    check("GetEffectImageCacheFile / no download manager",
          [&] { return mgr.GetEffectImageCacheFile(image, L"CacheFile\\", L"DeptServeyCache").empty() && !cacheFileExists(); });
    check("UploadEffectImageFile / no upload manager", [&] {
        const StEffectImageData r = mgr.UploadEffectImageFile(picturePath);
        return r.fileUuid.empty() && r.fileMd5.empty() && r.fileSize == 0;
    });
    // With no managers at all, the name and the id come back empty.
    check("GetCurProjectOrgName / no managers", [&] { return mgr.GetCurProjectOrgName().empty(); });
    // WriteFunctionLog returns nothing, so this check only makes sure no exception escapes.
    check("WriteFunctionLog / no manager", [&] {
        mgr.WriteFunctionLog(L"项目→项目概况→编辑", L"编辑项目概况");
        return true;
    });
    check("DocOperation / no manager", [&] {
        boost::any data;
        return !mgr.DocOperation(1, L"x", data);
    });
    check("GetCurProjectId / no manager", [&] { return mgr.GetCurProjectId().empty(); });

    for (const HostFault f : faults) {
        const std::string how = faultNames[int(f)];
        {
            // The block limits the lifetime of this fake to the checks inside it.
            DownloadMgr download;
            download.fault = f;
            check("GetEffectImageCacheFile / download " + how, [&] {
                return mgr.GetEffectImageCacheFile(image, L"CacheFile\\", L"DeptServeyCache").empty() && !cacheFileExists();
            });
            // The same fault, but the download first writes part of the file; that part must not
            // remain as the cached picture.
            download.writePartial = true;
            check("GetEffectImageCacheFile / download leaves a part and " + how, [&] {
                return mgr.GetEffectImageCacheFile(image, L"CacheFile\\", L"DeptServeyCache").empty() && !cacheFileExists();
            });
        }
        {
            UploadMgr upload;
            upload.fault = f;
            check("UploadEffectImageFile / upload " + how, [&] {
                const StEffectImageData r = mgr.UploadEffectImageFile(picturePath);
                return r.fileUuid.empty() && r.fileMd5.empty() && r.fileSize == 0;
            });
        }
        {
            CurProjectMgr project;
            OrgDeptMgr orgs;
            project.fault = f;
            check("GetCurProjectOrgName / current project " + how, [&] { return mgr.GetCurProjectOrgName().empty(); });
            check("GetCurProjectId / current project " + how, [&] { return mgr.GetCurProjectId().empty(); });
            // The current-project fault is cleared before the org-name fault is set, so each check
            // sees one broken manager.
            project.fault = HostFault::None;
            orgs.fault = f;
            check("GetCurProjectOrgName / org names " + how, [&] { return mgr.GetCurProjectOrgName().empty(); });
        }
        {
            FunctionLogMgr log;
            log.loggerFault = f;
            check("WriteFunctionLog / logger " + how, [&] {
                mgr.WriteFunctionLog(L"项目→项目概况→上传", L"上传效果图");
                // A broken logger must lead to no recorded entry.
                return log.entries == 0;
            });
            log.loggerFault = HostFault::None;
            // For Refuses the entry fault stays off. The entry check only asserts that no
            // exception escapes.
            log.fault = f == HostFault::Refuses ? HostFault::None : f;
            check("WriteFunctionLog / entry " + how, [&] {
                mgr.WriteFunctionLog(L"项目→项目概况→删除", L"删除效果图");
                return true;
            });
        }
        {
            DocOperMgr doc;
            doc.fault = f;
            check("DocOperation / " + how, [&] {
                boost::any data;
                return !mgr.DocOperation(1, L"x", data);
            });
        }
    }
    {
        DownloadMgr download;
        // A download that returns success without producing the file must still give an empty
        // path.
        download.claimWithoutFile = true;
        check("GetEffectImageCacheFile / download claims success without a file", [&] {
            return mgr.GetEffectImageCacheFile(image, L"CacheFile\\", L"DeptServeyCache").empty();
        });
    }
    std::printf("[faults] host-manager operations x host faults: %d runs, exceptions %d, wrong results %d\n", tally.runs,
                tally.exceptions, tally.wrong);
    EXPECT_EQ(tally.exceptions, 0);
    EXPECT_EQ(tally.wrong, 0);
}

// A download that throws after writing part of the file must not leave that part behind: the next
// call would find it and hand it out as the cached picture.
TEST_F(ManagerFaults, AThrowingDownloadLeavesNoPictureBehind)
{
    StEffectImageData image;
    image.fileName = L"a.png";
    image.fileUuid = L"0123456789abcdef0123456789abcdef";
    image.fileMd5 = L"fedcba9876543210fedcba9876543210";
    const QString cachePath = root.path() + QStringLiteral("/CacheFile/DeptServeyCache/fedcba9876543210fedcba9876543210.png");
    // Both kinds of throw, each after a partial write.
    for (const HostFault f : {HostFault::ThrowsStd, HostFault::ThrowsOther}) {
        DownloadMgr download;
        download.fault = f;
        download.writePartial = true;
        EXPECT_TRUE(mgr.GetEffectImageCacheFile(image, L"CacheFile\\", L"DeptServeyCache").empty());
        EXPECT_FALSE(QFileInfo::exists(cachePath));
        // The second call cannot download, so a non-empty path could only come from a part left by
        // the first call.
        download.fault = HostFault::Refuses;
        download.writePartial = false;
        EXPECT_TRUE(mgr.GetEffectImageCacheFile(image, L"CacheFile\\", L"DeptServeyCache").empty())
            << "a part left by an earlier download was taken for the picture";
        // Cleared between the two faults either way.
        QFile::remove(cachePath);
    }
}

// The session cookie belongs to the host's server. A redirect must reach the host (which may log
// in again and ask for a repeat); the HTTP library must not follow it on its own, to wherever it
// points, with the cookie, turning a PUT into a GET whose answer then counts as the result.
TEST_F(ManagerFaults, RedirectsAreLeftToTheHost)
{
    FaultHttpServer elsewhere;
    // A second server that would accept the request with a success envelope. Any request reaching
    // it means the redirect was followed.
    elsewhere.setAnswer(answer(200, "OK", kJson, R"({"code":200,"msg":"ok","data":"1"})"));
    // An absolute Location on another port, so following it would leave the server the host talks
    // to.
    const std::string target = "http://" + elsewhere.address() + "/rs/org/depteffect/save";
    const auto ops = restOps();
    // All five redirect statuses. The answers carry no page, so only 302 counts as a redirect
    // under isRedirect.
    for (const int status : {301, 302, 303, 307, 308}) {
        server.setAnswer(withHeader(answer(status, "Redirect", "", ""), "Location", target));
        for (const RestOp& op : ops) {
            const std::string label = std::string(op.name) + " / " + std::to_string(status) + " elsewhere";
            restServ.redirects = 0;
            bool untouched = true;
            bool ok = false;
            // No watchdog here; an exception is recorded and the checks below still run.
            try {
                ok = op.run(mgr, untouched);
            } catch (...) {
                ADD_FAILURE() << label << ": exception reached the caller";
            }
            ASSERT_TRUE(server.waitIdle(60000));
            // Both servers must be idle before their requests are counted.
            ASSERT_TRUE(elsewhere.waitIdle(60000));
            const auto here = server.takeRequests();
            const auto there = elsewhere.takeRequests();
            // Exactly one request at the first server and none at the second, whatever the status.
            EXPECT_EQ(here.size(), 1u) << label;
            EXPECT_TRUE(there.empty()) << label << ": the request followed the redirect";
            // 302 fails and reaches the host once. For the other statuses only non-Discard
            // operations must fail, since a 3xx without a page can pass the response check of a
            // discarding operation.
            if (status == 302) {
                EXPECT_FALSE(ok) << label;
                EXPECT_EQ(restServ.redirects, 1) << label;
            } else if (op.kind != Kind::Discard) {
                EXPECT_FALSE(ok) << label;
            }
        }
    }
}

} // namespace
} // namespace faulttest
