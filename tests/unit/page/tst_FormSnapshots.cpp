// A form shows and saves only what was loaded for its node plus what was typed, and a save never
// undoes another person's change without asking: the record is read again before it is written.

#include "PageTestSupport.h"

#include "DeptSurveyConflictDialog.h"
#include "DeptSurveyViewModel.h"

#include <boost/make_shared.hpp>

#include <QQuickItem>

#include <memory>
#include <optional>

using namespace pagetest;
using DEPTSURVEYVM::ConflictChoices;
using DEPTSURVEYVM::FieldConflict;
using VERIZIRERUV::FailureKind;
using VERIZIRERUV::StFailure;
using VERIZIRERUV::StProjOverViewData;

namespace {

// Keys under which the fake server's unit summaries hold the project and contract numbers; the
// tests read sent values back by these same keys.
const wchar_t* const kProjectNoKey = L"ec9752858ac54e89b1de2076e81ae60f";
const wchar_t* const kContractNoKey = L"87b4bfa9401049c4b3f3d9079597c041";

// Builds a fake unit summary with one shared StProjOverViewData per pair, in the given order. The
// name is chosen by comparing the key with kProjectNoKey: that key gets the first label, and every
// other key, unknown ones such as "no-such-key" included, gets the second.
ProjOverViewItems summary(std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> values)
{
    ProjOverViewItems items;
    for (const auto& [key, value] : values) {
        auto item = boost::make_shared<StProjOverViewData>();
        item->uuidKey = key;
        item->value = value;
        item->name = std::wstring(key) == kProjectNoKey ? L"工程编号" : L"合同编号";
        items.push_back(item);
    }
    return items;
}

// Returns the value of the first non-null item whose uuidKey equals key, or the marker "<absent>"
// when none matches. This lets a test tell a key sent with an empty value ("") from a key not sent
// at all.
std::wstring sentValue(const ProjOverViewItems& items, const wchar_t* key)
{
    for (const auto& item : items) {
        if (item && item->uuidKey == key)
            return item->value;
    }
    return L"<absent>";
}

// Answers the conflict dialog from the test and records what it was shown.
class ConflictScript
{
public:
    // Installs itself as the conflict responder and keeps the previous one, which the destructor
    // puts back so no test's script reaches the next. Each call records the rows shown and returns
    // whatever answer holds at that moment, so a test may set answer after construction.
    ConflictScript()
    {
        m_previous = DEPTSURVEYVM::setConflictResponder([this](const std::vector<FieldConflict>& conflicts) {
            asked.push_back(conflicts);
            return answer;
        });
    }
    ~ConflictScript() { DEPTSURVEYVM::setConflictResponder(m_previous); }

    // std::nullopt means the dialog was closed without a choice. A vector holds one flag per row,
    // true meaning take theirs: {false} keeps my phone and {true} sends theirs in the cases below.
    ConflictChoices answer;
    // One entry per question asked, each holding that question's rows; empty means no conflict
    // came up.
    std::vector<std::vector<FieldConflict>> asked;

private:
    DEPTSURVEYVM::ConflictResponder m_previous;
};

// Every test starts with P1 holding a complete record and U1 holding U-001 and HT-1. The view
// model is created after the fake data, so its first load sees them. conflicts is declared before
// vm, so vm is destroyed first and the responder is restored only after the view model is gone.
class FormSnapshots : public PageFixture
{
protected:
    FormSnapshots()
    {
        mgr.depts[L"P1"] = completeRecord(L"一号项目");
        mgr.summaries[L"U1"] = summary({{kProjectNoKey, L"U-001"}, {kContractNoKey, L"HT-1"}});
        vm = std::make_unique<DeptSurveyViewModel>();
    }

    // Selects a node through the fake left pane and expects the view model to settle. The tests
    // pass type 3 with P-nodes, 6 with U-nodes and 2 with G1.
    void select(const std::wstring& id, const std::wstring& name, int type)
    {
        host.leftPane.select(fakehost::FakeLeftPaneMgr::Node{id, name, type});
        EXPECT_TRUE(pagetest::settle(vm.get()));
    }
    // Sets the manager's and the host's current project together so the two agree before the next
    // select.
    void makeCurrentProject(const std::wstring& id)
    {
        mgr.curProjectId = id;
        host.curProject.projectId = id;
    }
    // Returns whether onClickSave took the save. The settle afterwards lets the re-read, any
    // conflict question and the edit call finish before the test checks them.
    bool save()
    {
        const bool taken = form().onClickSave();
        EXPECT_TRUE(pagetest::settle(vm.get()));
        return taken;
    }
    DeptSurveyFromModel& form() { return *vm->deptSurveyForm(); }
    CUnitSurveyFromModel& unit() { return *vm->unitSurveyForm(); }

    ConflictScript conflicts;
    std::unique_ptr<DeptSurveyViewModel> vm;
};

struct UnitAnswer
{
    const char* name;
    ProjOverViewItems items;
};

class UnitAnswers : public FormSnapshots, public ::testing::WithParamInterface<int>
{
};

// Whatever the next unit's answer leaves out is empty under it, on screen and in its save.
TEST_P(UnitAnswers, KeysTheAnswerLeavesOutAreEmptyNotThePreviousUnits)
{
    // None of these answers holds kProjectNoKey, so U1's U-001 must not carry over into U2. Only
    // "other keys only" has a contract number, HT-2.
    const std::vector<UnitAnswer> answers{
        {"an empty list", {}},
        {"other keys only", summary({{kContractNoKey, L"HT-2"}})},
        {"unknown keys only", summary({{L"no-such-key", L"x"}})},
    };
    // at() throws on an index past the vector, so the instantiated parameters must stay within 0
    // to 2.
    const UnitAnswer& answer = answers.at(static_cast<std::size_t>(GetParam()));
    SCOPED_TRACE(answer.name);
    mgr.summaries[L"U2"] = answer.items;

    select(L"U1", L"一号楼", 6);
    ASSERT_EQ(unit().projectNo(), QStringLiteral("U-001"));
    select(L"U2", L"二号楼", 6);
    // Checks that the load belongs to U2 before the empty fields are compared, so an empty
    // projectNo cannot come from a load still pending.
    ASSERT_TRUE(vm->unitLoad()->isLoadedFor(L"U2"));
    EXPECT_EQ(unit().projectNo(), QString());
    // The contract number shown is the answer's value when it holds kContractNoKey, else empty.
    // For example "other keys only" expects HT-2, and the other two expect "".
    EXPECT_EQ(unit().contractNo(), QString::fromStdWString(sentValue(answer.items, kContractNoKey) == L"<absent>"
                                                               ? L""
                                                               : sentValue(answer.items, kContractNoKey)));

    // Typing an auditor gives the save something to send. The summary sent must then carry
    // kProjectNoKey with an empty value, neither "<absent>" nor U1's value.
    unit().setReadOnly(false);
    unit().setAuditor(QStringLiteral("审核人"));
    EXPECT_TRUE(unit().onClickSave());
    pagetest::settle(vm.get());
    ASSERT_EQ(mgr.summarySetCalls.size(), 1u);
    EXPECT_EQ(mgr.summarySetCalls[0].first.id, L"U2");
    EXPECT_EQ(sentValue(mgr.summarySetCalls[0].second, kProjectNoKey), L"");
    // U2's summary did not change between load and save, so no conflict question is expected.
    EXPECT_TRUE(conflicts.asked.empty());
}

// Indices into the answers vector built in the test body.
INSTANTIATE_TEST_SUITE_P(Answers, UnitAnswers, ::testing::Values(0, 1, 2));

TEST_F(FormSnapshots, RegionIdsAreTheLoadedRecordsWhetherTheTreeKnowsThemOrNot)
{
    select(L"P1", L"一号项目", 3);
    // P1's complete record carries county 110101; this precondition shows a region was loaded
    // before P2 replaces it.
    ASSERT_EQ(form().countyId(), 110101);

    struct Case
    {
        const char* name;
        int province, city, county;
        const char* address;
    };
    // In the first case every id is zero and the address is empty. In the second, the unknown
    // county 110199 leaves the address with only the two known parts and a trailing dash.
    const Case cases[] = {
        {"no region", 0, 0, 0, ""},
        {"a county the table lacks", 11, 1101, 110199, "北京市-市辖区-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that each case counts only its own edit call.
        mgr.editCalls.clear();
        StDeptDetailData other = completeRecord(L"二号项目");
        other.provinceId = c.province;
        other.cityId = c.city;
        other.countyId = c.county;
        mgr.depts[L"P2"] = other;
        // P1 is loaded first, so P2's load replaces a form that already held P1's region. P2's ids
        // must then be kept exactly as loaded, even ones the tree does not know.
        makeCurrentProject(L"P1");
        select(L"P1", L"一号项目", 3);
        makeCurrentProject(L"P2");
        select(L"P2", L"二号项目", 3);
        EXPECT_EQ(form().provinceId(), c.province);
        EXPECT_EQ(form().cityId(), c.city);
        EXPECT_EQ(form().countyId(), c.county);
        EXPECT_EQ(form().address(), QString::fromUtf8(c.address));

        // The address and remark edits give the save a change to send. The ids sent must still
        // equal the loaded ones, not anything derived from the address text.
        form().setReadOnly(false);
        form().setAddress(QStringLiteral("某地"));  // what the picker's text would make the flag see
        form().setRemark(QStringLiteral("改"));
        save();
        ASSERT_EQ(mgr.editCalls.size(), 1u);
        EXPECT_EQ(mgr.editCalls[0].first, L"P2");
        EXPECT_EQ(mgr.editCalls[0].second.provinceId, c.province);
        EXPECT_EQ(mgr.editCalls[0].second.cityId, c.city);
        EXPECT_EQ(mgr.editCalls[0].second.countyId, c.county);
    }
}

TEST_F(FormSnapshots, ASaveWithTheNameOrManagerEmptiedOnScreenSendsNothing)
{
    select(L"P1", L"一号项目", 3);
    form().setReadOnly(false);
    // Required-field checking is off, yet the save must still refuse an empty manager and,
    // separately, an empty name.
    form().setRequiredFields(false);  // as the scene may have left it
    form().setProjManager(QString());
    // Refused: onClickSave returns false, no edit goes out, and the form stays editable for
    // correction.
    EXPECT_FALSE(save());
    form().setProjManager(QStringLiteral("王五"));
    form().setProjName(QString());
    EXPECT_FALSE(save());
    EXPECT_TRUE(mgr.editCalls.empty());
    EXPECT_FALSE(form().readOnly());
}

// What another person changed between the load and the save, against what this user changed.
struct ConflictCase
{
    const char* name;
    std::function<void(StDeptDetailData&)> theirs;  // applied to the server's record
    std::function<void(DeptSurveyFromModel&)> mine;  // typed into the form
    ConflictChoices answer;                          // the dialog's answer, if it is asked
    std::vector<const char*> askedLabels;            // the dialog's rows; none: not asked
    // Whether an edit call is expected. When false, the form must stay editable and the status
    // must start with the save-failed prefix.
    bool sent;
    std::function<void(const StDeptDetailData&)> check;  // on what was sent
};

class Conflicts : public FormSnapshots, public ::testing::WithParamInterface<ConflictCase>
{
};

TEST_P(Conflicts, ASaveKeepsOtherPeoplesChangesAndAsksAboutSharedOnes)
{
    const ConflictCase& c = GetParam();
    select(L"P1", L"一号项目", 3);
    // The server's record is changed after the load and before the save, so only the re-read that
    // the save does can see it.
    c.theirs(mgr.depts[L"P1"]);
    form().setReadOnly(false);
    c.mine(form());
    // Set before saving, since the responder returns answer at the time it is called.
    conflicts.answer = c.answer;

    const bool taken = save();

    if (c.askedLabels.empty()) {
        EXPECT_TRUE(conflicts.asked.empty());
    } else {
        // Exactly one question, with its rows' labels in the order listed by the case.
        ASSERT_EQ(conflicts.asked.size(), 1u);
        std::vector<QString> labels;
        for (const FieldConflict& row : conflicts.asked[0])
            labels.push_back(row.label);
        std::vector<QString> expected;
        for (const char* label : c.askedLabels)
            expected.push_back(QString::fromUtf8(label));
        EXPECT_EQ(labels, expected);
    }
    if (!c.sent) {
        EXPECT_TRUE(mgr.editCalls.empty());
        // The edits stay, in edit mode, to be saved again.
        EXPECT_FALSE(form().readOnly());
        // The failure status is checked by prefix only; the full text is streamed so that a
        // mismatch shows it.
        EXPECT_TRUE(vm->deptLoad()->statusText().startsWith(QStringLiteral("保存失败："))) << vm->deptLoad()->statusText().toStdString();
        return;
    }
    EXPECT_TRUE(taken);
    ASSERT_EQ(mgr.editCalls.size(), 1u);
    EXPECT_EQ(mgr.editCalls[0].first, L"P1");
    // The case's own checks run on the one record sent for P1.
    c.check(mgr.editCalls[0].second);
    // Reloaded: the form shows what the server now holds.
    EXPECT_EQ(form().phoneNumber(), QString::fromStdWString(mgr.depts[L"P1"].mobile));
}

// Two distinct phone numbers: theirs is written to the server's record and mine is typed into the
// form.
const std::wstring kTheirPhone = L"13911112222";
const std::wstring kMyPhone = L"13733334444";

INSTANTIATE_TEST_SUITE_P(
    Cases, Conflicts,
    ::testing::Values(
        ConflictCase{"their phone, my manager: both kept without a question",
                     [](StDeptDetailData& r) { r.mobile = kTheirPhone; },
                     [](DeptSurveyFromModel& f) { f.setProjManager(QStringLiteral("王五")); },
                     std::nullopt, {}, true,
                     [](const StDeptDetailData& sent) {
                         // Their phone is sent even though this form never touched the phone, and
                         // the untouched name stays as loaded.
                         EXPECT_EQ(sent.mobile, kTheirPhone);
                         EXPECT_EQ(sent.managerName, L"王五");
                         EXPECT_EQ(sent.name, L"一号项目");
                     }},
        ConflictCase{"the same change on both sides is no conflict",
                     [](StDeptDetailData& r) { r.mobile = kMyPhone; },
                     [](DeptSurveyFromModel& f) { f.setPhoneNumber(QString::fromStdWString(kMyPhone)); },
                     std::nullopt, {}, true,
                     [](const StDeptDetailData& sent) { EXPECT_EQ(sent.mobile, kMyPhone); }},
        ConflictCase{"both changed the phone, 保留我的",
                     [](StDeptDetailData& r) { r.mobile = kTheirPhone; },
                     [](DeptSurveyFromModel& f) { f.setPhoneNumber(QString::fromStdWString(kMyPhone)); },
                     ConflictChoices(std::vector<bool>{false}), {"手机号码"}, true,
                     [](const StDeptDetailData& sent) { EXPECT_EQ(sent.mobile, kMyPhone); }},
        ConflictCase{"both changed the phone, 采用对方的, my other edit still saved",
                     [](StDeptDetailData& r) { r.mobile = kTheirPhone; },
                     [](DeptSurveyFromModel& f) {
                         // The phone conflicts while the remark does not; taking theirs for the
                         // phone row must not drop the remark.
                         f.setPhoneNumber(QString::fromStdWString(kMyPhone));
                         f.setRemark(QStringLiteral("我的备注"));
                     },
                     ConflictChoices(std::vector<bool>{true}), {"手机号码"}, true,
                     [](const StDeptDetailData& sent) {
                         EXPECT_EQ(sent.mobile, kTheirPhone);
                         EXPECT_EQ(sent.remarks, L"我的备注");
                     }},
        ConflictCase{"the address is one field: their county against my province",
                     [](StDeptDetailData& r) { r.countyId = 110102; },
                     [](DeptSurveyFromModel& f) {
                         // Province, city and county count as one address field, so this edit
                         // against their county change gives a single row. Taking theirs sends the
                         // loaded province and city with their county, 11/1101/110102, never a mix
                         // with 12/1201.
                         f.setProvinceId(12);
                         f.setCityId(1201);
                         f.setCountyId(120101);
                     },
                     ConflictChoices(std::vector<bool>{true}), {"所在地"}, true,
                     [](const StDeptDetailData& sent) {
                         EXPECT_EQ(sent.provinceId, 11);
                         EXPECT_EQ(sent.cityId, 1101);
                         EXPECT_EQ(sent.countyId, 110102);
                     }},
        ConflictCase{"the question closed: nothing sent",
                     [](StDeptDetailData& r) {
                         // Two fields conflict, giving two rows in this order. The nullopt answer
                         // closes the question, so nothing is sent.
                         r.mobile = kTheirPhone;
                         r.status = 2;
                     },
                     [](DeptSurveyFromModel& f) {
                         f.setPhoneNumber(QString::fromStdWString(kMyPhone));
                         f.setStatus(3);
                     },
                     std::nullopt, {"手机号码", "状态"}, false, {}}),
    [](const ::testing::TestParamInfo<ConflictCase>& info) { return "Case" + std::to_string(info.index); });

TEST_F(FormSnapshots, AFailedReReadSendsNothingAndKeepsTheEdits)
{
    select(L"P1", L"一号项目", 3);
    form().setReadOnly(false);
    form().setProjManager(QStringLiteral("王五"));
    // The record is removed and the fake set to fail, so the re-read returns server error 503. The
    // save must send no edit and write no log. It must also keep edit mode and the typed manager,
    // and put the error in the status.
    mgr.depts.erase(L"P1");
    mgr.failure = StFailure{FailureKind::ServerError, 503, {}};

    save();
    EXPECT_TRUE(mgr.editCalls.empty());
    EXPECT_TRUE(mgr.logs.empty());
    EXPECT_FALSE(form().readOnly());
    EXPECT_EQ(form().projManager(), QStringLiteral("王五"));
    EXPECT_EQ(vm->deptLoad()->statusText(), QStringLiteral("保存失败：服务器返回错误 (503)"));
}

TEST_F(FormSnapshots, TheLeaveCheckSavesTheSameWay)
{
    select(L"P1", L"一号项目", 3);
    // The phone and remarks change on the server after the load; only the phone was also typed
    // here.
    mgr.depts[L"P1"].mobile = kTheirPhone;
    mgr.depts[L"P1"].remarks = L"对方的备注";
    form().setReadOnly(false);
    form().setPhoneNumber(QString::fromStdWString(kMyPhone));
    // Keep mine for the phone row. IDOK answers the save question that leaving shows.
    conflicts.answer = ConflictChoices(std::vector<bool>{false});
    answers = {BASEUI::IDOK};

    // Leaving for G1 saves through the same re-read: one conflict question, then one edit with my
    // phone and their remarks.
    select(L"G1", L"分公司", 2);
    ASSERT_EQ(conflicts.asked.size(), 1u);
    ASSERT_EQ(mgr.editCalls.size(), 1u);
    EXPECT_EQ(mgr.editCalls[0].second.mobile, kMyPhone);
    EXPECT_EQ(mgr.editCalls[0].second.remarks, L"对方的备注");

    // Closing the question on leaving sends nothing and says nothing more.
    mgr.editCalls.clear();
    select(L"P1", L"一号项目", 3);
    // A second round, with new numbers on both sides so the phone conflicts again.
    mgr.depts[L"P1"].mobile = L"13500000000";
    form().setReadOnly(false);
    form().setPhoneNumber(QStringLiteral("13600000000"));
    // Closing the conflict question while leaving must send nothing and show no message besides
    // the save question.
    conflicts.answer = std::nullopt;
    BASEUI::ClearDialogRecords();
    answers = {BASEUI::IDOK};
    select(L"G1", L"分公司", 2);
    EXPECT_TRUE(mgr.editCalls.empty());
    EXPECT_EQ(messages().size(), 1u);  // the save question only
}

TEST_F(FormSnapshots, AUnitSummaryIsMergedKeyByKey)
{
    select(L"U1", L"一号楼", 6);
    // Both keys change on the server after the load, but only the contract number is typed. Only
    // it conflicts; the project number is taken from the server because the summary is merged key
    // by key.
    mgr.summaries[L"U1"] = summary({{kProjectNoKey, L"U-001-对方"}, {kContractNoKey, L"HT-对方"}});
    unit().setReadOnly(false);
    unit().setContractNo(QStringLiteral("HT-我的"));
    conflicts.answer = ConflictChoices(std::vector<bool>{false});

    EXPECT_TRUE(unit().onClickSave());
    pagetest::settle(vm.get());
    ASSERT_EQ(conflicts.asked.size(), 1u);
    ASSERT_EQ(conflicts.asked[0].size(), 1u);
    EXPECT_EQ(conflicts.asked[0][0].label, QStringLiteral("合同编号"));
    EXPECT_EQ(conflicts.asked[0][0].theirs, QStringLiteral("HT-对方"));
    EXPECT_EQ(conflicts.asked[0][0].mine, QStringLiteral("HT-我的"));
    ASSERT_EQ(mgr.summarySetCalls.size(), 1u);
    EXPECT_EQ(sentValue(mgr.summarySetCalls[0].second, kProjectNoKey), L"U-001-对方");
    EXPECT_EQ(sentValue(mgr.summarySetCalls[0].second, kContractNoKey), L"HT-我的");
}

TEST_F(FormSnapshots, PicturesAreChangedOnlyUnderAListLoadedForTheirNode)
{
    // P1 has two pictures, but the list request fails, so the images load ends failed and no list
    // is loaded for P1.
    mgr.addImages(L"P1", 2, true, 64, 48);
    chosenFiles = {writePicture(QStringLiteral("new.png"))};
    mgr.imageListResult = false;
    select(L"P1", L"一号项目", 3);
    ASSERT_TRUE(vm->imagesLoad()->failed());

    // Upload, drop, cover, current picture and remove must all do nothing here: no dialog, no name
    // check, upload, cover or delete call.
    BASEUI::ClearDialogRecords();
    vm->onUpLoadClick();
    vm->dropImageFiles({QUrl::fromLocalFile(QString::fromStdWString(chosenFiles[0]))});
    vm->setOrgEffectCover(QStringLiteral("img-2"));
    vm->setImgCurrentId(QStringLiteral("img-1"));
    vm->removeCheckImgClicked({});
    pagetest::settle(vm.get());
    EXPECT_TRUE(BASEUI::GetDialogRecords().empty());
    EXPECT_TRUE(mgr.checkNameCalls.empty());
    EXPECT_TRUE(mgr.uploadCalls.empty());
    EXPECT_TRUE(mgr.coverCalls.empty());
    EXPECT_TRUE(mgr.deleteCalls.empty());
}

TEST_F(FormSnapshots, AnUploadStopsWhenTheNameCheckFails)
{
    mgr.addImages(L"P1", 2, true, 64, 48);
    chosenFiles = {writePicture(QStringLiteral("Pic1.png"))};  // a name the server has
    select(L"P1", L"一号项目", 3);
    // The name check fails with server error 500. The upload stops before any upload or save call,
    // the status shows the error, and no progress dialog stays open.
    mgr.checkNamesResult = false;
    mgr.failure = StFailure{FailureKind::ServerError, 500, {}};

    vm->onUpLoadClick();
    pagetest::settle(vm.get());
    EXPECT_EQ(mgr.checkNameCalls.size(), 1u);
    EXPECT_TRUE(mgr.uploadCalls.empty());
    EXPECT_TRUE(mgr.saveCalls.empty());
    EXPECT_EQ(vm->imagesLoad()->statusText(), QStringLiteral("上传未进行：服务器返回错误 (500)"));
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

TEST(ConflictDialog, CollectsAChoicePerFieldAndClosingSavesNothing)
{
    // Three rows. The second has an empty theirs value, and every row starts with keep mine.
    const std::vector<FieldConflict> rows{
        {QStringLiteral("mobile"), QStringLiteral("手机号码"), QStringLiteral("13911112222"), QStringLiteral("13733334444")},
        {QStringLiteral("remarks"), QStringLiteral("备注"), QString(), QStringLiteral("我的")},
        {QStringLiteral("status"), QStringLiteral("状态"), QStringLiteral("竣工"), QStringLiteral("待建")},
    };
    // A button that is missing fails the test and closes the dialog, so that its loop ends.
    auto click = [](QQuickItem* root, const char* objectName) {
        QObject* button = root->findChild<QObject*>(QString::fromLatin1(objectName));
        EXPECT_NE(button, nullptr) << objectName;
        QMetaObject::invokeMethod(button ? button : root, button ? "clicked" : "rejected");
    };

    bool shown = false;
    // The callback receives the shown dialog's root and drives it. runConflictDialog returns the
    // choices once the dialog closes.
    ConflictChoices choices = DEPTSURVEYVM::runConflictDialog(rows, nullptr, [&](QQuickItem* root) {
        shown = true;
        QObject* heading = root->findChild<QObject*>(QStringLiteral("conflictHeading"));
        EXPECT_EQ(heading ? heading->property("text").toString() : QString(), QStringLiteral("其他用户已修改以下内容"));
        EXPECT_EQ(root->property("takeTheirs").toList(), (QVariantList{false, false, false}));
        // Take all theirs, then set row 1 back to mine, giving {true, false, true} on confirm.
        click(root, "takeAllTheirsButton");
        QMetaObject::invokeMethod(root, "setChoice", Q_ARG(QVariant, 1), Q_ARG(QVariant, false));
        click(root, "confirmButton");
    });
    EXPECT_TRUE(shown);
    ASSERT_TRUE(choices.has_value());
    EXPECT_EQ(*choices, (std::vector<bool>{true, false, true}));

    // Closed by its title bar or "取消" after choosing: no answer, no save.
    for (const char* closer : {"closeButton", "cancelButton"}) {
        // Closing by title bar or cancel after choosing returns nullopt, so the earlier choices
        // are dropped and nothing is saved.
        choices = DEPTSURVEYVM::runConflictDialog(rows, nullptr, [&](QQuickItem* root) {
            click(root, "takeAllTheirsButton");
            click(root, closer);
        });
        EXPECT_FALSE(choices.has_value()) << closer;
    }
}

}  // namespace
