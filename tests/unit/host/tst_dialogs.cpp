/*
 * Checks the BASEUI dialog layer under a headless QApplication. Message boxes, file, save and
 * folder dialogs and the progress dialog either go to a responder callback the test installs or
 * fall back to a default answer. Every request is appended to a shared record list, which tests
 * read with GetDialogRecords. Responders are global: tests either use ScopedDialogResponders,
 * which puts the earlier ones back when it goes out of scope, or reset them before returning.
 * Progress tests look for real QProgressDialog windows among the top-level widgets to tell the
 * widget apart from responder-driven progress.
 */
#include "baseui/BaseUI.h"

#include <QApplication>
#include <QProgressDialog>

#include <gtest/gtest.h>

using namespace BASEUI;

namespace {

class DialogTest : public ::testing::Test
{
protected:
    // Records are shared across tests, so clearing on both sides keeps counts and indexes such as
    // records.size() == 3 independent of test order.
    void SetUp() override { ClearDialogRecords(); }
    void TearDown() override { ClearDialogRecords(); }
};

// Only visible dialogs are collected, so an empty result means no progress widget is on screen
// even if a hidden one still exists.
std::vector<QProgressDialog*> visibleProgressDialogs()
{
    std::vector<QProgressDialog*> found;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QProgressDialog*>(w)) {
            if (dialog->isVisible())
                found.push_back(dialog);
        }
    }
    return found;
}

TEST_F(DialogTest, ResponderAnswersMessageBoxesAndTheQuestionIsRecorded)
{
    std::vector<DialogRecord> asked;
    ScopedDialogResponders responders([&asked](const DialogRecord& request) {
        asked.push_back(request);
        // Only a MessageBox with MSGBOX_QUESTION style is cancelled, so the AfxMessageBox below
        // gets IDOK although it offers cancel.
        return request.kind == DialogKind::MessageBox && request.style == MSGBOX_QUESTION ? IDCANCEL : IDOK;
    });

    EXPECT_EQ(ShowMessageBox(L"已上传50张，请先删除再上传", MSGBOX_NOTICE), IDOK);
    EXPECT_EQ(ShowMessageBox(L"工程概况信息修改后是否保存？", MSGBOX_QUESTION), IDCANCEL);
    EXPECT_EQ(AfxMessageBox(L"已包含 a.jpg 是否覆盖?", MB_OKCANCEL), IDOK);

    // The responder sees requests in call order, and the AfxMessageBox style is the MB_ flag cast
    // to int.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].kind, DialogKind::AfxMessageBox);
    EXPECT_EQ(asked[2].style, static_cast<int>(MB_OKCANCEL));

    // The record list holds the same three calls, with each text and the answer the responder
    // gave.
    const std::vector<DialogRecord> records = GetDialogRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].kind, DialogKind::MessageBox);
    EXPECT_EQ(records[0].text, L"已上传50张，请先删除再上传");
    EXPECT_EQ(records[1].text, L"工程概况信息修改后是否保存？");
    EXPECT_EQ(records[1].answer, IDCANCEL);
    EXPECT_EQ(records[2].text, L"已包含 a.jpg 是否覆盖?");
    EXPECT_EQ(records[2].answer, IDOK);
}

TEST_F(DialogTest, ScopedRespondersPutThePreviousOnesBack)
{
    // This permanent responder answers 7; the scoped one overrides it inside the block, and the
    // permanent one answers again once the block ends.
    SetMessageResponder([](const DialogRecord&) { return 7; });
    {
        ScopedDialogResponders inner([](const DialogRecord&) { return IDCANCEL; });
        EXPECT_EQ(ShowMessageBox(L"inner", MSGBOX_QUESTION), IDCANCEL);
    }
    EXPECT_EQ(ShowMessageBox(L"outer", MSGBOX_QUESTION), 7);
    // An empty responder restores the default behaviour for later tests.
    SetMessageResponder({});
}

TEST_F(DialogTest, WithoutResponderOffscreenDialogsDeclineInsteadOfWaiting)
{
    // Without a responder on the offscreen platform, a notice gets IDOK while question, OK/cancel
    // and file dialogs return IDCANCEL at once instead of waiting; all four calls are still
    // recorded.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_EQ(ShowMessageBox(L"notice", MSGBOX_NOTICE), IDOK);
    EXPECT_EQ(ShowMessageBox(L"question", MSGBOX_QUESTION), IDCANCEL);
    EXPECT_EQ(AfxMessageBox(L"ok or cancel", MB_OKCANCEL), IDCANCEL);
    // The list starts non-empty to show that a declined dialog clears it rather than leaving stale
    // entries.
    std::vector<std::wstring> paths{L"stale"};
    EXPECT_EQ(OpenMultiFileDialog(L"常规图片文件|*.bmp;*.jpg;*.jpeg;*.png||", paths), IDCANCEL);
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(GetDialogRecords().size(), 4u);
}

TEST_F(DialogTest, FileDialogResponderChoosesFilesAndCancelLeavesNone)
{
    const std::wstring filter = L"常规图片文件|*.bmp;*.jpg;*.jpeg;*.png||";
    std::wstring seenFilter;
    // The responder receives the filter unchanged and writes the chosen paths into the caller's
    // vector.
    SetFileDialogResponder([&seenFilter](const std::wstring& f, std::vector<std::wstring>& paths) {
        seenFilter = f;
        paths = {L"/tmp/a.jpg", L"/tmp/b.png"};
        return IDOK;
    });
    std::vector<std::wstring> paths;
    EXPECT_EQ(OpenMultiFileDialog(filter, paths), IDOK);
    EXPECT_EQ(seenFilter, filter);
    EXPECT_EQ(paths, (std::vector<std::wstring>{L"/tmp/a.jpg", L"/tmp/b.png"}));

    // A cancelling responder that filled paths anyway must not leak them to the caller.
    SetFileDialogResponder([](const std::wstring&, std::vector<std::wstring>& out) {
        out = {L"/tmp/c.jpg"};
        return IDCANCEL;
    });
    EXPECT_EQ(OpenMultiFileDialog(filter, paths), IDCANCEL);
    EXPECT_TRUE(paths.empty());
    SetFileDialogResponder({});
}

TEST_F(DialogTest, ProgressDialogShowsAWidgetAndIsAlwaysClosable)
{
    const int openBefore = OpenProgressDialogCount();
    {
        // Closing before the first show must not change the open count or leave a record.
        WmSbInterface progress(-1);
        progress.CloseProgressDialog();  // closing before showing does nothing
        EXPECT_EQ(OpenProgressDialogCount(), openBefore);

        // The two texts become the dialog's labelText and windowTitle.
        progress.ShowProgressDialog(L"正在下载效果图照片...", L"处理状态");
        EXPECT_TRUE(progress.IsProgressShown());
        EXPECT_EQ(OpenProgressDialogCount(), openBefore + 1);
        auto shown = visibleProgressDialogs();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->labelText(), QStringLiteral("正在下载效果图照片..."));
        EXPECT_EQ(shown[0]->windowTitle(), QStringLiteral("处理状态"));

        // Showing again only changes the texts.
        progress.ShowProgressDialog(L"正在上传效果图照片...", L"处理状态");
        // A second show reuses the same dialog: the count stays one above the baseline, though a
        // second ProgressShown record is written.
        EXPECT_EQ(OpenProgressDialogCount(), openBefore + 1);
        ASSERT_EQ(visibleProgressDialogs().size(), 1u);

        // The repeated close is harmless and leaves only one ProgressClosed record, as the kind
        // list below shows.
        progress.CloseProgressDialog();
        progress.CloseProgressDialog();
        EXPECT_FALSE(progress.IsProgressShown());
        EXPECT_TRUE(visibleProgressDialogs().empty());

        // Left showing so that the destructor has to close it.
        progress.ShowProgressDialog(L"正在删除效果图照片...", L"处理状态");
    }
    // Destroyed while showing: closed by the destructor.
    EXPECT_EQ(OpenProgressDialogCount(), openBefore);
    EXPECT_TRUE(visibleProgressDialogs().empty());

    // Expected kinds: show, show, close, show, then the destructor's close; the close before the
    // first show adds nothing.
    std::vector<DialogKind> kinds;
    for (const DialogRecord& r : GetDialogRecords())
        kinds.push_back(r.kind);
    EXPECT_EQ(kinds, (std::vector<DialogKind>{DialogKind::ProgressShown, DialogKind::ProgressShown,
                                               DialogKind::ProgressClosed, DialogKind::ProgressShown,
                                               DialogKind::ProgressClosed}));
}

TEST_F(DialogTest, ProgressResponderReplacesTheWidget)
{
    std::vector<DialogKind> events;
    // The third argument is a progress responder; while it is set, show and close reach the
    // callback and no QProgressDialog widget appears.
    ScopedDialogResponders responders({}, {}, [&events](const DialogRecord& r) { events.push_back(r.kind); });
    WmSbInterface progress(-1);
    progress.ShowProgressDialog(L"正在上传效果图照片...", L"处理状态");
    EXPECT_TRUE(visibleProgressDialogs().empty());
    progress.CloseProgressDialog();
    EXPECT_EQ(events, (std::vector<DialogKind>{DialogKind::ProgressShown, DialogKind::ProgressClosed}));
}

}  // namespace

TEST_F(DialogTest, PathDialogsTakeTheResponderAnswerAndKeepTheProposalWhenDeclined)
{
    // Path dialogs pass the proposed path in and out by reference: on IDOK the responder's edit is
    // kept, and on IDCANCEL the caller's string is unchanged. The previous responder is returned
    // so it can be restored below.
    PathDialogResponder previous = SetPathDialogResponder([](const DialogRecord& request, std::wstring& path) {
        if (request.kind == DialogKind::PickFolder)
            return IDCANCEL;
        path = L"/tmp/chosen/" + path;
        return IDOK;
    });

    std::wstring file = L"报告.pdf";
    EXPECT_EQ(SaveFileDialog(L"PDF|*.pdf||", file), IDOK);
    EXPECT_EQ(file, L"/tmp/chosen/报告.pdf");

    std::wstring folder = L"/home/user";
    EXPECT_EQ(PickFolderDialog(folder), IDCANCEL);
    EXPECT_EQ(folder, L"/home/user");

    SetPathDialogResponder(std::move(previous));
    // A save dialog's record text is its filter, and each record carries the answer given.
    const std::vector<DialogRecord> records = GetDialogRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, DialogKind::SaveFile);
    EXPECT_EQ(records[0].text, L"PDF|*.pdf||");
    EXPECT_EQ(records[0].answer, IDOK);
    EXPECT_EQ(records[1].kind, DialogKind::PickFolder);
    EXPECT_EQ(records[1].answer, IDCANCEL);
}

TEST_F(DialogTest, PathDialogsWithoutPersonOrResponderDecline)
{
    std::wstring file = L"a.pdf";
    // With no responder on the offscreen platform, the save dialog declines and the proposed name
    // stays as it was.
    EXPECT_EQ(SaveFileDialog(L"PDF|*.pdf||", file), IDCANCEL);
    EXPECT_EQ(file, L"a.pdf");
}

TEST_F(DialogTest, ProgressCancelIsOnlyOfferedWhenAskedForAndAnsweredByTheResponder)
{
    std::vector<std::wstring> asked;
    // The cancel responder is asked only on shows after EnableCancel. It returns true for the
    // second upload step, and from then on WasCanceled stays true without asking again, which is
    // why only two texts are asked.
    ProgressCancelResponder previous = SetProgressCancelResponder([&asked](const DialogRecord& shown) {
        asked.push_back(shown.text);
        return shown.text == L"正在上传 2/3：b.png";
    });
    // A no-op progress responder keeps the widget off screen while the cancel responder is tested.
    ScopedDialogResponders responders({}, {}, [](const DialogRecord&) {});
    WmSbInterface progress(-1);
    progress.ShowProgressDialog(L"正在上传效果图照片...", L"处理状态");
    EXPECT_FALSE(progress.WasCanceled());
    EXPECT_TRUE(asked.empty()) << "no cancel button, nobody asked";

    progress.EnableCancel(L"取消");
    progress.ShowProgressDialog(L"正在上传 1/3：a.png", L"处理状态");
    EXPECT_FALSE(progress.WasCanceled());
    progress.ShowProgressDialog(L"正在上传 2/3：b.png", L"处理状态");
    EXPECT_TRUE(progress.WasCanceled());
    progress.ShowProgressDialog(L"正在上传 3/3：c.png", L"处理状态");
    EXPECT_TRUE(progress.WasCanceled()) << "a cancel stays";
    EXPECT_EQ(asked, (std::vector<std::wstring>{L"正在上传 1/3：a.png", L"正在上传 2/3：b.png"}));
    progress.CloseProgressDialog();
    SetProgressCancelResponder(std::move(previous));

    // Exactly one ProgressCanceled record is expected, carrying the text of the show at which
    // cancel was answered.
    int canceled = 0;
    for (const DialogRecord& r : GetDialogRecords()) {
        if (r.kind == DialogKind::ProgressCanceled) {
            ++canceled;
            EXPECT_EQ(r.text, L"正在上传 2/3：b.png");
        }
    }
    EXPECT_EQ(canceled, 1);
}

TEST_F(DialogTest, ProgressWidgetGetsACancelButtonThatIsHeard)
{
    WmSbInterface progress(-1);
    progress.ShowProgressDialog(L"正在上传效果图照片...", L"处理状态");
    // Asked for after the first show, the button joins at the next one.
    progress.EnableCancel(L"取消");
    progress.ShowProgressDialog(L"正在上传 1/2：a.png", L"处理状态");
    ASSERT_EQ(visibleProgressDialogs().size(), 1u);
    QProgressDialog* dialog = visibleProgressDialogs().front();
    EXPECT_EQ(dialog->labelText(), QStringLiteral("正在上传 1/2：a.png"));
    EXPECT_FALSE(progress.WasCanceled());

    // Calling the cancel slot directly does what a click would, without user input.
    QMetaObject::invokeMethod(dialog, "cancel");  // what the button's click does
    EXPECT_TRUE(progress.WasCanceled());
    progress.CloseProgressDialog();
    EXPECT_TRUE(visibleProgressDialogs().empty());
}

TEST_F(DialogTest, ProgressDialogBlocksNobodyAndRunsNoEvents)
{
    bool postedRan = false;
    // Queued on the application, this lambda can only run when pending events are processed, so it
    // shows whether the dialog processed them.
    QMetaObject::invokeMethod(qApp, [&postedRan] { postedRan = true; }, Qt::QueuedConnection);
    WmSbInterface progress(-1);
    progress.EnableCancel(L"取消");
    progress.ShowProgressDialog(L"正在下载效果图照片...", L"处理状态");
    ASSERT_EQ(visibleProgressDialogs().size(), 1u);
    QProgressDialog* dialog = visibleProgressDialogs().front();
    // By default the dialog is non-modal and no modal widget is active.
    EXPECT_EQ(dialog->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(progress.WasCanceled());
    // The caller's work goes on in the application's loop; the dialog must not turn it itself.
    EXPECT_FALSE(postedRan) << "showing the dialog or asking it ran pending events";
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(postedRan);
    progress.CloseProgressDialog();
}

TEST_F(DialogTest, HostWaitGetsAnApplicationModalDialogOnlyWhenItAsks)
{
    WmSbInterface progress(-1);
    progress.EnableCancel(L"取消");
    // Modality switches between shows of the same dialog (modal, non-modal, modal), and
    // activeModalWidget follows it each time.
    for (bool modal : {true, false, true}) {
        SCOPED_TRACE(modal ? "modal" : "not modal");
        progress.SetApplicationModal(modal);
        progress.ShowProgressDialog(L"正在下载文件...", L"处理状态");
        ASSERT_EQ(visibleProgressDialogs().size(), 1u);
        QProgressDialog* dialog = visibleProgressDialogs().front();
        EXPECT_EQ(dialog->windowModality(), modal ? Qt::ApplicationModal : Qt::NonModal);
        EXPECT_EQ(QApplication::activeModalWidget(), modal ? dialog : nullptr);
    }
    progress.CloseProgressDialog();
    // After closing, no modal widget is left behind.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(progress.WasCanceled());
}
