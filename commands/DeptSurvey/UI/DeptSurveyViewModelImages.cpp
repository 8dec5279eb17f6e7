// Effect-image side of the view model: gallery, edit window, upload, delete, cover, title bar.

#include "DeptSurveyViewModel.h"

#include "DeptSurveyClashDialog.h"
#include "DeptSurveyEditWindow.h"
#include "DeptSurveyImageFiles.h"
#include "DeptSurveyImgViewer.h"
#include "DeptSurveyViewModelSupport.h"
#include "PoolTask.h"

#include "basecore/BaseCoreData.h"
#include "basetools/BaseTools.h"
#include "baseui/BaseUI.h"
#include "disclosurepackage/DisclosureManageMgr.h"

#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QPointer>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickView>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <ctime>
#include <memory>
#include <numeric>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace VERIZIRERUV;
using DEPTSURVEYVM::guarded;
using DEPTSURVEYVM::selectedNode;
using DEPTSURVEYVM::surveyMgr;
using namespace DEPTSURVEYVM;
using VERIZIRERUV::JobPtr;
using VERIZIRERUV::Panel;

namespace {

constexpr std::size_t kMaxImagesPerNode = 50;
constexpr int kThumbnailSize = 720;

const wchar_t* const kProgressCaption = L"处理状态";
const wchar_t* const kPictureFilter = L"常规图片文件|*.bmp;*.jpg;*.jpeg;*.png||";
const char* const kEditViewSource = "qrc:/commands/DeptSurvey/UI/Qml/DeptSurveyImgEditView.qml";

// A thumbnail is named after the picture's content hash, so one written after its picture shows
// that picture; decoding the picture again would only produce the same file.
bool isThumbnailCurrent(const std::wstring& thumbnailPath, const std::wstring& picturePath)
{
    const QFileInfo thumbnail(QString::fromStdWString(thumbnailPath));
    if (!thumbnail.isFile() || thumbnail.size() == 0)
        return false;
    const QFileInfo picture(QString::fromStdWString(picturePath));
    return thumbnail.lastModified() >= picture.lastModified();
}

QString dateText(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!localtime_r(&time, &local))
        return QString();
    char buffer[32];
    if (std::strftime(buffer, sizeof buffer, "%Y-%m-%d", &local) == 0)
        return QString();
    return QString::fromLatin1(buffer);
}

QString fromW(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

// Decoding on pool threads while pictures download spreads the freed buffers over several of the
// C library's per-thread heaps, which keep them: after a cold load of fifty photographs the
// process would stay tens of MiB above what it uses. Handing the free pages back after each
// thumbnail keeps the resident size near what is in use.
void releaseFreedMemory()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Makes the thumbnail of a picture on the pool unless a current one is there; the task says
// whether there is one afterwards.
pplx::task<bool> makeThumbnail(const std::wstring& picture, const std::wstring& thumbnail)
{
    return VERIZIRERUV::RunOnPool([picture, thumbnail] {
        if (isThumbnailCurrent(thumbnail, picture))
            return true;
        std::wstring output;
        const bool made = BASETOOLS::CPicChangeTool::PicSizeChange(picture, thumbnail, kThumbnailSize, output);
        releaseFreedMemory();
        return made && fileExists(thumbnail);
    });
}

}  // namespace

bool DeptSurveyViewModel::localPicture(StEffectImageData& record)
{
    auto cached = m_pathCache.find(record.fileUuid);
    if (cached != m_pathCache.end() && fileExists(cached->second)) {
        record.localPath = cached->second;
        return true;
    }
    return false;
}

bool DeptSurveyViewModel::fetchPicture(StEffectImageData& record)
{
    if (localPicture(record))
        return true;
    IDeptSurveyMgr* mgr = surveyMgr();
    // Offline only what is in the cache already can be shown.
    if (!mgr)
        record.localPath.clear();
    else if (m_imagesLoad->offline())
        record.localPath = mgr->GetCachedEffectImageFile(record, kCacheSubDir, kPictureCacheName);
    else
        record.localPath = mgr->GetEffectImageCacheFile(record, kCacheSubDir, kPictureCacheName);
    // Only a file that arrived is remembered, so a failed download is tried again on the next load.
    if (fileExists(record.localPath)) {
        m_pathCache[record.fileUuid] = record.localPath;
        return true;
    }
    m_pathCache.erase(record.fileUuid);
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING,
                               L"overview page: effect image not available locally: " + record.fileName);
    return false;
}

bool DeptSurveyViewModel::endedByCanceledDownload(const JobPtr& job)
{
    IDeptSurveyMgr* mgr = surveyMgr();
    if (!mgr || m_imagesLoad->offline() || !mgr->LastDownloadCanceled())
        return false;
    m_jobs->cancel(job->panel(), true);
    return true;
}

void DeptSurveyViewModel::loadImages(const StNodeInfo& node)
{
    if (!m_imgList)
        return;
    const JobPtr job = m_jobs->start(Panel::Gallery, QStringLiteral("正在加载效果图…"));
    loadImagesIn(job, node, [this, job] { m_jobs->finish(job); });
}

void DeptSurveyViewModel::loadImagesIn(const JobPtr& job, const StNodeInfo& node, Then next)
{
    if (!m_imgList) {
        next();
        return;
    }
    const unsigned generation = ++m_imageGeneration;
    m_imgList->clear();

    IDeptSurveyMgr* mgr = surveyMgr();
    if (!mgr) {
        next();
        return;
    }
    m_images.clear();
    // "取消" before the list is in leaves no list; after it, what arrived stays.
    auto listed = std::make_shared<bool>(false);
    job->onUserCancel([this, listed] {
        if (*listed)
            m_imagesLoad->setInterrupted(StFailure{FailureKind::Canceled, 0, {}});
        else
            m_imagesLoad->setFailed(StFailure{FailureKind::Canceled, 0, {}});
    });
    m_jobs->then(job, mgr->GetDeptEffectImageListAsync(node.id, m_jobs->ui(), job->token()),
                 [this, job, node, generation, listed, next](Outcome<std::vector<StEffectImageData>> list) {
                     if (generation != m_imageGeneration)
                         return;
                     *listed = true;
                     if (list.ok) {
                         m_images = std::move(list.value);
                         m_imagesLoad->setLoaded(node.id);
                     } else {
                         std::int64_t storedAt = 0;
                         std::vector<StEffectImageData> stored;
                         IDeptSurveyMgr* m = surveyMgr();
                         if (m && list.failure.isTransport() && m->GetStoredEffectImages(node.id, stored, storedAt)) {
                             m_images = std::move(stored);
                             m_imagesLoad->setOffline(node.id, storedAt);
                         } else {
                             m_imagesLoad->setFailed(list.failure);
                             next();
                             return;
                         }
                     }
                     auto progress = std::make_shared<BASEUI::WmSbInterface>(-1);
                     progress->ShowProgressDialog(L"正在下载效果图照片...", kProgressCaption);
                     // However the load ends, the dialog is closed again.
                     job->atEnd([progress] { progress->CloseProgressDialog(); });
                     m_jobs->setStep(job, QStringLiteral("正在下载效果图照片..."));
                     fillGallery(job, generation, [progress, next] {
                         progress->CloseProgressDialog();
                         next();
                     });
                 });
}

void DeptSurveyViewModel::fillGallery(const JobPtr& job, unsigned generation, Then next)
{
    // Every row at once, in the server's order; a row shows a placeholder tile until its
    // thumbnail is ready.
    auto rows = std::make_shared<std::vector<QPointer<DeptSurveyImgModel>>>();
    for (const StEffectImageData& record : m_images) {
        auto* item = new DeptSurveyImgModel(this, QUrl(), fromW(record.fileName), fromW(record.imageId),
                                            record.isCover, QUrl());
        rows->push_back(item);
        m_imgList->append(item);
        emit imgListChanged();
    }

    // The picture shown large (the cover, else the first) is fetched first.
    auto order = std::make_shared<std::vector<std::size_t>>(m_images.size());
    for (std::size_t i = 0; i < order->size(); ++i)
        (*order)[i] = i;
    const auto cover = std::find_if(m_images.begin(), m_images.end(),
                                    [](const StEffectImageData& record) { return record.isCover; });
    if (cover != m_images.end())
        std::rotate(order->begin(), order->begin() + (cover - m_images.begin()),
                    order->begin() + (cover - m_images.begin()) + 1);

    // One picture a step: its download is the host's transfer; its thumbnail is made on the pool
    // while the next one downloads, and lands in its row as it is done. The load ends when every
    // thumbnail is in.
    struct Progress
    {
        std::size_t position = 0;
        int thumbnails = 0;
        bool downloaded = false;
    };
    auto state = std::make_shared<Progress>();
    auto maybeDone = [state, next] {
        if (state->downloaded && state->thumbnails == 0)
            next();
    };
    m_jobs->repeat(job, [this, job, generation, rows, order, state, maybeDone](const Then& again) {
        if (generation != m_imageGeneration)
            return;
        if (state->position >= order->size()) {
            state->downloaded = true;
            maybeDone();
            return;
        }
        const std::size_t index = (*order)[state->position++];
        // A copy: the host's transfer turns no loop of ours, but a host may, and the list may be
        // another node's when it returns.
        StEffectImageData record = m_images[index];
        QPointer<DeptSurveyViewModel> self(this);
        const bool arrived = fetchPicture(record);
        // The page may have moved on meanwhile.
        if (!self || !JobRunner::live(job) || generation != m_imageGeneration)
            return;
        if (!arrived && endedByCanceledDownload(job))
            return;
        m_images[index].localPath = record.localPath;
        const QPointer<DeptSurveyImgModel> row = (*rows)[index];
        const std::wstring thumbnailPath = thumbnailPathFor(record);
        if (arrived && row)
            row->setImgPath(QUrl::fromLocalFile(fromW(record.localPath)));
        if (arrived && !thumbnailPath.empty()) {
            ++state->thumbnails;
            m_jobs->then(job, makeThumbnail(record.localPath, thumbnailPath),
                         [this, generation, row, thumbnailPath, state, maybeDone](bool made) {
                             --state->thumbnails;
                             if (generation != m_imageGeneration)
                                 return;
                             if (made && row)
                                 row->setMinImgPath(QUrl::fromLocalFile(fromW(thumbnailPath)));
                             maybeDone();
                         });
        }
        again();
    });
}

void DeptSurveyViewModel::reloadProjectImagesIn(const JobPtr& job, Then next)
{
    if (!surveyMgr()) {
        next();
        return;
    }
    const StNodeInfo project = currentProjectNode();
    if (!project.isSameNode(selectedNode())) {
        setOrgModelEditor(false);
        if (m_deptForm)
            m_deptForm->setAuthority(false);
    }
    loadImagesIn(job, project, std::move(next));
}

std::vector<std::size_t> DeptSurveyViewModel::filteredImages() const
{
    std::vector<std::size_t> selection;
    for (std::size_t i = 0; i < m_images.size(); ++i) {
        if (m_searchText.isEmpty() || fromW(m_images[i].fileName).contains(m_searchText, Qt::CaseSensitive))
            selection.push_back(i);
    }
    return selection;
}

void DeptSurveyViewModel::rebuildEditImageList()
{
    if (!m_imgEditList)
        return;
    const unsigned generation = ++m_editListGeneration;
    m_imgEditList->clear();
    // Rows at once with what is here; a missing thumbnail is made on the pool and a missing
    // picture downloaded as a step of the image panel's job, each landing in its row.
    struct Missing
    {
        std::size_t index;
        QPointer<DeptSurveyImgModel> row;
    };
    std::vector<Missing> missing;
    for (std::size_t index : filteredImages()) {
        StEffectImageData& record = m_images[index];
        const bool here = localPicture(record);
        const std::wstring thumbnailPath = thumbnailPathFor(record);
        QUrl thumbnail;
        if (here && !thumbnailPath.empty() && isThumbnailCurrent(thumbnailPath, record.localPath))
            thumbnail = QUrl::fromLocalFile(fromW(thumbnailPath));
        auto* item = new DeptSurveyImgModel(this, here ? QUrl::fromLocalFile(fromW(record.localPath)) : QUrl(),
                                            fromW(record.fileName), fromW(record.imageId), record.isCover, thumbnail);
        m_imgEditList->append(item);
        emit imgEditListChanged();
        if (!here || (thumbnail.isEmpty() && !thumbnailPath.empty()))
            missing.push_back(Missing{index, item});
    }
    if (missing.empty())
        return;

    QPointer<DeptSurveyViewModel> self(this);
    const VERIZIRERUV::UiPost ui = m_jobs->ui();
    const auto thumbnailFor = [self, ui, generation](const StEffectImageData& record,
                                                     const QPointer<DeptSurveyImgModel>& row) {
        const std::wstring thumbnailPath = thumbnailPathFor(record);
        if (thumbnailPath.empty() || record.localPath.empty())
            return;
        makeThumbnail(record.localPath, thumbnailPath).then([self, ui, generation, row, thumbnailPath](pplx::task<bool> made) {
            bool there = false;
            try {
                there = made.get();
            } catch (...) {
            }
            if (!there)
                return;
            // Back on the page's thread, if the page and this list are still there.
            ui([self, generation, row, thumbnailPath] {
                if (self && row && generation == self->m_editListGeneration)
                    row->setMinImgPath(QUrl::fromLocalFile(fromW(thumbnailPath)));
            });
        });
    };
    std::vector<Missing> downloads;
    for (const Missing& item : missing) {
        StEffectImageData& record = m_images[item.index];
        if (localPicture(record))
            thumbnailFor(record, item.row);
        else
            downloads.push_back(item);
    }
    // Pictures the gallery could not fetch are tried once more, a transfer a step.
    const Panel panel = imagePanel();
    if (downloads.empty() || m_jobs->busy(panel))
        return;
    const JobPtr job = m_jobs->start(panel, QStringLiteral("正在下载效果图照片..."));
    auto queue = std::make_shared<std::vector<Missing>>(std::move(downloads));
    auto position = std::make_shared<std::size_t>(0);
    m_jobs->repeat(job, [this, job, generation, queue, position, thumbnailFor](const Then& again) {
        if (generation != m_editListGeneration || *position >= queue->size()) {
            m_jobs->finish(job);
            return;
        }
        const Missing item = (*queue)[(*position)++];
        if (item.index >= m_images.size()) {
            m_jobs->finish(job);
            return;
        }
        StEffectImageData record = m_images[item.index];
        QPointer<DeptSurveyViewModel> alive(this);
        const bool arrived = fetchPicture(record);
        if (!alive || !JobRunner::live(job) || (!arrived && endedByCanceledDownload(job)))
            return;
        if (arrived && item.row && generation == m_editListGeneration) {
            item.row->setImgPath(QUrl::fromLocalFile(fromW(record.localPath)));
            thumbnailFor(record, item.row);
        }
        again();
    });
}

void DeptSurveyViewModel::rebuildFormImageList()
{
    if (!m_imgFormList)
        return;
    m_imgFormList->clear();
    for (std::size_t index : filteredImages()) {
        const StEffectImageData& record = m_images[index];
        auto* row = new DeptSurveyImgFormModel(this, fromW(record.fileName), dateText(record.createTime),
                                               fromW(record.createUser), fromW(record.sizeText),
                                               fromW(record.imageId), record.isCover);
        m_imgFormList->append(row);
        emit imgFormListChanged();
    }
}

void DeptSurveyViewModel::editImgClicked()
{
    guarded("opening the effect image editor", [this] {
        auto* disclosure = BASECORE::FRAME::FindMgr<DISCLOSUREPACKAGE::IDisclosureManageMgr>(
            DISCLOSUREPACKAGE::kDisclosureManageMgrKey);
        IDeptSurveyMgr* mgr = surveyMgr();
        if (!disclosure || !mgr)
            return;

        m_searchText.clear();

        QQuickView* view = nullptr;
        QDialog* dialog = createDeptSurveyEditWindow(disclosure->GetParentWidget(), &view);
        m_editWindow = dialog;
        m_editView = view;

        // The window opens at once with empty lists; its rows, their thumbnails and any missing
        // picture follow once its loop runs, so that building the scene shares the thread with
        // nothing.
        ++m_editListGeneration;
        if (m_imgEditList)
            m_imgEditList->clear();
        if (m_imgFormList)
            m_imgFormList->clear();
        setComboxIndex(0);

        const StNodeInfo node = selectedNode();
        const QString title = node.type != kNodeTypeUnitProject
                                  ? QStringLiteral("当前项目：%1").arg(fromW(mgr->GetCurProjectOrgName()))
                                  : QStringLiteral("单位工程：%1").arg(fromW(node.name));
        setDeptName(title);

        view->rootContext()->setContextProperty(QStringLiteral("theModel"), this);
        view->setSource(QUrl(QString::fromLatin1(kEditViewSource)));
        connectDeptSurveyEditWindow(dialog, view, this);

        // The modal loop may outlive this object (the page can be reloaded meanwhile).
        QPointer<DeptSurveyViewModel> self(this);
        const QPointer<QDialog> window(dialog);
        m_jobs->ui()([self, window] {
            if (!self || !window || self->m_editWindow != window)
                return;
            self->rebuildEditImageList();
            self->rebuildFormImageList();
        });
        dialog->exec();
        if (!self)
            return;
        // What the window started (an upload, a delete) goes on: the page's gallery shows its end.
        m_editWindow = nullptr;
        m_editView = nullptr;
        emit closeEditWnd();
    });
}

bool DeptSurveyViewModel::canChangeImages() const
{
    // Only into the node whose list is shown, loaded live (not a stored copy, not a failed or
    // canceled load: the limit and the names are checked against that list); without the left
    // pane there is no node to change; and a panel that waits for its job takes no new work.
    return DEPTSURVEYVM::leftPaneMgr() != nullptr && m_imagesLoad->isLoadedFor(selectedNode().id) &&
           !m_jobs->busy(Panel::Gallery) && !m_jobs->busy(Panel::EditWindow);
}

Panel DeptSurveyViewModel::imagePanel() const
{
    return m_editWindow ? Panel::EditWindow : Panel::Gallery;
}

void DeptSurveyViewModel::onViewUpLoadClick()
{
    onUpLoadClick();
}

void DeptSurveyViewModel::onUpLoadClick()
{
    guarded("uploading effect images", [this] { uploadImages(); });
}

void DeptSurveyViewModel::uploadImages()
{
    if (!canChangeImages())
        return;
    QPointer<DeptSurveyViewModel> self(this);
    std::vector<std::wstring> offered;
    if (BASEUI::OpenMultiFileDialog(kPictureFilter, offered) != BASEUI::IDOK || !self || !canChangeImages())
        return;
    std::vector<std::wstring> chosen;
    for (const std::wstring& path : offered) {
        if (fileExists(path))
            chosen.push_back(path);
    }
    uploadFiles(chosen);
}

void DeptSurveyViewModel::dropImageFiles(const QVariantList& urls)
{
    QPointer<DeptSurveyViewModel> self(this);
    guarded("uploading dropped pictures", [this, self, &urls] {
        // A drop needs what the gallery's buttons need: editing allowed here, not a stored copy,
        // and no job of the gallery still running.
        if (!m_orgModelEditor || !canChangeImages())
            return;
        QList<QUrl> dropped;
        for (const QVariant& url : urls)
            dropped << url.toUrl();
        const DEPTSURVEYVM::DroppedFiles files = DEPTSURVEYVM::sortDroppedFiles(dropped);
        if (!files.refused.empty()) {
            // A folder of documents would make a box taller than the screen: ten names, then a count.
            constexpr std::size_t kNamed = 10;
            std::wstring list;
            for (std::size_t i = 0; i < files.refused.size() && i < kNamed; ++i)
                list += (list.empty() ? L"" : L"、") + files.refused[i];
            if (files.refused.size() > kNamed)
                list += L"，以及其他 " + std::to_wstring(files.refused.size() - kNamed) + L" 个文件";
            BASEUI::ShowMessageBox(L"以下文件不是图片，未上传：" + list, BASEUI::MSGBOX_NOTICE);
            if (!self || !canChangeImages())
                return;
        }
        if (!files.pictures.empty())
            uploadFiles(files.pictures);
    });
}

void DeptSurveyViewModel::openImageViewer(QObject* list, int index)
{
    guarded("opening the picture viewer", [this, list, index] {
        if (list != m_imgList && list != m_imgEditList)
            return;
        for (DeptSurveyImgViewer* open : findChildren<DeptSurveyImgViewer*>(QString(), Qt::FindDirectChildrenOnly))
            open->close();
        // The viewer stays above the top-level window the picture was opened from; the scenes
        // themselves are embedded windows.
        QWindow* over = m_editWindow ? m_editWindow->window()->windowHandle() : QGuiApplication::focusWindow();
        while (over && over->parent())
            over = over->parent();
        new DeptSurveyImgViewer(list, index, over, this);
    });
}

std::vector<std::size_t> DeptSurveyViewModel::settleNameClashes(const std::vector<std::wstring>& names,
                                                                const std::vector<std::wstring>& existing)
{
    std::vector<bool> overwrite;
    if (existing.size() == 1) {
        overwrite.push_back(BASEUI::AfxMessageBox(L"已包含 " + existing.front() + L" 是否覆盖?", BASEUI::MB_OKCANCEL) !=
                            BASEUI::IDCANCEL);
    } else {
        overwrite = DEPTSURVEYVM::askOverwriteChoices(existing, m_editWindow.data());
    }
    return DEPTSURVEYVM::keptAfterClashes(names, existing, overwrite);
}

void DeptSurveyViewModel::uploadFiles(const std::vector<std::wstring>& chosen)
{
    const std::wstring progressText = L"正在上传效果图照片...";
    const JobPtr job = m_jobs->start(imagePanel(), QString::fromStdWString(progressText));
    auto progress = std::make_shared<BASEUI::WmSbInterface>(-1);
    progress->ShowProgressDialog(progressText, kProgressCaption);
    job->atEnd([progress] { progress->CloseProgressDialog(); });
    const auto stop = [this, job, progress] {
        progress->CloseProgressDialog();
        m_jobs->finish(job);
    };

    IDeptSurveyMgr* mgr = surveyMgr();
    const StNodeInfo node = selectedNode();
    if (!mgr) {
        // The limit is all that can be checked without the manager.
        if (chosen.size() + m_images.size() > kMaxImagesPerNode) {
            progress->CloseProgressDialog();
            BASEUI::ShowMessageBox(L"已上传50张，请先删除再上传", BASEUI::MSGBOX_NOTICE);
        }
        stop();
        return;
    }

    // The limit is about what the node holds on the server, which the shown list may not reflect.
    m_jobs->then(job, mgr->GetDeptEffectImageListAsync(node.id, m_jobs->ui(), job->token()),
                 [this, job, node, chosen, progress, progressText, stop](const Outcome<std::vector<StEffectImageData>>& onServer) {
        const std::size_t stored = onServer.ok ? onServer.value.size() : m_images.size();
        if (chosen.size() + stored > kMaxImagesPerNode) {
            progress->CloseProgressDialog();
            QPointer<DeptSurveyViewModel> self(this);
            BASEUI::ShowMessageBox(L"已上传50张，请先删除再上传", BASEUI::MSGBOX_NOTICE);
            if (self)
                stop();
            return;
        }
        IDeptSurveyMgr* m = surveyMgr();
        if (!m) {
            stop();
            return;
        }
        // Names are settled before anything is sent, so a declined overwrite costs no upload. A
        // file keeps the name it has on disk when it is stored.
        auto names = std::make_shared<std::vector<std::wstring>>();
        for (const std::wstring& path : chosen)
            names->push_back(BASETOOLS::StringReplace(path, BASETOOLS::GetFileDir(path), L""));
        m_jobs->then(job, m->CheckDeptEffectImageNamesAsync(node.id, *names, m_jobs->ui(), job->token()),
                     [this, job, node, chosen, names, progress, progressText, stop](const Outcome<std::vector<std::wstring>>& check) {
            // Without the server's answer there is no telling which names it holds: sending
            // would replace them without the question.
            if (!check.ok) {
                progress->CloseProgressDialog();
                m_imagesLoad->setUploadStopped(check.failure);
                stop();
                return;
            }
            auto kept = std::make_shared<std::vector<std::size_t>>(chosen.size());
            std::iota(kept->begin(), kept->end(), std::size_t(0));
            if (!check.value.empty()) {
                progress->CloseProgressDialog();
                QPointer<DeptSurveyViewModel> self(this);
                *kept = settleNameClashes(*names, check.value);
                if (!self || !JobRunner::live(job))
                    return;
                progress->ShowProgressDialog(progressText, kProgressCaption);
            }
            progress->EnableCancel(L"取消");
            // One file a step: each is the host's transfer, and the application's loop turns
            // between them, so the progress dialog's "取消" and the panel's are taken in time.
            auto uploads = std::make_shared<std::vector<StEffectImageData>>();
            auto position = std::make_shared<std::size_t>(0);
            m_jobs->repeat(job, [this, job, node, chosen, names, kept, uploads, position, progress, stop](const Then& again) {
                const std::size_t n = *position;
                if (n < kept->size()) {
                    ++*position;
                    const std::wstring& path = chosen[(*kept)[n]];
                    progress->ShowProgressDialog(L"正在上传 " + std::to_wstring(n + 1) + L"/" +
                                                     std::to_wstring(kept->size()) + L"：" + (*names)[(*kept)[n]],
                                                 kProgressCaption);
                    // What was sent before a cancel is saved; the rest is not sent.
                    if (!progress->WasCanceled()) {
                        IDeptSurveyMgr* m = surveyMgr();
                        // A file may have gone since it was chosen; one that did not reach the
                        // store is not saved.
                        if (!fileExists(path)) {
                            BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING,
                                                       L"overview page: chosen picture is gone: " + path);
                        } else if (m) {
                            QPointer<DeptSurveyViewModel> self(this);
                            StEffectImageData record = m->UploadEffectImageFile(path);
                            if (!self || !JobRunner::live(job))
                                return;
                            if (record.fileUuid.empty())
                                BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING,
                                                           L"overview page: picture was not uploaded: " + path);
                            else
                                uploads->push_back(record);
                        }
                        again();
                        return;
                    }
                }
                if (uploads->empty()) {
                    stop();
                    return;
                }
                IDeptSurveyMgr* m = surveyMgr();
                if (!m) {
                    stop();
                    return;
                }
                std::wstring deptId;
                if (auto* pane = DEPTSURVEYVM::leftPaneMgr())
                    deptId = pane->GetSelectedNodeOwner().deptId;
                m_jobs->then(job, m->SaveDeptEffectImagesAsync(deptId, node, *uploads, m_jobs->ui(), job->token()),
                             [this, job, node, stop](const Outcome<NoValue>& saved) {
                                 if (!saved.ok) {
                                     stop();
                                     return;
                                 }
                                 if (IDeptSurveyMgr* mm = surveyMgr())
                                     mm->WriteFunctionLog(L"项目→项目概况→上传", L"上传效果图");
                                 refreshImagesAfterChange(job, node, stop);
                             });
            });
        });
    });
}

void DeptSurveyViewModel::refreshImagesAfterChange(const JobPtr& job, const StNodeInfo& node, Then next)
{
    auto after = [this, job, node, next] {
        rebuildFormImageList();
        rebuildEditImageList();
        applyCoverRule(job, node, next);
    };
    if (node.type != kNodeTypeProjectDept)
        loadImagesIn(job, node, after);
    else
        reloadProjectImagesIn(job, after);
}

void DeptSurveyViewModel::applyCoverRule(const JobPtr& job, const StNodeInfo& node, Then next)
{
    if (node.type != kNodeTypeProjectDept || m_images.empty()) {
        next();
        return;
    }
    const bool hasCover =
        std::any_of(m_images.begin(), m_images.end(), [](const StEffectImageData& record) { return record.isCover; });
    if (hasCover) {
        next();
        return;
    }
    setCoverIn(job, fromW(m_images.front().imageId), next);
}

void DeptSurveyViewModel::removeCheckImgClicked(const QVariantList& items)
{
    // The selection comes from the rows' own flags.
    (void)items;
    guarded("deleting effect images", [this] { removeImages(); });
}

void DeptSurveyViewModel::removeImages()
{
    if (!canChangeImages())
        return;
    std::vector<std::wstring> ids;
    if (m_comboxIndex == 0) {
        if (!m_imgCurrentId.isEmpty())
            ids.push_back(m_imgCurrentId.toStdWString());
    } else if (m_comboxIndex == 1) {
        const int rows = m_imgFormList ? m_imgFormList->size() : 0;
        for (int i = 0; i < rows; ++i) {
            auto* row = qobject_cast<DeptSurveyImgFormModel*>(m_imgFormList->at(i).value<QObject*>());
            if (row && row->selected())
                ids.push_back(row->imgId().toStdWString());
        }
        if (ids.empty()) {
            BASEUI::ShowMessageBox(L"请先选中删除行", BASEUI::MSGBOX_NOTICE);
            return;
        }
    }

    QPointer<DeptSurveyViewModel> self(this);
    if (BASEUI::ShowMessageBox(L"是否确认删除所选图片？", BASEUI::MSGBOX_QUESTION) == BASEUI::IDCANCEL || !self)
        return;
    IDeptSurveyMgr* mgr = surveyMgr();
    if (!mgr || ids.empty() || !canChangeImages())
        return;

    const JobPtr job = m_jobs->start(imagePanel(), QStringLiteral("正在删除效果图照片..."));
    auto progress = std::make_shared<BASEUI::WmSbInterface>(-1);
    progress->ShowProgressDialog(L"正在删除效果图照片...", kProgressCaption);
    job->atEnd([progress] { progress->CloseProgressDialog(); });
    const auto stop = [this, job, progress] {
        progress->CloseProgressDialog();
        m_jobs->finish(job);
    };
    m_jobs->then(job, mgr->DeleteDeptEffectImagesAsync(ids, m_jobs->ui(), job->token()),
                 [this, job, ids, stop](const Outcome<NoValue>& deleted) {
                     if (!deleted.ok) {
                         stop();
                         return;
                     }
                     if (IDeptSurveyMgr* m = surveyMgr())
                         m->WriteFunctionLog(L"项目→项目概况→删除", L"删除效果图");
                     for (const std::wstring& id : ids)
                         m_pathCache.erase(id);
                     refreshImagesAfterChange(job, selectedNode(), stop);
                 });
}

bool DeptSurveyViewModel::setOrgEffectCover(const QString& imageId)
{
    bool done = false;
    guarded("setting the cover picture", [this, &imageId, &done] { done = setCover(imageId); });
    return done;
}

bool DeptSurveyViewModel::setCover(const QString& imageId)
{
    if (imageId.isEmpty() || !surveyMgr() || !canChangeImages())
        return false;
    const JobPtr job = m_jobs->start(imagePanel(), QStringLiteral("正在设置封面…"));
    setCoverIn(job, imageId, [this, job] { m_jobs->finish(job); });
    return true;
}

void DeptSurveyViewModel::setCoverIn(const JobPtr& job, const QString& imageId, Then next)
{
    IDeptSurveyMgr* mgr = surveyMgr();
    if (!mgr) {
        next();
        return;
    }
    const StNodeInfo node = selectedNode();
    m_jobs->then(job, mgr->SetOrgEffectCoverAsync(node.id, imageId.toStdWString(), node.type, m_jobs->ui(), job->token()),
                 [this, job, node, next](const Outcome<NoValue>&) {
                     loadImagesIn(job, node, [this, next] {
                         rebuildFormImageList();
                         rebuildEditImageList();
                         next();
                     });
                 });
}

void DeptSurveyViewModel::toggleEditWindowMaximized()
{
    if (!m_editWindow)
        return;
    if (m_editWindow->isMaximized())
        m_editWindow->showNormal();
    else
        m_editWindow->showMaximized();
}

void DeptSurveyViewModel::slotToggleMaximized()
{
    toggleEditWindowMaximized();
}

void DeptSurveyViewModel::onTitleBarDoubleClicked()
{
    toggleEditWindowMaximized();
}

void DeptSurveyViewModel::onTitlebarPressed()
{
    if (!m_editWindow)
        return;
    m_dragAnchor = QCursor::pos();
}

void DeptSurveyViewModel::onTitlebarPositionChanged()
{
    if (!m_editWindow)
        return;
    const QPoint position = QCursor::pos();
    m_editWindow->move(m_editWindow->pos() + (position - m_dragAnchor));
    m_dragAnchor = position;
}
