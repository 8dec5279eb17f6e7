// Every operation of the data manager end to end against the real overview-server.

#include "ManagerTestSupport.h"

#include "basetools/BaseTools.h"

#include <QCryptographicHash>
#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;
using namespace mgrtest;
using overview::testing::OverviewServerProcess;
using VERIZIRERUV::CDeptSurveyMgr;
using VERIZIRERUV::kDeptSurveyMgrKey;
using VERIZIRERUV::ProjOverViewItems;
using VERIZIRERUV::StDeptDetailData;
using VERIZIRERUV::StEffectImageData;
using VERIZIRERUV::StNodeInfo;
using VERIZIRERUV::StProjOverViewData;
using VERIZIRERUV::StRegionEntry;
using VERIZIRERUV::StRegionTree;

class ManagerServerTest : public ::testing::Test
{
protected:
    // One server process and one login serve the whole suite through static members. Data a test
    // changes on the server stays changed for later tests.
    static void SetUpTestSuite()
    {
        server = std::make_unique<OverviewServerProcess>();
        session = server->login();
    }
    static void TearDownTestSuite() { server.reset(); }

    // Each test reconnects its own host managers with the shared session.
    void SetUp() override { host.connect(server->address(), session); }

    static std::unique_ptr<OverviewServerProcess> server;
    static std::string session;

    TempRoot root;
    HostManagers host;
    CDeptSurveyMgr mgr{kDeptSurveyMgrKey};
};
std::unique_ptr<OverviewServerProcess> ManagerServerTest::server;
std::string ManagerServerTest::session;

// Fieldwise comparison after a save. area and totalInvestment use EXPECT_DOUBLE_EQ, which allows a
// few units in the last place after the JSON round trip.
void ExpectSameDept(const StDeptDetailData& a, const StDeptDetailData& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.managerName, b.managerName);
    EXPECT_EQ(a.mobile, b.mobile);
    EXPECT_EQ(a.startDateStr, b.startDateStr);
    EXPECT_EQ(a.endDateStr, b.endDateStr);
    EXPECT_EQ(a.provinceId, b.provinceId);
    EXPECT_EQ(a.cityId, b.cityId);
    EXPECT_EQ(a.countyId, b.countyId);
    EXPECT_DOUBLE_EQ(a.area, b.area);
    EXPECT_EQ(a.mileage, b.mileage);
    EXPECT_EQ(a.contractType, b.contractType);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.buildOrg, b.buildOrg);
    EXPECT_EQ(a.proxyOrg, b.proxyOrg);
    EXPECT_EQ(a.surveyOrg, b.surveyOrg);
    EXPECT_EQ(a.designOrg, b.designOrg);
    EXPECT_EQ(a.supervisorOrg, b.supervisorOrg);
    EXPECT_EQ(a.constructionOrg, b.constructionOrg);
    EXPECT_EQ(a.costConsultation, b.costConsultation);
    EXPECT_EQ(a.bimConsultation, b.bimConsultation);
    EXPECT_EQ(a.deptType, b.deptType);
    EXPECT_EQ(a.deptProperties, b.deptProperties);
    EXPECT_EQ(a.approvalNum, b.approvalNum);
    EXPECT_EQ(a.projectNum, b.projectNum);
    EXPECT_DOUBLE_EQ(a.totalInvestment, b.totalInvestment);
    EXPECT_EQ(a.taxesChargeType, b.taxesChargeType);
    EXPECT_EQ(a.remarks, b.remarks);
}

// Returns a pointer into list, or nullptr if the id is absent. The pointer stays valid only while
// list is unchanged.
const StRegionEntry* FindRegion(const std::vector<StRegionEntry>& list, int id)
{
    const auto it = std::find_if(list.begin(), list.end(), [id](const StRegionEntry& e) { return e.id == id; });
    return it == list.end() ? nullptr : &*it;
}

TEST_F(ManagerServerTest, DepartmentIsSavedAndReadBackFieldByField)
{
    StDeptDetailData before;
    ASSERT_TRUE(mgr.GetDeptDetailInfo(L"P002", before));
    EXPECT_EQ(before.name, L"城东学校扩建项目部");
    EXPECT_NE(before.provinceId, 0);

    StRegionTree regions;
    ASSERT_TRUE(mgr.GetProvinceCityCounty(regions));
    ASSERT_FALSE(regions.counties.empty());
    // A region triple other than the stored one, so that every field changes.
    const StRegionEntry& county = regions.counties.back();
    ASSERT_NE(county.id, before.countyId);
    // The city is found through county.parentId, and the province through city.parentId, so the
    // three ids below belong together.
    const StRegionEntry* city = FindRegion(regions.cities, county.parentId);
    ASSERT_NE(city, nullptr);

    StDeptDetailData edited;
    // The emoji and the CJK text check the wide-string and JSON conversions in both directions.
    edited.name = before.name + L"（改）😀";
    edited.managerName = L"新经理";
    edited.mobile = L"13900000000";
    edited.startDateStr = L"2024-03-01";
    edited.endDateStr = L"2026-12-31";
    edited.provinceId = city->parentId;
    edited.cityId = city->id;
    edited.countyId = county.id;
    // Every numeric field moves off its stored value, so a field that is not saved shows up as a
    // mismatch.
    edited.area = before.area + 1234.5;
    edited.mileage = L"K12+300";
    edited.contractType = before.contractType + 1;
    edited.status = before.status + 1;
    edited.buildOrg = L"建设单位·改";
    edited.proxyOrg = L"代理单位·改";
    edited.surveyOrg = L"勘察单位·改";
    edited.designOrg = L"设计单位·改";
    edited.supervisorOrg = L"监理单位·改";
    edited.constructionOrg = L"施工单位·改";
    edited.costConsultation = L"造价咨询·改";
    edited.bimConsultation = L"BIM 咨询·改";
    edited.deptType = before.deptType + 1;
    edited.deptProperties = before.deptProperties + 1;
    edited.approvalNum = L"批-2024-77";
    edited.projectNum = L"项-2024-88";
    edited.totalInvestment = before.totalInvestment + 0.25;
    edited.taxesChargeType = before.taxesChargeType + 1;
    // A newline and double quotes must survive JSON escaping.
    edited.remarks = L"多行\n备注 \"引号\"";
    ASSERT_TRUE(mgr.EditDeptInfo(L"P002", edited));

    StDeptDetailData after;
    ASSERT_TRUE(mgr.GetDeptDetailInfo(L"P002", after));
    ExpectSameDept(after, edited);
    EXPECT_TRUE(host.restServ->reports.empty());
}

TEST_F(ManagerServerTest, RefusedRequestsReachTheRestServiceManager)
{
    StDeptDetailData out;
    out.name = L"unchanged";
    // An unknown department yields a 404 report whose message names the id. The caller's output is
    // left untouched.
    EXPECT_FALSE(mgr.GetDeptDetailInfo(L"P404", out));
    EXPECT_EQ(out.name, L"unchanged");
    ASSERT_EQ(host.restServ->reports.size(), 1u);
    EXPECT_EQ(host.restServ->reports[0].first, 404);
    EXPECT_NE(host.restServ->reports[0].second.find(L"P404"), std::wstring::npos);

    StDeptDetailData badRegion;
    ASSERT_TRUE(mgr.GetDeptDetailInfo(L"P003", badRegion));
    // A county id the server refuses: the edit fails and a 400 report with a message follows.
    badRegion.countyId = 999999999;
    EXPECT_FALSE(mgr.EditDeptInfo(L"P003", badRegion));
    ASSERT_EQ(host.restServ->reports.size(), 2u);
    EXPECT_EQ(host.restServ->reports[1].first, 400);
    EXPECT_FALSE(host.restServ->reports[1].second.empty());
    EXPECT_TRUE(host.restServ->redirects.empty());
}

TEST_F(ManagerServerTest, SummariesAreWrittenAndReadBack)
{
    const StNodeInfo unit{L"U002", L"2#住宅楼", VERIZIRERUV::kNodeTypeUnitProject};
    ProjOverViewItems before;
    ASSERT_TRUE(mgr.GetSummaryInfos(unit, before));
    // This unit project holds 37 items on the server, all flat, with no extra and no children.
    ASSERT_EQ(before.size(), 37u);
    for (const auto& item : before) {
        ASSERT_TRUE(item);
        EXPECT_FALSE(item->uuidKey.empty());
        EXPECT_FALSE(item->name.empty());
        EXPECT_TRUE(item->extra.empty());
        EXPECT_TRUE(item->children.empty());
    }

    // Three leaf items get new values; the rest are sent back unchanged, as the form does.
    ProjOverViewItems changed;
    int edits = 0;
    for (const auto& item : before) {
        // Edits go to copies, so before keeps the old values.
        auto copy = boost::make_shared<StProjOverViewData>(*item);
        // Only items with a parentKey count as leaves here. The first three get numbered values,
        // e.g. "新值1 😀".
        if (!copy->parentKey.empty() && edits < 3)
            copy->value = L"新值" + std::to_wstring(++edits) + L" 😀";
        changed.push_back(copy);
    }
    ASSERT_EQ(edits, 3);
    ASSERT_TRUE(mgr.SetSummaryInfos(unit, changed));

    // What the caller already holds stays in front.
    ProjOverViewItems after{boost::make_shared<StProjOverViewData>()};
    after[0]->name = L"caller's own";
    ASSERT_TRUE(mgr.GetSummaryInfos(unit, after));
    ASSERT_EQ(after.size(), changed.size() + 1);
    EXPECT_EQ(after[0]->name, L"caller's own");
    // Items come back in the order they were sent, shifted by one for the caller's entry.
    for (std::size_t i = 0; i < changed.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i + 1]->uuidKey, changed[i]->uuidKey);
        EXPECT_EQ(after[i + 1]->parentKey, changed[i]->parentKey);
        EXPECT_EQ(after[i + 1]->type, changed[i]->type);
        EXPECT_EQ(after[i + 1]->name, changed[i]->name);
        EXPECT_EQ(after[i + 1]->value, changed[i]->value);
    }

    // A project department is asked for by its department id.
    ProjOverViewItems dept;
    EXPECT_TRUE(mgr.GetSummaryInfos({L"P001", L"", VERIZIRERUV::kNodeTypeProjectDept}, dept));
    // A unit project id under the department key is no department: the server refuses.
    EXPECT_FALSE(mgr.GetSummaryInfos({L"U002", L"", VERIZIRERUV::kNodeTypeProjectDept}, dept));
}

// Writes the header string padded with fill up to size bytes and returns those exact bytes for
// comparison. A size below 8 would cut the header.
std::string WriteLocalFile(const fs::path& path, std::size_t size, char fill)
{
    fs::create_directories(path.parent_path());
    std::string bytes = "\x89PNG\r\n\x1a\n";
    bytes.resize(size, fill);
    std::ofstream(path, std::ios::binary) << bytes;
    return bytes;
}

// Lowercase hex MD5 as a wide string, the form fileMd5 is compared in.
std::wstring Md5Of(const std::string& bytes)
{
    return QString::fromLatin1(
               QCryptographicHash::hash(QByteArray(bytes.data(), int(bytes.size())), QCryptographicHash::Md5).toHex())
        .toStdWString();
}

// First image with that file name, or nullptr if none has it.
const StEffectImageData* FindImage(const std::vector<StEffectImageData>& list, const std::wstring& name)
{
    const auto it = std::find_if(list.begin(), list.end(), [&](const StEffectImageData& i) { return i.fileName == name; });
    return it == list.end() ? nullptr : &*it;
}

TEST_F(ManagerServerTest, ImagesAreUploadedListedCoveredCachedAndDeleted)
{
    // Upload and download go to the real server with the host's web session. Both must be
    // registered before any image call.
    ServerFileUploadMgr upload(*server, *host.web);
    ServerFileDownloadMgr download(*server, *host.web);
    ASSERT_TRUE(upload.registered());
    ASSERT_TRUE(download.registered());

    const std::wstring nameA = L"南沙 鸟瞰.png";
    const std::wstring nameB = L"仓库.JPG";
    const fs::path dir = root.path() / "picked";
    // The sizes 1536 and 153600 are chosen for the size texts checked below.
    const std::string bytesA = WriteLocalFile(dir / Utf8(nameA), 1536, 'a');
    const std::string bytesB = WriteLocalFile(dir / Utf8(nameB), 153600, 'b');

    std::vector<std::wstring> existing{L"left from before"};
    // The check replaces the output list. With nothing stored yet for P003 it comes back empty,
    // and the caller's entry is gone.
    ASSERT_TRUE(mgr.CheckDeptEffectImageNames(L"P003", {nameA, nameB}, existing));
    EXPECT_TRUE(existing.empty());

    const std::wstring localA = Wide((dir / Utf8(nameA)).string());
    const StEffectImageData a = mgr.UploadEffectImageFile(localA);
    const StEffectImageData b = mgr.UploadEffectImageFile(Wide((dir / Utf8(nameB)).string()));
    EXPECT_EQ(upload.calls, 2);
    EXPECT_EQ(a.localPath, localA);
    EXPECT_EQ(a.fileName, nameA);
    EXPECT_EQ(b.fileName, nameB);
    EXPECT_EQ(a.fileMd5, Md5Of(bytesA));
    EXPECT_EQ(a.fileSize, 1536);
    EXPECT_EQ(b.fileSize, 153600);
    ASSERT_EQ(a.fileUuid.size(), 32u);

    const StNodeInfo node{L"P003", L"南沙物流园项目部", VERIZIRERUV::kNodeTypeProjectDept};
    // Seconds taken on either side of the save bound the createTime checked below.
    const qint64 savedFrom = QDateTime::currentSecsSinceEpoch();
    ASSERT_TRUE(mgr.SaveDeptEffectImages(L"P003", node, {a, b}));
    const qint64 savedTo = QDateTime::currentSecsSinceEpoch();

    // After the save, only the two stored names come back, not the new one. The order is not
    // given, so both lists are sorted.
    ASSERT_TRUE(mgr.CheckDeptEffectImageNames(L"P003", {nameA, L"新名字.png", nameB}, existing));
    std::sort(existing.begin(), existing.end());
    std::vector<std::wstring> both{nameA, nameB};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(existing, both);

    std::vector<StEffectImageData> listed;
    ASSERT_TRUE(mgr.GetDeptEffectImageList(L"P003", listed));
    ASSERT_EQ(listed.size(), 2u);
    const StEffectImageData* la = FindImage(listed, nameA);
    const StEffectImageData* lb = FindImage(listed, nameB);
    ASSERT_TRUE(la && lb);
    EXPECT_EQ(la->fileUuid, a.fileUuid);
    EXPECT_EQ(la->fileMd5, a.fileMd5);
    EXPECT_EQ(lb->fileMd5, b.fileMd5);
    // 1536 / 1024 = 1.5, shown as "1.5 KB"; 153600 gives "150 KB".
    EXPECT_EQ(la->sizeText, L"1.5 KB");
    EXPECT_EQ(lb->sizeText, L"150 KB");
    EXPECT_EQ(la->createUser, Wide(OverviewServerProcess::demoUser()));
    EXPECT_GE(la->createTime, savedFrom);
    EXPECT_LE(la->createTime, savedTo);
    EXPECT_FALSE(la->imageId.empty());
    EXPECT_NE(la->imageId, lb->imageId);
    // A listing fills neither localPath nor fileSize, and no image is the cover yet.
    EXPECT_TRUE(la->localPath.empty());
    EXPECT_EQ(la->fileSize, 0);
    EXPECT_FALSE(la->isCover);
    EXPECT_FALSE(lb->isCover);

    // The cover is set on b by image id. Reading back shows b covered and a not.
    ASSERT_TRUE(mgr.SetOrgEffectCover(L"P003", lb->imageId, VERIZIRERUV::kNodeTypeProjectDept));
    std::vector<StEffectImageData> covered;
    ASSERT_TRUE(mgr.GetDeptEffectImages(L"P003", covered));
    ASSERT_EQ(covered.size(), 2u);
    EXPECT_FALSE(FindImage(covered, nameA)->isCover);
    EXPECT_TRUE(FindImage(covered, nameB)->isCover);

    const std::wstring cached = mgr.GetEffectImageCacheFile(*la, L"CacheFile/", L"DeptServeyCache");
    // The cache path is root/CacheFile/DeptServeyCache/<md5>.png. Its bytes must equal what was
    // uploaded, after a single download by fileUuid.
    EXPECT_EQ(cached, Wide(root.path().string()) + L"/CacheFile/DeptServeyCache/" + la->fileMd5 + L".png");
    EXPECT_EQ(ReadFile(FsPath(cached)), bytesA);
    EXPECT_EQ(download.keys, std::vector<std::wstring>{a.fileUuid});
    // The second call finds the cached file, so no second download happens.
    EXPECT_EQ(mgr.GetEffectImageCacheFile(*la, L"CacheFile/", L"DeptServeyCache"), cached);
    EXPECT_EQ(download.keys.size(), 1u);

    ASSERT_TRUE(mgr.DeleteDeptEffectImages({la->imageId, lb->imageId}));
    std::vector<StEffectImageData> afterDelete;
    ASSERT_TRUE(mgr.GetDeptEffectImages(L"P003", afterDelete));
    EXPECT_TRUE(afterDelete.empty());
    EXPECT_TRUE(host.restServ->reports.empty());

    // Deleting them again names unknown ids, which the server refuses as a whole.
    EXPECT_FALSE(mgr.DeleteDeptEffectImages({la->imageId}));
    ASSERT_EQ(host.restServ->reports.size(), 1u);
    EXPECT_NE(host.restServ->reports[0].first, 200);
}

TEST_F(ManagerServerTest, RegionTableKeepsItsHierarchy)
{
    StRegionTree regions;
    // A caller entry with id -1 must stay first; the server's 31 provinces follow it.
    regions.provinces.push_back({-1, 0, L"caller's own"});
    ASSERT_TRUE(mgr.GetProvinceCityCounty(regions));
    ASSERT_EQ(regions.provinces.size(), 32u);
    EXPECT_EQ(regions.provinces[0].name, L"caller's own");
    EXPECT_EQ(regions.cities.size(), 342u);
    EXPECT_EQ(regions.counties.size(), 3056u);
    // The hierarchy checks leave out the caller's entry.
    const std::vector<StRegionEntry> provinces(regions.provinces.begin() + 1, regions.provinces.end());
    for (const auto& city : regions.cities) {
        EXPECT_FALSE(city.name.empty());
        EXPECT_NE(FindRegion(provinces, city.parentId), nullptr) << Utf8(city.name);
    }
    for (const auto& county : regions.counties)
        EXPECT_NE(FindRegion(regions.cities, county.parentId), nullptr) << Utf8(county.name);
    const auto beijing = std::find_if(provinces.begin(), provinces.end(),
                                      [](const StRegionEntry& p) { return p.name == L"北京市"; });
    EXPECT_NE(beijing, provinces.end());
}

// Logs in again when asked to follow a redirect, as the workbench's REST service manager does.
class LoggingInRestServMgr : public fakehost::FakeRestServWebMgr
{
public:
    // Keeps references only, so the server and the web manager must outlive this object.
    LoggingInRestServMgr(const OverviewServerProcess& server, fakehost::FakeWebMgr& web)
        : m_server(server), m_web(web)
    {
    }
    bool DoRedirect(const std::wstring& serviceName, const std::wstring& url) override
    {
        // The base class records the call first, so redirects still lists it. Then a new login
        // replaces the session that the repeat will carry.
        FakeRestServWebMgr::DoRedirect(serviceName, url);
        m_web.sessionId = m_server.login();
        return true;
    }

private:
    const OverviewServerProcess& m_server;
    fakehost::FakeWebMgr& m_web;
};

TEST_F(ManagerServerTest, ExpiredSessionIsFollowedByOneLoginAndOneRepeat)
{
    // 64 'f' characters, which the server does not accept as a session.
    const std::string stale(64, 'f');
    host.connect(server->address(), stale);
    // The default fake is dropped, so only restServ receives the redirect.
    host.restServ.reset();
    LoggingInRestServMgr restServ(*server, *host.web);
    ASSERT_TRUE(restServ.registered());

    StDeptDetailData out;
    ASSERT_TRUE(mgr.GetDeptDetailInfo(L"P001", out));
    EXPECT_EQ(out.name, L"滨江花园住宅项目部");
    ASSERT_EQ(restServ.redirects.size(), 1u);
    EXPECT_EQ(restServ.redirects[0].first, L"velcommon");
    // The host is given the request's own URL on the server.
    EXPECT_EQ(restServ.redirects[0].second, Wide(server->baseUrl()) + L"/org/dept/detail/P001");

    const std::string log = root.log();
    EXPECT_NE(log.find("DoRedirect Url"), std::string::npos);
    // Neither the stale session nor the new one may appear in the log.
    EXPECT_EQ(log.find(stale), std::string::npos);
    EXPECT_EQ(log.find(host.web->sessionId), std::string::npos);
}

TEST(ManagerStoppedServer, EveryOperationFailsQuietly)
{
    OverviewServerProcess server;
    TempRoot root;
    HostManagers host;
    host.connect(server.address(), "no-session");
    // The host is connected first and the server stopped afterwards; stop must return 0.
    ASSERT_EQ(server.stop(), 0);

    CDeptSurveyMgr mgr{kDeptSurveyMgrKey};
    for (const auto& op : RestOperations()) {
        SCOPED_TRACE(op.name);
        bool result = true;
        EXPECT_NO_THROW(result = op.run(mgr));
        EXPECT_FALSE(result);
    }
    // An unreachable server counts neither as a redirect nor as a refusal, so nothing reaches the
    // REST service manager.
    EXPECT_TRUE(host.restServ->redirects.empty());
    EXPECT_TRUE(host.restServ->reports.empty());
}

}  // namespace
