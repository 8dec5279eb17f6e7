// Every wire model walked through its own field list: an instance with every field set writes
// every key, in the order the list declares, and reads back the same through JSON and parts.
#include "model/CityInfo.h"
#include "model/CountyInfo.h"
#include "model/DeptDetailInfo.h"
#include "model/DeptEditParam.h"
#include "model/DeptEffectImageInfo.h"
#include "model/DeptEffectImageNameCheckParam.h"
#include "model/DeptEffectImageResult.h"
#include "model/DeptEffectImageSaveParam.h"
#include "model/FileDownloadInfo.h"
#include "model/Node.h"
#include "model/OrgIdKeyParam.h"
#include "model/ProjSummaryInfo.h"
#include "model/ProjSummaryParam.h"
#include "model/ProviceCityCounty.h"
#include "model/ProviceInfo.h"
#include "model/ResponseResultDeptDetailInfo.h"
#include "model/ResponseResultListDeptEffectImageResult.h"
#include "model/ResponseResultListString.h"
#include "model/ResponseResultProviceCityCounty.h"
#include "model/ResponseResultString.h"
#include "model/SummaryInfoEditParam.h"
#include "model/UserPortraitParam.h"
#include "model/UserPortraitVo.h"
#include "model/UsersOfRoleQueryParam.h"
#include "model/UsersOfRoleVo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace io::swagger::client::model;

namespace {

// Values differ from field to field (seed) so that two fields swapped on the way would show.
void fill(utility::string_t& value, int seed, int) { value = "值" + std::to_string(seed); }
void fill(int32_t& value, int seed, int) { value = 100 + seed; }
void fill(int64_t& value, int seed, int) { value = 5000000000LL + seed; }
void fill(double& value, int seed, int) { value = seed + 0.25; }
// bool has only one value other than its default, so it ignores the seed and is always true.
void fill(bool& value, int, int) { value = true; }
void fill(std::vector<utility::string_t>& value, int seed, int)
{
    // Two distinct elements, so a read that dropped or merged elements would not match.
    value = {"a" + std::to_string(seed), "b" + std::to_string(seed)};
}

// Declared ahead because the fill overloads for models and lists call fillModel, which calls fill
// in turn.
template <class T>
void fillModel(T& model, int depth);

template <class T>
void fill(std::shared_ptr<T>& value, int, int depth)
{
    // The nested model is allocated and filled one level shallower.
    value = std::make_shared<T>();
    fillModel(*value, depth - 1);
}

// A nested list stays empty below the first level, so that a tree of nodes ends.
template <class T>
void fill(std::vector<std::shared_ptr<T>>& value, int, int depth)
{
    value.clear();
    // fillModel(model, 2) gives a list one child filled at depth 1. That child's lists get one
    // child at depth 0, whose lists stay empty, so a Node tree stops after two levels.
    if (depth <= 0)
        return;
    value.push_back(std::make_shared<T>());
    fillModel(*value.back(), depth - 1);
    // A trailing nullptr checks that a null element survives both writing and reading.
    value.push_back(nullptr);
}

template <class T>
void fillModel(T& model, int depth)
{
    int seed = 0;
    // Fields are visited in declaration order and get the seeds 1, 2, 3 and so on, so no two
    // fields share a value and each is marked set.
    model.forEachField([&](const utility::char_t*, auto& value, bool& isSet) {
        fill(value, ++seed, depth);
        isSet = true;
    });
}

template <class T>
std::vector<std::string> declaredKeys(const T& model)
{
    std::vector<std::string> keys;
    // Collects keys in the order forEachField visits them, which checkModel takes as the declared
    // order.
    model.forEachField([&](const utility::char_t* key, const auto&, bool) { keys.push_back(key); });
    return keys;
}

template <class T>
std::vector<bool> presence(const T& model)
{
    std::vector<bool> flags;
    model.forEachField([&](const utility::char_t*, const auto&, bool isSet) { flags.push_back(isSet); });
    return flags;
}

std::vector<std::string> writtenKeys(const web::json::value& json)
{
    std::vector<std::string> keys;
    // Lists the keys of a JSON object in iteration order, for comparison with the declared order.
    for (const auto& field : json.as_object())
        keys.push_back(field.first);
    return keys;
}

template <class T>
void checkModel()
{
    T model;
    // Depth 2 makes list and model fields hold nested values rather than staying empty.
    fillModel(model, 2);
    const std::vector<std::string> keys = declaredKeys(model);
    // An empty field list would let every later check pass without testing anything.
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(presence(model), std::vector<bool>(keys.size(), true));

    const web::json::value json = model.toJson();
    EXPECT_EQ(writtenKeys(json), keys);

    T fromJson;
    // Parses the serialized text rather than reusing json, so the read works on text as it would
    // arrive.
    fromJson.fromJson(web::json::value::parse(json.serialize()));
    EXPECT_EQ(presence(fromJson), std::vector<bool>(keys.size(), true));
    EXPECT_EQ(fromJson.toJson().serialize(), json.serialize());

    auto parts = std::make_shared<MultipartFormData>("B");
    model.toMultipart(parts, "p");
    T fromParts;
    fromParts.fromMultipart(parts, "p");
    // Both round trips must also keep every field marked set, not just produce equal values.
    EXPECT_EQ(presence(fromParts), std::vector<bool>(keys.size(), true));
    EXPECT_EQ(fromParts.toJson().serialize(), json.serialize());
}

struct ModelRow
{
    const char* name;
    void (*check)();
};

#define MODEL_ROW(T) {#T, &checkModel<T>}

const ModelRow kModels[] = {
    MODEL_ROW(CityInfo),
    MODEL_ROW(CountyInfo),
    MODEL_ROW(DeptDetailInfo),
    MODEL_ROW(DeptEditParam),
    MODEL_ROW(DeptEffectImageInfo),
    MODEL_ROW(DeptEffectImageNameCheckParam),
    MODEL_ROW(DeptEffectImageResult),
    MODEL_ROW(DeptEffectImageSaveParam),
    MODEL_ROW(FileDownloadInfo),
    MODEL_ROW(Node),
    MODEL_ROW(OrgIdKeyParam),
    MODEL_ROW(ProjSummaryInfo),
    MODEL_ROW(ProjSummaryParam),
    MODEL_ROW(ProviceCityCounty),
    MODEL_ROW(ProviceInfo),
    MODEL_ROW(ResponseResultDeptDetailInfo),
    MODEL_ROW(ResponseResultListDeptEffectImageResult),
    MODEL_ROW(ResponseResultListString),
    MODEL_ROW(ResponseResultProviceCityCounty),
    MODEL_ROW(ResponseResultString),
    MODEL_ROW(SummaryInfoEditParam),
    MODEL_ROW(UserPortraitParam),
    MODEL_ROW(UserPortraitVo),
    MODEL_ROW(UsersOfRoleQueryParam),
    MODEL_ROW(UsersOfRoleVo),
};

TEST(ModelFieldTable, FullySetModelsWriteDeclaredKeysInOrderAndReadBackEqual)
{
    for (const ModelRow& row : kModels) {
        SCOPED_TRACE(row.name);
        row.check();
    }
}

} // namespace
