// Handling pictures on the page as a desktop gallery: files dropped on it, clashing names settled
// before anything is sent, per-file upload progress with cancel.

#include "PageTestSupport.h"

#include "DeptSurveyClashDialog.h"
#include "DeptSurveyViewModel.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QSignalSpy>
#include <QUrl>

#include <memory>
#include <optional>

using namespace pagetest;

namespace {

using BASEUI::DialogKind;

class GalleryHandling : public PageFixture
{
protected:
    // P1 gets an empty record and U1 an empty summary. The clash and progress-cancel responders
    // are swapped in here and the previous ones restored by the destructor.
    GalleryHandling()
    {
        mgr.depts[L"P1"] = StDeptDetailData();
        mgr.summaries[L"U1"] = ProjOverViewItems();
        vm = std::make_unique<DeptSurveyViewModel>();
        // Records the names each clash dialog shows and returns clashAnswer; an empty answer
        // stands for a closed dialog.
        previousClash = DEPTSURVEYVM::setClashResponder([this](const std::vector<std::wstring>& names) {
            clashAsked.push_back(names);
            return clashAnswer;
        });
        // Cancels the progress dialog whose text starts with cancelAt, since rfind(cancelAt, 0) ==
        // 0 tests for a prefix. For example, "正在上传 3/5" matches "正在上传 3/5：f3.png". An empty
        // cancelAt cancels nothing.
        previousCancel = BASEUI::SetProgressCancelResponder([this](const BASEUI::DialogRecord& shown) {
            return !cancelAt.empty() && shown.text.rfind(cancelAt, 0) == 0;
        });
    }
    ~GalleryHandling() override
    {
        DEPTSURVEYVM::setClashResponder(previousClash);
        BASEUI::SetProgressCancelResponder(previousCancel);
    }

    void selectProject()
    {
        host.leftPane.select(fakehost::FakeLeftPaneMgr::Node{L"P1", L"一号项目", 3});
        EXPECT_TRUE(pagetest::settle(vm.get()));
    }

    QString writeFile(const QString& relative, const QByteArray& bytes)
    {
        // Files go under <root>/drop/ with any missing folders created, and the full path is
        // returned.
        const QString path = root.path() + QStringLiteral("/drop/") + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return path;
    }
    QString writePictureAt(const QString& relative) { return writeFile(relative, pictureBytes(40, 30)); }

    static QVariantList urls(const QStringList& paths)
    {
        QVariantList out;
        for (const QString& path : paths)
            out << QUrl::fromLocalFile(path);
        return out;
    }
    // File names of every saved image record, in save order, flattened across save calls.
    std::vector<std::wstring> savedNames() const
    {
        std::vector<std::wstring> out;
        for (const auto& call : mgr.saveCalls)
            for (const auto& record : call.images)
                out.push_back(record.fileName);
        return out;
    }
    // Only the file-name part of each uploaded path, so files with the same name from different
    // folders compare equal.
    std::vector<std::wstring> sentNames() const
    {
        std::vector<std::wstring> out;
        for (const std::wstring& path : mgr.uploadCalls)
            out.push_back(QFileInfo(QString::fromStdWString(path)).fileName().toStdWString());
        return out;
    }

    std::unique_ptr<DeptSurveyViewModel> vm;
    std::vector<std::vector<std::wstring>> clashAsked;
    std::vector<bool> clashAnswer;
    std::wstring cancelAt;  // the upload whose progress text starts so is cancelled

private:
    DEPTSURVEYVM::ClashResponder previousClash;
    BASEUI::ProgressCancelResponder previousCancel;
};

// --- drag and drop ---

struct DropCase
{
    const char* name;
    QStringList files;  // relative to the drop folder; a trailing "/" drops the folder itself
    std::vector<std::wstring> sent;
    std::wstring refusedNotice;  // empty: no notice
};

class DroppedFiles : public GalleryHandling, public ::testing::WithParamInterface<DropCase>
{
};

TEST_P(DroppedFiles, PicturesAreUploadedAndTheRestNamedOnce)
{
    // Copied from the parameter; the test writes the same folder layout for every case and drops
    // only the files the case lists.
    const DropCase c = GetParam();
    selectProject();
    ASSERT_TRUE(vm->orgModelEditor());
    // A folder holding pictures, a note and a nested folder; loose files of several kinds.
    writePictureAt(QStringLiteral("folder/inside1.png"));
    writePictureAt(QStringLiteral("folder/inside2.JPG"));
    writeFile(QStringLiteral("folder/readme.md"), "notes");
    writePictureAt(QStringLiteral("folder/nested/deeper.png"));
    for (const char* name : {"front.png", "SIDE.JPEG", "plan.Bmp", "top.jpg"})
        writePictureAt(QString::fromLatin1(name));
    writeFile(QStringLiteral("notes.txt"), "text");
    writeFile(QStringLiteral("anim.gif"), "GIF89a");
    QStringList paths;
    // A trailing "/" in a case's entry stays in the path, which drops the folder itself.
    for (const QString& file : c.files)
        paths << root.path() + QStringLiteral("/drop/") + file;
    BASEUI::ClearDialogRecords();

    vm->dropImageFiles(urls(paths));
    pagetest::settle(vm.get());

    // Uploads and saves must both match sent in drop order. Refused files are named in a single
    // notice of style 0, or no notice shows when all were pictures.
    EXPECT_EQ(sentNames(), c.sent);
    EXPECT_EQ(savedNames(), c.sent);
    const auto shown = messages();
    if (c.refusedNotice.empty()) {
        EXPECT_TRUE(shown.empty());
    } else {
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].kind, DialogKind::MessageBox);
        EXPECT_EQ(shown[0].style, 0);
        EXPECT_EQ(shown[0].text, c.refusedNotice);
    }
    // The reloaded list holds just the sent pictures, and no progress dialog is left open.
    EXPECT_EQ(vm->imgList()->size(), static_cast<int>(c.sent.size()));
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DroppedFiles,
    ::testing::Values(
        DropCase{"TwoPicturesAndANote", {"front.png", "notes.txt", "top.jpg"}, {L"front.png", L"top.jpg"},
                 L"以下文件不是图片，未上传：notes.txt"},
        DropCase{"AnyLetterCase", {"SIDE.JPEG", "plan.Bmp"}, {L"SIDE.JPEG", L"plan.Bmp"}, L""},
        DropCase{"FolderGivesWhatIsDirectlyInside", {"folder/"}, {L"inside1.png", L"inside2.JPG"},
                 L"以下文件不是图片，未上传：readme.md"},
        DropCase{"NothingUsable", {"anim.gif", "notes.txt"}, {}, L"以下文件不是图片，未上传：anim.gif、notes.txt"}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

TEST_F(GalleryHandling, DropIsRefusedWhileEditingIsNotAllowed)
{
    selectProject();
    // With editing switched off the drop does nothing: no name check, no upload and no dialog of
    // any kind.
    vm->setOrgModelEditor(false);
    const QString picture = writePictureAt(QStringLiteral("front.png"));
    const QString note = writeFile(QStringLiteral("notes.txt"), "text");
    BASEUI::ClearDialogRecords();

    vm->dropImageFiles(urls({picture, note}));
    pagetest::settle(vm.get());

    EXPECT_TRUE(mgr.uploadCalls.empty());
    EXPECT_TRUE(mgr.checkNameCalls.empty());
    EXPECT_TRUE(BASEUI::GetDialogRecords().empty());
}

TEST_F(GalleryHandling, DropAboveTheLimitSendsNothing)
{
    // 49 pictures are already there, so two more pass the limit. Nothing is sent or saved, and one
    // notice shows.
    mgr.addImages(L"P1", 49, true, 64, 48);
    selectProject();
    const QStringList dropped = {writePictureAt(QStringLiteral("a.png")), writePictureAt(QStringLiteral("b.png"))};
    BASEUI::ClearDialogRecords();

    vm->dropImageFiles(urls(dropped));
    pagetest::settle(vm.get());

    EXPECT_TRUE(mgr.uploadCalls.empty());
    EXPECT_TRUE(mgr.saveCalls.empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, L"已上传50张，请先删除再上传");
    EXPECT_EQ(messages()[0].style, 0);
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

// --- clashing names, settled before sending ---

struct ClashCase
{
    const char* name;
    std::vector<bool> answer;  // empty: the dialog was closed
    std::vector<std::wstring> saved;
};

class ClashDialog : public GalleryHandling, public ::testing::WithParamInterface<ClashCase>
{
};

TEST_P(ClashDialog, ChoicesActAsThePerNameQuestionsWould)
{
    const ClashCase c = GetParam();
    mgr.addImages(L"P1", 2, true, 64, 48);
    // The server holds a.png and b.png. The chosen files a.png, new.png and b.png clash on two
    // names, asked once in chosen order.
    auto& onServer = mgr.imagesByOrg[L"P1"];
    onServer[0].fileName = L"a.png";
    onServer[1].fileName = L"b.png";
    selectProject();
    chosenFiles = {writePicture(QStringLiteral("a.png")), writePicture(QStringLiteral("new.png")),
                   writePicture(QStringLiteral("b.png"))};
    clashAnswer = c.answer;
    BASEUI::ClearDialogRecords();

    vm->onUpLoadClick();
    pagetest::settle(vm.get());

    ASSERT_EQ(clashAsked.size(), 1u);
    EXPECT_EQ(clashAsked[0], (std::vector<std::wstring>{L"a.png", L"b.png"}));
    EXPECT_TRUE(messages().empty());  // no per-name questions besides the one dialog
    // Choices map to the clashing names in order: true overwrites and false skips. new.png never
    // clashes, so it is always sent, and an empty answer acts as skipping all.
    EXPECT_EQ(savedNames(), c.saved);
    EXPECT_EQ(sentNames(), c.saved);  // declined files are never sent
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    TwoClashes, ClashDialog,
    ::testing::Values(ClashCase{"AllOverwrite", {true, true}, {L"a.png", L"new.png", L"b.png"}},
                      ClashCase{"AllSkip", {false, false}, {L"new.png"}},
                      ClashCase{"OverwriteFirst", {true, false}, {L"a.png", L"new.png"}},
                      ClashCase{"OverwriteSecond", {false, true}, {L"new.png", L"b.png"}},
                      ClashCase{"Closed", {}, {L"new.png"}}),
    [](const ::testing::TestParamInfo<ClashCase>& info) { return std::string(info.param.name); });

TEST_F(GalleryHandling, ARepeatedClashingNameIsAskedOnceAndDecidesForEveryFileOfIt)
{
    mgr.addImages(L"P1", 1, true, 64, 48);
    mgr.imagesByOrg[L"P1"][0].fileName = L"a.png";
    selectProject();
    const QString first = writePictureAt(QStringLiteral("one/a.png"));
    const QString second = writePictureAt(QStringLiteral("two/a.png"));
    const std::wstring other = writePicture(QStringLiteral("c.png"));

    // Kept on the server: neither "a.png" is sent, or the second would replace it anyway.
    chosenFiles = {first.toStdWString(), second.toStdWString(), other};
    // A single clashing name is asked with the per-name message instead of the clash dialog.
    // IDCANCEL keeps the server's copy, so only c.png is sent.
    answers = {BASEUI::IDCANCEL};
    vm->onUpLoadClick();
    pagetest::settle(vm.get());
    EXPECT_TRUE(clashAsked.empty());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, L"已包含 a.png 是否覆盖?");
    EXPECT_EQ(mgr.uploadCalls, (std::vector<std::wstring>{other}));

    // Overwritten: both files go, in the order chosen.
    mgr.uploadCalls.clear();
    BASEUI::ClearDialogRecords();
    chosenFiles = {first.toStdWString(), second.toStdWString()};
    // IDOK overwrites, and one answer covers both files named a.png, sent in chosen order.
    answers = {BASEUI::IDOK};
    vm->onUpLoadClick();
    pagetest::settle(vm.get());
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_EQ(mgr.uploadCalls, (std::vector<std::wstring>{first.toStdWString(), second.toStdWString()}));
}

TEST_F(GalleryHandling, ClashDialogCollectsChoicesAndClosingSkipsAll)
{
    const std::vector<std::wstring> names{L"a.png", L"鸟瞰图.jpg", L"c.png"};
    // A button that is missing fails the test and closes the dialog, so that its loop ends.
    auto click = [](QQuickItem* root, const char* objectName) {
        QObject* button = root->findChild<QObject*>(QString::fromLatin1(objectName));
        EXPECT_NE(button, nullptr) << objectName;
        QMetaObject::invokeMethod(button ? button : root, button ? "clicked" : "rejected");
    };

    bool shown = false;
    std::vector<bool> choices = DEPTSURVEYVM::runOverwriteDialog(names, nullptr, [&](QQuickItem* root) {
        shown = true;
        // The dialog receives the names in the given order.
        EXPECT_EQ(root->property("names").toStringList(),
                  (QStringList{QStringLiteral("a.png"), QStringLiteral("鸟瞰图.jpg"), QStringLiteral("c.png")}));
        // Overwrite all, then set row 1 to skip, giving {true, false, true}.
        click(root, "overwriteAllButton");
        QMetaObject::invokeMethod(root, "setChoice", Q_ARG(QVariant, 1), Q_ARG(QVariant, false));
        click(root, "confirmButton");
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(choices, (std::vector<bool>{true, false, true}));

    // Closed by its title bar after choosing: everything is skipped.
    choices = DEPTSURVEYVM::runOverwriteDialog(names, nullptr, [&](QQuickItem* root) {
        click(root, "overwriteAllButton");
        click(root, "closeButton");
    });
    EXPECT_EQ(choices, (std::vector<bool>{false, false, false}));
}

// --- progress per file, with cancel ---

TEST_F(GalleryHandling, ProgressNamesEachFileInTurn)
{
    selectProject();
    chosenFiles = {writePicture(QStringLiteral("front.png")), writePicture(QStringLiteral("side.png"))};
    BASEUI::ClearDialogRecords();

    vm->onUpLoadClick();
    pagetest::settle(vm.get());

    std::vector<std::wstring> texts;
    for (const auto& record : progressShown())
        texts.push_back(record.text);
    // The first text is the general upload text. Each file then gets one text with its index, the
    // count and its name.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0], L"正在上传效果图照片...");
    EXPECT_EQ(texts[1], L"正在上传 1/2：front.png");
    EXPECT_EQ(texts[2], L"正在上传 2/2：side.png");
    EXPECT_EQ(savedNames(), (std::vector<std::wstring>{L"front.png", L"side.png"}));
}

TEST_F(GalleryHandling, CancelKeepsWhatWasSentAndSendsNoMore)
{
    selectProject();
    for (int i = 1; i <= 5; ++i)
        chosenFiles.push_back(writePicture(QStringLiteral("f%1.png").arg(i)));
    // Cancel at the third of five. f1 and f2 stay sent and saved, f3 is never sent, and one log
    // entry is written. The list reloads to two, the cover rule runs once, and the canceled record
    // carries the third file's full text.
    cancelAt = L"正在上传 3/5";
    // Counts imgListChanged emissions to show the list was reloaded after the cancel.
    QSignalSpy reloaded(vm.get(), SIGNAL(imgListChanged()));
    BASEUI::ClearDialogRecords();

    vm->onUpLoadClick();
    pagetest::settle(vm.get());

    EXPECT_EQ(sentNames(), (std::vector<std::wstring>{L"f1.png", L"f2.png"}));
    EXPECT_EQ(savedNames(), (std::vector<std::wstring>{L"f1.png", L"f2.png"}));
    ASSERT_EQ(mgr.logs.size(), 1u);
    EXPECT_EQ(mgr.logs[0].first, L"项目→项目概况→上传");
    EXPECT_GT(reloaded.count(), 0);
    EXPECT_EQ(vm->imgList()->size(), 2);
    ASSERT_EQ(mgr.coverCalls.size(), 1u);  // the cover rule as after any upload
    const auto records = BASEUI::GetDialogRecords();
    const bool canceledRecorded = std::any_of(records.begin(), records.end(), [](const BASEUI::DialogRecord& r) {
        return r.kind == DialogKind::ProgressCanceled && r.text == L"正在上传 3/5：f3.png";
    });
    EXPECT_TRUE(canceledRecorded);
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

TEST_F(GalleryHandling, CancelBeforeTheFirstFileSavesNothing)
{
    selectProject();
    chosenFiles = {writePicture(QStringLiteral("f1.png")), writePicture(QStringLiteral("f2.png"))};
    // Cancelling at the first file leaves nothing uploaded or saved and no progress dialog open.
    cancelAt = L"正在上传 1/2";

    vm->onUpLoadClick();
    pagetest::settle(vm.get());

    EXPECT_TRUE(mgr.uploadCalls.empty());
    EXPECT_TRUE(mgr.saveCalls.empty());
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

}  // namespace
