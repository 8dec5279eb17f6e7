/*
 * Tests the two image models used by the survey pages: the image item, built from path, name, id,
 * default flag and thumbnail path, and the table row, built from name, upload time, user, size, id
 * and default flag, with a selection flag that starts false. Both are read through Qt properties,
 * and the tests pin which setters notify on an unchanged value.
 */
#include "DeptSurveyImgModels.h"
#include "SignalHelpers.h"

#include <gtest/gtest.h>

namespace {

// Pairs a property name with how many notifications a write of its current value must produce.
struct NotifyCase
{
    const char* property;
    int expectedOnSameValue;
};

TEST(DeptSurveyImgModel, ConstructorFillsPropertiesAndEverySetterEmits)
{
    DeptSurveyImgModel item(nullptr, QUrl::fromLocalFile("/cache/a.png"), "a.png", "img-1", true,
                            QUrl::fromLocalFile("/cache/min/a.png"));
    EXPECT_EQ(item.property("img_Path").toUrl(), QUrl::fromLocalFile("/cache/a.png"));
    EXPECT_EQ(item.property("img_Name").toString(), "a.png");
    EXPECT_EQ(item.property("img_Id").toString(), "img-1");
    EXPECT_TRUE(item.property("img_Def").toBool());
    EXPECT_EQ(item.property("minImg_Path").toUrl(), QUrl::fromLocalFile("/cache/min/a.png"));

    // Each image item setter emits even when the value does not change.
    for (const char* property : {"img_Path", "img_Name", "img_Id", "img_Def", "minImg_Path"})
        EXPECT_EQ(notifyCountOnSameValue(&item, property), 1) << property;
}

TEST(DeptSurveyImgModel, IdSignalCarriesTheNewId)
{
    DeptSurveyImgModel item(nullptr, {}, {}, "old", false, {});
    QSignalSpy spy(&item, &DeptSurveyImgModel::imgIdChanged);
    item.setImgId("new");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "new");
}

TEST(DeptSurveyImgFormModel, OnlySelectedStaysQuietOnAnUnchangedValue)
{
    DeptSurveyImgFormModel row(nullptr, "a.png", "2024-05-01", "li", "1.5 MB", "img-1", false);
    EXPECT_FALSE(row.selected());
    EXPECT_EQ(row.property("upload_time").toString(), "2024-05-01");
    EXPECT_EQ(row.property("img_size").toString(), "1.5 MB");

    // Among these row properties, selected is the only one whose setter stays silent when the
    // value does not change.
    const NotifyCase cases[] = {
        {"img_name", 1}, {"upload_time", 1}, {"upload_user", 1}, {"img_size", 1},
        {"img_id", 1},   {"img_Def", 1},     {"selected", 0},
    };
    for (const NotifyCase& c : cases)
        EXPECT_EQ(notifyCountOnSameValue(&row, c.property), c.expectedOnSameValue) << c.property;

    EXPECT_EQ(notifyCountOnWrite(&row, "selected", true), 1);
    EXPECT_TRUE(row.selected());
}

}  // namespace
