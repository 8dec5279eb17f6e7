/*
 * Tests the project summary endpoint of a seeded server. itemsOf is the shared read path: it posts
 * a unit id with type 1 and turns the returned list into a map keyed by uuidKey. The tests check
 * that every unit has each form key with its label, an integer type and a parent key. They check
 * that a write changes only the given values of the given unit, and that an unknown key is
 * reported in the message but not created. Malformed reads and writes must get the matching HTTP
 * status, envelope code and message, and leave the unit unchanged.
 */
#include "ServerApi.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace overview::testing;

namespace {

// itemsOf gives an empty map when the request fails, because the null answer has no elements to
// loop over; a repeated uuidKey keeps only the last item.
class SummaryTest : public ServerSuite<SummaryTest> {
protected:
    std::map<std::string, Json> itemsOf(const std::string &unit)
    {
        // type 1 reads a unit project by unid; the department test reads type 2 by deptId.
        const Json list = api->postJson("/rs/org/project/summary/info", Json{{"unid", unit}, {"type", 1}});
        std::map<std::string, Json> byKey;
        for (const auto &item : list)
            byKey[item["uuidKey"].get<std::string>()] = item;
        return byKey;
    }
};

// The keys and labels the unit-project form binds.
const std::pair<const char *, const char *> kUnitKeys[] = {
    {"ec9752858ac54e89b1de2076e81ae60f", "工程编号"},
    {"87b4bfa9401049c4b3f3d9079597c041", "合同编号"},
    {"9787100f006349d1a22b9767fb7606e1", "设计单位"},
    {"fed3fcbfa69940d1ba4c9a5b1b648ba7", "施工单位"},
    {"5dd459991cfa49ea829365fcd3d48725", "监理单位"},
    {"9ca564611fa84b2e9b0815451ca1cde8", "单位工程名称"},
    {"5051d77b6a584664b3fd9ec0438fe77b", "编制人"},
    {"c26586b011c24481b74490fce67d338a", "编制日期"},
    {"summary_unit_projpricebig", "造价大写"},
    {"summary_unit_projtarget", "造价指标"},
    {"35014c8f004644d0a31f663853fb3548", "审核人"},
    {"summary_unit_major", "专业类别"},
    {"1049ff9a306e46599a937ad43f2c7883", "工程造价咨询人"},
    {"af723cc681a74eb89d20751ac8475f34", "招标代理机构"},
    {"84fa4fefac1046388d276c6a6554af06", "建筑特征"},
    {"6f1366e3ed91482287928c4653d1e9a0", "建筑规模"},
    {"summary_unit_structure", "结构类型"},
    {"summary_unit_basic", "基础形式"},
    {"summary_unit_buildingarea", "建筑面积(m2)"},
    {"c84b76d5dd2e4af9b52893deef59ca1d", "地下室建筑面积(m2)"},
    {"04e3f55777cc4ea7821163dcdd5cf1f1", "地上建筑高度(m)"},
    {"7a586b7239964ce1b2847ef1bfc842c5", "地下室总高度(m)"},
    {"e64619e6aaf64be78ad81d933613ca3b", "总层数"},
    {"d2e842439ceb42539a29002d80bb7d3a", "地上建筑层数"},
    {"3d7b8b6a1e274ad19b27232e4293c3f7", "地下室层数"},
    {"0d819c08e21740778f00e3223dc7181c", "建筑物总高度(m)"},
    {"ef8706aa89c145e79671c1d6a55f47b5", "其中主体高度(m)"},
    {"52cc2b217c9c40d9a2fef0a0dc1161b7", "首层高度(m)"},
    {"68d9d014b5de43ff8725a4433cc6eed2", "裙楼高度(m)"},
    {"930fd7a2bbda4e2f9085acc5547b15c1", "标准层高度(m)"},
    {"8ac9cdab044b45a5947036d6ab12e3d0", "最大跨度(m)"},
    {"37132f2bff494f0e80a1b56a7476f531", "装饰要求"},
    {"7703db1993c14e999af4f4a7e555790c", "开工日期"},
    {"e05bfc7f0d854acb92ae96007ec71d04", "竣工日期"},
    {"summary_unit_projprice", "工程造价"},
};

// Every entry of kUnitKeys is checked on each of the four seeded units.
TEST_F(SummaryTest, EveryUnitHasTheFormKeysWithLabelsAndValues)
{
    for (const char *unit : {"U001", "U002", "U003", "U004"}) {
        SCOPED_TRACE(unit);
        const auto items = itemsOf(unit);
        // ASSERT stops this unit at the first missing key, since the checks that follow need the
        // item.
        for (const auto &[key, label] : kUnitKeys) {
            auto it = items.find(key);
            ASSERT_NE(it, items.end()) << key;
            EXPECT_EQ(it->second["name"], label);
            EXPECT_TRUE(it->second["type"].is_number_integer());
            EXPECT_TRUE(it->second["parentKey"].is_string());
        }
        // These two entries must carry non-empty values in the seed; get<std::string> throws if a
        // value is not a string.
        EXPECT_FALSE(items.at("summary_unit_projprice")["value"].get<std::string>().empty());
        EXPECT_FALSE(items.at("summary_unit_buildingarea")["value"].get<std::string>().empty());
    }
}

TEST_F(SummaryTest, DepartmentSummaryIsReadByDeptId)
{
    // Only the shape is checked: the answer must be an array, which the null of a failed request
    // is not.
    const Json list = api->postJson("/rs/org/project/summary/info", Json{{"deptId", "P001"}, {"type", 2}});
    EXPECT_TRUE(list.is_array());
}

TEST_F(SummaryTest, WriteChangesOnlyTheGivenValues)
{
    // The whole unit is read before the write so every untouched item can be compared in full
    // afterwards.
    const auto before = itemsOf("U002");
    // keyParam names the unit the same way a read does; summaryInfos lists only the items to
    // change, by uuidKey.
    const Json edit = {{"keyParam", {{"unid", "U002"}, {"type", 1}}},
                       {"summaryInfos",
                        {{{"uuidKey", "summary_unit_structure"}, {"value", "2"}},
                         {{"uuidKey", "37132f2bff494f0e80a1b56a7476f531"}, {"value", "精装修"}}}}};
    const Json answer = api->putJson("/rs/org/project/summary/info", edit);
    EXPECT_EQ(answer["code"], 200);

    const auto after = itemsOf("U002");
    // The same number of items before and after, so the write neither adds nor drops items.
    ASSERT_EQ(after.size(), before.size());
    for (const auto &[key, item] : after) {
        if (key == "summary_unit_structure")
            EXPECT_EQ(item["value"], "2");
        else if (key == "37132f2bff494f0e80a1b56a7476f531")
            EXPECT_EQ(item["value"], "精装修");
        else
            EXPECT_EQ(item, before.at(key)) << key;
    }
    // Other units keep their values.
    EXPECT_NE(itemsOf("U001").at("37132f2bff494f0e80a1b56a7476f531")["value"], "精装修");
}

TEST_F(SummaryTest, UnknownKeysAreReportedAndNotCreated)
{
    // One unknown key sits beside one known key, and the write as a whole must still succeed.
    const Json edit = {{"keyParam", {{"unid", "U003"}, {"type", 1}}},
                       {"summaryInfos",
                        {{{"uuidKey", "ffffffffffffffffffffffffffffffff"}, {"value", "x"}},
                         {{"uuidKey", "summary_unit_major"}, {"value", "3"}}}}};
    const Json answer = api->putJson("/rs/org/project/summary/info", edit);
    EXPECT_EQ(answer["code"], 200);
    // The envelope code stays 200 while msg names the unknown key.
    EXPECT_NE(answer["msg"].get<std::string>().find("ffffffffffffffffffffffffffffffff"), std::string::npos);

    const auto items = itemsOf("U003");
    // The unknown key was not added, yet the known key next to it was written.
    EXPECT_EQ(items.count("ffffffffffffffffffffffffffffffff"), 0u);
    EXPECT_EQ(items.at("summary_unit_major")["value"], "3");
}

TEST_F(SummaryTest, BadRequestsGetHttpErrorsAndWriteNothing)
{
    struct Case {
        const char *name;
        const char *method;
        std::string body;
        int status;
    };
    // Read cases use POST and write cases PUT. Wrong types, missing fields and unparsable JSON get
    // 400; unknown units, or a department id used as a unit, get 404. In the case where a good
    // item precedes a bad one, the good item must not be stored either, which the final comparison
    // proves.
    const Case cases[] = {
        {"read: malformed JSON", "POST", "{\"unid\":", 400},
        {"read: type missing", "POST", R"({"unid":"U004"})", 400},
        {"read: type as text", "POST", R"({"unid":"U004","type":"1"})", 400},
        {"read: unknown type", "POST", R"({"unid":"U004","type":7})", 400},
        {"read: unid missing", "POST", R"({"type":1})", 400},
        {"read: unknown unit", "POST", R"({"unid":"NOPE","type":1})", 404},
        {"read: department as unit", "POST", R"({"unid":"P001","type":1})", 404},
        {"write: no keyParam", "PUT", R"({"summaryInfos":[]})", 400},
        {"write: unknown unit", "PUT", R"({"keyParam":{"unid":"NOPE","type":1}})", 404},
        {"write: value as number, after a good item", "PUT",
         R"({"keyParam":{"unid":"U004","type":1},"summaryInfos":[{"uuidKey":"summary_unit_major","value":"9"},)"
         R"({"uuidKey":"summary_unit_basic","value":5}]})",
         400},
        {"write: item without key", "PUT",
         R"({"keyParam":{"unid":"U004","type":1},"summaryInfos":[{"value":"9"}]})", 400},
        {"write: summaryInfos not an array", "PUT",
         R"({"keyParam":{"unid":"U004","type":1},"summaryInfos":{"uuidKey":"summary_unit_major"}})", 400},
    };
    // Snapshot of U004, compared once every case has run.
    const auto before = itemsOf("U004");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // request maps the method string to the matching verb.
        auto res = api->request(c.method, "/rs/org/project/summary/info", c.body);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
        // Error answers must also carry a JSON envelope whose code equals the HTTP status and
        // whose msg is not empty; an unparsable body is discarded and fails these checks.
        const Json body = Json::parse(res->body, nullptr, false);
        EXPECT_EQ(body["code"], c.status);
        EXPECT_FALSE(body["msg"].get<std::string>().empty());
    }
    // No case, the partly valid one included, may have written anything.
    EXPECT_EQ(itemsOf("U004"), before);
}

} // namespace
