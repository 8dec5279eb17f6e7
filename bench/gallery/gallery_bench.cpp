// Gallery load of one project department with fifty 4000 x 3000 photographs (JPEG quality 90,
// noisy, about 3.7 MB each) through the real data manager (CDeptSurveyMgr), the real view model
// (DeptSurveyViewModel) and the workbench's own web-service, upload and download managers, against
// the reference server on loopback, directly or through the throttling proxy.
//
// The page runs its work as jobs whose steps are posted to the UI thread; a load here is started
// as the application starts it and then the event loop turns, as in the application, until the
// page says it is no longer working. A heartbeat (a 5 ms timer on the UI thread) measures how long
// the UI thread goes without turning its event loop: the largest gap between two ticks is the
// longest the window could not paint.
//
//   sequential   the page's load of old, kept here as the reference: list, then per picture
//                download, thumbnail and row, all on the UI thread (not a page scenario)
//   cold         the page's load (reloadCurrentNode): rows at once, cover first, thumbnails on
//                the pool while the next picture downloads
//   warm         a new page with pictures and thumbnails on disk; reload: the same page again
//   throttled    cold, through a slow link
//   held read    the department read is held by the proxy; the panel's "取消" is pressed once
//                its overlay shows
//   tree click   node A's department read is held; node B is selected meanwhile
//   edit window  opened on the fifty pictures with no thumbnail made, and with neither the
//                pictures nor the thumbnails on disk
//
//   gallery_bench [--files N] [--rounds R] [--pictures DIR] [--mbit M] [--rtt MS] [--slow-rounds R]
//     --pictures DIR  take the JPEGs from DIR (generated there first when it has none)
//     --mbit, --rtt   the throttled link (100 Mbit/s, 20 ms); --slow-rounds 0 skips it

#include "DeptSurveyEditWindow.h"
#include "DeptSurveyImgModels.h"
#include "DeptSurveyMgr.h"
#include "DeptSurveyViewModel.h"
#include "FileTransferMgrs.h"
#include "PerfKit.h"
#include "ThrottleProxy.h"
#include "WebServiceMgr.h"
#include "Workbench.h"

#include "basecore/BaseCoreData.h"
#include "basetools/BaseTools.h"
#include "baseui/BaseUI.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageReader>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using VERIZIRERUV::Outcome;
using VERIZIRERUV::StDeptDetailData;
using VERIZIRERUV::StEffectImageData;
using VERIZIRERUV::StNodeInfo;
using VERIZIRERUV::UiPost;

constexpr int kThumbSize = 720;
const wchar_t* const kDept = L"P003";
// The two departments of the tree click: A's read is held, B is selected meanwhile.
const wchar_t* const kNodeA = L"P001";
const wchar_t* const kNodeB = L"P002";
// No load or wait here may take longer than this.
constexpr int kLoadTimeoutMs = 180000;
constexpr int kEditTimeoutMs = 90000;

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

struct Options
{
    int files = 50;
    int rounds = 3;
    int slowRounds = 1;
    double mbit = 100;
    int rttMs = 20;
    QString pictures;
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& name = args.at(i);
        const QString& value = args.at(i + 1);
        if (name == QLatin1String("--files"))
            o.files = value.toInt();
        else if (name == QLatin1String("--rounds"))
            o.rounds = value.toInt();
        else if (name == QLatin1String("--slow-rounds"))
            o.slowRounds = value.toInt();
        else if (name == QLatin1String("--mbit"))
            o.mbit = value.toDouble();
        else if (name == QLatin1String("--rtt"))
            o.rttMs = value.toInt();
        else if (name == QLatin1String("--pictures"))
            o.pictures = value;
        else
            throw std::invalid_argument("unknown option " + name.toStdString());
    }
    if (o.files <= 0 || o.files > 50 || o.rounds <= 0 || o.slowRounds < 0 || o.mbit <= 0 || o.rttMs < 0)
        throw std::invalid_argument("--files must be 1..50 (the page's limit), --rounds positive");
    return o;
}

// Ticks every 5 ms while the UI thread turns its event loop; the largest gap between ticks
// (the stretch from the last tick to stop() included) is the longest the UI thread was held.
class Heartbeat
{
public:
    Heartbeat()
    {
        m_timer.setInterval(5);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            tick();
            if (onTick)
                onTick();
        });
    }
    void start()
    {
        m_start = m_last = Clock::now();
        m_lastCpu = perfkit::threadCpuMs();
        m_largestCpu = 0;
        m_largest = 0;
        m_ticks = 0;
        m_long.clear();
        m_timer.start();
    }
    double largestSoFar() const
    {
        return std::max(m_largest, msBetween(m_last, Clock::now()));
    }
    double stop()
    {
        tick();
        m_timer.stop();
        onTick = nullptr;
        return m_largest;
    }
    int ticks() const { return m_ticks; }
    // The UI thread's CPU time within the largest gap so far: near the gap, the thread was at
    // work; far below it, the thread waited (for a core, a lock, a blocking call).
    double largestGapCpuMs() const { return m_largestCpu; }
    // Gaps longer than kLongGapMs since start(): when each began (ms after start) and how long it was.
    struct Gap
    {
        double atMs;
        double ms;
        double cpuMs;   // the UI thread's CPU time within it
    };
    const std::vector<Gap>& longGaps() const { return m_long; }
    static constexpr double kLongGapMs = 25;

    std::function<void()> onTick;

private:
    void tick()
    {
        const Clock::time_point now = Clock::now();
        const double cpu = perfkit::threadCpuMs();
        const double gap = msBetween(m_last, now);
        if (gap > m_largest) {
            m_largest = gap;
            m_largestCpu = cpu - m_lastCpu;
        }
        if (gap > kLongGapMs)
            m_long.push_back(Gap{msBetween(m_start, m_last), gap, cpu - m_lastCpu});
        m_last = now;
        m_lastCpu = cpu;
        ++m_ticks;
    }

    QTimer m_timer;
    Clock::time_point m_start;
    Clock::time_point m_last;
    double m_lastCpu = 0;
    double m_largestCpu = 0;
    std::vector<Gap> m_long;
    double m_largest = 0;
    int m_ticks = 0;
};

// Turns the event loop, as the application does, until done() holds; checked whenever `signal`
// of `sender` fires and after every event-loop pass of at most 5 ms. Throws after timeoutMs.
void turnLoopUntil(const std::function<bool()>& done, int timeoutMs, const char* what)
{
    if (done())
        return;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    bool late = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        late = true;
        loop.quit();
    });
    poll.start();
    deadline.start(timeoutMs);
    loop.exec();
    if (late)
        throw std::runtime_error(std::string(what) + " did not happen within " + std::to_string(timeoutMs / 1000) + " s");
}

// Turns the event loop until the page has no job left; returns when it said so.
Clock::time_point runUntilIdle(DeptSurveyViewModel& page, const char* what)
{
    Clock::time_point idleAt = Clock::now();
    if (!page.working())
        return idleAt;
    QEventLoop loop;
    QObject::connect(&page, &DeptSurveyViewModel::workingChanged, &loop, [&] {
        if (!page.working()) {
            idleAt = Clock::now();
            loop.quit();
        }
    });
    bool late = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        late = true;
        loop.quit();
    });
    deadline.start(kLoadTimeoutMs);
    loop.exec();
    if (late)
        throw std::runtime_error(std::string(what) + ": the page was still working after " +
                                 std::to_string(kLoadTimeoutMs / 1000) + " s");
    return idleAt;
}

// One gallery load.
struct Load
{
    double listAtMs = 0;        // the user's action until the list call
    double totalMs = 0;         // list call until the page has no job left (every thumbnail in)
    double firstPictureSetMs = -1; // list call until a row first gets its picture
    double firstPictureMs = -1;    // ... and the event loop turns after that: it can be painted
    double firstThumbMs = -1;      // ... the same for the first thumbnail
    double largestGapMs = 0;    // from the user's action to the end
    double largestGapCpuMs = 0; // the UI thread's CPU time within it
    std::vector<Heartbeat::Gap> longGaps;
    double downloadMs = 0;      // inside the download manager, summed
    double longestDownloadMs = 0;
    double downloadsEndMs = 0;  // list call until the last download returned
    double uiCpuMs = 0;
    double cpuMs = 0;
    int ticks = 0;
};

// The real data manager, with clocks on the list call (where the gallery load starts), on each
// cache-file call (the host's download inside it) and on the arrival of department answers.
class TimedSurveyMgr : public VERIZIRERUV::CDeptSurveyMgr
{
public:
    TimedSurveyMgr() : CDeptSurveyMgr(VERIZIRERUV::kDeptSurveyMgrKey) {}

    void start(Load* load) { m_load = load; }
    void finish() { m_load = nullptr; }
    Clock::time_point listStart() const { return m_listStart; }
    void markListStart() { m_listStart = Clock::now(); }

    // When the answer to the last read of deptId reached the client (its UI-thread part was
    // handed over); false when none has since forget().
    bool answerArrived(const std::wstring& deptId, Clock::time_point& at) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_answers.find(deptId);
        if (found == m_answers.end())
            return false;
        at = found->second;
        return true;
    }
    void forget(const std::wstring& deptId)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_answers.erase(deptId);
    }

    pplx::task<Outcome<std::vector<StEffectImageData>>>
    GetDeptEffectImageListAsync(const std::wstring& orgId, UiPost ui, pplx::cancellation_token token) override
    {
        markListStart();
        return CDeptSurveyMgr::GetDeptEffectImageListAsync(orgId, std::move(ui), std::move(token));
    }
    bool GetDeptEffectImageList(const std::wstring& orgId, std::vector<StEffectImageData>& out) override
    {
        markListStart();
        return CDeptSurveyMgr::GetDeptEffectImageList(orgId, out);
    }
    // The manager hands a request's UI-thread part over once, when the answer has arrived.
    pplx::task<Outcome<StDeptDetailData>> GetDeptDetailInfoAsync(const std::wstring& deptId, UiPost ui,
                                                                 pplx::cancellation_token token) override
    {
        UiPost timed = [this, deptId, ui](std::function<void()> step) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_answers[deptId] = Clock::now();
            }
            ui(std::move(step));
        };
        return CDeptSurveyMgr::GetDeptDetailInfoAsync(deptId, std::move(timed), std::move(token));
    }
    std::wstring GetEffectImageCacheFile(const StEffectImageData& image, const std::wstring& subDir,
                                         const std::wstring& cacheName) override
    {
        const auto t0 = Clock::now();
        const std::wstring path = CDeptSurveyMgr::GetEffectImageCacheFile(image, subDir, cacheName);
        if (m_load) {
            const double ms = msBetween(t0, Clock::now());
            m_load->downloadMs += ms;
            m_load->longestDownloadMs = std::max(m_load->longestDownloadMs, ms);
            m_load->downloadsEndMs = msBetween(m_listStart, Clock::now());
        }
        return path;
    }

private:
    Load* m_load = nullptr;
    Clock::time_point m_listStart;
    mutable std::mutex m_mutex;
    std::map<std::wstring, Clock::time_point> m_answers;
};

// The least a thumbnail costs: the decode at the DCT-scaled size the decoder makes anyway.
double decodeFloorMs(const QStringList& files)
{
    const Clock::time_point t0 = Clock::now();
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
    return msBetween(t0, Clock::now());
}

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

// Watches the rows of a gallery list for the first picture and the first thumbnail. A URL set
// counts as shown at the next heartbeat tick: only then can the window paint it.
class FirstPicture : public QObject
{
public:
    FirstPicture(const TimedSurveyMgr& mgr, Load& load) : m_mgr(mgr), m_load(load) {}

    void watch(DeptSurveyImgModel* row)
    {
        connect(row, &DeptSurveyImgModel::imgPathChanged, this, [this, row] { seen(row); });
        connect(row, &DeptSurveyImgModel::minImg_PathChanged, this, [this, row] { seen(row); });
    }
    // Rows made with their picture already set count when they enter the list.
    void seen(DeptSurveyImgModel* row)
    {
        if (m_load.firstPictureSetMs < 0 && !row->imgPath().isEmpty())
            m_load.firstPictureSetMs = sinceList();
        if (!m_thumbSet && !row->minImgPath().isEmpty())
            m_thumbSet = true;
    }
    void ticked()
    {
        if (m_load.firstPictureMs < 0 && m_load.firstPictureSetMs >= 0)
            m_load.firstPictureMs = sinceList();
        if (m_load.firstThumbMs < 0 && m_thumbSet)
            m_load.firstThumbMs = sinceList();
    }

private:
    double sinceList() const { return msBetween(m_mgr.listStart(), Clock::now()); }

    const TimedSurveyMgr& m_mgr;
    Load& m_load;
    bool m_thumbSet = false;
};

int thumbnailsShown(const DeptSurveyViewModel::ImgList& list)
{
    int shown = 0;
    for (int i = 0; i < list.size(); ++i) {
        auto* row = list.at(i).value<DeptSurveyImgModel*>();
        shown += row && !row->minImgPath().isEmpty() ? 1 : 0;
    }
    return shown;
}

// One page load through the view model, until the page has no job left: a new page unless one
// is given.
Load loadPage(TimedSurveyMgr& mgr, Heartbeat& heartbeat, int expected, DeptSurveyViewModel* reuse = nullptr)
{
    Load load;
    std::unique_ptr<DeptSurveyViewModel> fresh;
    DeptSurveyViewModel* page = reuse;
    if (!page) {
        fresh = std::make_unique<DeptSurveyViewModel>();
        page = fresh.get();
    }
    FirstPicture first(mgr, load);
    DeptSurveyViewModel::ImgList* list = page->imgList();
    QObject::connect(list, &QAbstractItemModel::rowsInserted, &first, [&first, list](const QModelIndex&, int a, int b) {
        for (int i = a; i <= b; ++i) {
            if (auto* row = list->at(i).value<DeptSurveyImgModel*>()) {
                first.seen(row);
                first.watch(row);
            }
        }
    });
    const double ui0 = perfkit::threadCpuMs();
    const double cpu0 = perfkit::processCpuMs();
    mgr.start(&load);
    heartbeat.onTick = [&first] { first.ticked(); };
    heartbeat.start();
    const Clock::time_point start = Clock::now();
    page->reloadCurrentNode();
    const Clock::time_point end = runUntilIdle(*page, "a gallery load");
    load.largestGapMs = heartbeat.stop();
    load.largestGapCpuMs = heartbeat.largestGapCpuMs();
    load.longGaps = heartbeat.longGaps();
    load.ticks = heartbeat.ticks();
    mgr.finish();
    load.listAtMs = msBetween(start, mgr.listStart());
    load.totalMs = msBetween(mgr.listStart(), end);
    load.uiCpuMs = perfkit::threadCpuMs() - ui0;
    load.cpuMs = perfkit::processCpuMs() - cpu0;
    if (list->size() != expected || thumbnailsShown(*list) != expected)
        throw std::runtime_error("the gallery shows " + std::to_string(thumbnailsShown(*list)) + " thumbnails in " +
                                 std::to_string(list->size()) + " rows, not " + std::to_string(expected));
    return load;
}

// Where the page keeps a thumbnail (the picture's hash names it).
std::wstring thumbnailPath(const StEffectImageData& record)
{
    const std::wstring folder = BASETOOLS::CheckDirPath(
        BASETOOLS::CheckDirPath(BASETOOLS::GetSysRoot(), L"CacheFile"), L"DeptServeyCacheMin");
    return folder + record.fileMd5;
}

// The page's earlier gallery load, step for step: the list, the host's progress dialog, then
// for each picture in the server's order its download, its thumbnail (unless one newer than the
// picture is on disk) and its row, all on the UI thread.
Load loadSequential(TimedSurveyMgr& mgr, Heartbeat& heartbeat, int expected)
{
    Load load;
    QObject owner;
    DeptSurveyViewModel::ImgList list;
    FirstPicture first(mgr, load);
    const double ui0 = perfkit::threadCpuMs();
    const double cpu0 = perfkit::processCpuMs();
    mgr.start(&load);
    heartbeat.onTick = [&first] { first.ticked(); };
    heartbeat.start();
    std::vector<StEffectImageData> images;
    if (!mgr.GetDeptEffectImageList(kDept, images))
        throw std::runtime_error("the picture list failed");
    BASEUI::WmSbInterface progress(-1);
    progress.ShowProgressDialog(L"正在下载效果图照片...", L"处理状态");
    for (StEffectImageData& record : images) {
        QUrl picture;
        QUrl thumbnail;
        record.localPath = mgr.GetEffectImageCacheFile(record, L"CacheFile/", L"DeptServeyCache");
        const QFileInfo local(QString::fromStdWString(record.localPath));
        if (local.isFile()) {
            picture = QUrl::fromLocalFile(local.filePath());
            const std::wstring thumb = thumbnailPath(record);
            const QFileInfo made(QString::fromStdWString(thumb));
            if (!made.isFile() || made.size() == 0 || made.lastModified() < local.lastModified()) {
                std::wstring output;
                BASETOOLS::CPicChangeTool::PicSizeChange(record.localPath, thumb, kThumbSize, output);
            }
            if (QFileInfo(QString::fromStdWString(thumb)).isFile())
                thumbnail = QUrl::fromLocalFile(QString::fromStdWString(thumb));
        }
        auto* row = new DeptSurveyImgModel(&owner, picture, QString::fromStdWString(record.fileName),
                                           QString::fromStdWString(record.imageId), record.isCover, thumbnail);
        list.append(row);
        first.seen(row);
    }
    progress.CloseProgressDialog();
    const Clock::time_point end = Clock::now();
    load.largestGapMs = heartbeat.stop();
    load.largestGapCpuMs = heartbeat.largestGapCpuMs();
    load.longGaps = heartbeat.longGaps();
    load.ticks = heartbeat.ticks();
    mgr.finish();
    load.totalMs = msBetween(mgr.listStart(), end);
    load.uiCpuMs = perfkit::threadCpuMs() - ui0;
    load.cpuMs = perfkit::processCpuMs() - cpu0;
    if (list.size() != expected || thumbnailsShown(list) != expected)
        throw std::runtime_error("the sequential load made " + std::to_string(thumbnailsShown(list)) + " thumbnails");
    return load;
}

// How a held request ended on the proxy's side, from the moment given.
struct Release
{
    bool released = false;
    double afterMs = -1;
};

// Waits (turning the loop, at most 5 s) until the proxy has seen the client close its held
// request number `index`.
Release waitForRelease(const throttle::Proxy& proxy, std::size_t index, Clock::time_point from)
{
    const auto released = [&proxy, index] {
        const auto held = proxy.held();
        return index < held.size() && held[index].released;
    };
    try {
        turnLoopUntil(released, 5000, "the client's end of the held request");
    } catch (const std::runtime_error&) {
        return {};
    }
    return {true, msBetween(from, proxy.held()[index].releasedAt)};
}

// A held department read: "取消" on the panel's overlay as soon as the overlay shows.
struct Stall
{
    double gapUntilClickMs = 0;
    double shownAfterMs = 0;       // from the start of the page load
    double clickToFreeMs = -1;     // until the panel is no longer busy
    double clickToFreeTickMs = -1; // ... and the event loop has turned after that (it can paint)
    double gapAfterClickMs = 0;    // until the page has no job left
    Release release;               // the held read let go, from the click
};

Stall stallAndCancel(Heartbeat& heartbeat, const throttle::Proxy& proxy)
{
    Stall stall;
    Clock::time_point start, clicked;
    bool didClick = false;
    DeptSurveyViewModel page;
    PanelBusy* busy = page.deptBusy();
    const std::size_t heldBefore = proxy.held().size();
    // Goes before the page does, and the connection with it.
    QObject watcher;
    QObject::connect(busy, &PanelBusy::changed, &watcher, [&] {
        if (didClick && !busy->busy() && stall.clickToFreeMs < 0)
            stall.clickToFreeMs = msBetween(clicked, Clock::now());
    });
    heartbeat.onTick = [&] {
        if (didClick) {
            if (stall.clickToFreeMs >= 0 && stall.clickToFreeTickMs < 0)
                stall.clickToFreeTickMs = msBetween(clicked, Clock::now());
            return;
        }
        if (!busy->shown())
            return;
        stall.gapUntilClickMs = heartbeat.largestSoFar();
        clicked = Clock::now();
        stall.shownAfterMs = msBetween(start, clicked);
        didClick = true;
        heartbeat.start();   // from here on: the gap after the click
        busy->cancel();
    };
    start = Clock::now();
    heartbeat.start();
    page.reloadCurrentNode();
    turnLoopUntil([&] { return didClick; }, 30000, "the department panel's overlay");
    runUntilIdle(page, "the page after \"取消\"");
    turnLoopUntil([&] { return stall.clickToFreeTickMs >= 0; }, 5000, "the free panel painted");
    stall.gapAfterClickMs = heartbeat.stop();
    if (stall.clickToFreeMs < 0)
        throw std::runtime_error("the department panel stayed busy after \"取消\"");
    if (proxy.held().size() <= heldBefore)
        throw std::runtime_error("the proxy held no department read");
    stall.release = waitForRelease(proxy, heldBefore, clicked);
    return stall;
}

// A tree click on node B while node A's department read is held.
struct Switch
{
    double clickToAnswerMs = -1;   // B's answer reached the client
    double answerToShownMs = -1;   // B's form loaded and the event loop turned (it can paint)
    double largestGapMs = 0;       // from the click until the page has no job left
    Release release;               // A's read let go, from the click
};

Switch switchWhileHeld(Heartbeat& heartbeat, TimedSurveyMgr& mgr, const throttle::Proxy& proxy,
                       fakehost::FakeVelCurProjectMgr& curProject, fakehost::FakeLeftPaneMgr& leftPane,
                       const StDeptDetailData& recordB)
{
    using Node = fakehost::FakeLeftPaneMgr::Node;
    const Node a{kNodeA, L"滨江花园住宅项目部", VERIZIRERUV::kNodeTypeProjectDept};
    const Node b{kNodeB, L"城东学校扩建项目部", VERIZIRERUV::kNodeTypeProjectDept};
    curProject.projectId = a.id;
    leftPane.selected = a;
    Switch result;
    DeptSurveyViewModel page;
    const std::size_t heldBefore = proxy.held().size();
    page.reloadCurrentNode();
    turnLoopUntil([&] { return proxy.held().size() > heldBefore; }, 30000, "the proxy holding A's read");

    mgr.forget(kNodeB);
    Clock::time_point shownAt{};
    bool shown = false;
    heartbeat.onTick = [&] {
        if (!shown && page.deptLoad()->isLoadedFor(kNodeB) && !page.deptBusy()->busy()) {
            shownAt = Clock::now();
            shown = true;
        }
    };
    heartbeat.start();
    const Clock::time_point clicked = Clock::now();
    // The workbench makes the department the current project before the page hears of the node.
    curProject.projectId = b.id;
    leftPane.select(b);
    runUntilIdle(page, "the page after the tree click");
    turnLoopUntil([&] { return shown; }, 5000, "B's form shown");
    result.largestGapMs = heartbeat.stop();
    Clock::time_point answerAt;
    if (!mgr.answerArrived(kNodeB, answerAt))
        throw std::runtime_error("no answer to B's department read");
    if (page.deptSurveyForm()->projName() != QString::fromStdWString(recordB.name))
        throw std::runtime_error("the form does not show B's department");
    result.clickToAnswerMs = msBetween(clicked, answerAt);
    result.answerToShownMs = msBetween(answerAt, shownAt);
    result.release = waitForRelease(proxy, heldBefore, clicked);
    leftPane.selected = Node{kDept, L"南沙物流园项目部", VERIZIRERUV::kNodeTypeProjectDept};
    curProject.projectId = kDept;
    return result;
}

// Pictures still loading below item (Image.status 2).
int loadingImages(QQuickItem* item)
{
    if (!item)
        return 0;
    int loading = item->inherits("QQuickImageBase") && item->property("status").toInt() == 2 ? 1 : 0;
    for (QQuickItem* child : item->childItems())
        loading += loadingImages(child);
    return loading;
}

// The edit window opened on the page's pictures: from the click until every row of its list
// has its thumbnail, the page has no job left and the window's scene no picture loading.
struct EditOpen
{
    double firstTickMs = -1;   // click until the event loop first turns (the window is being built)
    double readyMs = -1;       // click until ready as above
    double largestGapMs = 0;   // from the click until ready
    double closeMs = 0;        // closing the window, for the record
    double firstFrameMs = -1;  // click until the window's scene first drew a frame
    std::vector<Heartbeat::Gap> longGaps;
};

EditOpen openEditWindow(Heartbeat& heartbeat, DeptSurveyViewModel& page, int expected)
{
    EditOpen open;
    Clock::time_point clicked;
    QMetaObject::Connection frameWatch;
    bool ready = false, late = false;
    Clock::time_point closing;
    heartbeat.onTick = [&] {
        const Clock::time_point now = Clock::now();
        if (open.firstTickMs < 0)
            open.firstTickMs = msBetween(clicked, now);
        QWidget* window = page.editWindow();
        if (!window || ready || late)
            return;
        if (!frameWatch && page.editView())
            frameWatch = QObject::connect(page.editView(), &QQuickWindow::frameSwapped, [&] {
                if (open.firstFrameMs < 0)
                    open.firstFrameMs = msBetween(clicked, Clock::now());
            });
        if (page.editView() && page.editView()->status() == QQuickView::Error) {
            late = true;   // the scene did not load: nothing to wait for
            closing = Clock::now();
            QObject::disconnect(frameWatch);
            window->close();
            return;
        }
        if (thumbnailsShown(*page.imgEditList()) == expected && page.imgEditList()->size() == expected &&
            !page.working() && page.editView() && page.editView()->status() == QQuickView::Ready &&
            loadingImages(page.editView()->contentItem()) == 0) {
            ready = true;
            open.readyMs = msBetween(clicked, now);
            open.largestGapMs = heartbeat.largestSoFar();
            open.longGaps = heartbeat.longGaps();
            closing = Clock::now();
            QObject::disconnect(frameWatch);
            window->close();
        } else if (msBetween(clicked, now) > kEditTimeoutMs) {
            late = true;
            closing = Clock::now();
            QObject::disconnect(frameWatch);
            window->close();
        }
    };
    heartbeat.start();
    clicked = Clock::now();
    page.editImgClicked();   // its modal loop runs until the window is closed
    open.closeMs = msBetween(closing, Clock::now());
    heartbeat.stop();
    if (!ready)
        throw std::runtime_error(late ? "the edit window's scene did not load, or its thumbnails did not come "
                                        "within " + std::to_string(kEditTimeoutMs / 1000) + " s"
                                      : std::string("the edit window closed before it was ready"));
    return open;
}

// What opening the edit window costs the UI thread without the page's part: the window and its
// scene built on the page's lists as the page builds them (the load of the QML is one call), then
// shown until its first frame.
struct EditScene
{
    double buildMs = 0;          // the dialog, the view and setSource
    double showToFrameMs = -1;   // show() until the first frame
    double largestGapMs = 0;     // from show() until the first frame
};

EditScene buildEditScene(Heartbeat& heartbeat, DeptSurveyViewModel& page, QWidget* parent)
{
    EditScene scene;
    QQuickView* view = nullptr;
    const Clock::time_point t0 = Clock::now();
    QDialog* dialog = createDeptSurveyEditWindow(parent, &view);
    view->rootContext()->setContextProperty(QStringLiteral("theModel"), &page);
    view->setSource(QUrl(QStringLiteral("qrc:/commands/DeptSurvey/UI/Qml/DeptSurveyImgEditView.qml")));
    scene.buildMs = msBetween(t0, Clock::now());
    if (view->status() != QQuickView::Ready)
        throw std::runtime_error("the edit window's scene did not load");
    bool drawn = false;
    Clock::time_point shown;
    QObject::connect(view, &QQuickWindow::frameSwapped, dialog, [&] {
        if (!drawn)
            scene.showToFrameMs = msBetween(shown, Clock::now());
        drawn = true;
    });
    heartbeat.start();
    shown = Clock::now();
    dialog->show();
    turnLoopUntil([&] { return drawn; }, 30000, "the edit window's first frame");
    scene.largestGapMs = heartbeat.stop();
    dialog->close();
    return scene;
}

struct Kind
{
    const char* name;
    std::vector<Load> rounds;

    const Load& best() const
    {
        return *std::min_element(rounds.begin(), rounds.end(),
                                 [](const Load& a, const Load& b) { return a.totalMs < b.totalMs; });
    }
    double worstGap() const { return worstRound().largestGapMs; }
    const Load& worstRound() const
    {
        return *std::max_element(rounds.begin(), rounds.end(),
                                 [](const Load& a, const Load& b) { return a.largestGapMs < b.largestGapMs; });
    }
};

std::string gapList(const std::vector<Heartbeat::Gap>& gaps)
{
    std::string text;
    char one[64];
    for (const Heartbeat::Gap& g : gaps) {
        std::snprintf(one, sizeof one, "%s%.0f: %.0f (cpu %.0f)", text.empty() ? "" : ", ", g.atMs, g.ms, g.cpuMs);
        text += one;
    }
    return text.empty() ? std::string("none") : text;
}

void printKinds(const std::vector<const Kind*>& kinds)
{
    std::printf("%-34s %7s %8s %8s %9s %8s %7s %7s %8s %7s %8s %7s %8s\n", "", "list at", "total", "pic set",
                "pic shown", "thumb", "gap", "gap max", "download", "longest", "dl end", "UI cpu", "all cpu");
    // The worst rounds' long gaps are listed after the table.
    for (const Kind* k : kinds) {
        if (k->rounds.empty())
            continue;
        const Load& l = k->best();
        const auto opt = [](double v) { return v < 0 ? std::string("-") : std::to_string(int(v + 0.5)); };
        std::printf("%-34s %7.1f %8.1f %8s %9s %8s %7.1f %7.1f %8.1f %7.1f %8.1f %7.1f %8.1f\n", k->name, l.listAtMs,
                    l.totalMs, opt(l.firstPictureSetMs).c_str(), opt(l.firstPictureMs).c_str(),
                    opt(l.firstThumbMs).c_str(), l.largestGapMs, k->worstGap(), l.downloadMs, l.longestDownloadMs,
                    l.downloadsEndMs, l.uiCpuMs, l.cpuMs);
    }
    for (const Kind* k : kinds) {
        if (k->rounds.empty())
            continue;
        const Load& w = k->worstRound();
        std::printf("  %s, round with the largest gap: gaps over 25 ms (began at ms: lasted ms (UI-thread cpu ms)): %s\n",
                    k->name, gapList(w.longGaps).c_str());
    }
}

void clearCache(const std::filesystem::path& cacheRoot)
{
    std::error_code ec;
    std::filesystem::remove_all(cacheRoot, ec);
}

void connectTo(WORKBENCH::CWebServiceMgr& web, const std::string& address)
{
    web.SetServerAddress(QString::fromStdString(address));
    QString error;
    if (!web.Login(&error))
        throw std::runtime_error("login at " + address + " failed: " + error.toStdString());
}

const char* verdict(bool met)
{
    return met ? "met" : "NOT met";
}

std::string releaseText(const Release& r)
{
    return r.released ? std::to_string(static_cast<int>(r.afterMs + 0.5)) + " ms" : std::string("not within 5 s");
}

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
    const std::string direct = server.address();
    const auto serverPort = static_cast<std::uint16_t>(std::stoi(direct.substr(direct.rfind(':') + 1)));

    WORKBENCH::CWebServiceMgr web;
    web.SetCredentials(QString::fromStdString(server.demoUser()), QString::fromStdString(server.demoPassword()));
    connectTo(web, direct);
    WORKBENCH::CFileUploadMgr upload;
    WORKBENCH::CFileDownloadMgr download;
    fakehost::FakeVelCurProjectMgr curProject;
    fakehost::FakeOrgDeptMgr orgDept;
    fakehost::FakeLeftPaneMgr leftPane;
    fakehost::FakeRestServWebMgr restServ;
    fakehost::FakeDisclosureManageMgr disclosure;
    TimedSurveyMgr mgr;
    Registration r1(&web), r2(&upload), r3(&download), r4(&mgr);
    QWidget hostWindow;
    hostWindow.resize(1280, 900);
    hostWindow.show();
    disclosure.parent = &hostWindow;
    curProject.projectId = kDept;
    orgDept.names[kDept] = L"南沙物流园项目部";
    orgDept.names[kNodeA] = L"滨江花园住宅项目部";
    orgDept.names[kNodeB] = L"城东学校扩建项目部";
    leftPane.selected = fakehost::FakeLeftPaneMgr::Node{kDept, L"南沙物流园项目部", VERIZIRERUV::kNodeTypeProjectDept};
    leftPane.owner = MCBASEMANAGERS::LEFTUI::StLeftNodeOwner{kDept, kDept, L"南沙物流园项目部"};

    std::vector<StEffectImageData> uploaded;
    for (const QString& f : files) {
        StEffectImageData image = mgr.UploadEffectImageFile(f.toStdWString());
        if (image.fileUuid.empty())
            throw std::runtime_error("upload of " + f.toStdString() + " failed");
        uploaded.push_back(image);
    }
    const StNodeInfo node{kDept, L"南沙物流园项目部", VERIZIRERUV::kNodeTypeProjectDept};
    if (!mgr.SaveDeptEffectImages(kDept, node, uploaded))
        throw std::runtime_error("saving the image records failed");
    StDeptDetailData recordB;
    if (!mgr.GetDeptDetailInfo(kNodeB, recordB) || recordB.name.empty())
        throw std::runtime_error("cannot read department B");

    const std::filesystem::path cacheRoot = root.path() / "CacheFile";
    Heartbeat heartbeat;
    const std::string loadBefore = perfkit::loadText();

    // Loopback. The reference and the page's load alternate which goes first.
    Kind sequential{"sequential reference (old load)", {}};
    Kind cold{"cold", {}};
    Kind warm{"warm (new page)", {}};
    Kind reload{"reload (same page)", {}};
    std::vector<EditOpen> editNoThumbs, editNothing, editSlow;
    std::vector<EditScene> scenes;
    double floorMs = 0;
    for (int r = 0; r < o.rounds; ++r) {
        const double floor = decodeFloorMs(files);
        floorMs = r == 0 ? floor : std::min(floorMs, floor);
        for (int turn = 0; turn < 2; ++turn) {
            clearCache(cacheRoot);
            if ((turn == 0) == (r % 2 == 0))
                sequential.rounds.push_back(loadSequential(mgr, heartbeat, o.files));
            else
                cold.rounds.push_back(loadPage(mgr, heartbeat, o.files));
        }
        DeptSurveyViewModel page;
        warm.rounds.push_back(loadPage(mgr, heartbeat, o.files, &page));
        reload.rounds.push_back(loadPage(mgr, heartbeat, o.files, &page));
        // The edit window of that page: first with the thumbnails gone, then with the pictures too.
        clearCache(cacheRoot / "DeptServeyCacheMin");
        editNoThumbs.push_back(openEditWindow(heartbeat, page, o.files));
        runUntilIdle(page, "the page after the edit window");
        clearCache(cacheRoot);
        editNothing.push_back(openEditWindow(heartbeat, page, o.files));
        runUntilIdle(page, "the page after the edit window");
        scenes.push_back(buildEditScene(heartbeat, page, &hostWindow));
    }
    long peakKiB = 0;
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        peakKiB = usage.ru_maxrss;
    }

    // The throttled link: every request of the page and every download passes the proxy.
    throttle::Options slowLink;
    slowLink.targetPort = serverPort;
    slowLink.mbitPerSecond = o.mbit;
    slowLink.rttMs = o.rttMs;
    Kind throttled{"throttled", {}};
    if (o.slowRounds > 0) {
        throttle::Proxy proxy(slowLink);
        connectTo(web, proxy.address());
        for (int r = 0; r < o.slowRounds; ++r) {
            clearCache(cacheRoot);
            throttled.rounds.push_back(loadPage(mgr, heartbeat, o.files));
        }
        // The edit window when its pictures must come over the slow link.
        DeptSurveyViewModel page;
        loadPage(mgr, heartbeat, o.files, &page);
        for (int r = 0; r < o.slowRounds; ++r) {
            clearCache(cacheRoot);
            editSlow.push_back(openEditWindow(heartbeat, page, o.files));
            runUntilIdle(page, "the page after the edit window");
        }
        connectTo(web, direct);
    }

    // A server that never answers the department read (pictures cached: the hold is all there is).
    throttle::Options stalling;
    stalling.targetPort = serverPort;
    stalling.stallOn = "/org/dept/detail/";
    std::vector<Stall> stalls;
    {
        throttle::Proxy proxy(stalling);
        connectTo(web, proxy.address());
        for (int r = 0; r < o.rounds; ++r)
            stalls.push_back(stallAndCancel(heartbeat, proxy));
        connectTo(web, direct);
    }

    // Only A's department read is held; B answers.
    throttle::Options holdingA;
    holdingA.targetPort = serverPort;
    holdingA.stallOn = "/org/dept/detail/" + QString::fromStdWString(kNodeA).toStdString() + " ";
    std::vector<Switch> switches;
    {
        throttle::Proxy proxy(holdingA);
        connectTo(web, proxy.address());
        for (int r = 0; r < o.rounds; ++r)
            switches.push_back(switchWhileHeld(heartbeat, mgr, proxy, curProject, leftPane, recordB));
        connectTo(web, direct);
    }

    perfkit::printHeader("gallery load through the data manager and the view model");
    std::printf("(load average before the loads: %s)\n", loadBefore.c_str());
    std::printf("%d pictures 4000x3000 q90, %.2f MB each (%.1f MB); loopback %d rounds, throttled %d, best round "
                "of each kind by total\n",
                o.files, pictureBytes / double(o.files) / 1e6, pictureBytes / 1e6, o.rounds, o.slowRounds);
    std::printf("(ms; list at = the user's action until the list call, the rest from the list call until the page "
                "has no job left;\n pic set = a row first has its picture; pic shown, thumb = the event loop turns "
                "after a row first has its picture, its thumbnail;\n gap = largest UI-thread gap of that round from "
                "the user's action, gap max = of all rounds; download = inside the download manager, summed and "
                "longest;\n dl end = the last download returned; \"-\": no tick during the load)\n");
    std::printf("loopback:\n");
    printKinds({&sequential, &cold, &warm, &reload});
    if (o.slowRounds > 0) {
        std::printf("throttled link, %s:\n", throttle::describe(slowLink).c_str());
        printKinds({&throttled});
    }

    std::printf("edit window on the %d pictures of the page (click until every thumbnail is in and drawn):\n", o.files);
    std::printf("%-34s %10s %11s %9s %8s %8s  %s\n", "", "first tick", "first frame", "ready", "gap", "closing",
                "gaps over 25 ms (began at ms: lasted ms (UI-thread cpu ms))");
    for (const auto* series : {&editNoThumbs, &editNothing, &editSlow}) {
        const char* name = series == &editNoThumbs ? "no thumbnails on disk"
                           : series == &editNothing ? "no pictures, no thumbnails"
                                                    : "no pictures, throttled link";
        for (const EditOpen& e : *series) {
            const std::string gaps = gapList(e.longGaps);
            std::printf("%-34s %10.1f %11.1f %9.1f %8.1f %8.1f  %s\n", name, e.firstTickMs, e.firstFrameMs, e.readyMs,
                        e.largestGapMs, e.closeMs, gaps.c_str());
        }
    }

    std::printf("(first tick: the event loop first turned after the click; first frame: the window's scene first "
                "drew)\n");
    std::printf("the edit window's scene alone, built on the same page and shown:\n");
    std::printf("%-34s %10s %14s %10s\n", "", "build", "show->frame", "gap");
    for (const EditScene& e : scenes)
        std::printf("%-34s %10.1f %14.1f %10.1f\n", "", e.buildMs, e.showToFrameMs, e.largestGapMs);
    std::printf("(build: the dialog, the Qt Quick view and setSource of its QML, one call on the UI thread)\n");
    std::printf("held department read, the panel's \"取消\" pressed once its overlay shows (%d rounds):\n", o.rounds);
    std::printf("%-34s %12s %10s %12s %14s %10s %14s\n", "", "gap to click", "shown at", "click->free",
                "click->painted", "gap after", "read let go");
    double stallGap = 0, stallFree = 0;
    bool stallReleased = true;
    for (const Stall& s : stalls) {
        std::printf("%-34s %12.1f %10.1f %12.1f %14.1f %10.1f %14s\n", "", s.gapUntilClickMs, s.shownAfterMs,
                    s.clickToFreeMs, s.clickToFreeTickMs, s.gapAfterClickMs, releaseText(s.release).c_str());
        stallGap = std::max({stallGap, s.gapUntilClickMs, s.gapAfterClickMs});
        stallFree = std::max(stallFree, s.clickToFreeTickMs);
        stallReleased = stallReleased && s.release.released;
    }

    std::printf("tree click on %ls while %ls's department read is held (%d rounds):\n", kNodeB, kNodeA, o.rounds);
    std::printf("%-34s %14s %16s %10s %14s\n", "", "click->answer", "answer->shown", "gap", "A let go");
    double switchShown = 0, switchGap = 0;
    bool switchReleased = true;
    for (const Switch& s : switches) {
        std::printf("%-34s %14.1f %16.1f %10.1f %14s\n", "", s.clickToAnswerMs, s.answerToShownMs, s.largestGapMs,
                    releaseText(s.release).c_str());
        switchShown = std::max(switchShown, s.answerToShownMs);
        switchGap = std::max(switchGap, s.largestGapMs);
        switchReleased = switchReleased && s.release.released;
    }
    std::printf("(click->free: until the panel is no longer busy; click->painted: until the event loop turned after "
                "that;\n read let go, A let go: the proxy saw the client close the held connection, after the "
                "click)\n");
    std::printf("peak resident memory of this process: %.1f MiB\n", peakKiB / 1024.0);

    const Load& p = cold.best();
    const Load& s = sequential.best();
    double editGap = 0, editNothingGap = 0;
    for (const EditOpen& e : editNoThumbs)
        editGap = std::max(editGap, e.largestGapMs);
    for (const EditOpen& e : editNothing)
        editNothingGap = std::max(editNothingGap, e.largestGapMs);
    double pageGap = std::max({cold.worstGap(), warm.worstGap(), reload.worstGap(), stallGap, switchGap});
    if (o.slowRounds > 0)
        pageGap = std::max(pageGap, throttled.worstGap());

    std::printf("\nfigures:\n");
    std::printf("largest UI gap, cold loopback: %.1f ms over %d rounds (target <= 50): %s\n", cold.worstGap(),
                o.rounds, verdict(cold.worstGap() <= 50));
    std::printf("largest UI gap, warm / reload: %.1f / %.1f ms (target <= 50): %s\n", warm.worstGap(),
                reload.worstGap(), verdict(std::max(warm.worstGap(), reload.worstGap()) <= 50));
    if (o.slowRounds > 0)
        std::printf("largest UI gap, throttled (%s): %.1f ms (target <= 50): %s\n",
                    throttle::describe(slowLink).c_str(), throttled.worstGap(), verdict(throttled.worstGap() <= 50));
    std::printf("largest UI gap, held read and \"取消\": %.1f ms (target <= 50): %s\n", stallGap,
                verdict(stallGap <= 50));
    std::printf("largest UI gap, tree click while A is held: %.1f ms (target <= 50): %s\n", switchGap,
                verdict(switchGap <= 50));
    std::printf("largest UI gap, every page scenario above: %.1f ms (target <= 50): %s\n", pageGap,
                verdict(pageGap <= 50));
    std::printf("largest UI gap, edit window, no thumbnails on disk: %.1f ms (target <= 50): %s\n", editGap,
                verdict(editGap <= 50));
    std::printf("largest UI gap, edit window, no pictures and no thumbnails on disk: %.1f ms (target <= 50): %s\n",
                editNothingGap, verdict(editNothingGap <= 50));
    if (!editSlow.empty()) {
        double slowGap = 0, slowFrame = 0;
        for (const EditOpen& e : editSlow) {
            slowGap = std::max(slowGap, e.largestGapMs);
            slowFrame = std::max(slowFrame, e.firstFrameMs);
        }
        std::printf("largest UI gap, edit window, no pictures, throttled link: %.1f ms (target <= 50): %s; "
                    "its first frame %.0f ms after the click\n",
                    slowGap, verdict(slowGap <= 50), slowFrame);
    }
    std::printf("held read: \"取消\" to the panel free and painted %.1f ms at most (target <= 100): %s; read let go "
                "in every round: %s\n",
                stallFree, verdict(stallFree <= 100), stallReleased ? "yes" : "NO");
    std::printf("tree click: B's form shown %.1f ms after B's answer at most (target <= 100): %s; A's read let go in "
                "every round: %s\n",
                switchShown, verdict(switchShown <= 100), switchReleased ? "yes" : "NO");
    std::printf("(reference, not a page scenario: the sequential load's largest gap %.1f ms)\n", sequential.worstGap());
    std::printf("cold total / sequential reference: %.0f / %.0f ms = %.2f\n", p.totalMs, s.totalMs,
                p.totalMs / s.totalMs);
    if (o.slowRounds > 0) {
        const Load& l = throttled.best();
        std::printf("throttled: first picture shown %.0f ms after the list call, %.0f ms after the user's action\n",
                    l.firstPictureMs, l.listAtMs + l.firstPictureMs);
    }
    std::printf("cold / (1.3 x floor + download) = %.0f / %.0f = %.2f\n", p.totalMs, 1.3 * floorMs + p.downloadMs,
                p.totalMs / (1.3 * floorMs + p.downloadMs));
    std::printf("warm (new page) total %.1f ms; / cold thumbnail floor (%.0f ms, bare reduced-size decode on one "
                "thread): %.4f\n",
                warm.best().totalMs, floorMs, warm.best().totalMs / floorMs);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WORKBENCH::ChooseQuickRenderer();
    BASETOOLS::CLogMsg::SetEchoToStderr(false);
    try {
        return run(parse(app.arguments()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gallery_bench: %s\n", e.what());
        return 1;
    }
}
