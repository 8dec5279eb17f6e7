#include "ManagerTestSupport.h"

#include "basetools/BaseTools.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <boost/make_shared.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace mgrtest {

namespace fs = std::filesystem;
using VERIZIRERUV::CDeptSurveyMgr;
using VERIZIRERUV::StDeptDetailData;
using VERIZIRERUV::StEffectImageData;
using VERIZIRERUV::StNodeInfo;
using VERIZIRERUV::StRegionTree;

TempRoot::TempRoot()
{
    // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a mutable
    // std::string whose data() buffer it writes into.
    std::string pattern = (fs::temp_directory_path() / "overview-manager-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
    // Everything the host stores under its system root now goes below this per-test folder.
    BASETOOLS::SetSysRoot(Wide(m_path.string()));
}

TempRoot::~TempRoot()
{
    // The error_code overload keeps the destructor from throwing if removal fails or the folder is
    // already gone.
    std::error_code ec;
    fs::remove_all(m_path, ec);
}

std::string TempRoot::log() const
{
    // ReadFile yields an empty string when the log file does not exist yet, so this is safe to
    // call before anything was logged.
    return ReadFile(FsPath(BASETOOLS::CLogMsg::GetLogFilePath()));
}

int TempRoot::logLineCount() const
{
    const std::string text = log();
    // Counts newline characters, so a final line without '\n' is not counted: "a\nb" gives 1.
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::vector<fs::path> TempRoot::files() const
{
    const fs::path logFile = FsPath(BASETOOLS::CLogMsg::GetLogFilePath());
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(m_path)) {
        // Paths are compared as values, so the log is excluded only when the iterator yields the
        // same spelling that GetLogFilePath converts to.
        if (entry.is_regular_file() && entry.path() != logFile)
            found.push_back(entry.path());
    }
    return found;
}

HostManagers::HostManagers()
{
    // Every fake starts present; a test resets one of these optionals to play a host without that
    // manager.
    web.emplace();
    restServ.emplace();
    curProject.emplace();
    orgDept.emplace();
    docOper.emplace();
    functionLog.emplace();
}

void HostManagers::connect(const std::string& address, const std::string& sessionId)
{
    web->addresses[BASECORE::WEB::kVelCommonService] = Wide(address);
    web->sessionId = sessionId;
}

ServerFileUploadMgr::ServerFileUploadMgr(const overview::testing::OverviewServerProcess& server,
                                         const fakehost::FakeWebMgr& web)
    : FakeMgr(BASEPACKAGE::kVelFileUploadMgrKey), m_server(server), m_web(web)
{
}

bool ServerFileUploadMgr::UploadFile(BASEPACKAGE::StFileUploadRequest& request)
{
    // Counted before any check, so failed attempts are included too.
    ++calls;
    const fs::path local = FsPath(request.localPath);
    std::ifstream in(local, std::ios::binary);
    // An unreadable local file fails without contacting the server.
    if (!in)
        return false;
    const std::string bytes = ReadFile(local);
    httplib::Client http("127.0.0.1", m_server.port());
    const httplib::MultipartFormDataItems items = {{"file", bytes, local.filename().u8string(), "application/octet-stream"}};
    // m_web is a reference, so a connect() made after this manager was built still supplies the
    // cookie.
    const auto res = http.Post("/rs/files", {{"Cookie", "JSESSIONID=" + m_web.sessionId}}, items);
    if (!res || res->status != 200)
        return false;
    // With allow_exceptions false, malformed JSON becomes a discarded value, which fails the
    // is_object check below instead of throwing.
    const auto answer = nlohmann::json::parse(res->body, nullptr, false);
    // A missing "code" reads as 0, so only an explicit 200 with a "data" member counts as success.
    if (!answer.is_object() || answer.value("code", 0) != 200 || !answer.contains("data"))
        return false;
    const auto& data = answer["data"];
    // Missing fields leave the request with empty strings and a size of 0 rather than failing.
    request.fileKey = Wide(data.value("fileUuid", ""));
    request.fileMd5 = Wide(data.value("fileMd5", ""));
    request.fileSize = data.value("fileSize", std::int64_t{0});
    return true;
}

ServerFileDownloadMgr::ServerFileDownloadMgr(const overview::testing::OverviewServerProcess& server,
                                             const fakehost::FakeWebMgr& web)
    : FakeMgr(BASEPACKAGE::kVelFileDownloadMgrKey), m_server(server), m_web(web)
{
}

bool ServerFileDownloadMgr::DownloadFile(int kind, const std::wstring& fileKey, const std::wstring& targetPath,
                                         int flags)
{
    // The key is recorded before any check, so rejected calls still show up in keys.
    keys.push_back(fileKey);
    // Only the store-file kind with no flags is served; anything else returns false without a
    // request.
    if (kind != BASEPACKAGE::kDownloadStoreFile || flags != 0)
        return false;
    httplib::Client http("127.0.0.1", m_server.port());
    const auto res = http.Get(("/rs/files/" + Utf8(fileKey)).c_str(), {{"Cookie", "JSESSIONID=" + m_web.sessionId}});
    if (!res || res->status != 200)
        return false;
    // trunc overwrites an existing target; the result is the stream state after the write, so a
    // target that cannot be opened returns false.
    std::ofstream out(FsPath(targetPath), std::ios::binary | std::ios::trunc);
    out << res->body;
    return static_cast<bool>(out);
}

std::vector<RestOperation> RestOperations()
{
    StDeptDetailData dept;
    dept.name = L"项目";
    const StNodeInfo node{L"P001", L"项目", 3};
    StEffectImageData image;
    image.fileName = L"a.png";
    image.fileUuid = L"0123456789abcdef0123456789abcdef";
    image.fileMd5 = L"0123456789abcdef0123456789abcdef";
    image.fileSize = 10;
    // These arguments are captured by value in the lambdas below, so the returned table does not
    // depend on this function's locals.
    const VERIZIRERUV::ProjOverViewItems items{boost::make_shared<VERIZIRERUV::StProjOverViewData>()};

    // The two booleans fill readsAnswer and checksCode in order; for example GetProvinceCityCounty
    // reads its answer but is not checked against an envelope code.
    return {
        {"GetDeptDetailInfo", true, true,
         [](CDeptSurveyMgr& m) { StDeptDetailData out; return m.GetDeptDetailInfo(L"P001", out); }},
        {"EditDeptInfo", true, true, [dept](CDeptSurveyMgr& m) { return m.EditDeptInfo(L"P001", dept); }},
        {"GetDeptEffectImages", true, true,
         [](CDeptSurveyMgr& m) { std::vector<StEffectImageData> out; return m.GetDeptEffectImages(L"P001", out); }},
        {"GetDeptEffectImageList", true, true,
         [](CDeptSurveyMgr& m) { std::vector<StEffectImageData> out; return m.GetDeptEffectImageList(L"P001", out); }},
        {"DeleteDeptEffectImages", true, true,
         [](CDeptSurveyMgr& m) { return m.DeleteDeptEffectImages({L"a", L"b"}); }},
        {"CheckDeptEffectImageNames", true, true,
         [](CDeptSurveyMgr& m) { std::vector<std::wstring> existing; return m.CheckDeptEffectImageNames(L"P001", {L"a.png"}, existing); }},
        {"SaveDeptEffectImages", true, true,
         [node, image](CDeptSurveyMgr& m) { return m.SaveDeptEffectImages(L"P001", node, {image}); }},
        {"GetProvinceCityCounty", true, false, [](CDeptSurveyMgr& m) { StRegionTree out; return m.GetProvinceCityCounty(out); }},
        {"GetSummaryInfos", true, false,
         [](CDeptSurveyMgr& m) { VERIZIRERUV::ProjOverViewItems out; return m.GetSummaryInfos({L"U001", L"", 6}, out); }},
        {"SetSummaryInfos", false, false, [items](CDeptSurveyMgr& m) { return m.SetSummaryInfos({L"U001", L"", 6}, items); }},
        {"SetOrgEffectCover", false, false, [](CDeptSurveyMgr& m) { return m.SetOrgEffectCover(L"P001", L"pic", 3); }},
    };
}

testsupport::ScriptedResponse HtmlLoginPage()
{
    testsupport::ScriptedResponse page;
    page.headers = {{"Content-Type", "text/html;charset=UTF-8"}};
    page.body = "<html><body><form action=\"login\"></form></body></html>";
    return page;
}

testsupport::ScriptedResponse Envelope(const std::string& dataJson, int code, const std::string& msg)
{
    // An empty dataJson leaves out the "data" member; a non-empty one must be valid JSON or parse
    // throws.
    nlohmann::json body = {{"code", code}, {"msg", msg}};
    if (!dataJson.empty())
        body["data"] = nlohmann::json::parse(dataJson);
    return testsupport::ScriptedResponse::json(body.dump());
}

std::wstring Wide(const std::string& utf8)
{
    return BASETOOLS::AnsiToUnicode(utf8);
}

std::string Utf8(const std::wstring& text)
{
    return BASETOOLS::UnicodeToAnsi(text);
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

fs::path FsPath(const std::wstring& path)
{
    // u8path reads the narrow string as UTF-8, so non-ASCII wide paths survive the round trip.
    return fs::u8path(Utf8(path));
}

}  // namespace mgrtest
