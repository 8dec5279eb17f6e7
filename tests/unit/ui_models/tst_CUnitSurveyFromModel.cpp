/*
 * Tests the unit survey form, which maps a flat list of key/value overview items onto named Qt
 * properties and writes them back. After setSummaryList, a field that no item named is empty, and
 * items are applied in list order; for three keys, option texts become combo indices when the item
 * carries a list name. getSummaryList writes one item per bound key plus the cost key, sorted by
 * key. The cost index in target is recomputed from cost and build area whenever the area is
 * written, so item order decides whether a stored target survives. Save requests go out through a
 * signal whose receiver fills in a bool.
 */
#include "CUnitSurveyFromModel.h"
#include "SignalHelpers.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using VERIZIRERUV::ProjOverViewItems;
using VERIZIRERUV::StProjOverViewData;

// Pairs a form property with the item key that feeds it.
struct KeyBinding
{
    const char* property;
    const char* key;
};

// 34 bindings; together with kCostKey they make the 35 keys that getSummaryList writes.
const KeyBinding kBindings[] = {
    {"projectNo", "ec9752858ac54e89b1de2076e81ae60f"},
    {"contractNo", "87b4bfa9401049c4b3f3d9079597c041"},
    {"designCompany", "9787100f006349d1a22b9767fb7606e1"},
    {"constructionCompany", "fed3fcbfa69940d1ba4c9a5b1b648ba7"},
    {"supervisorCompany", "5dd459991cfa49ea829365fcd3d48725"},
    {"projectName", "9ca564611fa84b2e9b0815451ca1cde8"},
    {"compilinger", "5051d77b6a584664b3fd9ec0438fe77b"},
    {"editDate", "c26586b011c24481b74490fce67d338a"},
    {"capitalization", "summary_unit_projpricebig"},
    {"target", "summary_unit_projtarget"},
    {"auditor", "35014c8f004644d0a31f663853fb3548"},
    {"profesType", "summary_unit_major"},
    {"costConsultation", "1049ff9a306e46599a937ad43f2c7883"},
    {"agency", "af723cc681a74eb89d20751ac8475f34"},
    {"architectureCharacter", "84fa4fefac1046388d276c6a6554af06"},
    {"buildingScale", "6f1366e3ed91482287928c4653d1e9a0"},
    {"structureType", "summary_unit_structure"},
    {"basicsType", "summary_unit_basic"},
    {"buildArea", "summary_unit_buildingarea"},
    {"undergroundArea", "c84b76d5dd2e4af9b52893deef59ca1d"},
    {"buildingHeight", "04e3f55777cc4ea7821163dcdd5cf1f1"},
    {"basementHeight", "7a586b7239964ce1b2847ef1bfc842c5"},
    {"floors", "e64619e6aaf64be78ad81d933613ca3b"},
    {"abovegroundFloors", "d2e842439ceb42539a29002d80bb7d3a"},
    {"undergroundFloors", "3d7b8b6a1e274ad19b27232e4293c3f7"},
    {"totalBuildingHeight", "0d819c08e21740778f00e3223dc7181c"},
    {"bodyHeight", "ef8706aa89c145e79671c1d6a55f47b5"},
    {"firstFloorHeight", "52cc2b217c9c40d9a2fef0a0dc1161b7"},
    {"podiumHeight", "68d9d014b5de43ff8725a4433cc6eed2"},
    {"standardHeight", "930fd7a2bbda4e2f9085acc5547b15c1"},
    {"maxSpan", "8ac9cdab044b45a5947036d6ab12e3d0"},
    {"decorationRequirement", "37132f2bff494f0e80a1b56a7476f531"},
    {"projBeginData", "7703db1993c14e999af4f4a7e555790c"},
    {"projEndData", "e05bfc7f0d854acb92ae96007ec71d04"},
};
// The cost key has no writable property of its own: it is shown through engineeringCost and feeds
// the cost index.
const char* const kCostKey = "summary_unit_projprice";

// Converts the Qt strings to the wide strings that the item struct stores; an omitted name leaves
// the item unnamed.
boost::shared_ptr<StProjOverViewData> item(const QString& key, const QString& value, const QString& name = {})
{
    auto data = boost::make_shared<StProjOverViewData>();
    data->uuidKey = key.toStdWString();
    data->value = value.toStdWString();
    data->name = name.toStdWString();
    return data;
}

// Returns the first match; the <missing> marker makes an absent key fail the comparison instead of
// matching an empty value.
QString valueOf(const ProjOverViewItems& items, const QString& key)
{
    for (const auto& i : items) {
        if (i->uuidKey == key.toStdWString())
            return QString::fromStdWString(i->value);
    }
    return QStringLiteral("<missing>");
}

TEST(UnitForm, EveryKeyReachesItsProperty)
{
    CUnitSurveyFromModel form;
    ProjOverViewItems items;
    for (const KeyBinding& b : kBindings)
        items.push_back(item(b.key, QStringLiteral("v-") + b.property));
    form.setSummaryList(items);

    for (const KeyBinding& b : kBindings) {
        // The cost index is recomputed after the area arrives; here the cost is still empty.
        if (qstrcmp(b.property, "target") == 0)
            continue;
        EXPECT_EQ(form.property(b.property).toString(), QStringLiteral("v-") + b.property) << b.property;
    }
}

TEST(UnitForm, UntouchedFormSavesAllKeysInKeyOrderWithEmptyValues)
{
    CUnitSurveyFromModel form;
    // The stale entry shows that getSummaryList replaces what the output held: the 35 sorted keys
    // below leave no room for it.
    ProjOverViewItems out{item("stale", "x")};
    form.getSummaryList(out);

    std::vector<std::wstring> expected;
    for (const KeyBinding& b : kBindings)
        expected.push_back(QString(b.key).toStdWString());
    expected.push_back(QString(kCostKey).toStdWString());
    // The form writes its keys in sorted order, so the expectation is sorted the same way.
    std::sort(expected.begin(), expected.end());

    ASSERT_EQ(out.size(), 35u);
    for (size_t i = 0; i < out.size(); ++i) {
        EXPECT_EQ(out[i]->uuidKey, expected[i]) << i;
        EXPECT_TRUE(out[i]->value.empty()) << i;
        EXPECT_TRUE(out[i]->name.empty()) << i;
        EXPECT_EQ(out[i]->type, 0) << i;
    }
}

TEST(UnitForm, OptionTextsBecomeIndicesOthersPassThrough)
{
    struct Case
    {
        const char* name;
        const char* key;
        const char* value;
        const char* property;
        const char* expected;
    };
    // A text in the list becomes its index, counting the blank first entry; a number such as "2"
    // passes through; an unknown text stays text; an empty value becomes "0".
    const Case cases[] = {
        {"结构类型", "summary_unit_structure", "框架结构", "structureType", "2"},
        {"结构类型", "summary_unit_structure", "2", "structureType", "2"},
        {"结构类型", "summary_unit_structure", "木结构", "structureType", "木结构"},
        {"结构类型", "summary_unit_structure", "大跨度空间结构", "structureType", "7"},
        {"专业类别", "summary_unit_major", "建筑工程", "profesType", "1"},
        {"专业类别", "summary_unit_major", "水利安装", "profesType", "9"},
        {"基础形式", "summary_unit_basic", "其他", "basicsType", "6"},
        {"基础形式", "summary_unit_basic", "", "basicsType", "0"},
        // Only the item's name selects a list: an unnamed item keeps its text.
        {"", "summary_unit_major", "建筑工程", "profesType", "建筑工程"},
    };
    for (const Case& c : cases) {
        CUnitSurveyFromModel form;
        // A fresh form per case keeps one case's value from leaking into the next, and the index
        // that is shown is also the value that is saved.
        form.setSummaryList({item(c.key, c.value, c.name)});
        EXPECT_EQ(form.property(c.property).toString(), c.expected) << c.name << " " << c.value;

        ProjOverViewItems out;
        form.getSummaryList(out);
        EXPECT_EQ(valueOf(out, c.key), c.expected);
    }
}

// An answer is the form's whole content: what it leaves out (here: everything it knows) is
// empty afterwards, never what the form showed before.
TEST(UnitForm, AnAnswerOfUnknownKeysLeavesTheFormEmpty)
{
    CUnitSurveyFromModel form;
    form.setProfesType("3");
    form.setProjectNo("U-001");
    QSignalSpy spy(&form, &CUnitSurveyFromModel::profesTypeChanged);
    // Neither the unknown key nor the nullptr item fills a field; profesType still goes from "3"
    // to empty, so its signal fires once.
    form.setSummaryList({item("not-a-key", "建筑工程", "专业类别"), nullptr});
    EXPECT_EQ(form.profesType(), QString());
    EXPECT_EQ(form.projectNo(), QString());
    EXPECT_EQ(spy.count(), 1);
    ProjOverViewItems out;
    form.getSummaryList(out);
    for (const auto& sent : out)
        EXPECT_TRUE(sent->value.empty()) << QString::fromStdWString(sent->uuidKey).toStdString();
}

TEST(UnitForm, CostIndexFollowsEveryAreaWrite)
{
    struct Case
    {
        const char* area;
        const char* cost;
        const char* target;
    };
    // Target is cost divided by area with two decimals: 1000/200 gives 5.00, 1000/3 gives 333.33
    // and 1000/-4 gives -250.00. An empty area or cost gives an empty target, while "abc" or
    // "0.0000005" as the area gives 0.00 instead of a quotient.
    const Case cases[] = {
        {"0.00", "1000", "0.00"},   {"200.00", "1000", "5.00"}, {"", "1000", ""},
        {"200.00", "", ""},         {"abc", "1000", "0.00"},    {"0.0000005", "1000", "0.00"},
        {"3", "1000", "333.33"},    {"-4", "1000", "-250.00"},
    };
    for (const Case& c : cases) {
        CUnitSurveyFromModel form;
        form.setTarget("stale");
        form.setSummaryList({item(kCostKey, c.cost)});
        // Each case expects exactly one targetChanged per area write.
        QSignalSpy targetSpy(&form, &CUnitSurveyFromModel::targetChanged);
        form.setBuildArea(c.area);
        EXPECT_EQ(form.target(), c.target) << c.area << " / " << c.cost;
        EXPECT_EQ(targetSpy.count(), 1);
    }
}

TEST(UnitForm, CostIndexDependsOnItemOrder)
{
    // Here the area arrives before the cost, so the division runs while the cost is still empty
    // and the target stays empty.
    CUnitSurveyFromModel areaFirst;
    areaFirst.setSummaryList({item("summary_unit_buildingarea", "200"), item(kCostKey, "1000")});
    EXPECT_EQ(areaFirst.target(), "");

    CUnitSurveyFromModel costFirst;
    costFirst.setSummaryList({item(kCostKey, "1000"), item("summary_unit_buildingarea", "200")});
    EXPECT_EQ(costFirst.target(), "5.00");

    // A stored target that comes after the area overwrites the computed 5.00.
    CUnitSurveyFromModel storedLast;
    storedLast.setSummaryList({item(kCostKey, "1000"), item("summary_unit_buildingarea", "200"),
                               item("summary_unit_projtarget", "9.99")});
    EXPECT_EQ(storedLast.target(), "9.99");
}

TEST(UnitForm, EngineeringCostShowsAPriceButSavesTheRawText)
{
    // The shown text is the cost with two decimals, and non-numeric or empty text shows as 0.00,
    // but getSummaryList returns the raw text.
    const std::pair<const char*, const char*> cases[] = {
        {"1000", "1000.00"}, {"1234.567", "1234.57"}, {"abc", "0.00"}, {"", "0.00"},
    };
    for (const auto& [raw, shown] : cases) {
        CUnitSurveyFromModel form;
        QSignalSpy spy(&form, &CUnitSurveyFromModel::engineeringCostChanged);
        form.setSummaryList({item(kCostKey, raw)});
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(form.engineeringCost(), shown) << raw;
        ProjOverViewItems out;
        form.getSummaryList(out);
        EXPECT_EQ(valueOf(out, kCostKey), raw);
    }
    const QMetaObject* meta = &CUnitSurveyFromModel::staticMetaObject;
    // engineeringCost cannot be written as a property; here it gets its value from setSummaryList.
    EXPECT_FALSE(meta->property(meta->indexOfProperty("engineeringCost")).isWritable());
}

TEST(UnitForm, EverySetterEmitsOnAnUnchangedValue)
{
    CUnitSurveyFromModel form;
    // The bound properties need to emit at least once on an unchanged write; readOnly, authority
    // and projectName are pinned to exactly one.
    for (const KeyBinding& b : kBindings)
        EXPECT_GE(notifyCountOnSameValue(&form, b.property), 1) << b.property;
    EXPECT_EQ(notifyCountOnSameValue(&form, "readOnly"), 1);
    EXPECT_EQ(notifyCountOnSameValue(&form, "authority"), 1);
    EXPECT_EQ(notifyCountOnSameValue(&form, "projectName"), 1);
}

TEST(UnitForm, StartsReadOnlyAuthorisedWithAnEmptyNode)
{
    CUnitSurveyFromModel form;
    EXPECT_TRUE(form.readOnly());
    EXPECT_TRUE(form.authority());
    EXPECT_TRUE(form.nodeKey().id.empty());
    EXPECT_EQ(form.nodeKey().type, 0);
    // The id and type are read back through nodeKey(), and the new key marks the data as clicked.
    form.setNodeKey({L"u-1", L"1#楼", 6});
    EXPECT_EQ(form.nodeKey().id, L"u-1");
    EXPECT_TRUE(form.dataClicked());
}

TEST(UnitForm, SaveRequestReturnsTheReceiversAnswer)
{
    CUnitSurveyFromModel form;
    // With no receiver connected, the bool keeps its initial false.
    EXPECT_FALSE(form.onClickSave());
    QObject receiver;
    QObject::connect(&form, &CUnitSurveyFromModel::onSurveyFromModelSave, &receiver,
                     [](bool& saved) { saved = true; }, Qt::DirectConnection);
    EXPECT_TRUE(form.onClickSave());
}

TEST(UnitForm, OptionListsMatchTheComboBoxes)
{
    // Each size includes the blank first entry that the list starts with.
    EXPECT_EQ(CUnitSurveyFromModel::profesTypeOptions().size(), 10);
    EXPECT_EQ(CUnitSurveyFromModel::structureTypeOptions().size(), 8);
    EXPECT_EQ(CUnitSurveyFromModel::basicsTypeOptions().size(), 7);
    for (const QStringList& list : {CUnitSurveyFromModel::profesTypeOptions(),
                                    CUnitSurveyFromModel::structureTypeOptions(),
                                    CUnitSurveyFromModel::basicsTypeOptions()})
        EXPECT_EQ(list.front(), "");
}

}  // namespace
