// Taking the overview along: the shown form and the node's renderings as a PDF report or on paper,
// and the original pictures copied into a folder.

#include "DeptSurveyViewModel.h"

#include "DeptSurveyViewModelSupport.h"
#include "PageWait.h"
#include "FormReport.h"
#include "OverviewReport.h"
#include "RenderingExport.h"

#include "basetools/BaseTools.h"
#include "baseui/BaseUI.h"
#include "disclosurepackage/DisclosureManageMgr.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QThread>

#include <memory>

using namespace VERIZIRERUV;
using namespace OVERVIEWEXPORT;
using DEPTSURVEYVM::guarded;
using DEPTSURVEYVM::surveyMgr;
using namespace DEPTSURVEYVM;

namespace {


const wchar_t* const kPdfFilter = L"PDF 文件 (*.pdf)|*.pdf||";
const wchar_t* const kProgressCaption = L"处理状态";

// One export at a time: the waits below turn the event loop, and a second click must not start
// another export over the first.
bool g_exportRunning = false;

struct ExportGuard
{
    ExportGuard() : owns(!g_exportRunning) { g_exportRunning = true; }
    ~ExportGuard()
    {
        if (owns)
            g_exportRunning = false;
    }
    const bool owns;
};

// Runs work on the pool while this thread keeps painting, as every wait of the page does.
template <class Result, class Work>
Result runWhilePainting(Work work)
{
    return VERIZIRERUV::PageWait::await(pplx::create_task([&work] { return work(); }));
}

// The gallery's cached thumbnail of record; the local original when there is none yet.
QString thumbnailFor(const StEffectImageData& record)
{
    const std::wstring thumbnail = thumbnailPathFor(record);
    if (fileExists(thumbnail))
        return QString::fromStdWString(thumbnail);
    return fileExists(record.localPath) ? QString::fromStdWString(record.localPath) : QString();
}

QString userName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("LOGNAME");
    return name;
}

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
    content.nodeName = shownNodeName(model);
    for (const StEffectImageData& record : model.images()) {
        ReportPicture picture;
        picture.name = QString::fromStdWString(record.fileName);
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

bool DeptSurveyViewModel::writeReport(const QString& path)
{
    bool written = false;
    guarded("writing the overview report", [this, &path, &written] {
        ExportGuard guard;
        ReportContent content;
        if (!guard.owns || path.isEmpty() || !collectReport(*this, content))
            return;
        QString error;
        BASEUI::WmSbInterface progress(-1);
        progress.ShowProgressDialog(L"正在生成PDF...", kProgressCaption);
        written = runWhilePainting<bool>([&content, &path, &error] {
            return WriteReportPdf(PrepareReport(content), path, &error);
        });
        progress.CloseProgressDialog();
        if (!written)
            BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING, L"overview report not written: " + error.toStdWString());
    });
    return written;
}

bool DeptSurveyViewModel::exportPdf()
{
    bool written = false;
    guarded("exporting the overview report", [this, &written] {
        if (g_exportRunning || (m_orgNodeType != kNodeTypeProjectDept && m_orgNodeType != kNodeTypeUnitProject))
            return;
        std::wstring path = DefaultReportFileName(shownNodeName(*this), QDate::currentDate()).toStdWString();
        if (BASEUI::SaveFileDialog(kPdfFilter, path) != BASEUI::IDOK || path.empty())
            return;
        QString file = QString::fromStdWString(path);
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".pdf");
        written = writeReport(file);
        if (!written)
            BASEUI::ShowMessageBox(L"PDF导出失败", BASEUI::MSGBOX_NOTICE);
    });
    return written;
}

bool DeptSurveyViewModel::printReport()
{
    bool printed = false;
    guarded("printing the overview report", [this, &printed] {
        ExportGuard guard;
        ReportContent content;
        if (!guard.owns || !qobject_cast<QApplication*>(QCoreApplication::instance()) || !collectReport(*this, content))
            return;
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setFullPage(true);
        printer.setDocName(content.title + QStringLiteral("：") + content.nodeName);
        QPrintDialog dialog(&printer, dialogParent());
        if (dialog.exec() != QDialog::Accepted)
            return;
        BASEUI::WmSbInterface progress(-1);
        progress.ShowProgressDialog(L"正在准备打印...", kProgressCaption);
        const PreparedReport prepared =
            runWhilePainting<PreparedReport>([&content] { return PrepareReport(content); });
        progress.CloseProgressDialog();
        QPainter painter;
        if (!painter.begin(&printer))
            return;
        PaintReport(painter, printer, prepared);
        printed = painter.end();
    });
    return printed;
}

int DeptSurveyViewModel::exportRenderings()
{
    int copied = 0;
    guarded("exporting the renderings", [this, &copied] {
        ExportGuard guard;
        if (!guard.owns || m_images.empty())
            return;
        std::wstring folder;
        if (BASEUI::PickFolderDialog(folder) != BASEUI::IDOK || folder.empty())
            return;
        const QString target = QString::fromStdWString(folder);
        if (!QFileInfo(target).isDir())
            return;

        // The list may change while the loop below turns; work on a copy.
        std::vector<StEffectImageData> images = m_images;
        const int total = static_cast<int>(images.size());
        QPointer<QProgressDialog> progress;
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            progress = new QProgressDialog(QStringLiteral("正在导出效果图..."), QStringLiteral("取消"), 0, total,
                                           dialogParent());
            progress->setWindowTitle(QStringLiteral("导出效果图"));
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setMinimumDuration(300);
            progress->setAutoClose(false);
        }
        int failed = 0;
        for (int i = 0; i < total; ++i) {
            if (progress) {
                progress->setValue(i);
                QCoreApplication::processEvents();
                if (progress->wasCanceled())
                    break;
            }
            StEffectImageData& record = images[static_cast<std::size_t>(i)];
            // Downloads what the cache lacks, as the gallery does (offline: the cache only).
            if (!fileExists(record.localPath))
                fetchPicture(record);
            QString error;
            if (fileExists(record.localPath) &&
                !CopyIntoFolder(QString::fromStdWString(record.localPath), target,
                                QString::fromStdWString(record.fileName), &error).isEmpty()) {
                ++copied;
            } else {
                ++failed;
                BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING,
                                           L"overview: rendering not exported: " + record.fileName + L" " +
                                               error.toStdWString());
            }
        }
        if (progress) {
            progress->setValue(total);
            delete progress.data();
        }
        if (failed > 0)
            BASEUI::ShowMessageBox(QStringLiteral("有%1张效果图未能导出").arg(failed).toStdWString(),
                                   BASEUI::MSGBOX_NOTICE);
    });
    return copied;
}
