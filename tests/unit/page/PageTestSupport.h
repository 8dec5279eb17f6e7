/*
 * FakeDeptSurveyMgr implements IDeptSurveyMgr over plain maps that a test fills before a page runs
 * and inspects afterwards. Most calls append their arguments to a recording vector, read or change
 * the server maps, and return the matching result flag; picture bytes come from fileStore and are
 * written into a cache folder under the data root. Asynchronous reads defer to IDeptSurveyMgr's
 * own implementation unless holdReads is set, in which case they wait in heldDetails or
 * heldImageLists until the test sets their completion events. PageFixture points the data root at
 * a temporary folder and installs dialog responders fed from its scripted fields. settle and
 * whenEditWindowFilled then drive the Qt event loop, so a page's posted work runs before the test
 * checks results.
 */
#pragma once

// A recording stand-in for the overview data manager with a small in-memory server behind it,
// and the fixture every page test starts from: fake host managers, a temporary data root and
// dialog responders that answer from a script.

#include "FakeHost.h"

#include "DeptSurveyData.h"
#include "IDeptSurveyMgr.h"

#include "basetools/BaseTools.h"
#include "baseui/BaseUI.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QVariant>
#include <QTimer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <tuple>
#include <map>
#include <string>
#include <vector>

namespace pagetest {

using VERIZIRERUV::ProjOverViewItems;
using VERIZIRERUV::StDeptDetailData;
using VERIZIRERUV::StEffectImageData;
using VERIZIRERUV::StNodeInfo;
using VERIZIRERUV::StRegionTree;

// The image is a solid colour, so the bytes differ only when the size or format does; addImages
// varies the width to give each picture its own md5.
inline QByteArray pictureBytes(int width, int height, const char* format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Gives 32 lowercase hex characters, the form stored in fileMd5 and used to name cached files.
inline std::wstring md5Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()).toStdWString();
}

class FakeDeptSurveyMgr : public fakehost::FakeMgr<VERIZIRERUV::IDeptSurveyMgr>
{
public:
    FakeDeptSurveyMgr() : FakeMgr(VERIZIRERUV::kDeptSurveyMgrKey) {}

    // --- server state ---
    std::map<std::wstring, StDeptDetailData> depts;
    // summaries is keyed by node id, imagesByOrg by org id, and fileStore by fileUuid.
    std::map<std::wstring, ProjOverViewItems> summaries;
    std::map<std::wstring, std::vector<StEffectImageData>> imagesByOrg;
    std::map<std::wstring, QByteArray> fileStore;  // file key to bytes
    std::wstring curProjectId = L"P1";
    std::wstring curProjectName = L"一号项目";
    // Setting one of these flags to false makes the matching call fail and leaves the server maps
    // unchanged.
    bool editResult = true;
    bool summarySaveResult = true;
    bool saveImagesResult = true;
    bool deleteResult = true;
    bool imageListResult = true;
    bool checkNamesResult = true;
    std::vector<std::wstring> failUploadsOf;  // local paths whose upload yields an empty record
    std::function<void(const std::wstring&)> onUpload;  // runs as each upload starts
    std::function<void(const std::wstring&)> onDetail;  // runs as each department read starts
    std::function<void(const StEffectImageData&)> onDownload;  // runs as each picture download starts
    std::wstring cancelDownloadOf;  // the file key whose download a person cancels
    // Set by every GetEffectImageCacheFile and returned by LastDownloadCanceled, so it reflects
    // only the latest download.
    bool lastDownloadCanceled = false;
    // What a failed call reports; a read of an unknown record fails with it too.
    VERIZIRERUV::StFailure failure{VERIZIRERUV::FailureKind::NoConnection, 0, {}};
    // Copies kept from earlier answers, offered for an offline view.
    std::map<std::wstring, StDeptDetailData> storedDepts;
    // Kept apart from the live maps, so a stored offline copy can differ from what the server now
    // holds; every stored read reports storedAt.
    std::map<std::wstring, ProjOverViewItems> storedSummaries;
    std::map<std::wstring, std::vector<StEffectImageData>> storedImages;
    std::int64_t storedAt = 1767225600;  // 2026-01-01 00:00 UTC

    // --- what was asked ---
    int regionCalls = 0;
    // Filled by both the synchronous read and held asynchronous reads.
    std::vector<std::wstring> detailCalls;
    std::vector<std::pair<std::wstring, StDeptDetailData>> editCalls;
    std::vector<std::wstring> imageListCalls;
    // Counts downloads per fileUuid, so a test can tell whether a picture was fetched again or
    // served from the cache.
    std::map<std::wstring, int> downloadsByKey;
    std::vector<std::wstring> uploadCalls;
    std::vector<std::vector<std::wstring>> checkNameCalls;
    struct SaveCall
    {
        std::wstring deptId;
        StNodeInfo node;
        std::vector<StEffectImageData> images;
    };
    std::vector<SaveCall> saveCalls;
    std::vector<std::vector<std::wstring>> deleteCalls;
    std::vector<std::wstring> summaryGetCalls;
    std::vector<std::pair<StNodeInfo, ProjOverViewItems>> summarySetCalls;
    std::vector<std::tuple<std::wstring, std::wstring, int>> coverCalls;
    std::vector<std::pair<std::wstring, std::wstring>> logs;

    // Puts n pictures on the server for org; returns their ids.
    std::vector<std::wstring> addImages(const std::wstring& org, int n, bool cover = false, int width = 1600,
                                        int height = 900)
    {
        std::vector<std::wstring> ids;
        for (int i = 0; i < n; ++i) {
            // nextId is read before it is incremented, so each picture gets a different width. For
            // example, the first call with width 1600 makes a 1600x900 image and records img-1,
            // file-1 and Pic1.png.
            const QByteArray bytes = pictureBytes(width + nextId, height);
            StEffectImageData record;
            const std::wstring id = std::to_wstring(++nextId);
            record.imageId = L"img-" + id;
            record.fileUuid = L"file-" + id;
            record.fileMd5 = md5Of(bytes);
            record.fileName = L"Pic" + id + L".png";
            record.createUser = L"张三";
            record.createTime = 1700000000;
            record.sizeText = L"12KB";
            // Only the first picture of this call becomes the cover.
            record.isCover = cover && i == 0;
            fileStore[record.fileUuid] = bytes;
            imagesByOrg[org].push_back(record);
            ids.push_back(record.imageId);
        }
        return ids;
    }

    // Reads that stay unanswered until the test answers them, as a slow server's would.
    struct HeldRead
    {
        std::wstring id;
        pplx::cancellation_token token;
        // task_completion_event<bool> is a shared handle; the task made from it runs its
        // continuation once the test calls set on answer.
        pplx::task_completion_event<bool> answer;  // true: answer from the server state
    };
    // When false, the asynchronous reads go straight to the interface's own implementation and
    // nothing is held.
    bool holdReads = false;
    std::vector<HeldRead> heldDetails;
    std::vector<HeldRead> heldImageLists;

    pplx::task<VERIZIRERUV::Outcome<StDeptDetailData>> GetDeptDetailInfoAsync(const std::wstring& deptId,
                                                                             VERIZIRERUV::UiPost ui,
                                                                             pplx::cancellation_token token) override
    {
        if (!holdReads)
            return IDeptSurveyMgr::GetDeptDetailInfoAsync(deptId, ui, token);
        detailCalls.push_back(deptId);
        heldDetails.push_back(HeldRead{deptId, token, {}});
        // The continuation looks up depts when the answer is set, not when the call was made, so
        // changes made in between appear in the result.
        return pplx::create_task(heldDetails.back().answer).then([this, deptId](bool) {
            VERIZIRERUV::Outcome<StDeptDetailData> outcome;
            auto it = depts.find(deptId);
            // An unknown id gives ok false; the failure field is not set here.
            outcome.ok = it != depts.end();
            if (outcome.ok)
                outcome.value = it->second;
            return outcome;
        });
    }
    pplx::task<VERIZIRERUV::Outcome<std::vector<StEffectImageData>>>
    GetDeptEffectImageListAsync(const std::wstring& orgId, VERIZIRERUV::UiPost ui,
                                pplx::cancellation_token token) override
    {
        if (!holdReads)
            return IDeptSurveyMgr::GetDeptEffectImageListAsync(orgId, ui, token);
        imageListCalls.push_back(orgId);
        heldImageLists.push_back(HeldRead{orgId, token, {}});
        return pplx::create_task(heldImageLists.back().answer).then([this, orgId](bool) {
            VERIZIRERUV::Outcome<std::vector<StEffectImageData>> outcome;
            // A held list read always succeeds; an unknown org gives an empty list.
            outcome.ok = true;
            auto it = imagesByOrg.find(orgId);
            if (it != imagesByOrg.end())
                outcome.value = it->second;
            return outcome;
        });
    }

    bool GetDeptDetailInfo(const std::wstring& deptId, StDeptDetailData& out) override
    {
        detailCalls.push_back(deptId);
        // The hook runs before the lookup, so it can change depts and have this very answer see
        // the change.
        if (onDetail)
            onDetail(deptId);
        auto it = depts.find(deptId);
        if (it == depts.end())
            return false;
        out = it->second;
        return true;
    }
    bool EditDeptInfo(const std::wstring& deptId, const StDeptDetailData& data) override
    {
        editCalls.emplace_back(deptId, data);
        // The record is stored only when the edit is to succeed.
        if (editResult)
            depts[deptId] = data;
        return editResult;
    }
    bool GetDeptEffectImages(const std::wstring& orgId, std::vector<StEffectImageData>& out) override
    {
        // Forwards, so both names share imageListCalls and imageListResult.
        return GetDeptEffectImageList(orgId, out);
    }
    bool GetDeptEffectImageList(const std::wstring& orgId, std::vector<StEffectImageData>& out) override
    {
        imageListCalls.push_back(orgId);
        // Cleared first, so a failed read returns an empty list.
        out.clear();
        if (!imageListResult)
            return false;
        auto it = imagesByOrg.find(orgId);
        if (it != imagesByOrg.end())
            out = it->second;
        return true;
    }
    bool DeleteDeptEffectImages(const std::vector<std::wstring>& imageIds) override
    {
        deleteCalls.push_back(imageIds);
        if (!deleteResult)
            return false;
        // Removes the ids from every org. Unknown ids are ignored and the call still returns true.
        for (auto& org : imagesByOrg) {
            auto& list = org.second;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const StEffectImageData& r) {
                                          return std::find(imageIds.begin(), imageIds.end(), r.imageId) !=
                                                 imageIds.end();
                                      }),
                       list.end());
        }
        return true;
    }
    bool CheckDeptEffectImageNames(const std::wstring& orgId, const std::vector<std::wstring>& names,
                                   std::vector<std::wstring>& existing) override
    {
        // Only the names are recorded, not orgId.
        checkNameCalls.push_back(names);
        existing.clear();
        if (!checkNamesResult)
            return false;
        for (const std::wstring& name : names) {
            // As the server answers: each clashing name once.
            if (std::find(existing.begin(), existing.end(), name) != existing.end())
                continue;
            // operator[] adds an empty list for an unknown org, so no name clashes there. For
            // example, names {"a.png", "a.png"} with a.png on the server give existing {"a.png"}.
            for (const StEffectImageData& r : imagesByOrg[orgId]) {
                if (r.fileName == name) {
                    existing.push_back(name);
                    break;
                }
            }
        }
        return true;
    }
    bool SaveDeptEffectImages(const std::wstring& deptId, const StNodeInfo& node,
                              const std::vector<StEffectImageData>& images) override
    {
        saveCalls.push_back(SaveCall{deptId, node, images});
        if (!saveImagesResult)
            return false;
        // Each record is a copy that gets a new imageId and loses any cover mark; it is filed
        // under node.id, not deptId.
        for (StEffectImageData record : images) {
            record.imageId = L"img-" + std::to_wstring(++nextId);
            record.isCover = false;
            imagesByOrg[node.id].push_back(record);
        }
        return true;
    }
    bool GetProvinceCityCounty(StRegionTree& out) override
    {
        ++regionCalls;
        // A fixed one-entry tree for each level, whatever the server maps hold; regionCalls counts
        // the requests.
        out.provinces = {{11, 0, L"北京市"}};
        out.cities = {{1101, 11, L"市辖区"}};
        out.counties = {{110101, 1101, L"东城区"}};
        return true;
    }
    // Writes the stored bytes into the cache folder like the real manager; empty when the key is unknown.
    std::wstring GetEffectImageCacheFile(const StEffectImageData& image, const std::wstring& subDir,
                                         const std::wstring& cacheName) override
    {
        // The arguments and counters are recorded before the cancel and unknown-key checks, so
        // canceled and failed downloads are counted too.
        lastCacheSubDir = subDir;
        lastCacheName = cacheName;
        ++downloadsByKey[image.fileUuid];
        downloadOrder.push_back(image.fileUuid);
        if (onDownload)
            onDownload(image);
        lastDownloadCanceled = image.fileUuid == cancelDownloadOf;
        if (lastDownloadCanceled)
            return std::wstring();
        auto it = fileStore.find(image.fileUuid);
        if (it == fileStore.end())
            return std::wstring();
        // The file is named md5 plus ".png" whatever the picture's format.
        // GetCachedEffectImageFile builds the same path, so once a download succeeds, later cached
        // lookups find it.
        const std::wstring dir = BASETOOLS::CheckDirPath(BASETOOLS::GetSysRoot() + subDir, cacheName);
        const std::wstring path = dir + image.fileMd5 + L".png";
        QFile out(QString::fromStdWString(path));
        if (!out.open(QIODevice::WriteOnly))
            return std::wstring();
        out.write(it->second);
        return path;
    }
    bool LastDownloadCanceled() override { return lastDownloadCanceled; }
    StEffectImageData UploadEffectImageFile(const std::wstring& localPath) override
    {
        uploadCalls.push_back(localPath);
        if (onUpload)
            onUpload(localPath);
        StEffectImageData record;
        // A listed path yields a default record, which is empty in the sense failUploadsOf
        // promises.
        if (std::find(failUploadsOf.begin(), failUploadsOf.end(), localPath) != failUploadsOf.end())
            return record;
        QFile in(QString::fromStdWString(localPath));
        if (!in.open(QIODevice::ReadOnly))
            return record;
        const QByteArray bytes = in.readAll();
        record.localPath = localPath;
        record.fileName = QFileInfo(QString::fromStdWString(localPath)).fileName().toStdWString();
        record.fileUuid = L"up-" + std::to_wstring(++nextId);
        record.fileMd5 = md5Of(bytes);
        record.fileSize = bytes.size();
        // The uploaded bytes go under a new up-N key, so a later download of the saved record
        // returns them.
        fileStore[record.fileUuid] = bytes;
        return record;
    }
    std::wstring GetCurProjectOrgName() override { return curProjectName; }
    void WriteFunctionLog(const std::wstring& menuPath, const std::wstring& operation) override
    {
        logs.emplace_back(menuPath, operation);
    }
    // Always reports failure and leaves the argument unchanged.
    bool DocOperation(int, const std::wstring&, boost::any&) override { return false; }
    bool GetSummaryInfos(const StNodeInfo& node, ProjOverViewItems& out) override
    {
        // Records the node id; an unknown node returns false and leaves out unchanged.
        summaryGetCalls.push_back(node.id);
        auto it = summaries.find(node.id);
        if (it == summaries.end())
            return false;
        out = it->second;
        return true;
    }
    bool SetSummaryInfos(const StNodeInfo& node, const ProjOverViewItems& items) override
    {
        summarySetCalls.emplace_back(node, items);
        // The items are stored only when the save is to succeed, so a failed save keeps the
        // earlier summary.
        if (summarySaveResult)
            summaries[node.id] = items;
        return summarySaveResult;
    }
    bool SetOrgEffectCover(const std::wstring& orgId, const std::wstring& pictureId, int orgType) override
    {
        coverCalls.emplace_back(orgId, pictureId, orgType);
        // Marks the one matching record as cover and clears every other record in the org; an
        // unknown pictureId clears them all. It always returns true.
        for (StEffectImageData& r : imagesByOrg[orgId])
            r.isCover = r.imageId == pictureId;
        return true;
    }
    std::wstring GetCurProjectId() override { return curProjectId; }

    // Returns the same fixed failure whichever call failed.
    VERIZIRERUV::StFailure LastFailure() const override { return failure; }
    bool GetStoredDeptDetailInfo(const std::wstring& deptId, StDeptDetailData& out, std::int64_t& at) override
    {
        auto it = storedDepts.find(deptId);
        if (it == storedDepts.end())
            return false;
        out = it->second;
        at = storedAt;
        return true;
    }
    bool GetStoredSummaryInfos(const StNodeInfo& node, ProjOverViewItems& out, std::int64_t& at) override
    {
        auto it = storedSummaries.find(node.id);
        if (it == storedSummaries.end())
            return false;
        out = it->second;
        at = storedAt;
        return true;
    }
    bool GetStoredEffectImages(const std::wstring& orgId, std::vector<StEffectImageData>& out,
                               std::int64_t& at) override
    {
        auto it = storedImages.find(orgId);
        if (it == storedImages.end())
            return false;
        out = it->second;
        at = storedAt;
        return true;
    }
    std::wstring GetCachedEffectImageFile(const StEffectImageData& image, const std::wstring& subDir,
                                          const std::wstring& cacheName) override
    {
        cachedLookups.push_back(image.fileUuid);
        const std::wstring path =
            BASETOOLS::CheckDirPath(BASETOOLS::GetSysRoot() + subDir, cacheName) + image.fileMd5 + L".png";
        // Empty unless a regular file already exists at the cache path, so only earlier downloads
        // or files written by the test are found.
        return QFileInfo(QString::fromStdWString(path)).isFile() ? path : std::wstring();
    }

    // Lists fileUuids in download order, including repeats and canceled downloads.
    std::vector<std::wstring> downloadOrder;
    std::vector<std::wstring> cachedLookups;
    std::wstring lastCacheSubDir;
    std::wstring lastCacheName;

private:
    // Advanced by addImages, uploads and saves, so image ids and file keys never repeat within one
    // fake.
    int nextId = 0;
};

// Turns the application's loop, as its own exec would, until the page's jobs are all done (its
// "working" property is false) and what they posted has run. False when the bound ran out.
inline bool settle(QObject* page, int boundMs = 30000)
{
    // The 1 ms timer wakes WaitForMoreEvents when nothing else is posted, so the deadline is
    // checked at least that often.
    QTimer tick;
    tick.start(1);
    QDeadlineTimer deadline(boundMs);
    int quiet = 0;
    // A few quiet turns in a row: a job's last step may still post a thumbnail or a row.
    while (quiet < 3) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        // Any turn in which the page reports working resets the count, so settle returns only
        // after three idle turns in a row; with a null page, just three turns are needed.
        quiet = page && page->property("working").toBool() ? 0 : quiet + 1;
    }
    return true;
}

// Runs fn inside the edit window's loop once the window has filled its lists: the window opens
// empty and posts the filling as its loop's first work, so fn is posted behind that.
template <class Fn>
void whenEditWindowFilled(Fn fn)
{
    // When called before the window opens, the outer call runs first in the window's loop, and
    // re-posting from there places fn behind the filling the window queued when it opened.
    QMetaObject::invokeMethod(
        qApp, [fn] { QMetaObject::invokeMethod(qApp, fn, Qt::QueuedConnection); }, Qt::QueuedConnection);
}

// A department record with every required fact filled.
inline StDeptDetailData completeRecord(const std::wstring& name)
{
    // The province, city and county values match the fixed tree from GetProvinceCityCounty.
    StDeptDetailData d;
    d.name = name;
    d.managerName = L"李四";
    d.mobile = L"13800000000";
    d.provinceId = 11;
    d.cityId = 1101;
    d.countyId = 110101;
    d.area = 1200.5;
    d.remarks = L"备注" + name;
    return d;
}

// Gives a one-item overview list holding the key and value.
inline ProjOverViewItems summaryWith(const std::wstring& key, const std::wstring& value)
{
    auto item = boost::shared_ptr<VERIZIRERUV::StProjOverViewData>(new VERIZIRERUV::StProjOverViewData);
    item->uuidKey = key;
    item->value = value;
    return {item};
}

// Fake host, fake data manager, a temporary data root and scripted dialog answers. Message boxes
// take their answers from `answers` in order (then `defaultAnswer`); the file dialog returns
// `chosenFiles` (or IDCANCEL when fileDialogCancelled); progress dialogs are only recorded.
class PageFixture : public ::testing::Test
{
protected:
    PageFixture()
        : responders([this](const BASEUI::DialogRecord& r) { return answer(r); },
                     [this](const std::wstring&, std::vector<std::wstring>& paths) { return chooseFiles(paths); },
                     [](const BASEUI::DialogRecord&) {})
    {
        // Ends with a slash, because cache paths are built by concatenating GetSysRoot() and
        // subDir.
        BASETOOLS::SetSysRoot(root.path().toStdWString() + L"/");
        // Dialog records are kept outside the fixture, so records from earlier tests are cleared.
        BASEUI::ClearDialogRecords();
        // Makes the host's current project match the fake's, so pages see one project id.
        host.curProject.projectId = mgr.curProjectId;
        host.disclosure.parent = nullptr;
    }
    ~PageFixture() override
    {
        // Delivers pending deferred deletions while the body runs, so the page's objects are
        // destroyed before root, host and mgr go away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void selectInPane(const std::wstring& id, const std::wstring& name, int type)
    {
        // Replaces the host pane's selection; the type value is passed through as given.
        host.leftPane.selected = fakehost::FakeLeftPaneMgr::Node{id, name, type};
    }

    std::vector<BASEUI::DialogRecord> messages() const
    {
        std::vector<BASEUI::DialogRecord> out;
        for (const auto& r : BASEUI::GetDialogRecords()) {
            if (r.kind == BASEUI::DialogKind::MessageBox || r.kind == BASEUI::DialogKind::AfxMessageBox)
                out.push_back(r);
        }
        return out;
    }
    std::vector<BASEUI::DialogRecord> progressShown() const
    {
        std::vector<BASEUI::DialogRecord> out;
        for (const auto& r : BASEUI::GetDialogRecords()) {
            if (r.kind == BASEUI::DialogKind::ProgressShown)
                out.push_back(r);
        }
        return out;
    }

    // A picture on disk for the file dialog to offer.
    std::wstring writePicture(const QString& name, int width = 800, int height = 600)
    {
        // Pictures go in a pick folder under the root; mkpath creates it on first use.
        const QString path = root.path() + QStringLiteral("/pick/") + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(pictureBytes(width, height));
        return path.toStdWString();
    }

    QTemporaryDir root;
    fakehost::FakeHost host;
    FakeDeptSurveyMgr mgr;
    std::deque<int> answers;
    int defaultAnswer = BASEUI::IDOK;
    std::vector<std::wstring> chosenFiles;
    bool fileDialogCancelled = false;
    std::function<void()> onFileDialog;  // runs while the file dialog is "open"

private:
    // Scripted answers are consumed in order; once they run out, every message box gets
    // defaultAnswer.
    int answer(const BASEUI::DialogRecord&)
    {
        if (answers.empty())
            return defaultAnswer;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    int chooseFiles(std::vector<std::wstring>& paths)
    {
        // The hook runs before the cancel check, so it also runs when the dialog is cancelled; on
        // cancel, paths is left untouched.
        if (onFileDialog)
            onFileDialog();
        if (fileDialogCancelled)
            return BASEUI::IDCANCEL;
        paths = chosenFiles;
        return BASEUI::IDOK;
    }

    // Declared last, so it is destroyed first and stops calling answer and chooseFiles before the
    // fields they read are gone.
    BASEUI::ScopedDialogResponders responders;
};

}  // namespace pagetest
