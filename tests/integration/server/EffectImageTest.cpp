/*
 * Integration tests for the effect-image endpoints of org nodes: listing, saving, name checks,
 * choosing a cover and deleting. Each save first uploads bytes through the file store, then
 * records the returned key, MD5 and size under a node, so the tests also check that upload facts
 * reach the image record. Writing tests each use their own unit-project node (U002 to U006), and
 * P001 holds seeded images, so the names and counts checked in one test are not changed by
 * another. Failure cases compare a node's full image list before and after to show that nothing
 * was written.
 */
#include "ServerApi.h"

#include <gtest/gtest.h>

#include <memory>

using namespace overview::testing;

namespace {

class EffectImageTest : public ServerSuite<EffectImageTest> {
protected:
    // Returns the node's image array, or an empty array when the answer has no data; a non-200
    // code is recorded as a failure but does not stop the test.
    Json images(const std::string &org)
    {
        const Json answer = api->getJson("/rs/org/depteffect/" + org);
        EXPECT_EQ(answer["code"], 200);
        return answer.value("data", Json::array());
    }

    // Linear search by file name; on a miss it returns a null Json, so callers can test is_null or
    // is_object.
    Json findByName(const std::string &org, const std::string &name)
    {
        for (const auto &image : images(org)) {
            if (image["fileName"] == name)
                return image;
        }
        return Json();
    }

    // Uploads bytes and records them under `name` for the node.
    Json save(const std::string &org, int type, const std::string &name, const std::string &bytes)
    {
        const Json file = api->upload(bytes, name)["data"];
        // deptId is always P001 whatever the org, and the new image is never marked as cover, so a
        // save cannot break the one-cover rule.
        const Json param = {{"deptId", "P001"},
                            {"orgId", org},
                            {"orgType", type},
                            {"deptEffectImageInfos",
                             {{{"fileName", name},
                               {"fileUuid", file["fileUuid"]},
                               {"fileMd5", file["fileMd5"]},
                               {"fileSize", file["fileSize"]},
                               {"cover", false}}}}};
        return api->postJson("/rs/org/depteffect/save", param);
    }
};

TEST_F(EffectImageTest, SeededImagesHaveOneCoverAndAllFields)
{
    const Json list = images("P001");
    ASSERT_GE(list.size(), 2u);
    int covers = 0;
    for (const auto &image : list) {
        for (const char *key : {"fileName", "fileUuid", "fileMd5", "id", "createUser", "updateUser"})
            EXPECT_TRUE(image[key].is_string()) << key;
        EXPECT_TRUE(image["fileSize"].is_number_integer());
        // The bound is so large that a timestamp counted in seconds instead of milliseconds would
        // fail it.
        EXPECT_GT(image["createTime"].get<std::int64_t>(), 1600000000000LL); // milliseconds
        covers += image["cover"].get<bool>() ? 1 : 0;
    }
    // Exactly one of P001's seeded images may be the cover.
    EXPECT_EQ(covers, 1);
}

TEST_F(EffectImageTest, SaveListsNewImageWithUploadFacts)
{
    const Json answer = save("U005", 6, "新效果图.png", "\x89PNG\r\n\x1a\n new picture");
    ASSERT_EQ(answer["code"], 200) << answer.dump();
    const Json image = findByName("U005", "新效果图.png");
    ASSERT_TRUE(image.is_object());
    // The upload is 20 bytes: the eight bytes of the PNG signature plus the twelve characters of "
    // new picture".
    EXPECT_EQ(image["fileSize"], 20);
    EXPECT_EQ(image["createUser"], "demo");
    EXPECT_FALSE(image["cover"].get<bool>());
}

TEST_F(EffectImageTest, CheckNameReturnsExistingNamesOnly)
{
    // check-name answers with the part of the asked names that already exist on that node, here
    // only 立面A.png.
    ASSERT_EQ(save("U004", 6, "立面A.png", "aaa")["code"], 200);
    const Json answer = api->postJson("/rs/org/depteffect/check-name",
                                      {{"orgId", "U004"}, {"effectImageNames", {"立面A.png", "新名字.png"}}});
    ASSERT_EQ(answer["code"], 200);
    EXPECT_EQ(answer["data"], Json::array({"立面A.png"}));

    // The same name on another node is no conflict.
    const Json other = api->postJson("/rs/org/depteffect/check-name",
                                     {{"orgId", "U006"}, {"effectImageNames", {"立面A.png"}}});
    EXPECT_EQ(other["data"], Json::array());
}

TEST_F(EffectImageTest, SavingExistingNameReplacesTheRecord)
{
    ASSERT_EQ(save("U006", 6, "仓库.png", "first version")["code"], 200);
    const Json first = findByName("U006", "仓库.png");
    ASSERT_EQ(save("U006", 6, "仓库.png", "second, longer version")["code"], 200);
    const Json second = findByName("U006", "仓库.png");

    // A second save under the same name keeps the record's id and createTime but takes the new
    // upload's key and size; "second, longer version" is 22 bytes.
    EXPECT_EQ(second["id"], first["id"]);
    EXPECT_NE(second["fileUuid"], first["fileUuid"]);
    EXPECT_EQ(second["fileSize"], 22);
    EXPECT_EQ(second["createTime"], first["createTime"]);
    int count = 0;
    for (const auto &image : images("U006"))
        count += image["fileName"] == "仓库.png" ? 1 : 0;
    // Replacing a record must not leave a second entry with the same name.
    EXPECT_EQ(count, 1);
}

TEST_F(EffectImageTest, SetCoverKeepsExactlyOneCover)
{
    const Json list = images("P001");
    ASSERT_GE(list.size(), 2u);
    std::string target;
    // Picks the last image that is not yet the cover, so the PUT really changes which image is the
    // cover.
    for (const auto &image : list) {
        if (!image["cover"].get<bool>())
            target = image["id"];
    }
    ASSERT_FALSE(target.empty());
    // The path holds node, image id and node type; 3 matches P001's kind, while 6 is refused for
    // it in the error test below.
    auto res = api->put("/rs/org/depteffect/P001/" + target + "/3");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // After the switch only the target is the cover, so the previous cover must have been cleared.
    for (const auto &image : images("P001"))
        EXPECT_EQ(image["cover"].get<bool>(), image["id"] == target) << image["fileName"];
}

TEST_F(EffectImageTest, SetCoverErrorsLeaveCoverAlone)
{
    const Json before = images("P001");
    const std::string picture = before.at(0)["id"];
    const std::string foreign = images("U001").at(0)["id"];
    struct Case {
        const char *name;
        std::string path;
        int status;
    };
    // An unknown or mismatched image or node gives 404, and a type that is not a number or belongs
    // to another node kind gives 400.
    const Case cases[] = {
        {"picture of another node", "/rs/org/depteffect/P001/" + foreign + "/3", 404},
        {"unknown picture", "/rs/org/depteffect/P001/nope/3", 404},
        {"unknown node", "/rs/org/depteffect/NOPE/" + picture + "/3", 404},
        {"type not a number", "/rs/org/depteffect/P001/" + picture + "/three", 400},
        {"type of another node kind", "/rs/org/depteffect/P001/" + picture + "/6", 400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto res = api->put(c.path);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status);
    }
    // The whole list, cover flags included, must come through every refused request unchanged.
    EXPECT_EQ(images("P001"), before);
}

TEST_F(EffectImageTest, DeleteRemovesAllOrNothing)
{
    ASSERT_EQ(save("U002", 6, "d1.png", "one")["code"], 200);
    ASSERT_EQ(save("U002", 6, "d2.png", "two")["code"], 200);
    const std::string id1 = findByName("U002", "d1.png")["id"];
    const std::string id2 = findByName("U002", "d2.png")["id"];

    // One unknown id makes the whole batch fail with 404, and the known id in that batch must
    // still be listed.
    const Json refused = api->postJson("/rs/org/depteffect/delete", Json::array({id1, "unknown-id"}));
    EXPECT_EQ(refused["code"], 404);
    EXPECT_TRUE(findByName("U002", "d1.png").is_object());

    const Json answer = api->postJson("/rs/org/depteffect/delete", Json::array({id1, id2}));
    EXPECT_EQ(answer["code"], 200);
    EXPECT_TRUE(findByName("U002", "d1.png").is_null());
    EXPECT_TRUE(findByName("U002", "d2.png").is_null());

    // An empty id array is accepted and does nothing.
    EXPECT_EQ(api->postJson("/rs/org/depteffect/delete", Json::array())["code"], 200);
}

TEST_F(EffectImageTest, BadRequestsAnswerWithEnvelopeAndWriteNothing)
{
    const Json file = api->upload("bytes", "x.png")["data"];
    const std::string key = file["fileUuid"];
    // Builds a save body for U003 that is valid for the real 5-byte upload, then overrides one
    // field so each case breaks a single rule; for example fileSize 6 no longer matches.
    auto info = [&](const Json &overrides) {
        Json one = {{"fileName", "bad.png"}, {"fileUuid", key}, {"fileMd5", file["fileMd5"]}, {"fileSize", 5}};
        one.update(overrides);
        return Json{{"orgId", "U003"}, {"orgType", 6}, {"deptId", "P001"}, {"deptEffectImageInfos", {one}}}.dump();
    };
    struct Case {
        const char *name;
        const char *path;
        std::string body;
        int code;
    };
    // A fileUuid that holds a path is treated as an unknown key (404) rather than opened, and an
    // unknown node is 404 while bad shapes or types are 400.
    const Case cases[] = {
        {"save: malformed JSON", "/rs/org/depteffect/save", "{", 400},
        {"save: orgId missing", "/rs/org/depteffect/save", R"({"deptEffectImageInfos":[]})", 400},
        {"save: unknown node", "/rs/org/depteffect/save", R"({"orgId":"NOPE","orgType":6})", 404},
        {"save: unknown file", "/rs/org/depteffect/save", info({{"fileUuid", "0123456789abcdef0123456789abcdef"}}), 404},
        {"save: file key with path", "/rs/org/depteffect/save", info({{"fileUuid", "../overview.db"}}), 404},
        {"save: wrong MD5", "/rs/org/depteffect/save", info({{"fileMd5", "00000000000000000000000000000000"}}), 400},
        {"save: wrong size", "/rs/org/depteffect/save", info({{"fileSize", 6}}), 400},
        {"save: size as text", "/rs/org/depteffect/save", info({{"fileSize", "5"}}), 400},
        {"save: empty name", "/rs/org/depteffect/save", info({{"fileName", ""}}), 400},
        {"save: orgType mismatch", "/rs/org/depteffect/save",
         R"({"orgId":"U003","orgType":3,"deptEffectImageInfos":[]})", 400},
        {"check: names not strings", "/rs/org/depteffect/check-name", R"({"orgId":"U003","effectImageNames":[1]})",
         400},
        {"check: unknown node", "/rs/org/depteffect/check-name", R"({"orgId":"NOPE","effectImageNames":["a"]})", 404},
        {"delete: object instead of array", "/rs/org/depteffect/delete", R"({"ids":["a"]})", 400},
        {"delete: numbers", "/rs/org/depteffect/delete", "[1,2]", 400},
    };
    const Json before = images("U003");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Errors come back in the JSON envelope, so parsing must give an object with a code and a
        // non-empty msg.
        const Json answer = ServerApi::parse(api->post(c.path, c.body));
        ASSERT_TRUE(answer.is_object());
        EXPECT_EQ(answer["code"], c.code);
        EXPECT_FALSE(answer["msg"].get<std::string>().empty());
    }
    EXPECT_EQ(images("U003"), before);
    // Listing an unknown node is itself an error with code 404.
    EXPECT_EQ(api->getJson("/rs/org/depteffect/NOPE")["code"], 404);
}

} // namespace
