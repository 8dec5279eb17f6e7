// The page's export entry points: the report through the host's save dialog, the renderings
// through its folder dialog, both for the node the page shows.

#include "PageTestSupport.h"

#include "DeptSurveyViewModel.h"
#include "OverviewReport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTimer>
#include <QApplication>

#include <memory>

using namespace pagetest;

namespace {

// Fixture with department P1 (a name and contractType 2) and a U1 summary holding a building-area
// value. The responder records every dialog request and proposal. It answers OK with answer as the
// path, or cancels when answer is empty.
class ViewModelExport : public PageFixture
{
protected:
    ViewModelExport()
    {
        StDeptDetailData detail;
        detail.name = L"滨江花园二期";
        detail.contractType = 2;
        mgr.depts[L"P1"] = detail;
        mgr.summaries[L"U1"] = summaryWith(L"summary_unit_buildingarea", L"8800.00");
        // Installed before the view model is built, so every dialog the page opens goes through
        // it.
        previous = BASEUI::SetPathDialogResponder([this](const BASEUI::DialogRecord& request, std::wstring& path) {
            requests.push_back(request);
            proposals.push_back(path);
            if (answer.empty())
                return BASEUI::IDCANCEL;
            path = answer;
            return BASEUI::IDOK;
        });
        vm = std::make_unique<DeptSurveyViewModel>();
        out = root.path() + QStringLiteral("/out");
        QDir().mkpath(out);
    }
    ~ViewModelExport() override { BASEUI::SetPathDialogResponder(previous); }

    void select(const std::wstring& id, const std::wstring& name, int type)
    {
        host.leftPane.select(fakehost::FakeLeftPaneMgr::Node{id, name, type});
        EXPECT_TRUE(pagetest::settle(vm.get()));
    }
    // Sorted, so comparisons do not depend on the order the file system lists entries in.
    QStringList filesIn(const QString& dir) const
    {
        QStringList names = QDir(dir).entryList(QDir::Files);
        names.sort();
        return names;
    }

    BASEUI::PathDialogResponder previous;
    std::vector<BASEUI::DialogRecord> requests;
    std::vector<std::wstring> proposals;
    std::wstring answer;
    std::unique_ptr<DeptSurveyViewModel> vm;
    QString out;

    // Runs the export to its end; the number of pictures copied.
    int exportRenderings()
    {
        // The spy exists before the call so an emission during the call is caught. The helper
        // returns 0 when the export is refused, -1 when settling ends without the signal, and
        // otherwise the count carried in the signal's first argument.
        QSignalSpy exported(vm.get(), &DeptSurveyViewModel::renderingsExported);
        if (!vm->exportRenderings())
            return 0;
        EXPECT_TRUE(pagetest::settle(vm.get()));
        return exported.isEmpty() ? -1 : exported[0][0].toInt();
    }
};

TEST_F(ViewModelExport, ReportGoesWhereTheSaveDialogSaysWithTheDefaultNameProposed)
{
    mgr.curProjectId = L"P1";
    host.curProject.projectId = L"P1";
    mgr.curProjectName = L"滨江/花园:项目部";
    mgr.addImages(L"P1", 3, true);
    // Another department shows the current project's facts; the report is named after the project.
    select(L"P2", L"城东项目部", 3);
    // P2 is selected, yet the list holds the three pictures added for P1, the current project.
    ASSERT_EQ(vm->images().size(), 3u);

    answer = (out + QStringLiteral("/report")).toStdWString();
    QSignalSpy written(vm.get(), &DeptSurveyViewModel::reportWritten);
    ASSERT_TRUE(vm->exportPdf());
    ASSERT_TRUE(pagetest::settle(vm.get()));
    ASSERT_EQ(written.size(), 1);
    // reportWritten carries the path first and a success flag second, as the unit test below
    // checks.
    EXPECT_TRUE(written[0][1].toBool());

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, BASEUI::DialogKind::SaveFile);
    EXPECT_NE(requests[0].text.find(L"*.pdf"), std::wstring::npos);
    // The proposal must be exactly DefaultReportFileName for the current project's name and
    // today's date. The separators in that name are left for the function itself to handle.
    EXPECT_EQ(QString::fromStdWString(proposals[0]),
              OVERVIEWEXPORT::DefaultReportFileName(QStringLiteral("滨江/花园:项目部"), QDate::currentDate()));
    // A name given without an extension gets ".pdf".
    EXPECT_EQ(filesIn(out), QStringList{QStringLiteral("report.pdf")});
    QFile pdf(out + QStringLiteral("/report.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    // A "%PDF-" header and a size over 10000 bytes show that a real document was written, not an
    // empty file.
    EXPECT_GT(pdf.size(), 10000);
    EXPECT_TRUE(messages().empty());
    // A busy indicator while the report is made, closed again.
    bool shown = false;
    // progressShown keeps every progress text that was shown; the report's text must be among
    // them, and none may still be open.
    for (const auto& r : progressShown())
        shown = shown || r.text == L"正在生成PDF...";
    EXPECT_TRUE(shown);
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

TEST_F(ViewModelExport, CancelledDialogOrNoFormWritesNothing)
{
    select(L"U1", L"一号楼", 6);
    answer.clear();
    EXPECT_FALSE(vm->exportPdf());
    // A cancelled dialog counts as one request but returns false and leaves the folder empty.
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(filesIn(out).isEmpty());

    // A node type without a form: no dialog, no file.
    select(L"X1", L"其他", 2);
    answer = (out + QStringLiteral("/x.pdf")).toStdWString();
    EXPECT_FALSE(vm->exportPdf());
    EXPECT_FALSE(vm->writeReport(out + QStringLiteral("/y.pdf")));
    // For a type 2 node, both exportPdf and writeReport refuse before any dialog, so the request
    // count stays at one.
    EXPECT_EQ(requests.size(), 1u);
    EXPECT_TRUE(filesIn(out).isEmpty());
}

TEST_F(ViewModelExport, UnitReportIsWrittenWithoutDialogForAutomation)
{
    select(L"U1", L"一号楼", 6);
    QSignalSpy written(vm.get(), &DeptSurveyViewModel::reportWritten);
    // writeReport takes its path directly and opens no dialog, which is why requests stays empty.
    ASSERT_TRUE(vm->writeReport(out + QStringLiteral("/unit.pdf")));
    ASSERT_TRUE(pagetest::settle(vm.get()));
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(written[0][0].toString(), out + QStringLiteral("/unit.pdf"));
    EXPECT_TRUE(written[0][1].toBool());
    EXPECT_TRUE(requests.empty());
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/unit.pdf")).size() > 0);
}

TEST_F(ViewModelExport, RenderingsAreCopiedBesideSameNamedFilesAndMissingOnesDownloaded)
{
    mgr.curProjectId = L"P1";
    host.curProject.projectId = L"P1";
    mgr.addImages(L"P1", 3);
    auto& records = mgr.imagesByOrg[L"P1"];
    // The second record gets a name climbing out of the folder; it must land inside out as
    // "_.._escape.png".
    records[1].fileName = L"../../escape.png";
    select(L"P1", L"一号项目", 3);
    ASSERT_EQ(vm->images().size(), 3u);
    // One original has left the cache since the gallery loaded; the export fetches it again.
    ASSERT_TRUE(QFile::remove(QString::fromStdWString(vm->images()[2].localPath)));
    const int downloadsBefore = mgr.downloadsByKey[records[2].fileUuid];
    {
        // An unrelated Pic1.png already in the folder: the first picture's copy must go beside it
        // as "Pic1 (2).png", leaving its bytes untouched.
        QFile existing(out + QStringLiteral("/Pic1.png"));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("someone else's file");
    }
    // A snapshot of the temporary root, compared afterwards to prove nothing was written outside
    // out.
    const QStringList outside = QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    answer = out.toStdWString();
    EXPECT_EQ(exportRenderings(), 3);

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, BASEUI::DialogKind::PickFolder);
    EXPECT_EQ(filesIn(out), (QStringList{QStringLiteral("Pic1 (2).png"), QStringLiteral("Pic1.png"),
                                         QStringLiteral("Pic3.png"), QStringLiteral("_.._escape.png")}));
    QFile kept(out + QStringLiteral("/Pic1.png"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("someone else's file"));
    QFile copy(out + QStringLiteral("/Pic1 (2).png"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), mgr.fileStore[records[0].fileUuid]);
    EXPECT_EQ(mgr.downloadsByKey[records[2].fileUuid], downloadsBefore + 1);
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outside);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ViewModelExport, CancelStopsTheRenderingExport)
{
    mgr.curProjectId = L"P1";
    host.curProject.projectId = L"P1";
    mgr.addImages(L"P1", 3);
    select(L"P1", L"一号项目", 3);
    answer = out.toStdWString();

    // "取消" on the export's overlay once the first picture has been copied.
    QSignalSpy exported(vm.get(), &DeptSurveyViewModel::renderingsExported);
    ASSERT_TRUE(vm->exportRenderings());
    // The export overlay is busy as soon as the call returns, and a second export is refused while
    // it runs.
    EXPECT_TRUE(vm->exportBusy()->busy());
    // The export refuses a second one while it runs.
    EXPECT_FALSE(vm->exportRenderings());
    // The 1 ms timer wakes WaitForMoreEvents regularly, so the loop re-checks the folder instead
    // of blocking.
    QTimer tick;
    tick.start(1);
    while (filesIn(out).isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    vm->exportBusy()->cancel();
    // cancel clears the overlay at once, even before the running copy finishes.
    EXPECT_FALSE(vm->exportBusy()->busy());
    ASSERT_TRUE(pagetest::settle(vm.get()));
    // A copy already on its way when "取消" came is counted when it is done.
    if (exported.isEmpty())
        ASSERT_TRUE(exported.wait(10000));
    ASSERT_EQ(exported.size(), 1);
    const int copied = exported[0][0].toInt();
    EXPECT_LT(copied, 3);
    // Fewer than three pictures are copied, and the files on disk match the count in the signal
    // exactly.
    EXPECT_EQ(filesIn(out).size(), copied);
    EXPECT_TRUE(messages().empty());
}

TEST_F(ViewModelExport, RenderingThatCannotBeFetchedIsReported)
{
    mgr.curProjectId = L"P1";
    host.curProject.projectId = L"P1";
    mgr.addImages(L"P1", 2);
    select(L"P1", L"一号项目", 3);
    // With both the cached original and the server's bytes gone, the first picture can neither be
    // copied nor fetched. Only Pic2.png is exported, and one message reports the single failure.
    ASSERT_TRUE(QFile::remove(QString::fromStdWString(vm->images()[0].localPath)));
    mgr.fileStore.erase(mgr.imagesByOrg[L"P1"][0].fileUuid);

    answer = out.toStdWString();
    EXPECT_EQ(exportRenderings(), 1);
    EXPECT_EQ(filesIn(out), QStringList{QStringLiteral("Pic2.png")});
    const auto shown = messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, L"有1张效果图未能导出");
}

}  // namespace
