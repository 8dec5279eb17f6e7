// Taking the overview along: the shown form and the node's renderings as a PDF report or on paper,
// and the original pictures copied into a folder.

#include "DeptSurveyViewModel.h"

#include "DeptSurveyViewModelSupport.h"
#include "PoolTask.h"
#include "FormReport.h"
#include "OverviewReport.h"
#include "RenderingExport.h"

#include "basetools/BaseTools.h"
#include "baseui/BaseUI.h"
#include "disclosurepackage/DisclosureManageMgr.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QThread>

#include <memory>

#if defined(Q_OS_UNIX)
#include <pwd.h>
#include <unistd.h>
#endif

using namespace VERIZIRERUV;
using namespace OVERVIEWEXPORT;
using DEPTSURVEYVM::guarded;
using DEPTSURVEYVM::surveyMgr;
using namespace DEPTSURVEYVM;
using VERIZIRERUV::JobPtr;
using VERIZIRERUV::Panel;
using VERIZIRERUV::RunOnPool;

namespace {


// Filter handed to the save dialog in exportPdf; kProgressCaption titles the progress dialog that
// the report and print jobs show.
const wchar_t* const kPdfFilter = L"PDF 文件 (*.pdf)|*.pdf||";
const wchar_t* const kProgressCaption = L"处理状态";

// The gallery's cached thumbnail of record; the local original when there is none yet.
QString thumbnailFor(const StEffectImageData& record)
{
    // Tries the cached thumbnail first, then the local original; when neither file exists the
    // picture gets an empty path.
    const std::wstring thumbnail = thumbnailPathFor(record);
    if (fileExists(thumbnail))
        return QString::fromStdWString(thumbnail);
    return fileExists(record.localPath) ? QString::fromStdWString(record.localPath) : QString();
}

// Takes USER, then LOGNAME, and on Unix falls back to the password entry of the process's uid; the
// name stays empty when every source fails, including a getpwuid_r error.
QString userName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
#if defined(Q_OS_UNIX)
    // Started without a login shell (a service, a desktop launcher), the account still has a name.
    if (name.isEmpty()) {
        struct passwd entry{};
        struct passwd* found = nullptr;
        char buffer[4096];
        if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
            name = QString::fromLocal8Bit(found->pw_name);
    }
#endif
    return name;
}

// The print dialog is parented to the disclosure manager's widget so it sits over the host window;
// it gets no parent when that manager is not found.
QWidget* dialogParent()
{
    auto* disclosure = BASECORE::FRAME::FindMgr<DISCLOSUREPACKAGE::IDisclosureManageMgr>(
        DISCLOSUREPACKAGE::kDisclosureManageMgrKey);
    return disclosure ? disclosure->GetParentWidget() : nullptr;
}

// The node whose facts the page shows: for a project department that is the current project,
// whichever department was picked in the tree.
QString shownNodeName(const DeptSurveyViewModel& model)
{
    // For a project department the current project's name wins, unless the manager is missing or
    // returns an empty name; every other case, and those two, fall back to the selected node's
    // name.
    if (model.orgNodeType() == kNodeTypeProjectDept) {
        IDeptSurveyMgr* mgr = surveyMgr();
        const std::wstring project = mgr ? mgr->GetCurProjectOrgName() : std::wstring();
        if (!project.empty())
            return QString::fromStdWString(project);
    }
    return QString::fromStdWString(model.currentNode().name);
}

// What the page shows for the node, as plain values; false when it shows no form.
bool collectReport(const DeptSurveyViewModel& model, ReportContent& content)
{
    // Only what was loaded (or stored) for the node is reported: a failed load shows nothing.
    if (model.orgNodeType() == kNodeTypeProjectDept && model.deptSurveyForm() && model.deptLoad()->hasData()) {
        content.title = QStringLiteral("项目概况");
        content.fields = DeptFormFields(*model.deptSurveyForm());
    } else if (model.orgNodeType() == kNodeTypeUnitProject && model.unitSurveyForm() && model.unitLoad()->hasData()) {
        content.title = QStringLiteral("工程概况");
        content.fields = UnitFormFields(*model.unitSurveyForm());
    } else {
        return false;
    }
    // The node name is taken only after a form was chosen, so a page with no loaded form never
    // builds a half-filled report.
    content.nodeName = shownNodeName(model);
    // A stored copy says so on paper as on screen.
    const LoadState* load = model.orgNodeType() == kNodeTypeProjectDept ? model.deptLoad() : model.unitLoad();
    // Only a stored copy gets a note, so a report of live data carries none.
    if (load->offline())
        content.note = load->statusText();
    // Pictures go into the report in the order of images(). The cover is the first cover record
    // whose thumbnail path is non-empty. Example: if the first cover has no file on disk, a later
    // cover's path can still fill coverPath.
    for (const StEffectImageData& record : model.images()) {
        ReportPicture picture;
        picture.name = QString::fromStdWString(record.fileName);
        // A createTime of zero or less leaves the date empty. Otherwise the seconds are shown as a
        // local date such as 2020-01-31.
        picture.uploadDate = record.createTime > 0
                                 ? QDateTime::fromSecsSinceEpoch(record.createTime).toString(QStringLiteral("yyyy-MM-dd"))
                                 : QString();
        picture.uploader = QString::fromStdWString(record.createUser);
        picture.sizeText = QString::fromStdWString(record.sizeText);
        picture.thumbnailPath = thumbnailFor(record);
        if (record.isCover && content.coverPath.isEmpty())
            content.coverPath = picture.thumbnailPath;
        content.pictures.push_back(picture);
    }
    content.user = userName();
    content.exportTime = QDateTime::currentDateTime();
    return true;
}

}  // namespace

// No failure callback is given, so a failed write shows only through reportWritten and the warning
// log.
bool DeptSurveyViewModel::writeReport(const QString& path)
{
    return startReport(path, nullptr);
}

bool DeptSurveyViewModel::startReport(const QString& path, Then onFailure)
{
    // started stays false whenever a check returns early; only a job that was actually started
    // reports true.
    bool started = false;
    guarded("writing the overview report", [this, &path, &onFailure, &started] {
        // One export at a time: the panel refuses a second one while the first runs.
        ReportContent content;
        if (m_jobs->busy(Panel::Export) || path.isEmpty() || !collectReport(*this, content))
            return;
        // The progress dialog is closed both by atEnd and by the completion step, so it also goes
        // away when the job ends through "取消".
        const JobPtr job = m_jobs->start(Panel::Export, QStringLiteral("正在生成PDF..."));
        auto progress = std::make_shared<BASEUI::WmSbInterface>(-1);
        progress->ShowProgressDialog(L"正在生成PDF...", kProgressCaption);
        job->atEnd([progress] { progress->CloseProgressDialog(); });
        // The error text is shared so that the pool task can write into it and the UI step can log
        // it afterwards.
        auto error = std::make_shared<QString>();
        // PrepareReport and WriteReportPdf run on the pool against a copy of content. The bool
        // they return reaches the continuation as a step of the job.
        m_jobs->then(job, RunOnPool([content, path, error] { return WriteReportPdf(PrepareReport(content), path, error.get()); }),
                     [this, job, path, progress, error, onFailure](bool written) {
                         progress->CloseProgressDialog();
                         m_jobs->finish(job);
                         if (!written)
                             BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING,
                                                        L"overview report not written: " + error->toStdWString());
                         emit reportWritten(path, written);
                         // onFailure runs only after a write that failed; a canceled job emits
                         // reportWritten(false) but never calls onFailure.
                         if (!written && onFailure)
                             onFailure();
                     });
        // A canceled report is not written, and not a failure to tell.
        job->onUserCancel([this, path] { emit reportWritten(path, false); });
        // The cancel handler is registered before started is set, so every started report ends in
        // exactly one of the two reportWritten paths.
        started = true;
    });
    return started;
}

bool DeptSurveyViewModel::exportPdf()
{
    bool started = false;
    guarded("exporting the overview report", [this, &started] {
        // Only project departments and unit projects can be exported. The busy check refuses a
        // second export while one runs.
        if (m_jobs->busy(Panel::Export) || (m_orgNodeType != kNodeTypeProjectDept && m_orgNodeType != kNodeTypeUnitProject))
            return;
        std::wstring path = DefaultReportFileName(shownNodeName(*this), QDate::currentDate()).toStdWString();
        // The save dialog is modal and the page may be destroyed while it is open, so self is
        // checked after it returns.
        QPointer<DeptSurveyViewModel> self(this);
        if (BASEUI::SaveFileDialog(kPdfFilter, path) != BASEUI::IDOK || path.empty() || !self)
            return;
        QString file = QString::fromStdWString(path);
        // A name typed without a suffix gets ".pdf": "概况" becomes "概况.pdf". A name such as "a.txt"
        // keeps its own suffix.
        if (QFileInfo(file).suffix().isEmpty()) {
            file += QStringLiteral(".pdf");
            // The dialog asked about the name typed, not about the one with ".pdf" added.
            if (QFileInfo::exists(file) &&
                (BASEUI::ShowMessageBox(file.toStdWString() + L" 已存在，是否替换？", BASEUI::MSGBOX_QUESTION) ==
                     BASEUI::IDCANCEL ||
                 !self))
                return;
        }
        // The same notice covers a start that startReport refused, such as no loaded form, and a
        // write that failed later; a canceled report shows none.
        const auto tell = [] { BASEUI::ShowMessageBox(L"PDF导出失败", BASEUI::MSGBOX_NOTICE); };
        started = startReport(file, tell);
        if (!started)
            tell();
    });
    return started;
}

bool DeptSurveyViewModel::printReport()
{
    bool started = false;
    guarded("printing the overview report", [this, &started] {
        ReportContent content;
        // QPrintDialog needs a widget application. Refusing to print without one keeps the dialog
        // from being built in a console process.
        if (m_jobs->busy(Panel::Export) || !qobject_cast<QApplication*>(QCoreApplication::instance()) ||
            !collectReport(*this, content))
            return;
        // The printer is shared so it outlives this lambda and is still there when the
        // continuation paints; the page is A4 portrait at high resolution, full page.
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageOrientation(QPageLayout::Portrait);
        printer->setFullPage(true);
        printer->setDocName(content.title + QStringLiteral("：") + content.nodeName);
        QPointer<DeptSurveyViewModel> self(this);
        QPrintDialog dialog(printer.get(), dialogParent());
        // The export panel is checked again because another export may have started while the
        // modal dialog was open.
        if (dialog.exec() != QDialog::Accepted || !self || m_jobs->busy(Panel::Export))
            return;
        const JobPtr job = m_jobs->start(Panel::Export, QStringLiteral("正在准备打印..."));
        auto progress = std::make_shared<BASEUI::WmSbInterface>(-1);
        progress->ShowProgressDialog(L"正在准备打印...", kProgressCaption);
        job->atEnd([progress] { progress->CloseProgressDialog(); });
        // Only the layout work goes to the pool; painting happens in the continuation on the UI
        // thread.
        m_jobs->then(job, RunOnPool([content] { return PrepareReport(content); }),
                     [this, job, printer, progress](const PreparedReport& prepared) {
                         progress->CloseProgressDialog();
                         m_jobs->finish(job);
                         QPainter painter;
                         bool printed = false;
                         // printed is true only when begin succeeds and end reports success; a
                         // printer that cannot start reports false without painting.
                         if (painter.begin(printer.get())) {
                             PaintReport(painter, *printer, prepared);
                             printed = painter.end();
                         }
                         emit reportPrinted(printed);
                     });
        started = true;
    });
    return started;
}

// An empty gallery, a canceled folder choice or a path that is not a folder starts nothing and
// returns false.
bool DeptSurveyViewModel::exportRenderings()
{
    bool started = false;
    guarded("exporting the renderings", [this, &started] {
        if (m_jobs->busy(Panel::Export) || m_images.empty())
            return;
        std::wstring folder;
        QPointer<DeptSurveyViewModel> self(this);
        if (BASEUI::PickFolderDialog(folder) != BASEUI::IDOK || folder.empty() || !self || m_jobs->busy(Panel::Export))
            return;
        const QString target = QString::fromStdWString(folder);
        if (!QFileInfo(target).isDir())
            return;

        // The list may change while the export runs; it works on a copy.
        struct Export
        {
            std::vector<StEffectImageData> images;
            // position is the next picture to handle; copied and failed count finished copies;
            // told makes the end signal fire once.
            std::size_t position = 0;
            int copied = 0;
            int failed = 0;
            bool copying = false;   // a copy runs on the pool; "取消" cannot stop it
            bool canceled = false;
            bool told = false;
        };
        auto state = std::make_shared<Export>();
        state->images = m_images;
        const JobPtr job = m_jobs->start(Panel::Export, QStringLiteral("正在导出效果图..."));
        // The end is told once, with every file that was written, a copy that ran on after
        // "取消" included.
        const auto tell = [this, state] {
            if (state->told)
                return;
            state->told = true;
            emit renderingsExported(state->copied, state->failed);
        };
        // On cancel the end is told at once only if no copy is in flight. Otherwise the copy's UI
        // step counts it first and then tells.
        job->onUserCancel([state, tell] {
            state->canceled = true;
            if (!state->copying)
                tell();
        });
        const VERIZIRERUV::UiPost ui = m_jobs->ui();
        QPointer<DeptSurveyViewModel> page(this);
        // A picture a step: the download (what the cache lacks, as the gallery does; offline the
        // cache only) is the host's transfer, the copy runs on the pool.
        m_jobs->repeat(job, [this, job, state, target, tell, ui, page](const Then& again) {
            // After the last picture the job finishes and the counts are signalled. Example: five
            // pictures with one failure emit (4, 1) and show "有1张效果图未能导出".
            if (state->position >= state->images.size()) {
                m_jobs->finish(job);
                tell();
                if (state->failed > 0)
                    BASEUI::ShowMessageBox(QStringLiteral("有%1张效果图未能导出").arg(state->failed).toStdWString(),
                                           BASEUI::MSGBOX_NOTICE);
                return;
            }
            // position moves on before the work, so each pass of repeat handles the next picture
            // even when this one fails.
            const std::size_t at = state->position++;
            m_jobs->setStep(job, QStringLiteral("正在导出效果图 %1/%2").arg(at + 1).arg(state->images.size()));
            StEffectImageData& record = state->images[at];
            // A missing local file is fetched first. If the page went away, the job ended, or a
            // canceled download ended it, the step returns without again, which stops the loop.
            if (!fileExists(record.localPath)) {
                const bool arrived = fetchPicture(record);
                if (!page || !VERIZIRERUV::JobRunner::live(job) || (!arrived && endedByCanceledDownload(job)))
                    return;
            }
            const QString source = QString::fromStdWString(record.localPath);
            const QString name = QString::fromStdWString(record.fileName);
            // present is checked again after the fetch. A picture that never arrived is not copied
            // and counts as failed.
            const bool present = fileExists(record.localPath);
            state->copying = true;
            RunOnPool([present, source, target, name] {
                QString error;
                const bool copied = present && !CopyIntoFolder(source, target, name, &error).isEmpty();
                return std::make_pair(copied, error);
            }).then([ui, page, state, at, again, tell](pplx::task<std::pair<bool, QString>> copy) {
                // If the pool task throws, the result stays false with "copy failed" as its text,
                // so the picture counts as failed.
                std::pair<bool, QString> result{false, QStringLiteral("copy failed")};
                try {
                    result = copy.get();
                } catch (...) {
                }
                // The result goes back through the runner's UI post. If the page is gone, nothing
                // is counted or signalled.
                ui([page, state, at, again, tell, result] {
                    if (!page)
                        return;
                    state->copying = false;
                    if (result.first) {
                        ++state->copied;
                    } else {
                        ++state->failed;
                        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING, L"overview: rendering not exported: " +
                                                                               state->images[at].fileName + L" " +
                                                                               result.second.toStdWString());
                    }
                    // After a cancel the loop stops here and the signal includes this last copy;
                    // otherwise again schedules the next picture.
                    if (state->canceled)
                        tell();
                    else
                        again();
                });
            });
        });
        started = true;
    });
    return started;
}
