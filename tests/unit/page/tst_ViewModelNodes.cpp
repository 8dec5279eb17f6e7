// The view model's node handling: registrations, properties, selection, reload, the unsaved-edits
// check, the save handlers and the command-manager notification.

#include "PageTestSupport.h"

#include "DeptSurveyViewModel.h"

#include <QSignalSpy>

#include <memory>

using namespace pagetest;

namespace {

const wchar_t* const kSaveQuestion = L"工程概况信息修改后是否保存？";
const wchar_t* const kRequiredNotice = L"概况中有必填项为空，将恢复编辑前数据！";
// Summary key of the unit form's project number.
const wchar_t* const kProjectNoKey = L"ec9752858ac54e89b1de2076e81ae60f";

// Seeds P1 with a name, a manager, a mobile number and three region ids, P2 with a name only, and
// U1 with the project number U-001, all before the view model is built.
class ViewModelNodes : public PageFixture
{
protected:
    ViewModelNodes()
    {
        StDeptDetailData p1;
        p1.name = L"一号项目";
        p1.managerName = L"李四";
        p1.mobile = L"13800000000";
        // These region ids are what the project-form test expects to see turned into its
        // hyphen-joined address.
        p1.provinceId = 11;
        p1.cityId = 1101;
        p1.countyId = 110101;
        mgr.depts[L"P1"] = p1;
        StDeptDetailData p2;
        p2.name = L"二号项目";
        mgr.depts[L"P2"] = p2;
        mgr.summaries[L"U1"] = summaryWith(kProjectNoKey, L"U-001");
        vm = std::make_unique<DeptSurveyViewModel>();
    }

    void select(const std::wstring& id, const std::wstring& name, int type)
    {
        host.leftPane.select(fakehost::FakeLeftPaneMgr::Node{id, name, type});
        EXPECT_TRUE(pagetest::settle(vm.get()));
    }

    std::unique_ptr<DeptSurveyViewModel> vm;
};

// Construction registers vm as an observer, with order 5, on both the left pane and the command
// manager. It starts at combox 0 and node type 0, not editable, with no current node, and with
// both forms present and granting authority. The image list is parented to vm. Destroying vm
// removes it from both observer lists.
TEST_F(ViewModelNodes, RegistersWithTheHostAndUnregistersWhenDestroyed)
{
    EXPECT_TRUE(host.leftPane.subject.observers.Contains(vm.get()));
    EXPECT_EQ(host.leftPane.subject.lastOrder, 5);
    EXPECT_TRUE(host.cmdMgr.subject.observers.Contains(vm.get()));
    EXPECT_EQ(host.cmdMgr.subject.lastOrder, 5);

    EXPECT_EQ(vm->comboxIndex(), 0);
    EXPECT_EQ(vm->orgNodeType(), 0);
    EXPECT_FALSE(vm->orgModelEditor());
    EXPECT_TRUE(vm->currentNode().id.empty());
    ASSERT_NE(vm->deptSurveyForm(), nullptr);
    ASSERT_NE(vm->unitSurveyForm(), nullptr);
    EXPECT_TRUE(vm->deptSurveyForm()->authority());
    EXPECT_TRUE(vm->unitSurveyForm()->authority());
    EXPECT_EQ(vm->imgList()->parent(), vm.get());

    vm.reset();
    EXPECT_EQ(host.leftPane.subject.observers.Size(), 0u);
    EXPECT_EQ(host.cmdMgr.subject.observers.Size(), 0u);
}

// Without a fixture no manager is registered. Each call must return quietly: the node type still
// records 3, no current node is set and setting a cover gives false.
TEST(ViewModelWithoutHost, WorksWithoutAnyManager)
{
    DeptSurveyViewModel vm;
    vm.reloadCurrentNode();
    pagetest::settle(&vm);
    vm.OnNodeSelected(3, L"P1");
    vm.OnCmdExecuted(L"X");
    pagetest::settle(&vm);
    EXPECT_FALSE(vm.setOrgEffectCover(QStringLiteral("img-1")));
    pagetest::settle(&vm);
    EXPECT_EQ(vm.orgNodeType(), 3);
    EXPECT_TRUE(vm.currentNode().id.empty());
}

// These setters emit on every write, even when the value is unchanged, so two identical writes
// give two signals. setProperty returns true because each name is a declared property.
TEST_F(ViewModelNodes, PlainPropertiesEmitOnEveryWrite)
{
    struct Case
    {
        const char* property;
        QVariant value;
        const char* signal;
    };
    const Case cases[] = {
        {"combox_index", 1, SIGNAL(comboxIndexChanged(int))},
        {"imgcurrent_Id", QStringLiteral("img-1"), SIGNAL(imgCurrentIdChanged(QString))},
        {"dept_name", QStringLiteral("当前项目：A"), SIGNAL(deptNameChanged(QString))},
        {"orgNodeType", 6, SIGNAL(orgNodeTypeChanged(int))},
        {"orgModelEditor", true, SIGNAL(onModelEditorChanged())},
        {"search_text", QStringLiteral("x"), SIGNAL(searchTextChanged(QString))},
    };
    for (const Case& c : cases) {
        QSignalSpy spy(vm.get(), c.signal);
        ASSERT_TRUE(vm->setProperty(c.property, c.value)) << c.property;
        ASSERT_TRUE(vm->setProperty(c.property, c.value)) << c.property;
        EXPECT_EQ(spy.count(), 2) << c.property;
        EXPECT_EQ(vm->property(c.property), c.value) << c.property;
    }
}

// The form setter compares pointers, so handing in the held form emits nothing. The final reset to
// nullptr means vm holds no pointer to other once other leaves scope.
TEST_F(ViewModelNodes, FormPointersEmitOnlyOnChange)
{
    QSignalSpy spy(vm.get(), SIGNAL(deptSurveyFormChanged()));
    vm->setDeptSurveyForm(vm->deptSurveyForm());
    EXPECT_EQ(spy.count(), 0);
    DeptSurveyFromModel other;
    vm->setDeptSurveyForm(&other);
    EXPECT_EQ(spy.count(), 1);
    vm->setDeptSurveyForm(nullptr);
}

// A null list is ignored. A new list is parented to vm, and the old one is destroyed through
// deferred deletion. Handing in the held list again emits but does not delete it. The form list
// follows the same null rule.
TEST_F(ViewModelNodes, ListWritesIgnoreNullAndReplaceTheHeldList)
{
    auto* first = vm->imgList();
    QSignalSpy changed(vm.get(), SIGNAL(imgListChanged()));
    vm->setImgList(nullptr);
    EXPECT_EQ(vm->imgList(), first);
    EXPECT_EQ(changed.count(), 0);

    QSignalSpy destroyed(first, &QObject::destroyed);
    auto* second = new DeptSurveyViewModel::ImgList;
    vm->setImgList(second);
    EXPECT_EQ(vm->imgList(), second);
    EXPECT_EQ(second->parent(), vm.get());
    EXPECT_EQ(changed.count(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(destroyed.count(), 1);

    // Handing in the held list again keeps it alive.
    QSignalSpy secondDestroyed(second, &QObject::destroyed);
    vm->setImgList(second);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(secondDestroyed.count(), 0);
    EXPECT_EQ(changed.count(), 2);

    auto* rows = new DeptSurveyViewModel::ImgFormList;
    vm->setImgFormList(rows);
    EXPECT_EQ(vm->imgFormList(), rows);
    vm->setImgFormList(nullptr);
    EXPECT_EQ(vm->imgFormList(), rows);
}

// P1 is editable, with full authority, its address joined from the region names and its images
// loaded. The second selection reads the detail again but not the region tree.
TEST_F(ViewModelNodes, CurrentProjectDepartmentLoadsItsFormAndImages)
{
    mgr.addImages(L"P1", 2);
    select(L"P1", L"一号项目", 3);

    EXPECT_EQ(vm->orgNodeType(), 3);
    EXPECT_TRUE(vm->orgModelEditor());
    EXPECT_TRUE(vm->deptSurveyForm()->authority());
    EXPECT_EQ(vm->deptSurveyForm()->projName(), QStringLiteral("一号项目"));
    EXPECT_EQ(vm->deptSurveyForm()->address(), QStringLiteral("北京市-市辖区-东城区"));
    EXPECT_EQ(mgr.detailCalls, std::vector<std::wstring>{L"P1"});
    EXPECT_EQ(vm->imgList()->size(), 2);
    EXPECT_EQ(vm->currentNode().id, L"P1");

    // The region tree is fetched once per view model.
    select(L"P1", L"一号项目", 3);
    EXPECT_EQ(mgr.regionCalls, 1);
    EXPECT_EQ(mgr.detailCalls.size(), 2u);
}

// Selecting P2 shows P1's record and P1's single image, read-only, while P2 still becomes the
// current node.
TEST_F(ViewModelNodes, AnotherDepartmentShowsTheCurrentProjectReadOnly)
{
    mgr.addImages(L"P1", 1);
    mgr.addImages(L"P2", 3);
    select(L"P2", L"二号项目", 3);

    EXPECT_FALSE(vm->orgModelEditor());
    EXPECT_FALSE(vm->deptSurveyForm()->authority());
    EXPECT_EQ(vm->deptSurveyForm()->projName(), QStringLiteral("一号项目"));
    EXPECT_EQ(mgr.detailCalls, std::vector<std::wstring>{L"P1"});
    EXPECT_EQ(vm->imgList()->size(), 1);
    EXPECT_EQ(vm->currentNode().id, L"P2");

    // Back on the current project everything is editable again.
    select(L"P1", L"一号项目", 3);
    EXPECT_TRUE(vm->orgModelEditor());
    EXPECT_TRUE(vm->deptSurveyForm()->authority());
}

// A unit node reads the summary of the node itself and no project detail. Its form is keyed by U1.
TEST_F(ViewModelNodes, UnitProjectLoadsTheSummaryOfTheSelectedNode)
{
    mgr.addImages(L"U1", 2);
    select(L"U1", L"一号楼", 6);

    EXPECT_EQ(vm->orgNodeType(), 6);
    EXPECT_TRUE(vm->orgModelEditor());
    EXPECT_EQ(vm->unitSurveyForm()->projectNo(), QStringLiteral("U-001"));
    EXPECT_EQ(vm->unitSurveyForm()->nodeKey().id, L"U1");
    EXPECT_EQ(mgr.summaryGetCalls, std::vector<std::wstring>{L"U1"});
    EXPECT_TRUE(mgr.detailCalls.empty());
    EXPECT_EQ(vm->imgList()->size(), 2);
}

// A type 2 node becomes current and sets the node type but fetches neither images nor detail, so
// the gallery keeps P1's two rows.
TEST_F(ViewModelNodes, OtherNodeTypesLoadNothingButBecomeCurrent)
{
    mgr.addImages(L"P1", 2);
    select(L"P1", L"一号项目", 3);
    const auto listCalls = mgr.imageListCalls.size();

    select(L"G1", L"分公司", 2);
    EXPECT_EQ(vm->orgNodeType(), 2);
    EXPECT_EQ(vm->currentNode().id, L"G1");
    EXPECT_EQ(mgr.imageListCalls.size(), listCalls);
    EXPECT_EQ(mgr.detailCalls.size(), 1u);
    EXPECT_EQ(vm->imgList()->size(), 2);  // the gallery keeps what it showed
}

// selectInPane changes the pane without settling, and reloadCurrentNode then picks up U1. Neither
// form is put back to read-only and no question is shown, even though both were left editable. A
// full selection of U2 does set both forms read-only.
TEST_F(ViewModelNodes, SelectionPutsBothFormsBackToViewModeButReloadDoesNot)
{
    select(L"P1", L"一号项目", 3);
    vm->unitSurveyForm()->setReadOnly(false);
    vm->deptSurveyForm()->setReadOnly(false);
    defaultAnswer = BASEUI::IDCANCEL;

    selectInPane(L"U1", L"一号楼", 6);
    vm->reloadCurrentNode();
    pagetest::settle(vm.get());
    EXPECT_FALSE(vm->deptSurveyForm()->readOnly());
    EXPECT_FALSE(vm->unitSurveyForm()->readOnly());
    EXPECT_EQ(vm->orgNodeType(), 6);
    EXPECT_EQ(vm->currentNode().id, L"U1");
    EXPECT_TRUE(messages().empty());

    select(L"U2", L"二号楼", 6);
    EXPECT_TRUE(vm->deptSurveyForm()->readOnly());
    EXPECT_TRUE(vm->unitSurveyForm()->readOnly());
}

// One unsaved-edits case: its test name, the form's node type, whether the required phone is
// emptied, the queued answer, and whether a question and a save are expected.
struct CheckCase
{
    const char* name;
    int nodeType;
    bool requiredEmpty;
    int answer;
    bool expectQuestion;
    bool expectSaved;
};

class UnsavedEdits : public ViewModelNodes, public ::testing::WithParamInterface<CheckCase>
{
};

// Leaving for G1 shows exactly one message: the save question with style 1, or the required-field
// notice with style 0 when the phone is empty. The edited form ends read-only. It is saved after
// IDOK or 6 but not after IDCANCEL, and never after the notice.
TEST_P(UnsavedEdits, LeavingAnEditedFormAsksAndSaves)
{
    const CheckCase c = GetParam();
    if (c.nodeType == 3)
        select(L"P1", L"一号项目", 3);
    else
        select(L"U1", L"一号楼", 6);
    BASEUI::ClearDialogRecords();
    // An emptied phone number: the scene never reports a text its validator rejects, so only
    // the value itself tells.
    if (c.requiredEmpty)
        vm->deptSurveyForm()->setPhoneNumber(QString());
    if (c.nodeType == 3) {
        vm->deptSurveyForm()->setReadOnly(false);
        vm->deptSurveyForm()->setProjName(QStringLiteral("改名项目"));
    } else {
        vm->unitSurveyForm()->setReadOnly(false);
        vm->unitSurveyForm()->setProjectNo(QStringLiteral("U-002"));
    }
    answers = {c.answer};

    select(L"G1", L"分公司", 2);

    const auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    if (c.expectQuestion) {
        EXPECT_EQ(shown[0].text, kSaveQuestion);
        EXPECT_EQ(shown[0].style, 1);
    } else {
        EXPECT_EQ(shown[0].text, kRequiredNotice);
        EXPECT_EQ(shown[0].style, 0);
    }
    if (c.nodeType == 3) {
        EXPECT_TRUE(vm->deptSurveyForm()->readOnly());
        ASSERT_EQ(mgr.editCalls.size(), c.expectSaved ? 1u : 0u);
        if (c.expectSaved) {
            EXPECT_EQ(mgr.editCalls[0].first, L"P1");
            EXPECT_EQ(mgr.editCalls[0].second.name, L"改名项目");
        }
    } else {
        EXPECT_TRUE(vm->unitSurveyForm()->readOnly());
        ASSERT_EQ(mgr.summarySetCalls.size(), c.expectSaved ? 1u : 0u);
        if (c.expectSaved)
            EXPECT_EQ(mgr.summarySetCalls[0].first.id, L"U1");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UnsavedEdits,
    ::testing::Values(CheckCase{"ProjectYes", 3, false, BASEUI::IDOK, true, true},
                      CheckCase{"ProjectOtherAnswer", 3, false, 6, true, true},
                      CheckCase{"ProjectNo", 3, false, BASEUI::IDCANCEL, true, false},
                      CheckCase{"ProjectRequiredEmpty", 3, true, BASEUI::IDOK, false, false},
                      CheckCase{"UnitYes", 6, false, BASEUI::IDOK, true, true},
                      CheckCase{"UnitNo", 6, false, BASEUI::IDCANCEL, true, false},
                      // The unit form has no required items of its own; the project form's flag is not its business.
                      CheckCase{"UnitWithProjectRequiredEmpty", 6, true, BASEUI::IDOK, true, true}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Forms left in view mode are passed over on every move, with no message and no save.
TEST_F(ViewModelNodes, FormsInViewModeAreNotQuestioned)
{
    select(L"P1", L"一号项目", 3);
    select(L"U1", L"一号楼", 6);
    select(L"G1", L"分公司", 2);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(mgr.editCalls.empty());
    EXPECT_TRUE(mgr.summarySetCalls.empty());
}

// Emitting the check signal only queues the check; the question and the save happen on the next
// event processing.
TEST_F(ViewModelNodes, CheckRequestRunsFromTheEventLoop)
{
    select(L"P1", L"一号项目", 3);
    vm->deptSurveyForm()->setReadOnly(false);
    emit vm->onCheckSurveyModelSave();
    EXPECT_TRUE(messages().empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(mgr.editCalls.size(), 1u);
}

// Saving always writes P1, even with P2 selected, and logs whatever the outcome. The detail is
// read before the write and again after a success, giving +2 or +1. A failure keeps the typed name
// and sets a status text starting with the failure prefix.
TEST_F(ViewModelNodes, ProjectSaveReportsTheResultLogsAndReloads)
{
    for (bool result : {false, true}) {
        mgr.editCalls.clear();
        mgr.logs.clear();
        mgr.editResult = result;
        select(L"P2", L"二号项目", 3);  // saving always addresses the current project
        const auto loads = mgr.detailCalls.size();
        vm->deptSurveyForm()->setProjName(QStringLiteral("新名称"));

        EXPECT_EQ(vm->deptSurveyForm()->onClickSave(), result);
        ASSERT_EQ(mgr.editCalls.size(), 1u);
        EXPECT_EQ(mgr.editCalls[0].first, L"P1");
        ASSERT_EQ(mgr.logs.size(), 1u);
        EXPECT_EQ(mgr.logs[0].first, L"项目→项目概况→编辑");
        EXPECT_EQ(mgr.logs[0].second, L"编辑项目概况");
        // The record is read again before the write; a successful save reloads; a failed one
        // keeps what was typed and says so.
        EXPECT_EQ(mgr.detailCalls.size(), loads + (result ? 2 : 1));
        EXPECT_EQ(vm->deptSurveyForm()->projName(), QStringLiteral("新名称"));
        EXPECT_EQ(vm->deptLoad()->statusText().startsWith(QStringLiteral("保存失败：")), !result);
    }
}

// The unit save has the same re-read and reload rule, keyed by U1, but writes no log.
TEST_F(ViewModelNodes, UnitSaveReportsTheResultAndReloadsWithoutLog)
{
    for (bool result : {false, true}) {
        mgr.summarySetCalls.clear();
        mgr.summarySaveResult = result;
        select(L"U1", L"一号楼", 6);
        const auto loads = mgr.summaryGetCalls.size();
        vm->unitSurveyForm()->setProjectNo(QStringLiteral("U-009"));

        EXPECT_EQ(vm->unitSurveyForm()->onClickSave(), result);
        ASSERT_EQ(mgr.summarySetCalls.size(), 1u);
        EXPECT_EQ(mgr.summarySetCalls[0].first.id, L"U1");
        EXPECT_EQ(mgr.summaryGetCalls.size(), loads + (result ? 2 : 1));
        EXPECT_TRUE(mgr.logs.empty());
        EXPECT_EQ(vm->unitSurveyForm()->projectNo(), QStringLiteral("U-009"));
        EXPECT_EQ(vm->unitLoad()->statusText().startsWith(QStringLiteral("保存失败：")), !result);
    }
}

// With the data manager removed, both saves give false and nothing is written. The manager is
// added back for the tests that follow.
TEST_F(ViewModelNodes, SaveWithoutDataManagerReportsFalse)
{
    select(L"P1", L"一号项目", 3);
    ASSERT_TRUE(BASECORE::FRAME::GetMainBaseCore()->RemoveMgr(&mgr));
    EXPECT_FALSE(vm->deptSurveyForm()->onClickSave());
    EXPECT_FALSE(vm->unitSurveyForm()->onClickSave());
    EXPECT_TRUE(mgr.editCalls.empty());
    BASECORE::FRAME::GetMainBaseCore()->AddMgr(&mgr);
}

// Any executed command runs the unsaved-edits check. Here one question is shown, the form ends
// read-only, and the detail is read twice more, once for the save's re-read and once for the
// reload, the last read being P1.
TEST_F(ViewModelNodes, CommandRunChecksEditsAndReloadsTheProjectForm)
{
    select(L"P1", L"一号项目", 3);
    vm->deptSurveyForm()->setReadOnly(false);
    const auto loads = mgr.detailCalls.size();
    host.cmdMgr.notifyExecuted(L"ANY_CMD");
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_TRUE(vm->deptSurveyForm()->readOnly());
    // The save's re-read, then the reload.
    EXPECT_EQ(mgr.detailCalls.size(), loads + 2);
    EXPECT_EQ(mgr.detailCalls.back(), L"P1");
}

}  // namespace
