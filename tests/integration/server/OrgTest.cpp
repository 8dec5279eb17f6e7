/*
 * Integration tests for the org tree, the flat org list and the department detail read and edit
 * endpoints. In the tree, type 3 nodes are counted as departments and type 6 nodes as unit
 * projects, which must be leaves. P-ids are departments and U-ids unit projects, which the detail
 * endpoints refuse. The edit tests read a detail, send it back changed and read it again, and a
 * refused edit must leave the record equal to the one read before.
 */
#include "ServerApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

using namespace overview::testing;

namespace {

class OrgTest : public ServerSuite<OrgTest> {};

// Fields that a department detail must carry; the edit test also requires each one to read back
// exactly as sent.
const char *const kDeptKeys[] = {"name", "managerName", "mobile", "startDateStr", "endDateStr", "countyId",
                                 "cityId", "provinceId", "area", "mileage", "contractType", "status", "buildOrg",
                                 "proxyOrg", "surveyOrg", "designOrg", "supervisorOrg", "constructionOrg",
                                 "costConsultation", "bimConsultation", "deptType", "deptProperties", "remarks",
                                 "approvalNum", "projectNum", "totalInvestment", "taxesChargeType"};

TEST_F(OrgTest, TreeNestsDepartmentsAndUnitProjects)
{
    const Json tree = api->getJson("/rs/org/getOrgAndProjectTree");
    ASSERT_TRUE(tree.is_array());
    ASSERT_EQ(tree.size(), 1u);

    int depts = 0, units = 0;
    // std::function lets the lambda call itself; parent is the value of the enclosing node, empty
    // for the root, and each child's parId must equal it.
    std::function<void(const Json &, const std::string &)> walk = [&](const Json &node, const std::string &parent) {
        EXPECT_TRUE(node["name"].is_string());
        EXPECT_TRUE(node["value"].is_string());
        if (!parent.empty())
            EXPECT_EQ(node["parId"], parent);
        const int type = node["type"];
        if (type == 3)
            ++depts;
        if (type == 6) {
            ++units;
            EXPECT_FALSE(node.contains("children"));
        }
        for (const auto &child : node.value("children", Json::array())) {
            // A unit project must have no children key at all, and any child found under one is
            // reported as a failure.
            if (type == 6)
                ADD_FAILURE() << "unit project with children";
            walk(child, node["value"]);
        }
    };
    walk(tree[0], "");
    EXPECT_GE(depts, 2);
    EXPECT_GE(units, 4);
}

TEST_F(OrgTest, OrgListIsFlatAndMatchesTree)
{
    const Json list = api->getJson("/rs/org/getOrgList");
    ASSERT_TRUE(list.is_array());
    std::set<std::string> ids;
    for (const auto &node : list) {
        EXPECT_FALSE(node.contains("children"));
        ids.insert(node["value"].get<std::string>());
    }
    // The set is as large as the list only when no value appears twice.
    EXPECT_EQ(ids.size(), list.size());
    EXPECT_TRUE(ids.count("P001"));
    EXPECT_TRUE(ids.count("U001"));
}

TEST_F(OrgTest, DeptDetailHasAllFields)
{
    const Json answer = api->getJson("/rs/org/dept/detail/P001");
    ASSERT_EQ(answer["code"], 200);
    const Json &data = answer["data"];
    for (const char *key : kDeptKeys)
        EXPECT_TRUE(data.contains(key)) << key;
    EXPECT_EQ(data["name"], "滨江花园住宅项目部");
    // Region ids come back as integers, not strings.
    EXPECT_EQ(data["provinceId"], 31);
    EXPECT_EQ(data["cityId"], 3101);
    EXPECT_EQ(data["countyId"], 310115);
}

TEST_F(OrgTest, EditDeptStoresEveryField)
{
    Json edit = api->getJson("/rs/org/dept/detail/P002")["data"];
    // The edit body is the full detail with deptId set, so the unchanged fields are sent back as
    // they were read.
    edit["deptId"] = "P002";
    edit["managerName"] = "周明";
    edit["mobile"] = "13912345678";
    edit["area"] = 30100.5;
    edit["status"] = 3;
    edit["provinceId"] = 31;
    edit["cityId"] = 3101;
    edit["countyId"] = 310115;
    // Quotes, a newline and non-ASCII text check that the value is stored and returned with its
    // escaping intact.
    edit["remarks"] = "备注 \"引号\" 与换行\n第二行";
    const Json answer = api->postJson("/rs/org/dept/detail/edit", edit);
    ASSERT_EQ(answer["code"], 200) << answer.dump();

    const Json data = api->getJson("/rs/org/dept/detail/P002")["data"];
    // Every field, changed or not, must read back as sent.
    for (const char *key : kDeptKeys)
        EXPECT_EQ(data[key], edit[key]) << key;
}

TEST_F(OrgTest, EditDeptRejectsBadInputAndKeepsRecord)
{
    struct Case {
        const char *name;
        std::string body;
        int code;
    };
    // Covers syntax, body shape, each field type (2.5 and 4294967296, which is 2^32, are not valid
    // int32 values), region consistency and node kind; an unknown id gives 404 and every other
    // case 400.
    const Case cases[] = {
        {"malformed JSON", R"({"deptId":"P003",)", 400},
        {"not an object", R"(["P003"])", 400},
        {"missing deptId", R"({"name":"x"})", 400},
        {"text where int expected", R"({"deptId":"P003","status":"2"})", 400},
        {"fraction where int expected", R"({"deptId":"P003","status":2.5})", 400},
        {"int32 overflow", R"({"deptId":"P003","status":4294967296})", 400},
        {"number where text expected", R"({"deptId":"P003","mobile":138})", 400},
        {"text where double expected", R"({"deptId":"P003","area":"big"})", 400},
        {"unknown province", R"({"deptId":"P003","provinceId":99,"cityId":0,"countyId":0})", 400},
        {"city of another province", R"({"deptId":"P003","provinceId":31,"cityId":4401,"countyId":0})", 400},
        {"unknown department", R"({"deptId":"NOPE","name":"x"})", 404},
        {"unit project is no department", R"({"deptId":"U001","name":"x"})", 400},
        {"empty body", "", 400},
    };
    const Json before = api->getJson("/rs/org/dept/detail/P003");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Json answer = ServerApi::parse(api->post("/rs/org/dept/detail/edit", c.body));
        ASSERT_TRUE(answer.is_object());
        EXPECT_EQ(answer["code"], c.code);
        EXPECT_FALSE(answer["msg"].get<std::string>().empty());
    }
    // A refused edit may not write even part of its fields, so the whole answer must equal the one
    // read first.
    EXPECT_EQ(api->getJson("/rs/org/dept/detail/P003"), before);
}

TEST_F(OrgTest, DeptDetailOfUnknownOrWrongNodeFails)
{
    EXPECT_EQ(api->getJson("/rs/org/dept/detail/NOPE")["code"], 404);
    // A unit-project id is a bad request rather than a missing one, and the error envelope carries
    // no data member.
    EXPECT_EQ(api->getJson("/rs/org/dept/detail/U001")["code"], 400);
    EXPECT_FALSE(api->getJson("/rs/org/dept/detail/U001").contains("data"));
}

TEST_F(OrgTest, OversizeBodyIsRefused)
{
    // A 5 MiB remarks string; the server must answer with code 400 and must not store it.
    const std::string huge = R"({"deptId":"P003","remarks":")" + std::string(5 * 1024 * 1024, 'a') + "\"}";
    const Json answer = ServerApi::parse(api->post("/rs/org/dept/detail/edit", huge));
    EXPECT_EQ(answer["code"], 400);
    EXPECT_NE(api->getJson("/rs/org/dept/detail/P003")["data"]["remarks"].get<std::string>().size(), 5u * 1024 * 1024);
}

TEST_F(OrgTest, UnknownPathAnswers404Envelope)
{
    auto res = api->get("/rs/org/nothing-here");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 404);
    // An unknown path answers 404 in both the HTTP status and the envelope.
    EXPECT_EQ(Json::parse(res->body)["code"], 404);
}

} // namespace
