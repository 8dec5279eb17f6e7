// The page against reads that the server holds: a new node lets the old read go, a second load
// of the same node joins the one running, a busy panel refuses what is dropped on it, and a page
// that goes while a read is held touches nothing when the answer comes.

#include "PageTestSupport.h"

#include "DeptSurveyViewModel.h"

#include <memory>

namespace pagetest {
namespace {

using VERIZIRERUV::StDeptDetailData;

StDeptDetailData named(const std::wstring& name)
{
    StDeptDetailData d;
    d.name = name;
    d.managerName = L"经理" + name;
    d.mobile = L"13800000000";
    d.area = 100;
    return d;
}

class HeldReads : public PageFixture
{
protected:
    HeldReads()
    {
        mgr.depts[L"P1"] = named(L"一号项目");
        mgr.depts[L"P2"] = named(L"二号项目");
        mgr.addImages(L"P1", 2);
        mgr.addImages(L"P2", 1);
        mgr.holdReads = true;
        vm = std::make_unique<DeptSurveyViewModel>();
    }

    // Selects a department, which the host makes the current project; its reads stay held.
    void selectProject(const std::wstring& id, const std::wstring& name)
    {
        mgr.curProjectId = id;
        host.curProject.projectId = id;
        host.leftPane.select(fakehost::FakeLeftPaneMgr::Node{id, name, 3});
    }

    static void answer(FakeDeptSurveyMgr::HeldRead& read) { read.answer.set(true); }

    std::unique_ptr<DeptSurveyViewModel> vm;
};

TEST_F(HeldReads, ANewNodeLetsTheOldReadGoAndItsLateAnswerIsDropped)
{
    selectProject(L"P1", L"一号项目");
    ASSERT_EQ(mgr.heldDetails.size(), 1u);
    EXPECT_TRUE(vm->deptBusy()->busy());
    EXPECT_FALSE(mgr.heldDetails[0].token.is_canceled());

    selectProject(L"P2", L"二号项目");
    ASSERT_EQ(mgr.heldDetails.size(), 2u);
    EXPECT_TRUE(mgr.heldDetails[0].token.is_canceled()) << "the old node's read is let go at once";
    EXPECT_TRUE(mgr.heldImageLists[0].token.is_canceled());

    answer(mgr.heldDetails[1]);
    answer(mgr.heldImageLists[1]);
    ASSERT_TRUE(settle(vm.get()));
    EXPECT_EQ(vm->deptSurveyForm()->projName(), QStringLiteral("二号项目"));
    EXPECT_TRUE(vm->deptLoad()->isLoadedFor(L"P2"));

    // The old answer arrives after all: nothing of it reaches the page.
    answer(mgr.heldDetails[0]);
    answer(mgr.heldImageLists[0]);
    ASSERT_TRUE(settle(vm.get()));
    EXPECT_EQ(vm->deptSurveyForm()->projName(), QStringLiteral("二号项目"));
    EXPECT_TRUE(vm->deptLoad()->isLoadedFor(L"P2"));
    ASSERT_EQ(vm->imgList()->size(), 1);
    EXPECT_TRUE(vm->imagesLoad()->isLoadedFor(L"P2"));
}

TEST_F(HeldReads, ASecondLoadOfTheSameNodeJoinsTheOneRunning)
{
    selectProject(L"P1", L"一号项目");
    // The host reloads the page and announces the project in one go.
    vm->reloadCurrentNode();
    vm->OnCmdExecuted(L"LoadProject");
    EXPECT_EQ(mgr.detailCalls, std::vector<std::wstring>{L"P1"});
    EXPECT_FALSE(mgr.heldDetails[0].token.is_canceled());

    answer(mgr.heldDetails[0]);
    for (auto& read : mgr.heldImageLists)
        answer(read);
    ASSERT_TRUE(settle(vm.get()));
    EXPECT_EQ(vm->deptSurveyForm()->projName(), QStringLiteral("一号项目"));
    EXPECT_FALSE(vm->working());
}

TEST_F(HeldReads, ABusyGalleryRefusesADropAndAnUpload)
{
    selectProject(L"P1", L"一号项目");
    answer(mgr.heldDetails[0]);
    ASSERT_TRUE(vm->galleryBusy()->busy());
    chosenFiles = {writePicture(QStringLiteral("a.png"))};

    vm->dropImageFiles({QUrl::fromLocalFile(QString::fromStdWString(chosenFiles[0]))});
    vm->onUpLoadClick();
    EXPECT_TRUE(mgr.uploadCalls.empty());
    EXPECT_TRUE(messages().empty());

    answer(mgr.heldImageLists[0]);
    ASSERT_TRUE(settle(vm.get()));
    // Once the gallery is loaded the same drop goes through.
    mgr.holdReads = false;
    vm->dropImageFiles({QUrl::fromLocalFile(QString::fromStdWString(chosenFiles[0]))});
    ASSERT_TRUE(settle(vm.get()));
    EXPECT_EQ(mgr.uploadCalls.size(), 1u);
}

TEST_F(HeldReads, APageGoneWhileAReadIsHeldTouchesNothingWhenTheAnswerComes)
{
    selectProject(L"P1", L"一号项目");
    ASSERT_EQ(mgr.heldDetails.size(), 1u);
    vm.reset();
    EXPECT_TRUE(mgr.heldDetails[0].token.is_canceled());
    EXPECT_TRUE(mgr.heldImageLists[0].token.is_canceled());
    // Under the sanitizers a step that ran into the freed page would be reported here.
    answer(mgr.heldDetails[0]);
    answer(mgr.heldImageLists[0]);
    int turns = 0;
    QTimer tick;
    tick.start(1);
    while (++turns < 20)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

}  // namespace
}  // namespace pagetest
