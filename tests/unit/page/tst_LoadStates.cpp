// What the page shows and saves when the server fails: a failed load clears and locks the form,
// only data loaded for the node is written into it, a failed save keeps the typed text, the
// required-field flag follows the values on screen, and stored copies stand in offline.

#include "PageTestSupport.h"

#include "DeptSurveyViewModel.h"

#include <QCoreApplication>

#include <memory>

using namespace pagetest;
using VERIZIRERUV::FailureKind;
using VERIZIRERUV::StFailure;

namespace {

const wchar_t* const kSaveQuestion = L"工程概况信息修改后是否保存？";
const wchar_t* const kRequiredNotice = L"概况中有必填项为空，将恢复编辑前数据！";
const wchar_t* const kProjectNoKey = L"ec9752858ac54e89b1de2076e81ae60f";

void drainEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class LoadStates : public PageFixture
{
protected:
    LoadStates()
    {
        mgr.depts[L"P1"] = completeRecord(L"一号项目");
        mgr.depts[L"P2"] = completeRecord(L"二号项目");
        mgr.summaries[L"U1"] = summaryWith(kProjectNoKey, L"U-001");
        vm = std::make_unique<DeptSurveyViewModel>();
    }

    void select(const std::wstring& id, const std::wstring& name, int type)
    {
        host.leftPane.select(fakehost::FakeLeftPaneMgr::Node{id, name, type});
        EXPECT_TRUE(pagetest::settle(vm.get()));
    }
    DeptSurveyFromModel& form() { return *vm->deptSurveyForm(); }

    std::unique_ptr<DeptSurveyViewModel> vm;
};

TEST_F(LoadStates, AFailedLoadLeavesNothingOfTheNodeShownBeforeAndNothingCanBeWritten)
{
    select(L"P1", L"一号项目", 3);
    ASSERT_EQ(form().projName(), QStringLiteral("一号项目"));
    EXPECT_TRUE(vm->deptLoad()->isLoadedFor(L"P1"));

    // Project two becomes current while its answer fails.
    mgr.depts.erase(L"P2");
    mgr.failure = StFailure{FailureKind::ServerError, 500, {}};
    mgr.curProjectId = L"P2";
    host.curProject.projectId = L"P2";
    select(L"P2", L"二号项目", 3);

    EXPECT_EQ(form().projName(), QString());
    EXPECT_EQ(form().projManager(), QString());
    EXPECT_EQ(form().remark(), QString());
    EXPECT_EQ(form().buildingSurface(), QString());
    EXPECT_EQ(form().proTotal(), QString());
    EXPECT_TRUE(form().readOnly());
    EXPECT_TRUE(vm->deptLoad()->failed());
    EXPECT_FALSE(vm->deptLoad()->editable());
    EXPECT_EQ(vm->deptLoad()->statusText(), QStringLiteral("加载失败：服务器返回错误 (500)"));

    // The save button sends nothing.
    form().setReadOnly(false);
    form().setProjName(QStringLiteral("改名"));
    EXPECT_FALSE(form().onClickSave());
    EXPECT_TRUE(mgr.editCalls.empty());

    // "重试" once the server answers again loads it.
    mgr.depts[L"P2"] = completeRecord(L"二号项目");
    vm->retryLoad();
    pagetest::settle(vm.get());
    EXPECT_EQ(form().projName(), QStringLiteral("二号项目"));
    EXPECT_TRUE(vm->deptLoad()->isLoadedFor(L"P2"));
    EXPECT_EQ(vm->deptLoad()->statusText(), QString());

    // Nor does the leave check of a form whose load failed.
    mgr.depts.erase(L"P2");
    vm->retryLoad();
    pagetest::settle(vm.get());
    ASSERT_TRUE(vm->deptLoad()->failed());
    form().setReadOnly(false);
    form().setProjName(QStringLiteral("改名"));
    answers = {BASEUI::IDOK};
    select(L"G1", L"分公司", 2);
    EXPECT_TRUE(mgr.editCalls.empty());
}

TEST_F(LoadStates, AFailedUnitLoadClearsTheUnitFormAndRefusesItsSave)
{
    select(L"U1", L"一号楼", 6);
    ASSERT_EQ(vm->unitSurveyForm()->projectNo(), QStringLiteral("U-001"));
    select(L"U2", L"二号楼", 6);  // no summary: the read fails
    EXPECT_EQ(vm->unitSurveyForm()->projectNo(), QString());
    EXPECT_TRUE(vm->unitLoad()->failed());
    vm->unitSurveyForm()->setReadOnly(false);
    EXPECT_FALSE(vm->unitSurveyForm()->onClickSave());
    answers = {BASEUI::IDOK};
    select(L"G1", L"分公司", 2);
    EXPECT_TRUE(mgr.summarySetCalls.empty());
}

TEST_F(LoadStates, AFailedSaveKeepsTheTypedTextAndASuccessfulOneReloads)
{
    select(L"P1", L"一号项目", 3);
    const std::size_t reads = mgr.detailCalls.size();
    mgr.editResult = false;
    mgr.failure = StFailure{FailureKind::Refused, 0, L"手机号码格式不正确"};
    form().setReadOnly(false);
    form().setProjName(QStringLiteral("新名字"));

    EXPECT_FALSE(form().onClickSave());
    EXPECT_EQ(form().projName(), QStringLiteral("新名字"));
    EXPECT_FALSE(form().readOnly());
    EXPECT_EQ(mgr.detailCalls.size(), reads + 1);  // the re-read before the write, no reload
    EXPECT_EQ(vm->deptLoad()->statusText(), QStringLiteral("保存失败：手机号码格式不正确"));
    ASSERT_EQ(mgr.editCalls.size(), 1u);
    EXPECT_EQ(mgr.editCalls[0].first, L"P1");

    mgr.editResult = true;
    EXPECT_TRUE(form().onClickSave());
    EXPECT_EQ(mgr.detailCalls.size(), reads + 3);
    EXPECT_EQ(mgr.depts[L"P1"].name, L"新名字");
    EXPECT_EQ(vm->deptLoad()->statusText(), QString());
}

TEST_F(LoadStates, ASaveOnLeavingThatFailsSaysSo)
{
    select(L"P1", L"一号项目", 3);
    mgr.editResult = false;
    form().setReadOnly(false);
    form().setRemark(QStringLiteral("新备注"));
    answers = {BASEUI::IDOK};
    select(L"G1", L"分公司", 2);
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, kSaveQuestion);
    EXPECT_EQ(shown[1].text, std::wstring(L"保存失败，修改未保存：无法连接服务器"));
    EXPECT_EQ(shown[1].style, 0);
}

TEST_F(LoadStates, TheRequiredFlagFollowsTheValuesOnScreen)
{
    select(L"P1", L"一号项目", 3);
    EXPECT_FALSE(form().requiredFields());

    // A refused leave: the form's own check set the flag while a required text was empty.
    form().setReadOnly(false);
    form().setProjManager(QString());
    form().setRequiredFields(true);
    select(L"G1", L"分公司", 2);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, kRequiredNotice);
    EXPECT_TRUE(mgr.editCalls.empty());

    // The next load describes the loaded values; an edit of another field is asked about and saved.
    BASEUI::ClearDialogRecords();
    select(L"P1", L"一号项目", 3);
    EXPECT_FALSE(form().requiredFields());
    form().setReadOnly(false);
    form().setRemark(QStringLiteral("改过的备注"));
    answers = {BASEUI::IDOK};
    select(L"G1", L"分公司", 2);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, kSaveQuestion);
    ASSERT_EQ(mgr.editCalls.size(), 1u);
    EXPECT_EQ(mgr.editCalls[0].second.remarks, L"改过的备注");

    // A record with an empty required value loads with the flag set, and the address confirmed
    // in the picker updates it.
    StDeptDetailData noAddress = completeRecord(L"一号项目");
    noAddress.provinceId = noAddress.cityId = noAddress.countyId = 0;
    mgr.depts[L"P1"] = noAddress;
    select(L"P1", L"一号项目", 3);
    EXPECT_TRUE(form().requiredFields());
    form().setAddress(QStringLiteral("北京市-市辖区-东城区"));
    EXPECT_FALSE(form().requiredFields());
}

TEST_F(LoadStates, OfflineTheStoredCopyIsShownReadOnlyAndNothingChanges)
{
    mgr.addImages(L"P1", 2, true);
    select(L"P1", L"一号项目", 3);  // fills the picture cache
    ASSERT_EQ(vm->imgList()->size(), 2);

    // The server goes away; what was stored before stands in.
    mgr.storedDepts[L"P1"] = mgr.depts[L"P1"];
    mgr.storedImages[L"P1"] = mgr.imagesByOrg[L"P1"];
    mgr.depts.clear();
    mgr.imageListResult = false;
    mgr.failure = StFailure{FailureKind::NoConnection, 0, {}};
    mgr.downloadsByKey.clear();
    vm->reloadCurrentNode();
    pagetest::settle(vm.get());

    EXPECT_EQ(form().projName(), QStringLiteral("一号项目"));
    EXPECT_TRUE(vm->deptLoad()->offline());
    EXPECT_EQ(vm->deptLoad()->statusText().left(9), QStringLiteral("离线数据，更新于 "));
    EXPECT_TRUE(vm->imagesLoad()->offline());
    ASSERT_EQ(vm->imgList()->size(), 2);
    auto* first = qobject_cast<DeptSurveyImgModel*>(vm->imgList()->at(0).value<QObject*>());
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->minImgPath().isEmpty());
    EXPECT_TRUE(mgr.downloadsByKey.empty()) << "offline nothing is downloaded";

    form().setReadOnly(false);
    EXPECT_FALSE(form().onClickSave());
    chosenFiles = {writePicture("a.png")};
    vm->onUpLoadClick();
    pagetest::settle(vm.get());
    EXPECT_FALSE(vm->setOrgEffectCover(QStringLiteral("img-2")));
    pagetest::settle(vm.get());
    EXPECT_TRUE(mgr.editCalls.empty());
    EXPECT_TRUE(mgr.uploadCalls.empty());
    EXPECT_TRUE(mgr.coverCalls.empty());

    // A failure that is the server's answer, not the way to it, shows no stored copy.
    mgr.failure = StFailure{FailureKind::Refused, 0, L"无权查看"};
    vm->reloadCurrentNode();
    pagetest::settle(vm.get());
    EXPECT_TRUE(vm->deptLoad()->failed());
    EXPECT_EQ(form().projName(), QString());
}

TEST_F(LoadStates, ANodeSelectedDuringAGalleryLoadCancelsItAndNeverSeesItsPictures)
{
    mgr.addImages(L"P1", 4);
    mgr.addImages(L"U1", 2);
    int downloads = 0;
    bool switched = false;
    std::vector<std::wstring> arrivedAfterSwitch;
    QObject::connect(vm->imgList(), &QAbstractItemModel::rowsInserted, [&](const QModelIndex&, int first, int last) {
        for (int i = first; i <= last && switched; ++i) {
            auto* row = qobject_cast<DeptSurveyImgModel*>(vm->imgList()->at(i).value<QObject*>());
            arrivedAfterSwitch.push_back(row ? row->imgId().toStdWString() : L"?");
        }
    });
    mgr.onDownload = [&](const StEffectImageData&) {
        if (switched)
            return;
        // The user picks a unit while the department's second picture downloads.
        if (++downloads == 2) {
            switched = true;
            host.leftPane.select(fakehost::FakeLeftPaneMgr::Node{L"U1", L"一号楼", 6});
        }
    };
    select(L"P1", L"一号项目", 3);
    // The rest of the department's pictures were never fetched.
    EXPECT_EQ(downloads, 2);

    ASSERT_EQ(vm->imgList()->size(), 2);
    for (int i = 0; i < vm->imgList()->size(); ++i) {
        auto* row = qobject_cast<DeptSurveyImgModel*>(vm->imgList()->at(i).value<QObject*>());
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->imgId().toStdWString(), mgr.imagesByOrg[L"U1"][std::size_t(i)].imageId);
    }
    EXPECT_EQ(vm->currentNode().id, L"U1");
    EXPECT_TRUE(vm->imagesLoad()->isLoadedFor(L"U1"));
    // Once the unit was picked, only its pictures ever entered the gallery.
    std::vector<std::wstring> unitIds;
    for (const auto& r : mgr.imagesByOrg[L"U1"])
        unitIds.push_back(r.imageId);
    EXPECT_EQ(arrivedAfterSwitch, unitIds);
}

TEST_F(LoadStates, CancelingAPictureDownloadEndsTheRestOfTheLoad)
{
    mgr.addImages(L"P1", 3);
    // "取消" in the host's download window of the second picture.
    mgr.cancelDownloadOf = mgr.imagesByOrg[L"P1"][1].fileUuid;
    select(L"P1", L"一号项目", 3);
    EXPECT_EQ(mgr.downloadOrder.size(), 2u) << "the third picture is not fetched";
    EXPECT_FALSE(vm->galleryBusy()->busy());
    // What arrived stays; the status line says the load was not finished.
    EXPECT_TRUE(vm->imagesLoad()->hasData());
    EXPECT_TRUE(vm->imagesLoad()->statusText().contains(QStringLiteral("已取消")))
        << vm->imagesLoad()->statusText().toStdString();
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

TEST_F(LoadStates, TheCoverIsFetchedFirst)
{
    mgr.addImages(L"P1", 3);
    mgr.imagesByOrg[L"P1"][2].isCover = true;
    select(L"P1", L"一号项目", 3);
    ASSERT_EQ(mgr.downloadOrder.size(), 3u);
    EXPECT_EQ(mgr.downloadOrder[0], mgr.imagesByOrg[L"P1"][2].fileUuid);
    EXPECT_EQ(mgr.downloadOrder[1], mgr.imagesByOrg[L"P1"][0].fileUuid);
    // Rows stay in the server's order.
    auto* first = qobject_cast<DeptSurveyImgModel*>(vm->imgList()->at(0).value<QObject*>());
    EXPECT_EQ(first->imgId().toStdWString(), mgr.imagesByOrg[L"P1"][0].imageId);
}

}  // namespace
