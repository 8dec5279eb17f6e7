/*
 * Runs the generated REST client API classes against one real server process, started and logged
 * into once for the whole suite. Each test builds a client with the server's base URL and a
 * JSESSIONID cookie, and uploads go through a raw multipart POST. Writes persist on the shared
 * server, so tests that edit P002, U003 or U004 leave state that later reads see. Business
 * failures come back as envelope codes such as 404 or 400, while some HTTP-level failures surface
 * as api::ApiException carrying the status.
 */
#include "OverviewServerProcess.h"

#include "api/ApiClient.h"
#include "api/ApiConfiguration.h"
#include "api/ApiException.h"
#include "api/CommonDataRestServiceApi.h"
#include "api/DeptEffectImageRestServiceApi.h"
#include "api/OrgRestServiceApi.h"
#include "api/UserInfoRESTServiceApi.h"
#include "model/DeptEditParam.h"
#include "model/DeptEffectImageInfo.h"
#include "model/DeptEffectImageNameCheckParam.h"
#include "model/DeptEffectImageSaveParam.h"
#include "model/OrgIdKeyParam.h"
#include "model/ProjSummaryParam.h"
#include "model/SummaryInfoEditParam.h"
#include "model/UserPortraitParam.h"
#include "model/UsersOfRoleQueryParam.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace io::swagger::client;
using overview::testing::OverviewServerProcess;

namespace {

class RestClientServerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A single server serves every test, so data changed in one test stays changed for the
        // rest.
        server = std::make_unique<OverviewServerProcess>();
        session = server->login();
    }
    static void TearDownTestSuite() { server.reset(); }

    // A client configured as the module's context does it: base URL and session cookie.
    static std::shared_ptr<api::ApiClient> client(const std::string &sessionId = session)
    {
        auto config = std::make_shared<api::ApiConfiguration>();
        config->setBaseUrl(server->baseUrl());
        // An empty session id sends no cookie at all, which MissingSessionReadsAsRedirect relies
        // on.
        if (!sessionId.empty())
            config->getDefaultHeaders()["Cookie"] = "JSESSIONID=" + sessionId;
        return std::make_shared<api::ApiClient>(config);
    }

    // Puts bytes into the file store; returns the upload envelope's data.
    static nlohmann::json upload(const std::string &bytes, const std::string &name)
    {
        // The upload bypasses the generated client and posts the bytes directly to the file store.
        httplib::Client http("127.0.0.1", server->port());
        httplib::MultipartFormDataItems items = {{"file", bytes, name, "image/png"}};
        auto res = http.Post("/rs/files", {{"Cookie", "JSESSIONID=" + session}}, items);
        // No response yields a null json, which callers catch with is_object; a body that is not
        // JSON makes parse throw.
        if (!res)
            return nlohmann::json();
        return nlohmann::json::parse(res->body)["data"];
    }

    static std::shared_ptr<model::OrgIdKeyParam> unitKey(const std::string &unit)
    {
        auto key = std::make_shared<model::OrgIdKeyParam>();
        key->setUnid(unit);
        // The key type is always 1 here; only the unit id varies.
        key->setType(1);
        return key;
    }

    std::vector<std::shared_ptr<model::DeptEffectImageResult>> images(const std::string &org)
    {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; the data is returned even when the code is wrong.
        auto answer = api::DeptEffectImageRestServiceApi(client()).getDeptEffectImages(org).get();
        EXPECT_EQ(answer->getCode(), 200);
        return answer->getData();
    }

    static std::unique_ptr<OverviewServerProcess> server;
    static std::string session;
};
std::unique_ptr<OverviewServerProcess> RestClientServerTest::server;
std::string RestClientServerTest::session;

TEST_F(RestClientServerTest, OrgTrees)
{
    api::OrgRestServiceApi org(client());
    const auto tree = org.getOrgAndProjectTree().get();
    // The tree has exactly one root; the walk below starts from it.
    ASSERT_EQ(tree.size(), 1u);
    int units = 0;
    // Held in a std::function so the lambda can call itself; the ASSERT inside it returns only
    // from the current lambda call.
    std::function<void(const std::shared_ptr<model::Node> &)> walk = [&](const std::shared_ptr<model::Node> &node) {
        ASSERT_TRUE(node);
        units += node->getType() == 6 ? 1 : 0;
        for (const auto &child : node->getChildren()) {
            // Every child must point back to its parent through its parent id.
            EXPECT_EQ(child->getParId(), node->getValue());
            walk(child);
        }
    };
    walk(tree[0]);
    EXPECT_GE(units, 4);

    const auto list = org.getOrgList().get();
    // The flat list has 12 nodes and none of them carries children.
    EXPECT_EQ(list.size(), 12u);
    for (const auto &node : list)
        EXPECT_TRUE(node->getChildren().empty());
}

TEST_F(RestClientServerTest, DeptDetailReadEditRead)
{
    api::OrgRestServiceApi org(client());
    const auto before = org.getDeptDetailInfo("P002").get();
    ASSERT_EQ(before->getCode(), 200);
    ASSERT_TRUE(before->getData());
    EXPECT_EQ(before->getData()->getName(), "城东学校扩建项目部");

    // Every field is copied from the read, and only manager name, area and status change, so the
    // unchanged city id below shows that the untouched fields survive the save.
    auto edit = std::make_shared<model::DeptEditParam>();
    const auto &d = before->getData();
    edit->setName(d->getName());
    edit->setManagerName("客户端写入");
    edit->setMobile(d->getMobile());
    edit->setStartDateStr(d->getStartDateStr());
    edit->setEndDateStr(d->getEndDateStr());
    edit->setCountyId(d->getCountyId());
    edit->setCityId(d->getCityId());
    edit->setProvinceId(d->getProvinceId());
    edit->setArea(1234.5);
    edit->setMileage(d->getMileage());
    edit->setContractType(d->getContractType());
    edit->setStatus(2);
    edit->setBuildOrg(d->getBuildOrg());
    edit->setProxyOrg(d->getProxyOrg());
    edit->setSurveyOrg(d->getSurveyOrg());
    edit->setDesignOrg(d->getDesignOrg());
    edit->setSupervisorOrg(d->getSupervisorOrg());
    edit->setConstructionOrg(d->getConstructionOrg());
    edit->setCostConsultation(d->getCostConsultation());
    edit->setBimConsultation(d->getBimConsultation());
    edit->setDeptType(d->getDeptType());
    edit->setDeptProperties(d->getDeptProperties());
    edit->setRemarks(d->getRemarks());
    edit->setApprovalNum(d->getApprovalNum());
    edit->setProjectNum(d->getProjectNum());
    edit->setTotalInvestment(d->getTotalInvestment());
    edit->setTaxesChargeType(d->getTaxesChargeType());
    edit->setDeptId("P002");
    const auto saved = org.editDeptInfo(edit).get();
    EXPECT_EQ(saved->getCode(), 200) << saved->getMsg();

    const auto after = org.getDeptDetailInfo("P002").get()->getData();
    EXPECT_EQ(after->getManagerName(), "客户端写入");
    EXPECT_DOUBLE_EQ(after->getArea(), 1234.5);
    EXPECT_EQ(after->getStatus(), 2);
    EXPECT_EQ(after->getCityId(), d->getCityId());
}

TEST_F(RestClientServerTest, BusinessFailuresComeBackAsEnvelopeCodes)
{
    api::OrgRestServiceApi org(client());
    // An unknown dept comes back as an envelope with code 404 and no data, not as an exception.
    const auto unknown = org.getDeptDetailInfo("NOPE").get();
    EXPECT_EQ(unknown->getCode(), 404);
    EXPECT_FALSE(unknown->getData());

    auto edit = std::make_shared<model::DeptEditParam>();
    edit->setDeptId("P002");
    // An edit that carries province id 99 is answered with envelope code 400.
    edit->setProvinceId(99);
    EXPECT_EQ(org.editDeptInfo(edit).get()->getCode(), 400);
}

TEST_F(RestClientServerTest, SummaryReadAndWrite)
{
    api::OrgRestServiceApi org(client());
    const auto items = org.getSummaryInfos(unitKey("U003")).get();
    // U003 starts with 37 summary items.
    EXPECT_EQ(items.size(), 37u);

    auto entry = std::make_shared<model::ProjSummaryParam>();
    entry->setUuidKey("summary_unit_buildingarea");
    entry->setValue("999.00");
    auto edit = std::make_shared<model::SummaryInfoEditParam>();
    edit->setKeyParam(unitKey("U003"));
    edit->setSummaryInfos({entry});
    // The returned value is ignored; an exception would fail the test.
    org.setSummaryInfos(edit).get();

    std::string area;
    // The edited entry keeps its name while its value changes to the written one.
    for (const auto &item : org.getSummaryInfos(unitKey("U003")).get()) {
        if (item->getUuidKey() == "summary_unit_buildingarea") {
            area = item->getValue();
            EXPECT_EQ(item->getName(), "建筑面积(m2)");
        }
    }
    EXPECT_EQ(area, "999.00");
}

TEST_F(RestClientServerTest, SummaryOfUnknownNodeThrowsWithHttpStatus)
{
    api::OrgRestServiceApi org(client());
    // For the summary calls an unknown node raises ApiException with the HTTP status as the error
    // code, rather than returning an envelope.
    try {
        org.getSummaryInfos(unitKey("NOPE")).get();
        FAIL() << "no exception";
    } catch (const api::ApiException &e) {
        EXPECT_EQ(e.error_code().value(), 404);
    }
    auto edit = std::make_shared<model::SummaryInfoEditParam>();
    edit->setKeyParam(unitKey("NOPE"));
    try {
        org.setSummaryInfos(edit).get();
        FAIL() << "no exception";
    } catch (const api::ApiException &e) {
        EXPECT_EQ(e.error_code().value(), 404);
    }
}

TEST_F(RestClientServerTest, EffectImageLifecycle)
{
    api::DeptEffectImageRestServiceApi effects(client());
    const auto file = upload("\x89PNG\r\n\x1a\nclient", "客户端.png");
    ASSERT_TRUE(file.is_object());

    auto check = std::make_shared<model::DeptEffectImageNameCheckParam>();
    check->setOrgId("U004");
    check->setEffectImageNames({"客户端.png"});
    // Before saving, the name check finds no clash for this name.
    auto checked = effects.checkDeptEffectImageNames(check).get();
    ASSERT_EQ(checked->getCode(), 200);
    EXPECT_TRUE(checked->getData().empty());

    auto info = std::make_shared<model::DeptEffectImageInfo>();
    info->setFileName("客户端.png");
    info->setFileUuid(file["fileUuid"].get<std::string>());
    info->setFileMd5(file["fileMd5"].get<std::string>());
    info->setFileSize(file["fileSize"].get<std::int64_t>());
    info->setCover(false);
    auto save = std::make_shared<model::DeptEffectImageSaveParam>();
    save->setDeptId("P002");
    save->setOrgId("U004");
    save->setOrgType(6);
    save->setDeptEffectImageInfos({info});
    EXPECT_EQ(effects.saveDeptEffectImages(save).get()->getCode(), 200);

    // After the save, the same check reports the name as already taken.
    checked = effects.checkDeptEffectImageNames(check).get();
    EXPECT_EQ(checked->getData(), std::vector<std::string>{"客户端.png"});

    const auto listed = images("U004");
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]->getFileUuid(), file["fileUuid"].get<std::string>());
    EXPECT_EQ(listed[0]->getFileSize(), file["fileSize"].get<std::int64_t>());
    EXPECT_FALSE(listed[0]->getCover());

    // The cover is set by the picture id taken from the listing.
    effects.setOrgEffectCover("U004", listed[0]->getId(), 6).get();
    EXPECT_TRUE(images("U004")[0]->getCover());

    // After deletion the listing for U004 is empty again, and an empty delete list still returns
    // 200.
    const auto deleted = effects.deleteDeptEffectImages({listed[0]->getId()}).get();
    EXPECT_EQ(deleted->getCode(), 200);
    EXPECT_TRUE(images("U004").empty());
    EXPECT_EQ(effects.deleteDeptEffectImages({}).get()->getCode(), 200);
}

TEST_F(RestClientServerTest, SetCoverOfUnknownPictureThrows)
{
    api::DeptEffectImageRestServiceApi effects(client());
    try {
        // Unlike the envelope answers above, an unknown picture id here raises ApiException with
        // status 404.
        effects.setOrgEffectCover("P001", "nope", 3).get();
        FAIL() << "no exception";
    } catch (const api::ApiException &e) {
        EXPECT_EQ(e.error_code().value(), 404);
    }
}

TEST_F(RestClientServerTest, RegionTable)
{
    const auto answer = api::CommonDataRestServiceApi(client()).getProviceCityCountyInfo().get();
    ASSERT_EQ(answer->getCode(), 200);
    const auto data = answer->getData();
    ASSERT_TRUE(data);
    // Fixed sizes of the region table: 31 provinces, 342 cities and 3056 counties.
    EXPECT_EQ(data->getProvices().size(), 31u);
    EXPECT_EQ(data->getCitys().size(), 342u);
    EXPECT_EQ(data->getCountys().size(), 3056u);
    // The first city must belong to the first province.
    EXPECT_EQ(data->getCitys()[0]->getProviceId(), data->getProvices()[0]->getProvinceId());
}

TEST_F(RestClientServerTest, UserInfoOperations)
{
    api::UserInfoRESTServiceApi users(client());
    const auto file = upload("\x89PNG\r\n\x1a\nface", "face.png");
    auto portrait = std::make_shared<model::UserPortraitParam>();
    portrait->setUsername("demo");
    portrait->setFileUUID(file["fileUuid"].get<std::string>());
    portrait->setFileName("face.png");
    // The size is read as a 32-bit value here because the portrait parameter takes one.
    portrait->setFileSize(file["fileSize"].get<std::int32_t>());
    portrait->setMd5(file["fileMd5"].get<std::string>());
    users.savePortraitInfo(portrait).get();

    const auto info = users.downloadPortrait("demo").get();
    EXPECT_EQ(info->getFileUUID(), file["fileUuid"].get<std::string>());
    EXPECT_EQ(info->getFileMD5(), file["fileMd5"].get<std::string>());
    // The portrait info must echo the uploaded file's uuid and MD5 and offer exactly one download
    // URL.
    ASSERT_EQ(info->getDownloadUrls().size(), 1u);

    auto query = std::make_shared<model::UsersOfRoleQueryParam>();
    query->setDeptId("P001");
    query->setSearchKey("");
    const auto roles = users.searchUsersOfRole(query).get();
    ASSERT_FALSE(roles.empty());
    bool demoIsManager = false;
    for (const auto &role : roles) {
        for (const auto &user : role->getUsers())
            demoIsManager |= role->getRole() == "项目经理" && user->getUserName() == "demo";
    }
    EXPECT_TRUE(demoIsManager);

    // Only checks that the call completes without throwing.
    EXPECT_NO_THROW(users.setPushPlatform(3).get());
}

TEST_F(RestClientServerTest, MissingSessionReadsAsRedirect)
{
    // A client without a session cookie.
    api::OrgRestServiceApi org(client(""));
    try {
        org.getDeptDetailInfo("P001").get();
        FAIL() << "no exception";
    } catch (const api::ApiException &e) {
        EXPECT_EQ(e.error_code().value(), 302);
        // The status is 302 and the exception's message equals the base URL followed by the
        // request path.
        EXPECT_EQ(std::string(e.what()), server->baseUrl() + "/org/dept/detail/P001");
    }
}

} // namespace
