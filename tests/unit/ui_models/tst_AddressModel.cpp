/*
 * Unit tests for the cascading province, city and county picker. A region tree is handed to the
 * model, setProvince fills the first list, and each index setter builds the list one level down
 * from the entries whose parent id matches the picked row. Every list begins with a blank entry,
 * so combo index 0 means no pick and real entries start at 1. setAddressDetails turns the three
 * indices back into tree ids and emits them only when each level names a real entry. Calls must
 * follow the levels in order, because a lower list is built only after the level above it is
 * picked.
 */
#include "AddressModel.h"
#include "DeptSurveyTypes.h"
#include "SignalHelpers.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

namespace {

using VERIZIRERUV::StRegionEntry;
using VERIZIRERUV::StRegionTree;

// The lists are out of id order and hold a city, 9901, whose parent 99 is no province, so the
// tests can show that the cascade keeps tree order and that this city appears under neither
// province.
StRegionTree sampleTree()
{
    StRegionTree tree;
    tree.provinces = {{11, 0, L"北京市"}, {12, 0, L"河北省"}};
    tree.cities = {{1101, 11, L"北京城区"}, {1201, 12, L"石家庄市"}, {9901, 99, L"孤立市"}, {1202, 12, L"唐山市"}};
    tree.counties = {{120101, 1201, L"长安区"}, {120201, 1202, L"路南区"}, {120102, 1201, L"桥西区"}};
    return tree;
}

class AddressModelTest : public ::testing::Test
{
protected:
    AddressModelTest() { model.setRegionTree(sampleTree()); }
    AddressModel model;
};

TEST_F(AddressModelTest, ProvinceLevelStartsWithTheBlankEntry)
{
    // One notification is expected per setProvince call.
    QSignalSpy spy(&model, &AddressModel::onVctProvicesChanged);
    model.setProvince();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(model.vctProvices(), (QStringList{"", "北京市", "河北省"}));
}

TEST_F(AddressModelTest, CitiesCascadeByParentIdInTreeOrder)
{
    model.setProvince();
    // Index 2 is 河北省 because entry 0 is blank; its cities 1201 and 1202 come out in tree order,
    // and 9901 is skipped.
    model.setProviceIndex(2);
    EXPECT_EQ(model.vctCitys(), (QStringList{"", "石家庄市", "唐山市"}));

    // City index 1 is 石家庄市 (1201), whose counties 120101 and 120102 are both listed even though
    // 120201 sits between them in the tree.
    model.setCityIndex(1);
    EXPECT_EQ(model.vctCountys(), (QStringList{"", "长安区", "桥西区"}));

    // A new province leaves the counties alone until the city box moves.
    QSignalSpy counties(&model, &AddressModel::onVctCountysChanged);
    model.setProviceIndex(1);
    EXPECT_EQ(model.vctCitys(), (QStringList{"", "北京城区"}));
    EXPECT_EQ(model.vctCountys(), (QStringList{"", "长安区", "桥西区"}));
    // Zero emissions shows that the county list was neither rebuilt nor reset.
    EXPECT_EQ(counties.count(), 0);
}

TEST_F(AddressModelTest, BlankOrNoSelectionLeavesTheLowerLevelBlank)
{
    model.setProvince();
    // 0 is the blank entry, -1 is no selection and 3 is one past the three-entry province list;
    // each must collapse the lower list to the blank entry alone.
    for (int index : {0, -1, 3}) {
        model.setProviceIndex(2);
        model.setCityIndex(1);
        QSignalSpy cities(&model, &AddressModel::onVctCitysChanged);
        model.setProviceIndex(index);
        EXPECT_EQ(model.vctCitys(), QStringList{""}) << index;
        // The city signal still fires once, even when the rebuilt list holds only the blank entry.
        EXPECT_EQ(cities.count(), 1) << index;

        model.setProviceIndex(2);
        model.setCityIndex(index);
        EXPECT_EQ(model.vctCountys(), QStringList{""}) << index;
    }
    // A real pick still works afterwards.
    model.setProviceIndex(2);
    // After the blank picks, index 2 still selects 唐山市 (1202) and yields its one county.
    model.setCityIndex(2);
    EXPECT_EQ(model.vctCountys(), (QStringList{"", "路南区"}));
}

TEST_F(AddressModelTest, ConfirmReportsIdsNotIndices)
{
    QSignalSpy confirmed(&model, &AddressModel::onSetAddAddressDetails);
    model.setProvince();
    model.setProviceIndex(2);
    model.setCityIndex(2);
    // Indices 2, 2 and 1 map through the lists built above to province 12, city 1202 and county
    // 120201, and the signal carries these ids.
    model.setAddressDetails(2, 2, 1);
    ASSERT_EQ(confirmed.count(), 1);
    EXPECT_EQ(confirmed.at(0).at(0).toInt(), 12);
    EXPECT_EQ(confirmed.at(0).at(1).toInt(), 1202);
    EXPECT_EQ(confirmed.at(0).at(2).toInt(), 120201);
}

TEST_F(AddressModelTest, ConfirmWithABlankLevelReportsNothing)
{
    QSignalSpy confirmed(&model, &AddressModel::onSetAddAddressDetails);
    model.setProvince();
    model.setProviceIndex(2);
    // City index 0 is the blank entry, so no ids are sent.
    model.setAddressDetails(2, 0, 0);
    model.setAddressDetails(2, 1, 1);  // no county list was built for a city yet
    EXPECT_EQ(confirmed.count(), 0);
}

// Without setRegionTree each list holds only the blank entry, and picking index 1 past it changes
// nothing.
TEST(AddressModelEmpty, EmptyTreeGivesTheBlankEntryOnly)
{
    AddressModel model;
    model.setProvince();
    model.setProviceIndex(1);
    model.setCityIndex(1);
    EXPECT_EQ(model.vctProvices(), QStringList{""});
    EXPECT_EQ(model.vctCitys(), QStringList{""});
    EXPECT_EQ(model.vctCountys(), QStringList{""});
}

// The three list properties notify even when they are written with their current value.
TEST(AddressModelEmpty, ListSettersAlwaysEmit)
{
    AddressModel model;
    for (const char* property : {"vctProvices", "vctCitys", "vctCountys"})
        EXPECT_EQ(notifyCountOnSameValue(&model, property), 1) << property;
}

// registerDeptSurveyQmlTypes publishes CAddressDetailsModel under the given URI at version 1.0, so
// QML can create one and set its name; unlike the list setters, its id setter notifies only on a
// real change.
TEST(CAddressDetailsModel, CreatableFromQmlAfterRegistration)
{
    registerDeptSurveyQmlTypes("DeptSurveyTest");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import DeptSurveyTest 1.0\nCAddressDetailsModel { id: r; name: \"河北省\" }", QUrl());
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* region = qobject_cast<CAddressDetailsModel*>(object.get());
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->name(), "河北省");
    EXPECT_EQ(notifyCountOnWrite(region, "id", "13"), 1);
    EXPECT_EQ(notifyCountOnSameValue(region, "id"), 0);
}

}  // namespace
