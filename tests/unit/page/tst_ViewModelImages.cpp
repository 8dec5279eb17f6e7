// The view model's effect-image side: gallery with cache and thumbnails, filtered edit lists,
// upload, delete, cover, and the edit window.

#include "PageTestSupport.h"

#include "DeptSurveyClashDialog.h"
#include "DeptSurveyViewModel.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QImageReader>
#include <QPointer>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>

#include <memory>

using namespace pagetest;

namespace {

using BASEUI::DialogKind;

class ViewModelImages : public PageFixture
{
protected:
    ViewModelImages()
    {
        mgr.depts[L"P1"] = StDeptDetailData();
        mgr.summaries[L"U1"] = ProjOverViewItems();
        // The view model is built only after mgr is seeded, and each new instance starts with its
        // own empty download cache, which the first test relies on when it replaces vm.
        vm = std::make_unique<DeptSurveyViewModel>();
    }

    // Selection goes through host.leftPane, as a click would, and settle then runs the view
    // model's pending work. A false result from settle is recorded as a failure, but the test
    // keeps going.
    void select(const std::wstring& id, const std::wstring& name, int type)
    {
        host.leftPane.select(fakehost::FakeLeftPaneMgr::Node{id, name, type});
        EXPECT_TRUE(pagetest::settle(vm.get()));
    }
    // selectProject uses node type 3 and selectUnit uses node type 6. The other tests pass these
    // same numbers when they mean a project node or a unit node.
    void selectProject() { select(L"P1", L"一号项目", 3); }
    void selectUnit() { select(L"U1", L"一号楼", 6); }

    // Reads gallery row i as a DeptSurveyImgModel. qobject_cast gives nullptr if the row holds
    // some other type, which is why the first test asserts the pointer before using it.
    DeptSurveyImgModel* galleryItem(int i) const
    {
        return qobject_cast<DeptSurveyImgModel*>(vm->imgList()->at(i).value<QObject*>());
    }
    // Collects one string property from every row, in row order, so a whole list can be compared
    // with an expected QStringList. The property is spelled img_Name on the edit list and img_name
    // on the form list.
    QStringList names(const ObservableCollectionMeta* list, const char* property) const
    {
        QStringList out;
        for (int i = 0; i < list->size(); ++i)
            out << list->at(i).value<QObject*>()->property(property).toString();
        return out;
    }
    // Counts the records mgr holds for org, which is the server-side count rather than what the
    // gallery shows. operator[] inserts an empty entry for an unknown org, so such an org gives 0.
    int imageCountOnServer(const std::wstring& org) { return static_cast<int>(mgr.imagesByOrg[org].size()); }

    // True when a progress dialog was closed after it was last shown and before the first message.
    bool progressClosedBeforeMessages() const
    {
        // Walks the dialog records in order and tracks whether a progress dialog is open. Shown,
        // Closed, MessageBox gives true; Shown, MessageBox gives false. Records of other kinds are
        // ignored, and an empty record list gives true.
        bool open = false;
        for (const auto& r : BASEUI::GetDialogRecords()) {
            if (r.kind == DialogKind::ProgressShown)
                open = true;
            else if (r.kind == DialogKind::ProgressClosed)
                open = false;
            else if ((r.kind == DialogKind::MessageBox || r.kind == DialogKind::AfxMessageBox) && open)
                return false;
        }
        return true;
    }

    // Held in a unique_ptr so that a test can reset it or swap in a new one, which runs the
    // destructor and its unregistration.
    std::unique_ptr<DeptSurveyViewModel> vm;
};

// Two 1600x900 pictures are added, and the assertions expect only the first to be the cover. The
// manager must be called with the CacheFile/ folder and the DeptServeyCache name. Each thumbnail
// must be named by its record's md5 under DeptServeyCacheMin, with its long side at most 720.
TEST_F(ViewModelImages, GalleryDownloadsOncePerViewModelAndMakesFittingThumbnails)
{
    mgr.addImages(L"P1", 2, true, 1600, 900);
    selectProject();

    ASSERT_EQ(vm->imgList()->size(), 2);
    EXPECT_EQ(mgr.lastCacheSubDir, L"CacheFile/");
    EXPECT_EQ(mgr.lastCacheName, L"DeptServeyCache");
    const auto& records = mgr.imagesByOrg[L"P1"];
    for (int i = 0; i < 2; ++i) {
        DeptSurveyImgModel* item = galleryItem(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->imgName(), QString::fromStdWString(records[i].fileName));
        EXPECT_EQ(item->imgId(), QString::fromStdWString(records[i].imageId));
        EXPECT_EQ(item->imgDef(), i == 0);
        EXPECT_TRUE(QFileInfo::exists(item->imgPath().toLocalFile()));
        const QString thumb = item->minImgPath().toLocalFile();
        EXPECT_EQ(thumb, root.path() + QStringLiteral("/CacheFile/DeptServeyCacheMin/") +
                             QString::fromStdWString(records[i].fileMd5));
        QImageReader reader(thumb);
        const QSize size = reader.size();
        ASSERT_TRUE(size.isValid()) << thumb.toStdString();
        EXPECT_LE(std::max(size.width(), size.height()), 720);
        // images() must hold the same local path that the gallery item points at.
        EXPECT_EQ(vm->images()[i].localPath, item->imgPath().toLocalFile().toStdWString());
    }
    const auto shown = progressShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].text, L"正在下载效果图照片...");
    EXPECT_EQ(shown[0].title, L"处理状态");
    // The download's progress dialog must be closed again once the load finishes.
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);

    // Reloading and filtering reuse the downloaded files.
    selectProject();
    vm->setSearchText(QString());
    pagetest::settle(vm.get());
    // Each fileUuid was fetched exactly once, even after the reselection and the search reset.
    for (const auto& record : records)
        EXPECT_EQ(mgr.downloadsByKey[record.fileUuid], 1);

    // A new view model (a new opening of the page) starts with an empty cache.
    vm = std::make_unique<DeptSurveyViewModel>();
    selectProject();
    // Only the first record is checked: a second download proves the cache did not outlive the old
    // view model.
    EXPECT_EQ(mgr.downloadsByKey[records[0].fileUuid], 2);
}

// Erasing one stored file makes its download fail. That item gets empty picture and thumbnail
// URLs, while the other still loads and the progress dialog still closes. A failed file is not
// cached, so the next selection fetches it again, giving a count of 2.
TEST_F(ViewModelImages, FailedDownloadGivesAnEmptyPictureAndIsTriedAgain)
{
    mgr.addImages(L"P1", 2);
    const std::wstring missing = mgr.imagesByOrg[L"P1"][0].fileUuid;
    mgr.fileStore.erase(missing);
    selectProject();

    ASSERT_EQ(vm->imgList()->size(), 2);
    EXPECT_TRUE(galleryItem(0)->imgPath().isEmpty());
    EXPECT_TRUE(galleryItem(0)->minImgPath().isEmpty());
    EXPECT_FALSE(galleryItem(1)->imgPath().isEmpty());
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);

    selectProject();
    EXPECT_EQ(mgr.downloadsByKey[missing], 2);
}

// An md5 of ../escaped would place the thumbnail outside the Min folder. The test expects no
// thumbnail path for that item and no file written at CacheFile/escaped.
TEST_F(ViewModelImages, ThumbnailNameThatLeavesTheCacheIsRefused)
{
    mgr.addImages(L"P1", 1);
    mgr.imagesByOrg[L"P1"][0].fileMd5 = L"../escaped";
    selectProject();

    ASSERT_EQ(vm->imgList()->size(), 1);
    EXPECT_TRUE(galleryItem(0)->minImgPath().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(root.path() + QStringLiteral("/CacheFile/escaped")));
}

namespace {

// setFileTime needs an open file, hence ReadWrite. An ASSERT in this void helper returns only from
// the helper, so the calling test carries on after a failure.
void setModified(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime)) << path.toStdString();
}

// QImageReader reads only the header. The result is an invalid QSize for a missing, empty or
// non-picture file.
QSize pictureSize(const QString& path)
{
    return QImageReader(path).size();
}

// A thumbnail made from the large test picture: its long side is the thumbnail size.
bool isMadeThumbnail(const QString& path)
{
    // A hand-written 16x9 marker and an emptied file both fail this check, so a true result proves
    // the thumbnail was rebuilt from the large picture.
    const QSize size = pictureSize(path);
    return size.isValid() && std::max(size.width(), size.height()) == 720;
}

}  // namespace

// Thumbnail freshness is judged by modification time. A marker dated 60 s after its picture
// survives a reload and a search reset. Moving the picture to 120 s makes it newer, so the
// thumbnail is rebuilt. An emptied thumbnail is rebuilt whatever its date.
TEST_F(ViewModelImages, ThumbnailIsReusedUntilItsPictureIsNewer)
{
    mgr.addImages(L"P1", 1, false, 1600, 900);
    selectProject();
    ASSERT_EQ(vm->imgList()->size(), 1);
    const QString picture = galleryItem(0)->imgPath().toLocalFile();
    const QString thumbnail = galleryItem(0)->minImgPath().toLocalFile();
    ASSERT_TRUE(isMadeThumbnail(thumbnail));

    // Mark the thumbnail so that a rewrite shows: a small picture, dated after the big one.
    const QDateTime pictureTime = QDateTime::currentDateTime().addDays(-3);
    setModified(picture, pictureTime);
    {
        QFile marked(thumbnail);
        ASSERT_TRUE(marked.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // pictureBytes writes a small readable picture, so a reused thumbnail reads as 16x9 rather
        // than the 720-sided one.
        marked.write(pictureBytes(16, 9));
    }
    setModified(thumbnail, pictureTime.addSecs(60));

    selectProject();
    EXPECT_EQ(pictureSize(galleryItem(0)->minImgPath().toLocalFile()), QSize(16, 9));
    vm->setSearchText(QString());  // the edit lists reuse it too
    EXPECT_EQ(pictureSize(thumbnail), QSize(16, 9));

    // A picture newer than its thumbnail gets a new one.
    setModified(picture, pictureTime.addSecs(120));
    selectProject();
    EXPECT_TRUE(isMadeThumbnail(thumbnail));

    // So does an empty thumbnail file.
    {
        QFile emptied(thumbnail);
        ASSERT_TRUE(emptied.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    selectProject();
    EXPECT_TRUE(isMadeThumbnail(thumbnail));
}

// A false list result after a good load must clear both the gallery and images(), not keep the two
// old entries.
TEST_F(ViewModelImages, FailedListLoadLeavesTheGalleryEmpty)
{
    mgr.addImages(L"P1", 2);
    selectProject();
    ASSERT_EQ(vm->imgList()->size(), 2);
    mgr.imageListResult = false;
    selectProject();
    EXPECT_EQ(vm->imgList()->size(), 0);
    EXPECT_TRUE(vm->images().empty());
}

// Filtering is a case-sensitive substring match, and both edit lists get the same rows.
// imgEditListChanged fires once per matching row: three times for the empty search and zero times
// for no match.
TEST_F(ViewModelImages, SearchIsCaseSensitiveAndFeedsBothEditLists)
{
    mgr.addImages(L"P1", 3);
    auto& records = mgr.imagesByOrg[L"P1"];
    records[0].fileName = L"Alpha.png";
    records[1].fileName = L"alpha.png";
    records[2].fileName = L"Beta.png";
    selectProject();

    struct Case
    {
        QString search;
        QStringList expected;
    };
    // "A" matches only Alpha.png, because alpha.png and Beta.png hold only a lower-case a. "al"
    // misses Alpha.png for the same reason.
    const Case cases[] = {
        {QStringLiteral("Al"), {QStringLiteral("Alpha.png")}},
        {QStringLiteral("al"), {QStringLiteral("alpha.png")}},
        {QStringLiteral("A"), {QStringLiteral("Alpha.png")}},
        {QString(), {QStringLiteral("Alpha.png"), QStringLiteral("alpha.png"), QStringLiteral("Beta.png")}},
        {QStringLiteral("zz"), {}},
    };
    for (const Case& c : cases) {
        QSignalSpy editSpy(vm.get(), SIGNAL(imgEditListChanged()));
        vm->setSearchText(c.search);
        pagetest::settle(vm.get());
        EXPECT_EQ(names(vm->imgEditList(), "img_Name"), c.expected) << c.search.toStdString();
        EXPECT_EQ(names(vm->imgFormList(), "img_name"), c.expected) << c.search.toStdString();
        EXPECT_EQ(editSpy.count(), c.expected.size());
    }

    vm->setSearchText(QStringLiteral("Beta"));
    pagetest::settle(vm.get());
    // The form row turns the record's upload seconds into a yyyy-MM-dd date in local time, carries
    // the uploader and the size text, and starts unselected.
    auto* row = qobject_cast<DeptSurveyImgFormModel*>(vm->imgFormList()->at(0).value<QObject*>());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->imgId(), QString::fromStdWString(records[2].imageId));
    EXPECT_EQ(row->uploadTime(), QDateTime::fromSecsSinceEpoch(1700000000).toString(QStringLiteral("yyyy-MM-dd")));
    EXPECT_EQ(row->uploadUser(), QStringLiteral("张三"));
    EXPECT_EQ(row->imgSize(), QStringLiteral("12KB"));
    EXPECT_FALSE(row->selected());
}

// One boundary case: the pictures already on the server, the number of pictures chosen, and
// whether the upload may proceed.
struct LimitCase
{
    int onServer;
    int chosen;
    bool accepted;
};

class UploadLimit : public ViewModelImages, public ::testing::WithParamInterface<LimitCase>
{
};

TEST_P(UploadLimit, AtMostFiftyPicturesPerNode)
{
    const LimitCase c = GetParam();
    mgr.addImages(L"P1", c.onServer, true, 64, 48);
    selectProject();
    for (int i = 0; i < c.chosen; ++i)
        chosenFiles.push_back(writePicture(QStringLiteral("new%1.png").arg(i)));
    // Clearing the records drops the gallery load's dialogs, so messages() sees only what the
    // upload shows.
    BASEUI::ClearDialogRecords();

    vm->onUpLoadClick();
    pagetest::settle(vm.get());

    // A refusal stops everything before any file is sent or saved; it shows the limit notice with
    // style 0 and closes its progress dialog first.
    if (c.accepted) {
        EXPECT_EQ(mgr.uploadCalls.size(), static_cast<size_t>(c.chosen));
        ASSERT_EQ(mgr.saveCalls.size(), 1u);
        EXPECT_EQ(imageCountOnServer(L"P1"), c.onServer + c.chosen);
        EXPECT_TRUE(messages().empty());
    } else {
        EXPECT_TRUE(mgr.uploadCalls.empty());
        EXPECT_TRUE(mgr.saveCalls.empty());
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].text, L"已上传50张，请先删除再上传");
        EXPECT_EQ(messages()[0].style, 0);
        EXPECT_TRUE(progressClosedBeforeMessages());
    }
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

// 48+2 and 0+50 reach exactly 50 and pass; 49+2 and 0+51 come to 51 and are refused.
INSTANTIATE_TEST_SUITE_P(Boundary, UploadLimit,
                         ::testing::Values(LimitCase{48, 2, true}, LimitCase{49, 2, false}, LimitCase{0, 50, true},
                                           LimitCase{0, 51, false}));

// 40 loaded plus 9 added later puts 49 on the server, so two more makes 51 and is refused.
// Counting the shown list would give 42 and pass.
TEST_F(ViewModelImages, LimitCountsWhatTheServerHoldsNotTheShownList)
{
    mgr.addImages(L"P1", 40, true, 64, 48);
    selectProject();
    mgr.addImages(L"P1", 9, false, 64, 48);  // added elsewhere after the page loaded
    chosenFiles = {writePicture(QStringLiteral("a.png")), writePicture(QStringLiteral("b.png"))};

    vm->onUpLoadClick();
    pagetest::settle(vm.get());
    EXPECT_TRUE(mgr.uploadCalls.empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, L"已上传50张，请先删除再上传");
}

// The leftPane owner supplies the dept id DEPT-9 for the save, while the node id and type come
// from the selected node. A successful upload writes one log entry and reloads all three lists to
// 1+2=3 rows.
TEST_F(ViewModelImages, UploadSavesLogsReloadsAndTellsTheDeptId)
{
    mgr.addImages(L"P1", 1, true, 64, 48);
    selectProject();
    host.leftPane.owner = MCBASEMANAGERS::LEFTUI::StLeftNodeOwner{L"P1", L"DEPT-9", L"一号项目"};
    chosenFiles = {writePicture(QStringLiteral("front.png")), writePicture(QStringLiteral("side.png"))};
    BASEUI::ClearDialogRecords();

    vm->onViewUpLoadClick();
    pagetest::settle(vm.get());

    ASSERT_EQ(mgr.saveCalls.size(), 1u);
    EXPECT_EQ(mgr.saveCalls[0].deptId, L"DEPT-9");
    EXPECT_EQ(mgr.saveCalls[0].node.id, L"P1");
    EXPECT_EQ(mgr.saveCalls[0].node.type, 3);
    ASSERT_EQ(mgr.saveCalls[0].images.size(), 2u);
    EXPECT_EQ(mgr.saveCalls[0].images[0].fileName, L"front.png");
    ASSERT_EQ(mgr.logs.size(), 1u);
    EXPECT_EQ(mgr.logs[0], std::make_pair(std::wstring(L"项目→项目概况→上传"), std::wstring(L"上传效果图")));
    EXPECT_EQ(vm->imgList()->size(), 3);
    EXPECT_EQ(vm->imgFormList()->size(), 3);
    EXPECT_EQ(vm->imgEditList()->size(), 3);
    const auto shown = progressShown();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].text, L"正在上传效果图照片...");
    EXPECT_EQ(shown[0].title, L"处理状态");
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

// The records are not cleared here, so the gallery load's own progress dialog may be the one
// entry. A cancelled dialog must reach neither the name check nor the upload.
TEST_F(ViewModelImages, CancelledFileDialogDoesNothing)
{
    selectProject();
    fileDialogCancelled = true;
    vm->onUpLoadClick();
    pagetest::settle(vm.get());
    EXPECT_TRUE(progressShown().size() <= 1u);  // only the gallery load
    EXPECT_TRUE(mgr.uploadCalls.empty());
    EXPECT_TRUE(mgr.checkNameCalls.empty());
}

// When every clashing name is skipped, nothing is uploaded or saved, imgListChanged never fires
// and no message appears. The responder is called once with both names in the order they were
// chosen.
TEST_F(ViewModelImages, EveryOverwriteCancelledSavesAndReloadsNothing)
{
    mgr.addImages(L"P1", 2, true, 64, 48);
    selectProject();
    const auto& records = mgr.imagesByOrg[L"P1"];
    chosenFiles = {writePicture(QString::fromStdWString(records[0].fileName)),
                   writePicture(QString::fromStdWString(records[1].fileName))};
    // Two clashing names are asked in one dialog; both skipped.
    std::vector<std::vector<std::wstring>> asked;
    // setClashResponder swaps a global hook and returns the previous one so it can be put back.
    const auto previous = DEPTSURVEYVM::setClashResponder([&](const std::vector<std::wstring>& names) {
        asked.push_back(names);
        return std::vector<bool>{false, false};
    });
    QSignalSpy reloaded(vm.get(), SIGNAL(imgListChanged()));
    BASEUI::ClearDialogRecords();

    vm->onUpLoadClick();
    pagetest::settle(vm.get());
    // Restored before the assertions, so a failing ASSERT below cannot leave the hook installed
    // for later tests.
    DEPTSURVEYVM::setClashResponder(previous);

    EXPECT_TRUE(mgr.uploadCalls.empty());  // names are checked before anything is sent
    EXPECT_TRUE(mgr.saveCalls.empty());
    EXPECT_EQ(reloaded.count(), 0);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::vector<std::wstring>{records[0].fileName, records[1].fileName}));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

// With a single clash, the question is an OK/Cancel AfxMessageBox naming the file instead of the
// clash dialog. IDCANCEL drops that file while fresh.png still goes, and a second round answered
// IDOK sends the clashing file.
TEST_F(ViewModelImages, OverwriteAnsweredPerName)
{
    mgr.addImages(L"P1", 1, true, 64, 48);
    selectProject();
    const std::wstring existing = mgr.imagesByOrg[L"P1"][0].fileName;
    chosenFiles = {writePicture(QString::fromStdWString(existing)), writePicture(QStringLiteral("fresh.png"))};
    answers = {BASEUI::IDCANCEL};
    BASEUI::ClearDialogRecords();

    vm->onUpLoadClick();
    pagetest::settle(vm.get());
    ASSERT_EQ(mgr.saveCalls.size(), 1u);
    ASSERT_EQ(mgr.saveCalls[0].images.size(), 1u);
    EXPECT_EQ(mgr.saveCalls[0].images[0].fileName, L"fresh.png");
    // One clash keeps its own question; a declined file is not sent.
    const auto asked = messages();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].kind, DialogKind::AfxMessageBox);
    EXPECT_EQ(asked[0].text, L"已包含 " + existing + L" 是否覆盖?");
    EXPECT_EQ(asked[0].style, static_cast<int>(BASEUI::MB_OKCANCEL));
    EXPECT_TRUE(progressClosedBeforeMessages());
    // The declined file never reaches the upload call, not only the save.
    EXPECT_EQ(mgr.uploadCalls, std::vector<std::wstring>{chosenFiles[1]});

    chosenFiles = {writePicture(QString::fromStdWString(existing))};
    answers = {BASEUI::IDOK};
    vm->onUpLoadClick();
    pagetest::settle(vm.get());
    ASSERT_EQ(mgr.saveCalls.size(), 2u);
    EXPECT_EQ(mgr.saveCalls[1].images.size(), 1u);
}

// Of the four chosen files, only kept survives. vanishing is deleted during an earlier upload and
// is skipped, unsent fails its upload and is left out of the save, and never-there does not exist.
// The same flow works on the unit node U1.
TEST_F(ViewModelImages, VanishedAndUnsentFilesAreLeftOut)
{
    selectUnit();
    const std::wstring kept = writePicture(QStringLiteral("kept.png"));
    const std::wstring vanishing = writePicture(QStringLiteral("vanishing.png"));
    const std::wstring unsent = writePicture(QStringLiteral("unsent.png"));
    chosenFiles = {kept, vanishing, unsent, root.path().toStdWString() + L"/pick/never-there.png"};
    mgr.failUploadsOf = {unsent};
    // The hook runs on every upload, so vanishing is already gone by the time its turn would come
    // after kept.
    mgr.onUpload = [&](const std::wstring&) { QFile::remove(QString::fromStdWString(vanishing)); };

    vm->onUpLoadClick();
    pagetest::settle(vm.get());

    EXPECT_EQ(mgr.uploadCalls, (std::vector<std::wstring>{kept, unsent}));
    ASSERT_EQ(mgr.saveCalls.size(), 1u);
    ASSERT_EQ(mgr.saveCalls[0].images.size(), 1u);
    EXPECT_EQ(mgr.saveCalls[0].images[0].fileName, L"kept.png");
    EXPECT_EQ(mgr.saveCalls[0].node.id, L"U1");
}

// A failed save writes no log and shows no message, yet still closes the progress dialog.
TEST_F(ViewModelImages, FailedSaveClosesTheProgressAndChangesNothing)
{
    selectProject();
    mgr.saveImagesResult = false;
    chosenFiles = {writePicture(QStringLiteral("x.png"))};
    vm->onUpLoadClick();
    pagetest::settle(vm.get());
    EXPECT_EQ(mgr.saveCalls.size(), 1u);
    EXPECT_TRUE(mgr.logs.empty());
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

// Only project nodes get a cover. Uploading to an empty P1 makes its first image the cover with
// node type 3, and deleting that cover in picture mode makes the next first image the cover. The
// two files still in chosenFiles then go to U1 without a further cover call.
TEST_F(ViewModelImages, FirstImageBecomesCoverOnProjectNodesOnly)
{
    selectProject();
    chosenFiles = {writePicture(QStringLiteral("one.png")), writePicture(QStringLiteral("two.png"))};
    vm->onUpLoadClick();
    pagetest::settle(vm.get());
    ASSERT_EQ(mgr.coverCalls.size(), 1u);
    const std::wstring first = mgr.imagesByOrg[L"P1"][0].imageId;
    EXPECT_EQ(mgr.coverCalls[0], std::make_tuple(std::wstring(L"P1"), first, 3));
    EXPECT_TRUE(galleryItem(0)->imgDef());

    // Deleting the cover makes the next first image the cover.
    vm->setComboxIndex(0);
    vm->setImgCurrentId(QString::fromStdWString(first));
    vm->removeCheckImgClicked({});
    pagetest::settle(vm.get());
    ASSERT_EQ(mgr.coverCalls.size(), 2u);
    EXPECT_EQ(std::get<1>(mgr.coverCalls[1]), mgr.imagesByOrg[L"P1"][0].imageId);

    selectUnit();
    vm->onUpLoadClick();
    pagetest::settle(vm.get());
    EXPECT_EQ(imageCountOnServer(L"U1"), 2);
    EXPECT_EQ(mgr.coverCalls.size(), 2u);
}

// Picture mode (combox 0) deletes the image named by imgCurrentId. The first try is answered
// IDCANCEL at the confirmation and deletes nothing. The second deletes ids[1], writes one log
// entry and reloads to two rows. Without a cover flag, no cover is set.
TEST_F(ViewModelImages, DeleteInPictureModeTakesTheShownImage)
{
    const auto ids = mgr.addImages(L"U1", 3, false, 64, 48);
    selectUnit();
    vm->setComboxIndex(0);
    vm->setImgCurrentId(QString::fromStdWString(ids[1]));

    answers = {BASEUI::IDCANCEL};
    vm->removeCheckImgClicked({});
    pagetest::settle(vm.get());
    EXPECT_TRUE(mgr.deleteCalls.empty());

    BASEUI::ClearDialogRecords();
    vm->removeCheckImgClicked({});
    pagetest::settle(vm.get());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, L"是否确认删除所选图片？");
    EXPECT_EQ(messages()[0].style, 1);
    ASSERT_EQ(mgr.deleteCalls.size(), 1u);
    EXPECT_EQ(mgr.deleteCalls[0], std::vector<std::wstring>{ids[1]});
    ASSERT_EQ(mgr.logs.size(), 1u);
    EXPECT_EQ(mgr.logs[0], std::make_pair(std::wstring(L"项目→项目概况→删除"), std::wstring(L"删除效果图")));
    EXPECT_EQ(vm->imgList()->size(), 2);
    EXPECT_EQ(vm->imgFormList()->size(), 2);
    EXPECT_TRUE(mgr.coverCalls.empty());
    ASSERT_FALSE(progressShown().empty());
    EXPECT_EQ(progressShown().front().text, L"正在删除效果图照片...");
    EXPECT_EQ(progressShown().front().title, L"处理状态");
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

// Table mode (combox 1) deletes the selected form rows. The search reset fills the form list
// first. With no row selected, a style 0 notice appears and nothing is deleted; selecting rows 0
// and 2 deletes those two ids and leaves one row.
TEST_F(ViewModelImages, DeleteInTableModeTakesTheSelectedRows)
{
    const auto ids = mgr.addImages(L"U1", 3, false, 64, 48);
    selectUnit();
    vm->setSearchText(QString());
    pagetest::settle(vm.get());
    vm->setComboxIndex(1);

    vm->removeCheckImgClicked({});
    pagetest::settle(vm.get());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, L"请先选中删除行");
    EXPECT_EQ(messages()[0].style, 0);
    EXPECT_TRUE(mgr.deleteCalls.empty());

    for (int row : {0, 2})
        qobject_cast<DeptSurveyImgFormModel*>(vm->imgFormList()->at(row).value<QObject*>())->setSelected(true);
    vm->removeCheckImgClicked({});
    pagetest::settle(vm.get());
    ASSERT_EQ(mgr.deleteCalls.size(), 1u);
    EXPECT_EQ(mgr.deleteCalls[0], (std::vector<std::wstring>{ids[0], ids[2]}));
    EXPECT_EQ(vm->imgFormList()->size(), 1);
}

// The combox index keeps its default of 0, so the shown image is the target. A false delete result
// writes no log, keeps both rows and still closes the progress dialog.
TEST_F(ViewModelImages, FailedDeleteChangesNothing)
{
    const auto ids = mgr.addImages(L"U1", 2, false, 64, 48);
    selectUnit();
    mgr.deleteResult = false;
    vm->setImgCurrentId(QString::fromStdWString(ids[0]));
    vm->removeCheckImgClicked({});
    pagetest::settle(vm.get());
    EXPECT_EQ(mgr.deleteCalls.size(), 1u);
    EXPECT_TRUE(mgr.logs.empty());
    EXPECT_EQ(vm->imgList()->size(), 2);
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

// An empty id returns false without calling the manager. A real id sets the cover with node type
// 3, and the reload moves the cover flag from row 0 to row 1.
TEST_F(ViewModelImages, SetCoverNeedsAnIdAndReloads)
{
    const auto ids = mgr.addImages(L"P1", 2, true, 64, 48);
    selectProject();
    EXPECT_FALSE(vm->setOrgEffectCover(QString()));
    pagetest::settle(vm.get());
    EXPECT_TRUE(mgr.coverCalls.empty());

    EXPECT_TRUE(vm->setOrgEffectCover(QString::fromStdWString(ids[1])));
    pagetest::settle(vm.get());
    ASSERT_EQ(mgr.coverCalls.size(), 1u);
    EXPECT_EQ(mgr.coverCalls[0], std::make_tuple(std::wstring(L"P1"), ids[1], 3));
    EXPECT_FALSE(galleryItem(0)->imgDef());
    EXPECT_TRUE(galleryItem(1)->imgDef());
}

struct TitleCase
{
    int type;
    // id and name are wide strings for the left pane. title is UTF-8 text compared through
    // QString::fromUtf8.
    const wchar_t* id;
    const wchar_t* name;
    const char* title;
};

class EditWindow : public ViewModelImages, public ::testing::WithParamInterface<TitleCase>
{
protected:
    // Runs check inside the edit window's modal loop, then closes the window through its scene.
    void openEditWindow(const std::function<void(QDialog*)>& check)
    {
        // The callback is queued before editImgClicked, which enters the window's modal loop and
        // returns only after the window closes. The callback is therefore the only place to
        // inspect the open window and to end that loop.
        pagetest::whenEditWindowFilled(
            [this, check] {
                auto* dialog = qobject_cast<QDialog*>(vm->editWindow());
                // Without a dialog, whichever modal widget is active is closed so the loop ends
                // and the test fails rather than hanging.
                if (!dialog) {
                    ADD_FAILURE() << "no edit window while its modal loop runs";
                    if (QWidget* modal = QApplication::activeModalWidget())
                        modal->close();
                    return;
                }
                check(dialog);
                // Closing goes through the scene's close function where a root item exists;
                // dialog->close is only the fallback.
                QQuickItem* root = vm->editView() ? vm->editView()->rootObject() : nullptr;
                EXPECT_NE(root, nullptr);
                if (root)
                    QMetaObject::invokeMethod(root, "close");
                else
                    dialog->close();
            });
        vm->editImgClicked();
        pagetest::settle(vm.get());
    }
};

// P1 is selected first, then the parameter node. Type 2 loads nothing, so the window lists P1's
// two pictures under the project title. The "zz" search and combox 1 set beforehand must be reset
// by opening, to index 0 and an empty search, so both lists show two rows.
TEST_P(EditWindow, OpensModalFramelessWithTitleAndClosesOnce)
{
    const TitleCase c = GetParam();
    // A node of another type loads no images: the window lists those shown before.
    mgr.addImages(L"P1", 2, false, 64, 48);
    mgr.addImages(L"U1", 2, false, 64, 48);
    selectProject();
    select(c.id, c.name, c.type);
    vm->setSearchText(QStringLiteral("zz"));
    pagetest::settle(vm.get());
    vm->setComboxIndex(1);
    QWidget parent;
    host.disclosure.parent = &parent;
    QSignalSpy closed(vm.get(), SIGNAL(closeEditWnd()));

    bool checked = false;
    QPointer<QDialog> openedDialog;
    openEditWindow([&](QDialog* dialog) {
        checked = true;
        EXPECT_TRUE(dialog->isModal());
        EXPECT_EQ(dialog->parentWidget(), &parent);
        EXPECT_TRUE(dialog->windowFlags() & Qt::FramelessWindowHint);
        openedDialog = dialog;
        EXPECT_EQ(dialog->minimumSize(), QSize(800, 800));
        EXPECT_EQ(vm->deptName(), QString::fromUtf8(c.title));
        EXPECT_EQ(vm->comboxIndex(), 0);
        EXPECT_TRUE(vm->searchText().isEmpty());
        EXPECT_EQ(vm->imgEditList()->size(), 2);
        EXPECT_EQ(vm->imgFormList()->size(), 2);
        ASSERT_NE(vm->editView(), nullptr);
        EXPECT_EQ(vm->editView()->rootContext()->contextProperty(QStringLiteral("theModel")).value<QObject*>(),
                  vm.get());
        EXPECT_EQ(vm->editView()->source(), QUrl(QStringLiteral("qrc:/commands/DeptSurvey/UI/Qml/DeptSurveyImgEditView.qml")));

        // The slot and the double-click handler both toggle maximized, each undoing the other.
        vm->slotToggleMaximized();
        EXPECT_TRUE(dialog->isMaximized());
        vm->onTitleBarDoubleClicked();
        EXPECT_FALSE(dialog->isMaximized());
        const QPoint before = dialog->pos();
        // A press followed by a position change with no cursor movement must leave the window
        // where it was.
        vm->onTitlebarPressed();
        vm->onTitlebarPositionChanged();
        EXPECT_EQ(dialog->pos(), before);  // the cursor did not move

        // The scene's title bar and upload button reach the view model.
        QQuickItem* root = vm->editView()->rootObject();
        ASSERT_NE(root, nullptr);
        QMetaObject::invokeMethod(root, "titlebarDbClick");
        EXPECT_TRUE(dialog->isMaximized());
        QMetaObject::invokeMethod(root, "toggleMaximized");
        EXPECT_FALSE(dialog->isMaximized());
        fileDialogCancelled = true;
        BASEUI::ClearDialogRecords();
        // With the file dialog set to cancel, the only trace of the upload click is the open-files
        // record, whose filter text is checked below.
        QMetaObject::invokeMethod(root, "upLoadClick");
        const auto asked = BASEUI::GetDialogRecords();
        // A branch shows the pictures of the node before it; nothing may be added to it.
        if (c.type == 2) {
            EXPECT_TRUE(asked.empty());
            return;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, DialogKind::OpenFiles);
        EXPECT_EQ(asked[0].text, L"常规图片文件|*.bmp;*.jpg;*.jpeg;*.png||");
    });
    // closeEditWnd fires exactly once and editWindow() is reset. The dialog is removed only
    // through deferred deletion, hence the sendPostedEvents below.
    EXPECT_TRUE(checked);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(vm->editWindow(), nullptr);
    // Closing deletes the dialog with its view.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(openedDialog.isNull());
    EXPECT_TRUE(parent.findChildren<QDialog*>().isEmpty());

    // Without a window the title-bar slots do nothing.
    vm->slotToggleMaximized();
    vm->onTitlebarPositionChanged();
}

// G1 is a type 2 node, and its title stays the one for the project selected before it.
INSTANTIATE_TEST_SUITE_P(Titles, EditWindow,
                         ::testing::Values(TitleCase{3, L"P1", L"一号项目", "当前项目：一号项目"},
                                           TitleCase{2, L"G1", L"分公司", "当前项目：一号项目"},
                                           TitleCase{6, L"U1", L"一号楼", "单位工程：一号楼"}));

// With the disclosure manager removed, editImgClicked opens no window and emits no close signal.
// The manager is added back at the end so later tests find it.
TEST_F(ViewModelImages, EditWindowNeedsTheDisclosureManager)
{
    selectProject();
    ASSERT_TRUE(BASECORE::FRAME::GetMainBaseCore()->RemoveMgr(&host.disclosure));
    QSignalSpy closed(vm.get(), SIGNAL(closeEditWnd()));
    vm->editImgClicked();
    pagetest::settle(vm.get());
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(vm->editWindow(), nullptr);
    BASECORE::FRAME::GetMainBaseCore()->AddMgr(&host.disclosure);
}

}  // namespace
