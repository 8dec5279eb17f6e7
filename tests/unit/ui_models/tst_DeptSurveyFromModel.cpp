/*
 * Tests the department survey form, which mirrors one StDeptDetailData record as Qt properties for
 * QML. loadFromRecord fills the fields and builds the address text from the region tree,
 * writeToRecord copies the fields back, and the form's AddressModel picker reports confirmed
 * region ids into it. Most setters notify only on a real change, while readOnly, authority and
 * requiredFields always notify. Numbers are shown as two-decimal text and parsed back on save, and
 * option fields convert between stored codes and combo indices. Save requests go out through a
 * signal whose receiver sets a bool.
 */
#include "AddressModel.h"
#include "DeptSurveyFromModel.h"
#include "SignalHelpers.h"

#include <gtest/gtest.h>

namespace {

using VERIZIRERUV::StDeptDetailData;
using VERIZIRERUV::StRegionTree;

// Provinces are listed 13 before 11, so the picker shows 河北省 at index 1 and 北京市 at index 2.
StRegionTree regionTree()
{
    StRegionTree tree;
    tree.provinces = {{13, 0, L"河北省"}, {11, 0, L"北京市"}};
    tree.cities = {{1301, 13, L"石家庄市"}, {1101, 11, L"北京城区"}};
    tree.counties = {{130102, 1301, L"长安区"}, {110101, 1101, L"东城区"}};
    return tree;
}

// Every field has a distinct value, so a field copied to the wrong place fails the round trip.
StDeptDetailData sampleRecord()
{
    StDeptDetailData r;
    r.name = L"滨河大桥";
    r.managerName = L"张工";
    r.mobile = L"13800000000";
    r.startDateStr = L"2024-03-01";
    r.endDateStr = L"2025-12-31";
    r.provinceId = 13;
    r.cityId = 1301;
    r.countyId = 130102;
    r.area = 1234.5;
    r.mileage = L"K12+300";
    r.contractType = 2;
    r.status = 1;
    r.buildOrg = L"建设";
    r.proxyOrg = L"代建";
    r.surveyOrg = L"勘察";
    r.designOrg = L"设计";
    r.supervisorOrg = L"监理";
    r.constructionOrg = L"施工";
    r.costConsultation = L"造价";
    r.bimConsultation = L"BIM";
    r.deptType = 1;
    r.deptProperties = 3;
    r.approvalNum = L"批-001";
    r.projectNum = L"项-002";
    r.totalInvestment = 8800.25;
    r.taxesChargeType = 2;
    r.remarks = L"备注";
    return r;
}

class DeptFormTest : public ::testing::Test
{
protected:
    // The form passes the tree on to its picker, as the picker tests below rely on.
    DeptFormTest() { form.setRegionTree(regionTree()); }
    DeptSurveyFromModel form;
};

TEST(DeptFormConstruction, StartsReadOnlyAuthorisedAndEmpty)
{
    DeptSurveyFromModel form;
    EXPECT_TRUE(form.readOnly());
    EXPECT_TRUE(form.authority());
    // requiredFields starts false, unlike the other two flags.
    EXPECT_FALSE(form.requiredFields());
    ASSERT_NE(form.addressModel(), nullptr);
    EXPECT_TRUE(form.projName().isEmpty());
    EXPECT_EQ(form.projType(), 0);
    // The total text reads 0.00 before any record is loaded.
    EXPECT_EQ(form.proTotal(), "0.00");
    EXPECT_TRUE(form.dataClicked());
}

TEST_F(DeptFormTest, NotifyOnlyOnChangeExceptTheThreeFlags)
{
    struct Case
    {
        const char* property;
        QVariant other;
        int onSameValue;
    };
    // Each case gives a value that differs from the default; onSameValue is 1 only for the three
    // flags.
    const Case cases[] = {
        {"readOnly", false, 1},          {"authority", false, 1},          {"requiredFields", true, 1},
        {"proj_Name", "n", 0},           {"proj_Manager", "m", 0},         {"phone_Number", "1", 0},
        {"proj_BeginData", "2024", 0},   {"proj_EndData", "2025", 0},      {"_address", "a", 0},
        {"building_Surface", "1.00", 0}, {"_meleage", "k", 0},             {"contract_Type_Int", 2, 0},
        {"_status", 3, 0},               {"building_Company", "b", 0},     {"daijian_Company", "d", 0},
        {"survey_Company", "s", 0},      {"design_Company", "d", 0},       {"supervisor_Company", "s", 0},
        {"construction_Company", "c", 0}, {"cost_Consultation", "c", 0},   {"bim_Consultation", "b", 0},
        {"proj_Type", 2, 0},             {"proj_Attribute", 3, 0},         {"pro_itemBatchNO", "i", 0},
        {"pro_projectNo", "p", 0},       {"pro_taxCategory", 1, 0},        {"_remark", "r", 0},
    };
    for (const Case& c : cases) {
        // Writing the current value exercises the change guard; writing the other value must
        // notify once and read back as written.
        EXPECT_EQ(notifyCountOnSameValue(&form, c.property), c.onSameValue) << c.property;
        EXPECT_EQ(notifyCountOnWrite(&form, c.property, c.other), 1) << c.property;
        EXPECT_EQ(form.property(c.property), c.other) << c.property;
    }
    // QML's write of the total is silent; so is handing the same picker again.
    EXPECT_EQ(notifyCountOnWrite(&form, "pro_total", "12.00"), 0);
    EXPECT_EQ(notifyCountOnSameValue(&form, "addressModel"), 0);
}

TEST_F(DeptFormTest, TextSignalsCarryTheNewValue)
{
    QSignalSpy spy(&form, &DeptSurveyFromModel::projNameChanged);
    form.setProjName("新名称");
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "新名称");
}

TEST_F(DeptFormTest, LoadFillsEveryField)
{
    form.loadFromRecord(sampleRecord());

    EXPECT_EQ(form.projName(), "滨河大桥");
    EXPECT_EQ(form.projManager(), "张工");
    EXPECT_EQ(form.phoneNumber(), "13800000000");
    EXPECT_EQ(form.projBeginData(), "2024-03-01");
    EXPECT_EQ(form.projEndData(), "2025-12-31");
    // The address text joins the three tree names with hyphens.
    EXPECT_EQ(form.address(), "河北省-石家庄市-长安区");
    EXPECT_EQ(form.provinceId(), 13);
    EXPECT_EQ(form.cityId(), 1301);
    EXPECT_EQ(form.countyId(), 130102);
    // The area 1234.5 is shown with two decimals.
    EXPECT_EQ(form.buildingSurface(), "1234.50");
    EXPECT_EQ(form.meleage(), "K12+300");
    EXPECT_EQ(form.contractType(), 2);
    EXPECT_EQ(form.status(), 1);
    EXPECT_EQ(form.buildingCompany(), "建设");
    EXPECT_EQ(form.daijianCompany(), "代建");
    EXPECT_EQ(form.surveyCompany(), "勘察");
    EXPECT_EQ(form.designCompany(), "设计");
    EXPECT_EQ(form.supervisorCompany(), "监理");
    EXPECT_EQ(form.constructionCompany(), "施工");
    EXPECT_EQ(form.costConsultation(), "造价");
    EXPECT_EQ(form.bimConsultation(), "BIM");
    EXPECT_EQ(form.projType(), 1);
    EXPECT_EQ(form.projAttribute(), 3);
    EXPECT_EQ(form.itemBatchNO(), "批-001");
    EXPECT_EQ(form.projectNo(), "项-002");
    EXPECT_DOUBLE_EQ(form.totalInvestment(), 8800.25);
    // The total is kept both as a double and as two-decimal text.
    EXPECT_EQ(form.proTotal(), "8800.25");
    EXPECT_EQ(form.taxCategory(), 2);
    EXPECT_EQ(form.remark(), "备注");
}

TEST_F(DeptFormTest, LoadBuildsTheAddressFromTheLevelsFoundInTheTree)
{
    struct Case
    {
        int province, city, county;
        const char* address;
        int storedProvince, storedCity, storedCounty;
    };
    // The form held 11 / 1101 / 110101 before each load; the ids are the record's, also where the
    // tree does not know them: nothing of the record shown before may be saved into this one.
    const Case cases[] = {
        {13, 1301, 130102, "河北省-石家庄市-长安区", 13, 1301, 130102},
        {99, 1301, 130102, "石家庄市-长安区", 99, 1301, 130102},
        {13, 1301, 999, "河北省-石家庄市-", 13, 1301, 999},
        {0, 0, 0, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Seeding other ids first means that a load which kept them would show up in the saved
        // record.
        form.setProvinceId(11);
        form.setCityId(1101);
        form.setCountyId(110101);
        StDeptDetailData record = sampleRecord();
        record.provinceId = c.province;
        record.cityId = c.city;
        record.countyId = c.county;

        // An unknown province drops its part and its hyphen, so 99 gives 石家庄市-长安区; an unknown
        // county 999 leaves 河北省-石家庄市- with the trailing hyphen; all zero gives empty text.
        form.loadFromRecord(record);

        EXPECT_EQ(form.address(), c.address) << c.province;
        StDeptDetailData saved;
        form.writeToRecord(saved);
        EXPECT_EQ(saved.provinceId, c.storedProvince) << c.province;
        EXPECT_EQ(saved.cityId, c.storedCity) << c.province;
        EXPECT_EQ(saved.countyId, c.storedCounty) << c.province;
    }
}

TEST_F(DeptFormTest, LoadAnnouncesStatusAndTotalEvenWhenUnchanged)
{
    // Loading the same record a second time makes the next load an identical reload.
    form.loadFromRecord(sampleRecord());
    QSignalSpy status(&form, &DeptSurveyFromModel::StatussChanged);
    QSignalSpy total(&form, &DeptSurveyFromModel::TotalChanged);
    QSignalSpy name(&form, &DeptSurveyFromModel::projNameChanged);

    // Status and total are announced once even though neither changed, while the unchanged name
    // stays silent.
    form.loadFromRecord(sampleRecord());
    EXPECT_EQ(status.count(), 1);
    EXPECT_EQ(total.count(), 1);
    EXPECT_EQ(name.count(), 0);

    StDeptDetailData changed = sampleRecord();
    changed.status = 4;
    status.clear();
    form.loadFromRecord(changed);
    // With status changed from 1 to 4 the signal fires twice, and both emissions carry the new
    // value 4.
    ASSERT_EQ(status.count(), 2);
    EXPECT_EQ(status.at(0).at(0).toInt(), 4);
    EXPECT_EQ(status.at(1).at(0).toInt(), 4);
}

TEST_F(DeptFormTest, SaveWritesEveryFieldBack)
{
    const StDeptDetailData original = sampleRecord();
    form.loadFromRecord(original);

    StDeptDetailData saved;
    // saved starts default-constructed, so every checked field must come from the form.
    form.writeToRecord(saved);

    EXPECT_EQ(saved.name, original.name);
    EXPECT_EQ(saved.managerName, original.managerName);
    EXPECT_EQ(saved.mobile, original.mobile);
    EXPECT_EQ(saved.startDateStr, original.startDateStr);
    EXPECT_EQ(saved.endDateStr, original.endDateStr);
    EXPECT_EQ(saved.provinceId, original.provinceId);
    EXPECT_EQ(saved.cityId, original.cityId);
    EXPECT_EQ(saved.countyId, original.countyId);
    EXPECT_DOUBLE_EQ(saved.area, original.area);
    EXPECT_EQ(saved.mileage, original.mileage);
    EXPECT_EQ(saved.contractType, original.contractType);
    EXPECT_EQ(saved.status, original.status);
    EXPECT_EQ(saved.buildOrg, original.buildOrg);
    EXPECT_EQ(saved.proxyOrg, original.proxyOrg);
    EXPECT_EQ(saved.surveyOrg, original.surveyOrg);
    EXPECT_EQ(saved.designOrg, original.designOrg);
    EXPECT_EQ(saved.supervisorOrg, original.supervisorOrg);
    EXPECT_EQ(saved.constructionOrg, original.constructionOrg);
    EXPECT_EQ(saved.costConsultation, original.costConsultation);
    EXPECT_EQ(saved.bimConsultation, original.bimConsultation);
    EXPECT_EQ(saved.deptType, original.deptType);
    EXPECT_EQ(saved.deptProperties, original.deptProperties);
    EXPECT_EQ(saved.approvalNum, original.approvalNum);
    EXPECT_EQ(saved.projectNum, original.projectNum);
    EXPECT_DOUBLE_EQ(saved.totalInvestment, original.totalInvestment);
    EXPECT_EQ(saved.taxesChargeType, original.taxesChargeType);
    EXPECT_EQ(saved.remarks, original.remarks);
}

TEST_F(DeptFormTest, SaveParsesTheAreaText)
{
    // A comma decimal such as 12,5 parses to 0, as do non-numeric and empty text.
    const std::pair<const char*, double> cases[] = {
        {"123.45", 123.45}, {"0.00", 0.0}, {"abc", 0.0}, {"", 0.0}, {"12,5", 0.0},
    };
    for (const auto& [text, area] : cases) {
        form.setBuildingSurface(text);
        StDeptDetailData saved;
        // Starting at -1 shows that a failed parse still writes 0 rather than leaving the old
        // value.
        saved.area = -1;
        form.writeToRecord(saved);
        EXPECT_DOUBLE_EQ(saved.area, area) << text;
    }
}

TEST_F(DeptFormTest, SaveTakesTheIdsConfirmedInThePickerNotTheText)
{
    // ProvinceChanged must stay silent: the ids confirmed in the picker are stored without it.
    QSignalSpy province(&form, &DeptSurveyFromModel::ProvinceChanged);
    AddressModel* picker = form.addressModel();
    picker->setProvince();
    EXPECT_EQ(picker->vctProvices(), (QStringList{"", "河北省", "北京市"}));
    // In this tree's order index 2 is 北京市 (11); city 1 and county 1 are 北京城区 (1101) and 东城区
    // (110101).
    picker->setProviceIndex(2);
    picker->setCityIndex(1);
    picker->setAddressDetails(2, 1, 1);
    // Free text typed into the address does not feed the saved ids.
    form.setAddress("手写文字");

    StDeptDetailData saved;
    form.writeToRecord(saved);
    EXPECT_EQ(saved.provinceId, 11);
    EXPECT_EQ(saved.cityId, 1101);
    EXPECT_EQ(saved.countyId, 110101);
    EXPECT_EQ(province.count(), 0);
}

TEST_F(DeptFormTest, TotalTextDropsThousandsSeparators)
{
    // Thousands separators are removed before parsing, so 1,000,000.00 gives 1000000; text that
    // still fails to parse gives 0.
    const std::pair<const char*, double> cases[] = {
        {"1,234.50", 1234.5}, {"1234.5", 1234.5}, {"1,000,000.00", 1000000.0}, {"abc", 0.0}, {"", 0.0},
    };
    for (const auto& [text, value] : cases) {
        form.setProperty("pro_total", text);
        EXPECT_DOUBLE_EQ(form.totalInvestment(), value) << text;
    }
    form.setProperty("pro_total", "1,234.50");
    // Reading pro_total back gives the cleaned two-decimal text, not the text that was written.
    EXPECT_EQ(form.property("pro_total").toString(), "1234.50");
    StDeptDetailData saved;
    form.writeToRecord(saved);
    EXPECT_DOUBLE_EQ(saved.totalInvestment, 1234.5);
}

TEST_F(DeptFormTest, OptionCodesAndComboIndices)
{
    // Tax category options start with a blank entry and project type options do not, so the
    // mapping between code and index differs per field.
    EXPECT_EQ(form.optionTexts("pro_taxCategory"), (QStringList{"", "市区", "县镇", "其他"}));
    EXPECT_EQ(form.optionTexts("proj_Type"), (QStringList{"房建项目", "基建项目"}));

    // A 1-based code 0 selects nothing; the first entry stores 1.
    EXPECT_EQ(form.optionIndex("proj_Type"), -1);
    form.pickOption("proj_Type", 0);
    EXPECT_EQ(form.projType(), 1);

    // Tax category 0 is the blank first entry; "其他" stores 3.
    EXPECT_EQ(form.optionIndex("pro_taxCategory"), 0);
    form.pickOption("pro_taxCategory", form.optionTexts("pro_taxCategory").indexOf("其他"));
    EXPECT_EQ(form.taxCategory(), 3);

    // Contract type 3 shows at index 2, so its codes start at 1; status 4 shows at index 4, so its
    // codes equal the index.
    form.setContractType(3);
    EXPECT_EQ(form.optionIndex("contract_Type_Int"), 2);
    form.setStatus(4);
    EXPECT_EQ(form.optionIndex("_status"), 4);
    // Project attribute index 2 stores code 3, so these codes also start at 1.
    form.pickOption("proj_Attribute", 2);
    EXPECT_EQ(form.projAttribute(), 3);

    // An index past the list is ignored and the code stays 3; a code outside the list reports -1.
    form.pickOption("proj_Attribute", 7);
    EXPECT_EQ(form.projAttribute(), 3);
    form.setProjAttribute(9);
    EXPECT_EQ(form.optionIndex("proj_Attribute"), -1);
}

TEST_F(DeptFormTest, SaveRequestReturnsTheReceiversAnswer)
{
    EXPECT_FALSE(form.onClickSave());

    // answer switches the receiver's reply between calls, and the lambda also checks that the bool
    // arrives false each time.
    bool answer = true;
    int calls = 0;
    QObject receiver;
    QObject::connect(&form, &DeptSurveyFromModel::onDeptFromModelSave, &receiver,
                     [&](bool& saved) {
                         EXPECT_FALSE(saved);
                         ++calls;
                         saved = answer;
                     },
                     Qt::DirectConnection);
    EXPECT_TRUE(form.onClickSave());
    answer = false;
    EXPECT_FALSE(form.onClickSave());
    EXPECT_EQ(calls, 2);
}

TEST_F(DeptFormTest, ReplacingThePickerMovesTheConfirmationAndTheTree)
{
    AddressModel other;
    // Handing another picker notifies once and moves the fixture's tree to it, so its province
    // list holds the blank entry plus two provinces.
    EXPECT_EQ(notifyCountOnWrite(&form, "addressModel", QVariant::fromValue(&other)), 1);
    other.setProvince();
    EXPECT_EQ(other.vctProvices().size(), 3);
    other.setProviceIndex(1);
    other.setCityIndex(1);
    // Index 1 is 河北省 (13), so the form takes province 13 from the new picker.
    other.setAddressDetails(1, 1, 1);
    EXPECT_EQ(form.provinceId(), 13);
    // A picker that was handed away no longer reaches the form.
    form.setAddressModel(nullptr);
    form.setProvinceId(5);
    // The old picker's confirmation leaves the stored province 5 untouched.
    other.setAddressDetails(1, 1, 1);
    EXPECT_EQ(form.provinceId(), 5);
}

}  // namespace
