// Gallery load of one project department with fifty 4000 x 3000 photographs (JPEG quality 90,
// noisy, about 3.7 MB each) through the real data manager (CDeptSurveyMgr), the real view model
// (DeptSurveyViewModel) and the workbench's own web-service, upload and download managers, against
// the reference server on loopback.
//
//   cold    nothing cached: a new page, empty picture and thumbnail folders
//   thumbnails only   pictures on disk but no thumbnails: the thumbnail work without downloads
//   warm    a new page (as when it is opened again) with pictures and thumbnails on disk
//   reload  the same page shows the node again (its path cache is filled)
//   floor   a bare reduced-size decode of the fifty files, the least a thumbnail can cost
//
// The time of a load is broken down at the seams the view model calls: the list call and each
// cache-file call (download) are timed inside the manager; the thumbnail step runs from the end
// of a cache-file call until its item is inserted into the gallery list; item creation from there
// (list insertion and change signals) until the next picture starts.
//
//   gallery_bench [--files N] [--rounds R] [--pictures DIR]
//     --pictures DIR  take the JPEGs from DIR (generated there first when it has none), so that
//                     repeated runs skip the slow generation

#include "DeptSurveyMgr.h"
#include "DeptSurveyViewModel.h"
#include "FileTransferMgrs.h"
#include "PerfKit.h"
#include "WebServiceMgr.h"

#include "basecore/BaseCoreData.h"
#include "basetools/BaseTools.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using VERIZIRERUV::StEffectImageData;
using VERIZIRERUV::StNodeInfo;

constexpr int kThumbSize = 720;
const wchar_t* const kDept = L"P003";

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Options
{
    int files = 50;
    int rounds = 3;
    QString pictures;
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--files"))
            o.files = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--rounds"))
            o.rounds = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--pictures"))
            o.pictures = args.at(i + 1);
    }
    if (o.files <= 0 || o.files > 50 || o.rounds <= 0)
        throw std::invalid_argument("--files must be 1..50 (the page's limit), --rounds positive");
    return o;
}

// Where one load spent its time.
struct LoadTrace
{
    double formMs = 0;      // project form: region table and department record
    double listMs = 0;      // GetDeptEffectImageList
    double cacheMs = 0;     // GetEffectImageCacheFile: cache check and download
    double thumbnailMs = 0; // after the picture is local until its item is inserted
    double thumbnailCpuMs = 0;
    double itemMs = 0;      // list insertion and the list's change signal
    double otherMs = 0;     // progress dialog and the rest
    double galleryMs = 0;   // the whole image load, list call to last item
    double uiCpuMs = 0;     // CPU time of this (the UI) thread during the image load
    double cpuMs = 0;       // CPU time of the process during the image load
    int items = 0;
};

// The real data manager with stopwatches at the calls the view model makes. The view model's
// list tells the rest: an item about to be inserted ends the thumbnail step of its picture, the
// list's change signal ends the item step.
class TimedSurveyMgr : public VERIZIRERUV::CDeptSurveyMgr
{
public:
    TimedSurveyMgr() : CDeptSurveyMgr(VERIZIRERUV::kDeptSurveyMgrKey) {}

    void start(LoadTrace* trace)
    {
        m_trace = trace;
        m_phase = Phase::Form;
    }
    void itemInserting()
    {
        // Without a cache call in between (the page already knew the file) the step since the last
        // mark is still this picture's preparation.
        step(m_phase == Phase::InItem ? &LoadTrace::otherMs : &LoadTrace::thumbnailMs, Phase::InItem,
             &LoadTrace::thumbnailCpuMs);
        if (m_trace)
            ++m_trace->items;
    }
    void itemAppended() { step(&LoadTrace::itemMs, Phase::AfterItem); }
    void finish()
    {
        if (m_trace && m_phase != Phase::Form) {
            step(&LoadTrace::otherMs, Phase::Form);
            m_trace->galleryMs = msBetween(m_galleryStart, m_mark);
            m_trace->uiCpuMs = perfkit::threadCpuMs() - m_uiCpuStart;
            m_trace->cpuMs = perfkit::processCpuMs() - m_cpuStart;
        }
        m_trace = nullptr;
    }

    bool GetProvinceCityCounty(VERIZIRERUV::StRegionTree& out) override
    {
        const auto t0 = Clock::now();
        const bool ok = CDeptSurveyMgr::GetProvinceCityCounty(out);
        if (m_trace)
            m_trace->formMs += msBetween(t0, Clock::now());
        return ok;
    }
    bool GetDeptDetailInfo(const std::wstring& deptId, VERIZIRERUV::StDeptDetailData& out) override
    {
        const auto t0 = Clock::now();
        const bool ok = CDeptSurveyMgr::GetDeptDetailInfo(deptId, out);
        if (m_trace)
            m_trace->formMs += msBetween(t0, Clock::now());
        return ok;
    }
    bool GetDeptEffectImageList(const std::wstring& orgId, std::vector<StEffectImageData>& out) override
    {
        m_galleryStart = m_mark = Clock::now();
        m_uiCpuStart = m_cpuMark = perfkit::threadCpuMs();
        m_cpuStart = perfkit::processCpuMs();
        m_phase = Phase::List;
        const bool ok = CDeptSurveyMgr::GetDeptEffectImageList(orgId, out);
        step(&LoadTrace::listMs, Phase::AfterList);
        return ok;
    }
    std::wstring GetEffectImageCacheFile(const StEffectImageData& image, const std::wstring& subDir,
                                         const std::wstring& cacheName) override
    {
        step(&LoadTrace::otherMs, Phase::Cache);
        const std::wstring path = CDeptSurveyMgr::GetEffectImageCacheFile(image, subDir, cacheName);
        step(&LoadTrace::cacheMs, Phase::AfterCache);
        return path;
    }

private:
    enum class Phase { Form, List, AfterList, Cache, AfterCache, InItem, AfterItem };

    // The time since the last mark goes to `bucket` (and the UI thread's CPU time to `cpuBucket`).
    void step(double LoadTrace::*bucket, Phase next, double LoadTrace::*cpuBucket = nullptr)
    {
        const auto now = Clock::now();
        const double cpu = perfkit::threadCpuMs();
        if (m_trace && m_phase != Phase::Form) {
            m_trace->*bucket += msBetween(m_mark, now);
            if (cpuBucket)
                m_trace->*cpuBucket += cpu - m_cpuMark;
        }
        m_mark = now;
        m_cpuMark = cpu;
        m_phase = next;
    }

    LoadTrace* m_trace = nullptr;
    Phase m_phase = Phase::Form;
    Clock::time_point m_galleryStart, m_mark;
    double m_uiCpuStart = 0, m_cpuStart = 0, m_cpuMark = 0;
};

// Registers a host manager for the lifetime of the object.
class Registration
{
public:
    explicit Registration(BASECORE::FRAME::IMgrObject* mgr) : m_mgr(mgr)
    {
        if (!BASECORE::FRAME::GetMainBaseCore()->AddMgr(mgr))
            throw std::runtime_error("a host manager key is taken twice");
    }
    ~Registration() { BASECORE::FRAME::GetMainBaseCore()->RemoveMgr(m_mgr); }

private:
    BASECORE::FRAME::IMgrObject* m_mgr;
};

// One page opening: a new view model shows the selected department.
LoadTrace loadPage(TimedSurveyMgr& mgr, DeptSurveyViewModel* reuse = nullptr)
{
    LoadTrace trace;
    std::unique_ptr<DeptSurveyViewModel> fresh;
    DeptSurveyViewModel* page = reuse;
    if (!page) {
        fresh = std::make_unique<DeptSurveyViewModel>();
        page = fresh.get();
    }
    const QMetaObject::Connection inserting = QObject::connect(
        page->imgList(), &QAbstractItemModel::rowsAboutToBeInserted, [&mgr] { mgr.itemInserting(); });
    const QMetaObject::Connection appended =
        QObject::connect(page, &DeptSurveyViewModel::imgListChanged, [&mgr] { mgr.itemAppended(); });
    mgr.start(&trace);
    page->reloadCurrentNode();
    mgr.finish();
    QObject::disconnect(inserting);
    QObject::disconnect(appended);
    if (trace.items != static_cast<int>(page->images().size()))
        throw std::runtime_error("the gallery list does not hold every picture");
    return trace;
}

// The least a thumbnail costs: the decode at the DCT-scaled size the decoder makes anyway.
perfkit::Sample decodeFloor(const QStringList& files)
{
    perfkit::Stopwatch watch;
    for (const QString& file : files) {
        QImageReader reader(file);
        const QSize full = reader.size();
        const QSize fit = full.scaled(kThumbSize, kThumbSize, Qt::KeepAspectRatio);
        int denom = 8;
        while (denom > 1 && (full.width() / denom < fit.width() || full.height() / denom < fit.height()))
            denom /= 2;
        reader.setScaledSize(QSize((full.width() + denom - 1) / denom, (full.height() + denom - 1) / denom));
        if (reader.read().isNull())
            throw std::runtime_error("cannot decode " + file.toStdString());
    }
    return perfkit::Sample{watch.wallMs(), watch.cpuMs()};
}

qint64 folderBytes(const std::filesystem::path& dir, int* count)
{
    qint64 bytes = 0;
    *count = 0;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file()) {
            bytes += static_cast<qint64>(entry.file_size());
            ++*count;
        }
    }
    return bytes;
}

struct Kind
{
    const char* name;
    std::vector<LoadTrace> rounds;

    const LoadTrace& best() const
    {
        return *std::min_element(rounds.begin(), rounds.end(),
                                 [](const LoadTrace& a, const LoadTrace& b) { return a.galleryMs < b.galleryMs; });
    }
};

int run(const Options& o)
{
    QTemporaryDir scratch;
    const QString pictureDir = o.pictures.isEmpty() ? scratch.filePath(QStringLiteral("pictures")) : o.pictures;
    const QStringList files = perfkit::benchPictures(pictureDir, o.files);
    qint64 pictureBytes = 0;
    for (const QString& f : files)
        pictureBytes += QFileInfo(f).size();

    perfkit::TempRoot root;
    overview::testing::OverviewServerProcess server;

    WORKBENCH::CWebServiceMgr web;
    web.SetServerAddress(QString::fromStdString(server.address()));
    web.SetCredentials(QString::fromStdString(server.demoUser()), QString::fromStdString(server.demoPassword()));
    QString error;
    if (!web.Login(&error))
        throw std::runtime_error("login failed: " + error.toStdString());
    WORKBENCH::CFileUploadMgr upload;
    WORKBENCH::CFileDownloadMgr download;
    fakehost::FakeVelCurProjectMgr curProject;
    fakehost::FakeOrgDeptMgr orgDept;
    fakehost::FakeLeftPaneMgr leftPane;
    fakehost::FakeRestServWebMgr restServ;
    TimedSurveyMgr mgr;
    Registration r1(&web), r2(&upload), r3(&download), r4(&mgr);
    curProject.projectId = kDept;
    orgDept.names[kDept] = L"城南项目部";
    leftPane.selected = fakehost::FakeLeftPaneMgr::Node{kDept, L"城南项目部", VERIZIRERUV::kNodeTypeProjectDept};
    leftPane.owner = MCBASEMANAGERS::LEFTUI::StLeftNodeOwner{kDept, kDept, L"城南项目部"};

    // The pictures reach the server as the page uploads them: file store, then the image records.
    std::vector<StEffectImageData> uploaded;
    for (const QString& f : files) {
        StEffectImageData image = mgr.UploadEffectImageFile(f.toStdWString());
        if (image.fileUuid.empty())
            throw std::runtime_error("upload of " + f.toStdString() + " failed");
        uploaded.push_back(image);
    }
    const StNodeInfo node{kDept, L"城南项目部", VERIZIRERUV::kNodeTypeProjectDept};
    if (!mgr.SaveDeptEffectImages(kDept, node, uploaded))
        throw std::runtime_error("saving the image records failed");

    const std::filesystem::path cacheRoot = root.path() / "CacheFile";
    Kind cold{"cold", {}}, thumbsOnly{"thumbnails only", {}}, warm{"warm (new page)", {}},
        reload{"reload (same page)", {}};
    std::vector<perfkit::Sample> floors;
    qint64 downloadedBytes = 0;
    int downloadedFiles = 0, thumbnails = 0;
    for (int r = 0; r < o.rounds; ++r) {
        std::error_code ec;
        std::filesystem::remove_all(cacheRoot, ec);
        cold.rounds.push_back(loadPage(mgr));
        downloadedBytes = folderBytes(cacheRoot / "DeptServeyCache", &downloadedFiles);
        folderBytes(cacheRoot / "DeptServeyCacheMin", &thumbnails);

        // Pictures on disk, thumbnails gone: the thumbnail work without downloads in between.
        std::filesystem::remove_all(cacheRoot / "DeptServeyCacheMin", ec);
        thumbsOnly.rounds.push_back(loadPage(mgr));

        DeptSurveyViewModel page;
        warm.rounds.push_back(loadPage(mgr, &page));
        reload.rounds.push_back(loadPage(mgr, &page));
        floors.push_back(decodeFloor(files));
    }
    if (downloadedFiles != o.files || thumbnails != o.files)
        throw std::runtime_error("the cold load left " + std::to_string(downloadedFiles) + " pictures and " +
                                 std::to_string(thumbnails) + " thumbnails");
    const perfkit::Sample floor =
        *std::min_element(floors.begin(), floors.end(),
                          [](const perfkit::Sample& a, const perfkit::Sample& b) { return a.wallMs < b.wallMs; });

    perfkit::printHeader("gallery load through the data manager and the view model, loopback");
    std::printf("%d pictures 4000x3000 q90, %.2f MB each (%.1f MB downloaded on a cold load); %d rounds, "
                "best round of each kind\n",
                o.files, pictureBytes / double(o.files) / 1e6, downloadedBytes / 1e6, o.rounds);
    std::printf("%-20s %9s %8s %10s %10s %8s %8s %9s %9s %9s\n", "", "gallery", "list", "download", "thumbnail",
                "items", "other", "UI cpu", "all cpu", "form");
    auto row = [](const Kind& k) {
        const LoadTrace& t = k.best();
        std::printf("%-20s %9.1f %8.1f %10.1f %10.1f %8.2f %8.1f %9.1f %9.1f %9.1f\n", k.name, t.galleryMs, t.listMs,
                    t.cacheMs, t.thumbnailMs, t.itemMs, t.otherMs, t.uiCpuMs, t.cpuMs, t.formMs);
    };
    std::printf("(ms; gallery = list call to last item; form = region table and department record, before it)\n");
    row(cold);
    row(thumbsOnly);
    row(warm);
    row(reload);
    std::printf("%-20s %9.1f %8s %10s %10s %8s %8s %9s %9.1f   (bare reduced-size decode of the %d files)\n",
                "floor", floor.wallMs, "", "", "", "", "", "", floor.cpuMs, o.files);

    const LoadTrace& c = cold.best();
    const LoadTrace& w = warm.best();
    std::printf("per picture: cold thumbnail %.1f ms (UI thread cpu %.1f ms), warm thumbnail check %.3f ms, "
                "warm gallery %.2f ms\n",
                c.thumbnailMs / o.files, c.thumbnailCpuMs / o.files, w.thumbnailMs / o.files, w.galleryMs / o.files);
    std::printf("warm gallery / cold thumbnail work: %.4f (target <= 0.05)\n", w.galleryMs / c.thumbnailMs);
    const double bound = 1.3 * floor.wallMs + c.cacheMs;
    std::printf("cold gallery %.0f ms / (1.3 x floor %.0f ms + download %.0f ms = %.0f ms): %.2f (target <= 1.00)\n",
                c.galleryMs, floor.wallMs, c.cacheMs, bound, c.galleryMs / bound);
    std::printf("cold thumbnail work / floor: wall %.2f, cpu %.2f\n", c.thumbnailMs / floor.wallMs,
                c.thumbnailCpuMs / floor.cpuMs);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BASETOOLS::CLogMsg::SetEchoToStderr(false);
    try {
        return run(parse(app.arguments()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gallery_bench: %s\n", e.what());
        return 1;
    }
}
