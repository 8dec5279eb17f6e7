/*
 * Integration tests against one seeded server, driven through a logged-in ServerApi client. They
 * read the region table, check its counts and that each city and county links to an existing
 * parent, and check that seeded departments store region ids that agree with that table. They
 * store and read back a portrait record for an uploaded file, and check its error statuses. They
 * also cover role-grouped user search and the numeric id check of the push-platform path. All
 * tests share the suite's server, so anything one test writes is still there for the tests that
 * run after it.
 */
#include "ServerApi.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

using namespace overview::testing;

namespace {

// Passing the suite itself as the template argument gives it a static server of its own, separate
// from other suites.
class RegionUserInfoTest : public ServerSuite<RegionUserInfoTest> {};

TEST_F(RegionUserInfoTest, RegionTableIsCompleteAndLinked)
{
    // getJson yields null when the HTTP status is not 200, so a failed request shows up at the
    // code check below.
    const Json answer = api->getJson("/rs/commondata/region/provice-city-county");
    ASSERT_EQ(answer["code"], 200);
    const Json &data = answer["data"];
    // Sizes of the seeded table: 31 provinces, 342 cities and 3056 counties; a change to the seed
    // data must change these numbers too.
    ASSERT_EQ(data["provices"].size(), 31u);
    ASSERT_EQ(data["citys"].size(), 342u);
    ASSERT_EQ(data["countys"].size(), 3056u);

    // Province ids are gathered first so each city can be checked against them; cities then map
    // their id to their province so each county can be checked against the cities.
    std::set<int> provinces;
    std::map<int, int> cityProvince;
    for (const auto &p : data["provices"]) {
        provinces.insert(p["provinceId"].get<int>());
        EXPECT_TRUE(p["province"].is_string());
    }
    for (const auto &c : data["citys"]) {
        // Cities name their province under proviceId, where province rows use provinceId.
        EXPECT_TRUE(provinces.count(c["proviceId"].get<int>())) << c.dump();
        cityProvince[c["cityId"].get<int>()] = c["proviceId"].get<int>();
    }
    for (const auto &c : data["countys"])
        EXPECT_TRUE(cityProvince.count(c["cityId"].get<int>())) << c.dump();

    // The first province row must be id 11 with that name, so the order of the table is checked as
    // well.
    EXPECT_EQ(data["provices"][0], (Json{{"provinceId", 11}, {"province", "北京市"}}));
    // Worked link: city 3101 must map to province 31.
    EXPECT_EQ(cityProvince.at(3101), 31);
}

TEST_F(RegionUserInfoTest, SeededDepartmentsUseValidRegions)
{
    const Json data = api->getJson("/rs/commondata/region/provice-city-county")["data"];
    std::map<int, int> countyCity, cityProvince;
    for (const auto &c : data["citys"])
        cityProvince[c["cityId"].get<int>()] = c["proviceId"].get<int>();
    for (const auto &c : data["countys"])
        countyCity[c["countyId"].get<int>()] = c["cityId"].get<int>();
    // For each seeded department the county must belong to the stored city and that city to the
    // stored province, so the three ids agree with one another.
    for (const char *dept : {"P001", "P002", "P003"}) {
        SCOPED_TRACE(dept);
        const Json d = api->getJson(std::string("/rs/org/dept/detail/") + dept)["data"];
        // Asserted first so the at() calls below cannot throw on an unknown county.
        ASSERT_TRUE(countyCity.count(d["countyId"].get<int>()));
        EXPECT_EQ(countyCity.at(d["countyId"].get<int>()), d["cityId"].get<int>());
        EXPECT_EQ(cityProvince.at(d["cityId"].get<int>()), d["provinceId"].get<int>());
    }
}

TEST_F(RegionUserInfoTest, PortraitRoundTrip)
{
    // Before any portrait is stored the answer is an empty JSON object, not an error status.
    EXPECT_EQ(api->getJson("/rs/userInfo/userPortraitInfo/demo"), Json::object());

    // The data part of the upload envelope carries the stored file's uuid, size and md5, which the
    // portrait record must reuse.
    const Json file = api->upload("\x89PNG\r\n\x1a\nportrait", "me.png")["data"];
    // The request spells the fields fileUUID and md5, the upload answer fileUuid and fileMd5, and
    // the read-back fileUUID and fileMD5.
    const Json param = {{"username", "demo"},
                        {"fileUUID", file["fileUuid"]},
                        {"fileName", "me.png"},
                        {"fileSize", file["fileSize"]},
                        {"md5", file["fileMd5"]}};
    auto res = api->post("/rs/userInfo/portraitInfo", param.dump());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);

    const Json info = api->getJson("/rs/userInfo/userPortraitInfo/demo");
    EXPECT_EQ(info["fileUUID"], file["fileUuid"]);
    EXPECT_EQ(info["fileMD5"], file["fileMd5"]);
    EXPECT_EQ(info["fileSize"], file["fileSize"]);
    ASSERT_EQ(info["downloadUrls"].size(), 1u);
    const std::string url = info["downloadUrls"][0];
    // The single download url must contain /rs/files/ followed by the uploaded file's uuid.
    EXPECT_NE(url.find("/rs/files/" + file["fileUuid"].get<std::string>()), std::string::npos);
}

TEST_F(RegionUserInfoTest, PortraitErrors)
{
    // A real uploaded file, so each case that carries its uuid fails only for the reason it names.
    const Json file = api->upload("x", "x.png")["data"];
    struct Case {
        const char *name;
        std::string body;
        int status;
    };
    // Each case breaks one thing: another user's name gives 403, a well-formed but unknown uuid
    // 404, and a missing id, a size sent as text or unparsable JSON 400.
    const Case cases[] = {
        {"someone else's portrait", Json{{"username", "lisi"}, {"fileUUID", file["fileUuid"]}}.dump(), 403},
        {"unknown file", Json{{"username", "demo"}, {"fileUUID", "0123456789abcdef0123456789abcdef"}}.dump(), 404},
        {"missing file id", Json{{"username", "demo"}}.dump(), 400},
        {"size as text", Json{{"username", "demo"}, {"fileUUID", file["fileUuid"]}, {"fileSize", "1"}}.dump(), 400},
        {"malformed", "{", 400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto res = api->post("/rs/userInfo/portraitInfo", c.body);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
    }
    // A user that does not exist gets 404, unlike the empty object for an existing user without a
    // portrait.
    auto unknown = api->get("/rs/userInfo/userPortraitInfo/nobody");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
}

TEST_F(RegionUserInfoTest, SearchUsersOfRoleGroupsByRole)
{
    // postJson yields null on any non-200 answer, which then fails the is_array check.
    auto search = [&](const Json &param) { return api->postJson("/rs/userInfo/searchUsersOfRole", param); };
    // An empty searchKey lists every user of the department, grouped by role.
    const Json all = search({{"deptId", "P001"}, {"searchKey", ""}});
    ASSERT_TRUE(all.is_array());
    std::map<std::string, std::set<std::string>> roles;
    for (const auto &entry : all) {
        // Names are gathered into sets per role, so the order of entries and of users does not
        // matter.
        for (const auto &user : entry["users"])
            roles[entry["role"]].insert(user["userName"]);
    }
    EXPECT_EQ(roles["项目经理"], std::set<std::string>{"demo"});
    EXPECT_EQ(roles["造价员"], std::set<std::string>{"zhangsan"});

    // A one-character key matching a real name must narrow the answer to one role with that user
    // first.
    const Json byName = search({{"deptId", "P001"}, {"searchKey", "李"}});
    ASSERT_EQ(byName.size(), 1u);
    EXPECT_EQ(byName[0]["users"][0]["userName"], "lisi");
    EXPECT_EQ(byName[0]["users"][0]["realName"], "李四");

    // A percent sign must find nothing, so it does not act as a match-all.
    EXPECT_EQ(search({{"deptId", "P001"}, {"searchKey", "%"}}), Json::array());

    // deptId sent as a number instead of a string is refused with 400.
    auto bad = api->post("/rs/userInfo/searchUsersOfRole", R"({"deptId":5})");
    ASSERT_TRUE(bad);
    EXPECT_EQ(bad->status, 400);
}

TEST_F(RegionUserInfoTest, PushPlatform)
{
    // A numeric id is accepted with HTTP 200 and envelope code 200.
    auto ok = api->get("/rs/userInfo/pushPlatform/3");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_EQ(Json::parse(ok->body)["code"], 200);
    // A letter alone or digits followed by a letter are both refused with 400.
    for (const char *bad : {"/rs/userInfo/pushPlatform/x", "/rs/userInfo/pushPlatform/3a"}) {
        auto res = api->get(bad);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << bad;
    }
}

} // namespace
