// The workbench with the real plug-in, against the reference server on loopback, one project
// department holding fifty 4000 x 3000 photographs (JPEG quality 90, about 3.7 MB each):
//
//   memory   peak resident memory after the page has shown each of the fifty pictures large, and
//            the edit window has too, against the sum of the compressed files
//   opening  the overview command (the ribbon button) until the forms and the gallery are shown,
//            with every thumbnail drawn; how much of it the UI thread is blocked and busy
//
// This process starts the server and uploads the pictures; each workbench then runs in a child
// process of its own (the workbench library, driven through its QML items), so that each peak
// is that workbench's alone. The children share one data root, one after the other:
//
//   nothing-cached    the first opening downloads the pictures and makes the thumbnails
//   pictures-cached   thumbnails removed before: the first opening makes them again
//   all-cached        pictures and thumbnails on disk, as at the next start of the workbench
//
//   workbench_bench [--files N] [--openings R] [--pictures DIR]

#include "PerfKit.h"

#include "Automation.h"
#include "LeftPaneMgr.h"
#include "MainWindow.h"
#include "WebServiceMgr.h"
#include "Workbench.h"

#include "basetools/BaseTools.h"
#include "baseui/BaseUI.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
const char* const kDept = "P003";

double msSince(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

struct Options
{
    int files = 50;
    int openings = 5;
    QString pictures;
    // A workbench child: its phase, and where the server, the password and the data root are.
    QString child;
    QString server;
    QString passwordFile;
    QString root;
};

Options parse(const QStringList& args)
{
    Options o;
    for (int i = 1; i + 1 < args.size(); i += 2) {
        const QString& a = args.at(i);
        const QString& v = args.at(i + 1);
        if (a == QLatin1String("--files"))
            o.files = v.toInt();
        else if (a == QLatin1String("--openings"))
            o.openings = v.toInt();
        else if (a == QLatin1String("--pictures"))
            o.pictures = v;
        else if (a == QLatin1String("--child"))
            o.child = v;
        else if (a == QLatin1String("--server"))
            o.server = v;
        else if (a == QLatin1String("--password-file"))
            o.passwordFile = v;
        else if (a == QLatin1String("--root"))
            o.root = v;
    }
    if (o.files <= 0 || o.files > 50 || o.openings <= 0)
        throw std::invalid_argument("--files must be 1..50 (the page's limit), --openings positive");
    return o;
}

// Resident memory of this process in MiB, now (VmRSS) and at its peak (VmHWM).
double statusMiB(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;  // kB
    }
    return -1;
}


bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void collectItems(QQuickItem* item, const QString& name, QList<QQuickItem*>& out)
{
    if (!item)
        return;
    if (item->objectName() == name)
        out << item;
    for (QQuickItem* child : item->childItems())
        collectItems(child, name, out);
}

QQuickItem* findItem(QQuickView* view, const QString& name)
{
    QList<QQuickItem*> found;
    if (view)
        collectItems(view->contentItem(), name, found);
    for (QQuickItem* item : found) {
        if (item->isVisible())
            return item;
    }
    return found.isEmpty() ? nullptr : found.first();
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

// The page is shown: its scene is ready, the gallery holds every picture, no picture is still
// loading, and a frame has been drawn since.
bool pageShown(WORKBENCH::Workbench& wb, int pictures, int& framesSince)
{
    QQuickView* view = wb.OverviewView();
    if (!view || view->status() != QQuickView::Ready || !view->rootObject() || !view->isExposed())
        return false;
    QQuickItem* gallery = findItem(view, QStringLiteral("mainGallery"));
    if (!gallery || gallery->property("imageCount").toInt() != pictures || loadingImages(view->contentItem()) != 0) {
        framesSince = 0;
        return false;
    }
    return framesSince > 0;
}

struct Opening
{
    double wallMs = 0;     // command until shown
    double commandMs = 0;  // the command itself: the UI thread is blocked all along
    double uiCpuMs = 0;    // CPU time of the UI thread until shown
    double cpuMs = 0;      // CPU time of the whole process until shown
};

Opening openPage(WORKBENCH::Workbench& wb, int pictures)
{
    int frames = 0;
    QMetaObject::Connection counter;
    Opening o;
    const double ui0 = perfkit::threadCpuMs(), cpu0 = perfkit::processCpuMs();
    const auto t0 = Clock::now();
    if (!wb.ToggleOverview())
        throw std::runtime_error("the overview command failed");
    o.commandMs = msSince(t0);
    if (QQuickView* view = wb.OverviewView())
        counter = QObject::connect(view, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
    if (!waitUntil([&] { return pageShown(wb, pictures, frames); }, 120000))
        throw std::runtime_error("the page was not shown within two minutes");
    o.wallMs = msSince(t0);
    o.uiCpuMs = perfkit::threadCpuMs() - ui0;
    o.cpuMs = perfkit::processCpuMs() - cpu0;
    QObject::disconnect(counter);
    return o;
}

void closePage(WORKBENCH::Workbench& wb)
{
    if (!wb.ToggleOverview() || wb.OverviewView())
        throw std::runtime_error("the overview page did not close");
    QCoreApplication::processEvents();
}

// Shows every picture of the gallery large, one after the other, each until it is decoded.
// Returns the highest resident memory seen.
double browse(QQuickView* view, const QString& galleryName, int pictures)
{
    QQuickItem* gallery = findItem(view, galleryName);
    if (!gallery)
        throw std::runtime_error("no gallery " + galleryName.toStdString());
    QQuickItem* big = nullptr;
    QList<QQuickItem*> bigs;
    collectItems(gallery, QStringLiteral("bigImage"), bigs);
    if (bigs.isEmpty())
        throw std::runtime_error("no big picture in " + galleryName.toStdString());
    big = bigs.first();
    double highest = 0;
    for (int i = 0; i < pictures; ++i) {
        gallery->setProperty("selImgIndex", i);
        const bool ready = waitUntil(
            [big] { return big->property("status").toInt() == 1 && big->property("source").toUrl().isLocalFile(); },
            30000);
        if (!ready)
            throw std::runtime_error("picture " + std::to_string(i) + " was not shown");
        highest = std::max(highest, statusMiB("VmRSS"));
    }
    return highest;
}

// One workbench: opens the page, browses the pictures in the page and in the edit window, then
// opens the page again `openings` times. Prints one line of figures for the parent.
int runChild(const Options& o)
{
    // Every question is declined and notices confirmed, without a person.
    BASEUI::ScopedDialogResponders responders([](const BASEUI::DialogRecord&) { return BASEUI::IDCANCEL; });
    WORKBENCH::WorkbenchOptions options;
    options.server = o.server;
    options.user = QString::fromStdString(overview::testing::OverviewServerProcess::demoUser());
    options.passwordFile = o.passwordFile;
    options.root = o.root;
    options.plugin = QStringLiteral(OVERVIEW_PLUGIN);
    WORKBENCH::Workbench wb(options);
    QString problem;
    if (!wb.Start(&problem) || !wb.PluginLoaded() || !wb.Web()->IsLoggedIn())
        throw std::runtime_error("the workbench did not start: " + problem.toStdString() + " " +
                                 wb.PluginMessage().toStdString() + " " + wb.LoginMessage().toStdString());
    wb.Show();
    if (!waitUntil([&] { return wb.Window()->windowHandle() && wb.Window()->windowHandle()->isExposed(); }, 20000))
        throw std::runtime_error("the main window is not shown");
    if (!wb.LeftPane()->SelectNode(QString::fromLatin1(kDept).toStdWString()))
        throw std::runtime_error("no org node P003");
    QCoreApplication::processEvents();
    const double readyMiB = statusMiB("VmRSS");

    const Opening first = openPage(wb, o.files);
    const double openMiB = statusMiB("VmRSS");
    const double pageBrowseMiB = browse(wb.OverviewView(), QStringLiteral("mainGallery"), o.files);

    // The edit window runs a modal loop of its own; it is browsed from inside that loop.
    QObject* viewModel =
        wb.OverviewView()->rootContext()->contextProperty(QStringLiteral("viewModel")).value<QObject*>();
    if (!viewModel)
        throw std::runtime_error("no view model");
    double editBrowseMiB = 0;
    QString editProblem = QStringLiteral("the edit window did not open");
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QQuickView* edit = nullptr;
        for (QWindow* window : QGuiApplication::allWindows()) {
            auto* view = qobject_cast<QQuickView*>(window);
            if (view && view->isVisible() && view->rootContext()
                && view->rootContext()->contextProperty(QStringLiteral("theModel")).isValid())
                edit = view;
        }
        if (!dialog || !edit || edit->status() != QQuickView::Ready || !edit->isExposed())
            return;
        poll.stop();
        try {
            editBrowseMiB = browse(edit, QStringLiteral("editGallery"), o.files);
            editProblem.clear();
        } catch (const std::exception& e) {
            editProblem = QString::fromStdString(e.what());
        }
        dialog->close();
    });
    poll.start();
    QTimer::singleShot(120000, &poll, [&] {
        poll.stop();
        if (auto* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    QMetaObject::invokeMethod(viewModel, "editImgClicked");
    poll.stop();
    if (!editProblem.isEmpty())
        throw std::runtime_error(editProblem.toStdString());
    const double peakMiB = statusMiB("VmHWM");
    closePage(wb);

    std::vector<Opening> again;
    for (int i = 0; i < o.openings; ++i) {
        again.push_back(openPage(wb, o.files));
        closePage(wb);
    }
    wb.Shutdown();
    std::sort(again.begin(), again.end(), [](const Opening& a, const Opening& b) { return a.wallMs < b.wallMs; });
    const Opening& best = again.front();
    const Opening& median = again[again.size() / 2];
    std::printf("%s %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f %.1f\n",
                qPrintable(o.child), readyMiB, openMiB, pageBrowseMiB, editBrowseMiB, peakMiB, first.wallMs,
                first.commandMs, first.uiCpuMs, first.cpuMs, best.wallMs, best.commandMs, best.uiCpuMs, best.cpuMs,
                median.wallMs, median.commandMs, median.uiCpuMs, median.cpuMs);
    std::fflush(stdout);
    return 0;
}

struct ChildResult
{
    QString phase;
    double readyMiB = 0, openMiB = 0, pageMiB = 0, editMiB = 0, peakMiB = 0, maxRssMiB = 0;
    Opening first, best, median;
};

ChildResult spawnChild(const QString& phase, const Options& o)
{
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    std::vector<std::string> args{self,
                                  "--child", phase.toStdString(),
                                  "--server", o.server.toStdString(),
                                  "--password-file", o.passwordFile.toStdString(),
                                  "--root", o.root.toStdString(),
                                  "--files", std::to_string(o.files),
                                  "--openings", std::to_string(o.openings)};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        throw std::runtime_error("cannot start a workbench child");
    }
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the workbench child for \"" + phase.toStdString() + "\" failed");

    ChildResult r;
    const std::size_t at = text.rfind(phase.toStdString() + " ");
    if (at == std::string::npos)
        throw std::runtime_error("the workbench child for \"" + phase.toStdString() + "\" reported nothing");
    std::istringstream line(text.substr(at));
    std::string name;
    line >> name >> r.readyMiB >> r.openMiB >> r.pageMiB >> r.editMiB >> r.peakMiB >> r.first.wallMs
        >> r.first.commandMs >> r.first.uiCpuMs >> r.first.cpuMs >> r.best.wallMs >> r.best.commandMs >> r.best.uiCpuMs
        >> r.best.cpuMs >> r.median.wallMs >> r.median.commandMs >> r.median.uiCpuMs >> r.median.cpuMs;
    if (!line)
        throw std::runtime_error("the workbench child for \"" + phase.toStdString() + "\" reported too little");
    r.phase = phase;
    r.maxRssMiB = usage.ru_maxrss / 1024.0;
    return r;
}

int runAll(Options o)
{
    QTemporaryDir scratch;
    const QString pictureDir = o.pictures.isEmpty() ? scratch.filePath(QStringLiteral("pictures")) : o.pictures;
    const QStringList files = perfkit::benchPictures(pictureDir, o.files);
    qint64 compressed = 0;
    for (const QString& f : files)
        compressed += QFileInfo(f).size();

    overview::testing::OverviewServerProcess server;
    perfkit::storeDeptPictures(server, files, kDept);
    o.server = QString::fromStdString(server.address());
    o.passwordFile = scratch.filePath(QStringLiteral("demo-password"));
    {
        QFile file(o.passwordFile);
        file.open(QIODevice::WriteOnly);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.write(QByteArray::fromStdString(server.demoPassword()) + '\n');
    }
    o.root = scratch.filePath(QStringLiteral("data"));

    std::vector<ChildResult> results;
    results.push_back(spawnChild(QStringLiteral("nothing-cached"), o));
    QDir(o.root + QStringLiteral("/CacheFile/DeptServeyCacheMin")).removeRecursively();
    results.push_back(spawnChild(QStringLiteral("pictures-cached"), o));
    results.push_back(spawnChild(QStringLiteral("all-cached"), o));

    perfkit::printHeader("workbench with the plug-in, loopback, offscreen, Qt Quick software renderer");
    const double compressedMiB = compressed / 1048576.0;
    std::printf("%d pictures 4000x3000 q90 in department %s: %.1f MiB compressed in all; one picture decoded at "
                "full size takes %.1f MiB\n",
                o.files, kDept, compressedMiB, 4000.0 * 3000 * 4 / 1048576);
    std::printf("\nresident memory (MiB), one workbench process per row\n");
    std::printf("%-16s %8s %8s %8s %9s %8s %8s %8s %8s\n", "", "started", "opened", "browsed", "edit win", "peak",
                "max rss", "/ files", "growth");
    for (const ChildResult& r : results)
        std::printf("%-16s %8.1f %8.1f %8.1f %9.1f %8.1f %8.1f %8.2f %8.1f\n", qPrintable(r.phase), r.readyMiB,
                    r.openMiB, r.pageMiB, r.editMiB, r.peakMiB, r.maxRssMiB, r.maxRssMiB / compressedMiB,
                    r.peakMiB - r.readyMiB);
    std::printf("(started: window shown, page not open; browsed, edit win: highest while showing each picture "
                "large;\n peak: VmHWM after browsing; max rss: the whole run, by wait4; / files: max rss against "
                "the compressed pictures;\n growth: peak minus started)\n");

    std::printf("\npage opening (overview command until forms, gallery and every thumbnail are shown)\n");
    std::printf("%-34s %9s %11s %10s %11s %10s %10s\n", "", "wall ms", "command ms", "UI cpu ms", "all cpu ms",
                "blocked %", "UI busy %");
    auto row = [](const std::string& name, const Opening& x) {
        std::printf("%-34s %9.1f %11.1f %10.1f %11.1f %10.0f %10.0f\n", name.c_str(), x.wallMs, x.commandMs,
                    x.uiCpuMs, x.cpuMs, 100 * x.commandMs / x.wallMs, 100 * x.uiCpuMs / x.wallMs);
    };
    for (const ChildResult& r : results)
        row(r.phase.toStdString() + ", first opening", r.first);
    const ChildResult& cached = results.back();
    row("all-cached, again: best of " + std::to_string(o.openings), cached.best);
    row("all-cached, again: median", cached.median);
    std::printf("(command: the overview command, during which the UI thread is blocked; blocked: its share of the "
                "opening;\n UI busy: the UI thread's CPU time as a share of the opening)\n");
    return 0;
}

// The offscreen platform's notes about window features it lacks say nothing about the page.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support"))
        || message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quietPlatformNotes);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WORKBENCH::ChooseQuickRenderer();
    BASETOOLS::CLogMsg::SetEchoToStderr(false);
    try {
        const Options options = parse(app.arguments());
        return options.child.isEmpty() ? runAll(options) : runChild(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "workbench_bench: %s\n", e.what());
        return 1;
    }
}
