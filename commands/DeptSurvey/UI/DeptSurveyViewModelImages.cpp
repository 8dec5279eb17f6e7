// Effect-image side of the view model: gallery, edit window, upload, delete, cover, title bar.

#include "DeptSurveyViewModel.h"

#include "DeptSurveyClashDialog.h"
#include "DeptSurveyEditWindow.h"
#include "DeptSurveyImageFiles.h"
#include "DeptSurveyImgViewer.h"
#include "DeptSurveyViewModelSupport.h"
#include "PageWait.h"

#include "basecore/BaseCoreData.h"
#include "basetools/BaseTools.h"
#include "baseui/BaseUI.h"
#include "disclosurepackage/DisclosureManageMgr.h"

#include <QCursor>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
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

}  // namespace

bool DeptSurveyViewModel::fetchPicture(StEffectImageData& record)
{
    auto cached = m_pathCache.find(record.fileUuid);
    if (cached != m_pathCache.end() && fileExists(cached->second)) {
        record.localPath = cached->second;
        return true;
    }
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

void DeptSurveyViewModel::prepareImageFiles(StEffectImageData& record, QUrl& picture, QUrl& thumbnail)
{
    picture = QUrl();
    thumbnail = QUrl();
    if (!fetchPicture(record))
        return;
    picture = QUrl::fromLocalFile(fromW(record.localPath));

    const std::wstring thumbnailPath = thumbnailPathFor(record);
    if (thumbnailPath.empty())
        return;
    if (!isThumbnailCurrent(thumbnailPath, record.localPath)) {
        std::wstring output;
        BASETOOLS::CPicChangeTool::PicSizeChange(record.localPath, thumbnailPath, kThumbnailSize, output);
    }
    if (fileExists(thumbnailPath))
        thumbnail = QUrl::fromLocalFile(fromW(thumbnailPath));
}

void DeptSurveyViewModel::loadImages(const StNodeInfo& node)
{
    if (!m_imgList)
        return;
    const unsigned generation = ++m_imageGeneration;
    m_imgList->clear();

    IDeptSurveyMgr* mgr = surveyMgr();
    if (!mgr)
        return;
    PageWait::Scope wait(L"正在下载效果图照片...");
    QPointer<DeptSurveyViewModel> self(this);
    m_images.clear();
    std::vector<StEffectImageData> images;
    const bool listed = mgr->GetDeptEffectImageList(node.id, images);
    if (!self || generation != m_imageGeneration)
        return;
    if (listed) {
        m_images = std::move(images);
        m_imagesLoad->setLoaded(node.id);
    } else {
        const StFailure failure = mgr->LastFailure();
        std::int64_t storedAt = 0;
        images.clear();
        if (failure.isTransport() && mgr->GetStoredEffectImages(node.id, images, storedAt)) {
            m_images = std::move(images);
            m_imagesLoad->setOffline(node.id, storedAt);
        } else {
            m_imagesLoad->setFailed(failure);
            return;
        }
    }

    BASEUI::WmSbInterface progress(-1);
    progress.ShowProgressDialog(L"正在下载效果图照片...", kProgressCaption);
    fillGallery(generation);
    if (!self)
        return;
    if (PageWait::canceled() && generation == m_imageGeneration)
        m_imagesLoad->setInterrupted(StFailure{FailureKind::Canceled, 0, {}});
    progress.CloseProgressDialog();
}

void DeptSurveyViewModel::fillGallery(unsigned generation)
{
    // Every row at once, in the server's order; a row shows a placeholder tile until its
    // thumbnail is ready.
    std::vector<DeptSurveyImgModel*> rows;
    for (const StEffectImageData& record : m_images) {
        auto* item = new DeptSurveyImgModel(this, QUrl(), fromW(record.fileName), fromW(record.imageId),
                                            record.isCover, QUrl());
        rows.push_back(item);
        m_imgList->append(item);
        emit imgListChanged();
    }

    // The picture shown large (the cover, else the first) is fetched first.
    std::vector<std::size_t> order(m_images.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto cover = std::find_if(m_images.begin(), m_images.end(),
                                    [](const StEffectImageData& record) { return record.isCover; });
    if (cover != m_images.end())
        std::rotate(order.begin(), order.begin() + (cover - m_images.begin()),
                    order.begin() + (cover - m_images.begin()) + 1);

    // Thumbnails are made on the pool while the next picture downloads; each lands in its row
    // as it is done, unless a newer load has replaced this one.
    struct Outstanding
    {
        int count = 0;
        bool waiting = false;
        pplx::task_completion_event<void> done;
    };
    auto outstanding = std::make_shared<Outstanding>();
    QPointer<DeptSurveyViewModel> self(this);
    const auto current = [this, self, generation] { return self && generation == m_imageGeneration; };

    for (std::size_t index : order) {
        if (!current() || PageWait::canceled())
            break;
        StEffectImageData& record = m_images[index];
        QPointer<DeptSurveyImgModel> row(rows[index]);
        // The download runs in the host's manager; the thumbnail is left to the pool.
        const std::wstring thumbnailPath = thumbnailPathFor(record);
        const bool arrived = fetchPicture(record);
        if (!current())
            break;
        if (!arrived)
            continue;
        if (row)
            row->setImgPath(QUrl::fromLocalFile(fromW(record.localPath)));
        if (thumbnailPath.empty())
            continue;
        if (isThumbnailCurrent(thumbnailPath, record.localPath)) {
            if (row)
                row->setMinImgPath(QUrl::fromLocalFile(fromW(thumbnailPath)));
            continue;
        }
        ++outstanding->count;
        auto* watcher = new QFutureWatcher<bool>(this);
        connect(watcher, &QFutureWatcher<bool>::finished, this,
                [watcher, row, thumbnailPath, outstanding, current] {
                    watcher->deleteLater();
                    if (current() && row && watcher->result() && fileExists(thumbnailPath))
                        row->setMinImgPath(QUrl::fromLocalFile(fromW(thumbnailPath)));
                    if (--outstanding->count == 0 && outstanding->waiting)
                        outstanding->done.set();
                });
        const std::wstring source = record.localPath;
        watcher->setFuture(QtConcurrent::run([source, thumbnailPath] {
            std::wstring output;
            const bool made = BASETOOLS::CPicChangeTool::PicSizeChange(source, thumbnailPath, kThumbnailSize, output);
            releaseFreedMemory();
            return made;
        }));
    }

    // The load ends when its thumbnails are in; "取消" or a newer load stops waiting for them.
    if (outstanding->count > 0 && current() && !PageWait::canceled()) {
        outstanding->waiting = true;
        PageWait::waitFor(pplx::create_task(outstanding->done), true);
    }
}

void DeptSurveyViewModel::reloadProjectImages()
{
    if (!surveyMgr())
        return;
    const StNodeInfo project = currentProjectNode();
    if (!project.isSameNode(selectedNode())) {
        setOrgModelEditor(false);
        if (m_deptForm)
            m_deptForm->setAuthority(false);
    }
    loadImages(project);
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
    m_imgEditList->clear();
    for (std::size_t index : filteredImages()) {
        StEffectImageData& record = m_images[index];
        QUrl picture;
        QUrl thumbnail;
        prepareImageFiles(record, picture, thumbnail);
        auto* item = new DeptSurveyImgModel(this, picture, fromW(record.fileName), fromW(record.imageId),
                                            record.isCover, thumbnail);
        m_imgEditList->append(item);
        emit imgEditListChanged();
    }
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

        rebuildEditImageList();
        rebuildFormImageList();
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
        dialog->exec();
        if (!self)
            return;
        m_editWindow = nullptr;
        m_editView = nullptr;
        emit closeEditWnd();
    });
}

bool DeptSurveyViewModel::canChangeImages() const
{
    // A stored copy is for reading; and without the left pane there is no node to change.
    return !m_imagesLoad->offline() && DEPTSURVEYVM::leftPaneMgr() != nullptr;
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
    std::vector<std::wstring> offered;
    if (BASEUI::OpenMultiFileDialog(kPictureFilter, offered) != BASEUI::IDOK)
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
    guarded("uploading dropped pictures", [this, &urls] {
        // A drop needs what the gallery's buttons need: editing allowed here, not a stored copy.
        if (!m_orgModelEditor || !canChangeImages())
            return;
        QList<QUrl> dropped;
        for (const QVariant& url : urls)
            dropped << url.toUrl();
        const DEPTSURVEYVM::DroppedFiles files = DEPTSURVEYVM::sortDroppedFiles(dropped);
        if (!files.refused.empty()) {
            std::wstring list;
            for (const std::wstring& name : files.refused)
                list += (list.empty() ? L"" : L"、") + name;
            BASEUI::ShowMessageBox(L"以下文件不是图片，未上传：" + list, BASEUI::MSGBOX_NOTICE);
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
    BASEUI::WmSbInterface progress(-1);
    progress.ShowProgressDialog(progressText, kProgressCaption);

    IDeptSurveyMgr* mgr = surveyMgr();
    const StNodeInfo node = selectedNode();

    // The limit is about what the node holds on the server, which the shown list may not reflect.
    std::size_t stored = m_images.size();
    if (mgr) {
        std::vector<StEffectImageData> onServer;
        if (mgr->GetDeptEffectImageList(node.id, onServer))
            stored = onServer.size();
    }
    if (chosen.size() + stored > kMaxImagesPerNode) {
        progress.CloseProgressDialog();
        BASEUI::ShowMessageBox(L"已上传50张，请先删除再上传", BASEUI::MSGBOX_NOTICE);
        return;
    }
    if (!mgr) {
        progress.CloseProgressDialog();
        return;
    }

    // Names are settled before anything is sent, so a declined overwrite costs no upload. A file
    // keeps the name it has on disk when it is stored.
    std::vector<std::wstring> names;
    for (const std::wstring& path : chosen)
        names.push_back(BASETOOLS::StringReplace(path, BASETOOLS::GetFileDir(path), L""));
    std::vector<std::wstring> existing;
    mgr->CheckDeptEffectImageNames(node.id, names, existing);

    std::vector<std::size_t> kept(chosen.size());
    std::iota(kept.begin(), kept.end(), std::size_t(0));
    if (!existing.empty()) {
        progress.CloseProgressDialog();
        kept = settleNameClashes(names, existing);
        progress.ShowProgressDialog(progressText, kProgressCaption);
    }

    progress.EnableCancel(L"取消");
    std::vector<StEffectImageData> uploads;
    for (std::size_t n = 0; n < kept.size(); ++n) {
        const std::wstring& path = chosen[kept[n]];
        progress.ShowProgressDialog(L"正在上传 " + std::to_wstring(n + 1) + L"/" + std::to_wstring(kept.size()) +
                                        L"：" + names[kept[n]],
                                    kProgressCaption);
        // What was sent before a cancel is saved; the rest is not sent.
        if (progress.WasCanceled())
            break;
        // A file may have gone since it was chosen; one that did not reach the store is not saved.
        if (!fileExists(path)) {
            BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING, L"overview page: chosen picture is gone: " + path);
            continue;
        }
        StEffectImageData record = mgr->UploadEffectImageFile(path);
        if (record.fileUuid.empty()) {
            BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING, L"overview page: picture was not uploaded: " + path);
            continue;
        }
        uploads.push_back(record);
    }

    if (uploads.empty()) {
        progress.CloseProgressDialog();
        return;
    }

    std::wstring deptId;
    if (auto* pane = DEPTSURVEYVM::leftPaneMgr())
        deptId = pane->GetSelectedNodeOwner().deptId;
    if (!mgr->SaveDeptEffectImages(deptId, node, uploads)) {
        progress.CloseProgressDialog();
        return;
    }
    mgr->WriteFunctionLog(L"项目→项目概况→上传", L"上传效果图");

    refreshImagesAfterChange(node);
    progress.CloseProgressDialog();
}

void DeptSurveyViewModel::refreshImagesAfterChange(const StNodeInfo& node)
{
    if (node.type != kNodeTypeProjectDept)
        loadImages(node);
    else
        reloadProjectImages();
    rebuildFormImageList();
    rebuildEditImageList();
    applyCoverRule(node);
}

void DeptSurveyViewModel::applyCoverRule(const StNodeInfo& node)
{
    if (node.type != kNodeTypeProjectDept || m_images.empty())
        return;
    const bool hasCover =
        std::any_of(m_images.begin(), m_images.end(), [](const StEffectImageData& record) { return record.isCover; });
    if (!hasCover)
        setCover(fromW(m_images.front().imageId));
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

    if (BASEUI::ShowMessageBox(L"是否确认删除所选图片？", BASEUI::MSGBOX_QUESTION) == BASEUI::IDCANCEL)
        return;
    IDeptSurveyMgr* mgr = surveyMgr();
    if (!mgr || ids.empty())
        return;

    BASEUI::WmSbInterface progress(-1);
    progress.ShowProgressDialog(L"正在删除效果图照片...", kProgressCaption);
    if (!mgr->DeleteDeptEffectImages(ids)) {
        progress.CloseProgressDialog();
        return;
    }
    mgr->WriteFunctionLog(L"项目→项目概况→删除", L"删除效果图");
    for (const std::wstring& id : ids)
        m_pathCache.erase(id);

    const StNodeInfo node = selectedNode();
    refreshImagesAfterChange(node);
    progress.CloseProgressDialog();
}

bool DeptSurveyViewModel::setOrgEffectCover(const QString& imageId)
{
    bool done = false;
    guarded("setting the cover picture", [this, &imageId, &done] { done = setCover(imageId); });
    return done;
}

bool DeptSurveyViewModel::setCover(const QString& imageId)
{
    IDeptSurveyMgr* mgr = surveyMgr();
    if (imageId.isEmpty() || !mgr || !canChangeImages())
        return false;
    const StNodeInfo node = selectedNode();
    mgr->SetOrgEffectCover(node.id, imageId.toStdWString(), node.type);
    loadImages(node);
    rebuildFormImageList();
    rebuildEditImageList();
    return true;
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
