// Gallery load of one project department with fifty 4000 x 3000 photographs (JPEG quality 90,
// noisy, about 3.7 MB each) through the real data manager (CDeptSurveyMgr), the real view model
// (DeptSurveyViewModel) and the workbench's own web-service, upload and download managers, against
// the reference server on loopback, directly or through the throttling proxy.
//
// A heartbeat (a 5 ms timer on the UI thread) measures how long the UI thread goes without
// turning its event loop: the largest gap between two ticks during a load is the longest the
// window could not paint.
//
//   sequential   the page's earlier load, kept here as the reference: list, then per picture
//                download, thumbnail and item, all on the UI thread
//   progressive  the page's load (reloadCurrentNode): rows at once, cover first, thumbnails on
//                the pool while the next picture downloads
//   warm         a new page with pictures and thumbnails on disk; reload: the same page again
//   stall        the department read is held by the proxy; "取消" is clicked once it shows
//
// Cold loads run with the workbench's download manager (it transfers on the UI thread) and with
// a download manager of this benchmark that transfers on a thread of its own while the UI thread
// turns its event loop, as a host that keeps painting would.
//
//   gallery_bench [--files N] [--rounds R] [--pictures DIR] [--mbit M] [--rtt MS] [--slow-rounds R]
//     --pictures DIR  take the JPEGs from DIR (generated there first when it has none)
//     --mbit, --rtt   the throttled link (100 Mbit/s, 20 ms); --slow-rounds 0 skips it

#include "DeptSurveyImgModels.h"
#include "DeptSurveyMgr.h"
#include "DeptSurveyViewModel.h"
#include "FileTransferMgrs.h"
#include "PageWait.h"
#include "PerfKit.h"
#include "ThrottleProxy.h"
#include "WebServiceMgr.h"

#include "basecore/BaseCoreData.h"
#include "basepackage/VelFileDownloadMgr.h"
#include "basetools/BaseTools.h"
#include "baseui/BaseUI.h"

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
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
        m_last = Clock::now();
        m_largest = 0;
        m_ticks = 0;
        m_timer.start();
    }
    double largestSoFar()
    {
        return std::max(m_largest, msBetween(m_last, Clock::now()));
    }
    double stop()
    {
        tick();
        m_timer.stop();
        return m_largest;
    }
    int ticks() const { return m_ticks; }

    std::function<void()> onTick;

private:
    void tick()
    {
        const Clock::time_point now = Clock::now();
        m_largest = std::max(m_largest, msBetween(m_last, now));
        m_last = now;
        ++m_ticks;
    }

    QTimer m_timer;
    Clock::time_point m_last;
    double m_largest = 0;
    int m_ticks = 0;
};

// One gallery load.
struct Load
{
    double formMs = 0;          // page load until the list call: region table, department record
    double totalMs = 0;         // list call until the last thumbnail is in
    double firstPictureSetMs = -1; // list call until a row first gets its picture
    double firstPictureMs = -1;    // ... and the event loop turns after that: it can be painted
    double firstThumbMs = -1;      // ... the same for the first thumbnail
    double largestGapMs = 0;
    double downloadMs = 0;      // inside the download manager, summed
    double longestDownloadMs = 0;
    double downloadsEndMs = 0;  // list call until the last download returned
    double uiCpuMs = 0;
    double cpuMs = 0;
    int ticks = 0;
};

// The real data manager, with a clock on the list call (where the gallery load starts) and on
// each cache-file call (the host's download inside it).
class TimedSurveyMgr : public VERIZIRERUV::CDeptSurveyMgr
{
public:
    TimedSurveyMgr() : CDeptSurveyMgr(VERIZIRERUV::kDeptSurveyMgrKey) {}

    void start(Load* load) { m_load = load; }
    void finish() { m_load = nullptr; }
    Clock::time_point listStart() const { return m_listStart; }

    bool GetDeptEffectImageList(const std::wstring& orgId, std::vector<StEffectImageData>& out) override
    {
        m_listStart = Clock::now();
        return CDeptSurveyMgr::GetDeptEffectImageList(orgId, out);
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
};

// A download manager that keeps the UI thread turning its event loop (input held back) while
// the transfer and the file write run on a thread of their own: what a host that keeps its
// progress dialog painting does. Same request and same result as the workbench's manager.
class PaintingDownloadMgr : public BASECORE::FRAME::CMgrObject, public BASEPACKAGE::IVelFileDownloadMgr
{
public:
    explicit PaintingDownloadMgr(WORKBENCH::CWebServiceMgr& web)
        : CMgrObject(BASEPACKAGE::kVelFileDownloadMgrKey), m_web(web)
    {
    }

    bool DownloadFile(int kind, const std::wstring& fileKey, const std::wstring& targetPath, int) override
    {
        if (kind != BASEPACKAGE::kDownloadStoreFile || fileKey.empty() || targetPath.empty())
            return false;
        const WORKBENCH::HttpTransport transport = m_web.Transport();
        const std::string cookie = m_web.CookieHeader();
        const std::string path = "/rs/files/" + WORKBENCH::EncodePathSegment(QString::fromStdWString(fileKey).toStdString());
        const QString target = QString::fromStdWString(targetPath);
        QEventLoop loop;
        QPointer<QEventLoop> wake(&loop);
        auto result = std::async(std::launch::async, [transport, cookie, path, target, wake] {
            const WORKBENCH::HttpReply reply = transport.Send("GET", path, {{"Cookie", cookie}});
            bool ok = reply.Arrived() && reply.status == 200 && !reply.IsLoginPage();
            if (ok) {
                QSaveFile out(target);
                ok = out.open(QIODevice::WriteOnly) &&
                     out.write(reinterpret_cast<const char*>(reply.body.data()), qint64(reply.body.size())) ==
                         qint64(reply.body.size()) &&
                     out.commit();
            }
            QMetaObject::invokeMethod(qApp, [wake] {
                if (wake)
                    wake->quit();
            }, Qt::QueuedConnection);
            return ok;
        });
        // The worker asks the loop to quit just before its result is stored; get() bridges that.
        if (result.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        return result.get();
    }

private:
    WORKBENCH::CWebServiceMgr& m_web;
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

// One page load through the view model: a new page unless one is given.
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
    const Clock::time_point end = Clock::now();
    heartbeat.onTick = nullptr;
    load.formMs = msBetween(start, mgr.listStart());
    load.largestGapMs = heartbeat.stop();
    load.ticks = heartbeat.ticks();
    mgr.finish();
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
    heartbeat.onTick = nullptr;
    load.largestGapMs = heartbeat.stop();
    load.ticks = heartbeat.ticks();
    mgr.finish();
    load.totalMs = msBetween(mgr.listStart(), end);
    load.uiCpuMs = perfkit::threadCpuMs() - ui0;
    load.cpuMs = perfkit::processCpuMs() - cpu0;
    if (list.size() != expected || thumbnailsShown(list) != expected)
        throw std::runtime_error("the sequential load made " + std::to_string(thumbnailsShown(list)) + " thumbnails");
    return load;
}

// A stalled department read: "取消" is clicked as soon as the busy indicator shows it.
struct Stall
{
    double gapUntilClickMs = 0;
    double indicatorAfterMs = 0;   // from the start of the page load
    double clickToControlMs = 0;
    double gapAfterClickMs = 0;
    int ticks = 0;
};

QPushButton* visibleCancelButton()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        if (auto* button =
                top->findChild<QPushButton*>(QString::fromLatin1(VERIZIRERUV::PageWait::kCancelButtonName)))
            return button;
    }
    return nullptr;
}

Stall stallAndCancel(Heartbeat& heartbeat)
{
    Stall stall;
    DeptSurveyViewModel page;
    Clock::time_point start, clicked;
    bool didClick = false;
    heartbeat.onTick = [&] {
        if (didClick)
            return;
        if (QPushButton* cancel = visibleCancelButton()) {
            stall.gapUntilClickMs = heartbeat.largestSoFar();
            clicked = Clock::now();
            stall.indicatorAfterMs = msBetween(start, clicked);
            didClick = true;
            heartbeat.start();   // from here on: the gap after the click
            cancel->click();
        }
    };
    start = Clock::now();
    heartbeat.start();
    page.reloadCurrentNode();
    const Clock::time_point back = Clock::now();
    stall.gapAfterClickMs = heartbeat.stop();
    stall.ticks = heartbeat.ticks();
    heartbeat.onTick = nullptr;
    if (!didClick)
        throw std::runtime_error("the page never showed \"取消\" during the held read");
    stall.clickToControlMs = msBetween(clicked, back);
    return stall;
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
    double worstGap() const
    {
        double gap = 0;
        for (const Load& l : rounds)
            gap = std::max(gap, l.largestGapMs);
        return gap;
    }
};

void printKinds(const std::vector<const Kind*>& kinds)
{
    std::printf("%-34s %6s %8s %8s %8s %8s %7s %7s %8s %7s %8s %7s %8s\n", "", "form", "total", "pic set",
                "pic shown", "thumb", "gap", "gap max", "download", "longest", "dl end", "UI cpu", "all cpu");
    for (const Kind* k : kinds) {
        if (k->rounds.empty())
            continue;
        const Load& l = k->best();
        const auto opt = [](double v) { return v < 0 ? std::string("-") : std::to_string(int(v + 0.5)); };
        std::printf("%-34s %6.1f %8.1f %8s %8s %8s %7.1f %7.1f %8.1f %7.1f %8.1f %7.1f %8.1f\n", k->name, l.formMs,
                    l.totalMs, opt(l.firstPictureSetMs).c_str(), opt(l.firstPictureMs).c_str(),
                    opt(l.firstThumbMs).c_str(), l.largestGapMs, k->worstGap(), l.downloadMs, l.longestDownloadMs,
                    l.downloadsEndMs, l.uiCpuMs, l.cpuMs);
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
    WORKBENCH::CFileDownloadMgr workbenchDownload;
    PaintingDownloadMgr paintingDownload(web);
    fakehost::FakeVelCurProjectMgr curProject;
    fakehost::FakeOrgDeptMgr orgDept;
    fakehost::FakeLeftPaneMgr leftPane;
    fakehost::FakeRestServWebMgr restServ;
    TimedSurveyMgr mgr;
    Registration r1(&web), r2(&upload), r4(&mgr);
    auto download = std::make_unique<Registration>(&workbenchDownload);
    const auto useDownloadMgr = [&download](BASECORE::FRAME::IMgrObject* which) {
        download.reset();
        download = std::make_unique<Registration>(which);
    };
    curProject.projectId = kDept;
    orgDept.names[kDept] = L"城南项目部";
    leftPane.selected = fakehost::FakeLeftPaneMgr::Node{kDept, L"城南项目部", VERIZIRERUV::kNodeTypeProjectDept};
    leftPane.owner = MCBASEMANAGERS::LEFTUI::StLeftNodeOwner{kDept, kDept, L"城南项目部"};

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
    Heartbeat heartbeat;
    const std::string loadBefore = perfkit::loadText();

    // Loopback. The reference and the page's load alternate which goes first.
    Kind sequential{"sequential reference (earlier load)", {}};
    Kind progressive{"progressive, workbench download", {}};
    Kind painting{"progressive, painting download", {}};
    Kind warm{"warm (new page)", {}};
    Kind reload{"reload (same page)", {}};
    double floorMs = 0;
    for (int r = 0; r < o.rounds; ++r) {
        const double floor = decodeFloorMs(files);
        floorMs = r == 0 ? floor : std::min(floorMs, floor);
        for (int turn = 0; turn < 2; ++turn) {
            clearCache(cacheRoot);
            if ((turn == 0) == (r % 2 == 0))
                sequential.rounds.push_back(loadSequential(mgr, heartbeat, o.files));
            else
                progressive.rounds.push_back(loadPage(mgr, heartbeat, o.files));
        }
        DeptSurveyViewModel page;
        warm.rounds.push_back(loadPage(mgr, heartbeat, o.files, &page));
        reload.rounds.push_back(loadPage(mgr, heartbeat, o.files, &page));

        useDownloadMgr(&paintingDownload);
        clearCache(cacheRoot);
        painting.rounds.push_back(loadPage(mgr, heartbeat, o.files));
        useDownloadMgr(&workbenchDownload);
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
    Kind slowWorkbench{"throttled, workbench download", {}};
    Kind slowPainting{"throttled, painting download", {}};
    if (o.slowRounds > 0) {
        throttle::Proxy proxy(slowLink);
        connectTo(web, proxy.address());
        for (int r = 0; r < o.slowRounds; ++r) {
            clearCache(cacheRoot);
            slowWorkbench.rounds.push_back(loadPage(mgr, heartbeat, o.files));
            useDownloadMgr(&paintingDownload);
            clearCache(cacheRoot);
            slowPainting.rounds.push_back(loadPage(mgr, heartbeat, o.files));
            useDownloadMgr(&workbenchDownload);
        }
        connectTo(web, direct);
    }

    // A server that never answers the department read (pictures cached: the stall is all there is).
    throttle::Options stalling;
    stalling.targetPort = serverPort;
    stalling.stallOn = "/org/dept/detail/";
    std::vector<Stall> stalls;
    {
        throttle::Proxy proxy(stalling);
        connectTo(web, proxy.address());
        for (int r = 0; r < o.rounds; ++r)
            stalls.push_back(stallAndCancel(heartbeat));
        if (proxy.connectionsStalled() < o.rounds)
            throw std::runtime_error("the proxy held fewer department reads than there were rounds");
        connectTo(web, direct);
    }

    perfkit::printHeader("gallery load through the data manager and the view model");
    std::printf("(load average before the loads: %s)\n", loadBefore.c_str());
    std::printf("%d pictures 4000x3000 q90, %.2f MB each (%.1f MB); loopback %d rounds, throttled %d, best round "
                "of each kind by total\n",
                o.files, pictureBytes / double(o.files) / 1e6, pictureBytes / 1e6, o.rounds, o.slowRounds);
    std::printf("(ms; form = page load until the list call, the rest from the list call; pic set = a row first has "
                "its picture;\n pic shown, thumb = the event loop turns after a row first has its picture, its "
                "thumbnail;\n gap = largest UI-thread gap of that round, gap max = of all rounds; download = inside "
                "the download manager, summed and longest;\n dl end = the last download returned; \"-\": no tick during the load)\n");
    std::printf("loopback:\n");
    printKinds({&sequential, &progressive, &painting, &warm, &reload});
    if (o.slowRounds > 0) {
        std::printf("throttled link, %s:\n", throttle::describe(slowLink).c_str());
        printKinds({&slowWorkbench, &slowPainting});
    }
    std::printf("stalled department read, \"取消\" clicked when shown (%d rounds):\n", o.rounds);
    std::printf("%-34s %12s %14s %14s %12s\n", "", "gap to click", "indicator at", "click->back", "gap after");
    double stallGap = 0, stallBack = 0;
    for (const Stall& s : stalls) {
        std::printf("%-34s %12.1f %14.1f %14.1f %12.1f\n", "", s.gapUntilClickMs, s.indicatorAfterMs,
                    s.clickToControlMs, s.gapAfterClickMs);
        stallGap = std::max(stallGap, s.gapUntilClickMs);
        stallBack = std::max(stallBack, s.clickToControlMs);
    }
    std::printf("peak resident memory of this process: %.1f MiB\n", peakKiB / 1024.0);

    const Load& p = progressive.best();
    const Load& s = sequential.best();
    std::printf("\nfigures:\n");
    std::printf("loopback cold, largest UI gap (workbench download): %.1f ms, all rounds %.1f ms (target <= 50): %s\n",
                p.largestGapMs, progressive.worstGap(), verdict(progressive.worstGap() <= 50));
    std::printf("loopback cold, largest UI gap (painting download):  %.1f ms, all rounds %.1f ms (target <= 50): %s\n",
                painting.best().largestGapMs, painting.worstGap(), verdict(painting.worstGap() <= 50));
    std::printf("loopback cold, total / sequential reference: %.0f / %.0f ms = %.2f (target <= 0.60): %s\n",
                p.totalMs, s.totalMs, p.totalMs / s.totalMs, verdict(p.totalMs <= 0.6 * s.totalMs));
    std::printf("loopback cold, painting download / sequential reference: %.0f / %.0f ms = %.2f\n",
                painting.best().totalMs, s.totalMs, painting.best().totalMs / s.totalMs);
    if (o.slowRounds > 0) {
        for (const Kind* k : {&slowWorkbench, &slowPainting}) {
            const Load& l = k->best();
            std::printf("%s: first picture shown %.0f ms after the list call, %.0f ms after the page load began "
                        "(target <= 1000): %s; largest UI gap %.1f ms (target <= 50): %s\n",
                        k->name, l.firstPictureMs, l.formMs + l.firstPictureMs,
                        verdict(l.formMs + l.firstPictureMs <= 1000),
                        k->worstGap(), verdict(k->worstGap() <= 50));
        }
    }
    std::printf("warm (new page) total %.1f ms (target <= 10): %s\n", warm.best().totalMs,
                verdict(warm.best().totalMs <= 10));
    std::printf("floor: bare reduced-size decode of the %d files on one thread %.0f ms; cold / (1.3 x floor + "
                "download) = %.0f / %.0f = %.2f (target <= 1.00)\n",
                o.files, floorMs, p.totalMs, 1.3 * floorMs + p.downloadMs, p.totalMs / (1.3 * floorMs + p.downloadMs));
    std::printf("warm (new page) / cold thumbnail floor: %.4f (target <= 0.05)\n", warm.best().totalMs / floorMs);
    std::printf("stall: largest UI gap until the click %.1f ms (target <= 50): %s; click to control %.1f ms "
                "(target <= 100): %s\n",
                stallGap, verdict(stallGap <= 50), stallBack, verdict(stallBack <= 100));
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
