// How long the workbench takes to end after it was told to quit while the overview page still
// waits for the server. The real workbench program (with the real plug-in) runs as a child
// process against the reference server, through the throttling proxy of bench/throttle, which
// this process runs on 127.0.0.1:
//
//   held     the proxy holds the department read (a server that never answers); the page
//            waits for it when the quit comes
//   trickle  every byte passes a 1 MB/s link (8 Mbit/s); the gallery is downloading its first
//            picture (3.76 MB) when the quit comes
//
// The workbench runs with --select-node P003 --open-overview --quit-after MS. Its timer is armed
// after the plug-in has loaded ("plug-in loaded" in its log) and before the page selects the
// node ("current project: P003", the first step of the event loop), so the quit happened MS
// after a moment between those two log lines: quit to exit is given as that range, and the
// figure is its upper end. Exit is when waitpid returns here. MS stays below 2000: from there on
// Qt makes a single-shot timer a coarse one, which may fire up to 5 % early and would make the
// quit look later than it was. A precise timer never fires early; if it fires late (the UI thread
// busy), the quit was later than reckoned and the figure comes out too high, never too low.
//
//   quit_bench [--rounds R] [--quit-after MS] [--files N] [--mbit M] [--pictures DIR]

#include "PerfKit.h"
#include "ThrottleProxy.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Steady = std::chrono::steady_clock;
const char* const kDept = "P003";
// A child that has not ended this long after its quit is killed and reported as such.
constexpr int kKillAfterQuitMs = 60000;

struct Scenario
{
    const char* name;
    throttle::Options link;
};

struct Run
{
    bool ended = false;          // exited by itself (not killed)
    int status = -1;             // exit status
    double quitLowMs = 0;        // wall-clock ms since the epoch: the earliest the quit can have been
    double quitHighMs = 0;       // the latest
    double exitMs = 0;
    double heldAtMs = -1;        // the proxy began holding the department read
    double releasedAtMs = -1;    // the client closed the held connection
    int held = 0;
    bool transferStopped = false;  // the workbench logged a transfer stopped by the quit
    std::uint64_t bytes = 0;
    double bytesPerSecondAtQuit = 0;

    double quitToExitMax() const { return exitMs - quitLowMs; }
    double quitToExitMin() const { return exitMs - quitHighMs; }
};

double wallNowMs()
{
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch());
}

// A steady-clock time as wall-clock ms since the epoch, by the offset between the clocks now.
double toWallMs(Steady::time_point t)
{
    const double offset = wallNowMs() - std::chrono::duration<double, std::milli>(Steady::now().time_since_epoch()).count();
    return offset + std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}

// Time of the first log line containing text, wall-clock ms; -1 when there is none.
double logLineTime(const QStringList& lines, const QString& text)
{
    for (const QString& line : lines) {
        if (!line.contains(text))
            continue;
        const QDateTime at = QDateTime::fromString(line.left(23), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        if (at.isValid())
            return static_cast<double>(at.toMSecsSinceEpoch());
    }
    return -1;
}

QStringList readLines(const QString& path)
{
    QFile file(path);
    QStringList lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

pid_t spawnWorkbench(const std::vector<std::string>& args, const QString& outputFile)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = outputFile.toStdString();
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        throw std::runtime_error("cannot start " + args.front());
    return pid;
}

Run runOnce(const Scenario& scenario, const overview::testing::OverviewServerProcess& server,
            const QString& passwordFile, const QString& scratch, int quitAfterMs, int index)
{
    throttle::Options link = scenario.link;
    link.targetPort = static_cast<std::uint16_t>(server.port());
    throttle::Proxy proxy(link);
    // A fresh data root: nothing cached, nothing stored offline.
    const QString root = QStringLiteral("%1/run-%2-%3").arg(scratch, QString::fromLatin1(scenario.name)).arg(index);
    QDir(root).removeRecursively();
    QDir().mkpath(root);
    const std::vector<std::string> args{WORKBENCH_BINARY,
                                        "--server", proxy.address(),
                                        "--user", overview::testing::OverviewServerProcess::demoUser(),
                                        "--password-file", passwordFile.toStdString(),
                                        "--root", root.toStdString(),
                                        "--select-node", kDept,
                                        "--open-overview",
                                        "--quit-after", std::to_string(quitAfterMs)};
    const pid_t pid = spawnWorkbench(args, root + QStringLiteral("/output.txt"));

    // Waits for the child, noting the bytes the link carried as it goes.
    Run run;
    struct Sample
    {
        double wallMs;
        std::uint64_t bytes;
    };
    std::vector<Sample> samples;
    const double started = wallNowMs();
    int status = 0;
    bool killed = false;
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        const double now = wallNowMs();
        if (done == pid) {
            run.exitMs = now;
            break;
        }
        if (done < 0)
            throw std::runtime_error("waitpid failed");
        samples.push_back({now, proxy.bytesForwarded()});
        if (!killed && now - started > quitAfterMs + kKillAfterQuitMs + 30000) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.ended = !killed && WIFEXITED(status);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.bytes = proxy.bytesForwarded();

    const QStringList log = readLines(root + QStringLiteral("/Log/hostframe.log"));
    const double armedAfter = logLineTime(log, QStringLiteral("plug-in loaded"));
    const double armedBefore = logLineTime(log, QStringLiteral("current project: %1").arg(QString::fromLatin1(kDept)));
    if (armedAfter < 0 || armedBefore < 0)
        throw std::runtime_error(std::string(scenario.name) + ": the workbench's log lacks its start lines (see " +
                                 root.toStdString() + ")");
    run.quitLowMs = armedAfter + quitAfterMs;
    run.quitHighMs = armedBefore + quitAfterMs;
    run.transferStopped = logLineTime(log, QStringLiteral("stopped, the application is quitting")) >= 0;

    // What the link carried in the 500 ms before the earliest quit.
    const auto bytesAt = [&samples](double wallMs) {
        std::uint64_t bytes = 0;
        for (const Sample& s : samples) {
            if (s.wallMs > wallMs)
                break;
            bytes = s.bytes;
        }
        return bytes;
    };
    run.bytesPerSecondAtQuit = (bytesAt(run.quitLowMs) - bytesAt(run.quitLowMs - 500)) * 2.0;

    const std::vector<throttle::Proxy::Held> held = proxy.held();
    run.held = static_cast<int>(held.size());
    if (!held.empty()) {
        run.heldAtMs = toWallMs(held.front().heldAt);
        if (held.front().released)
            run.releasedAtMs = toWallMs(held.front().releasedAt);
    }
    return run;
}

QString writePasswordFile(const QString& folder, const std::string& password)
{
    const QString path = folder + QStringLiteral("/demo-password");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write the password file");
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(QByteArray::fromStdString(password) + '\n');
    return path;
}

int run(const perfkit::Options& o)
{
    const int quitAfterMs = std::stoi(o.text("quit-after", "1900"));
    const int files = std::stoi(o.text("files", "5"));
    const double mbit = std::stod(o.text("mbit", "8"));
    if (quitAfterMs <= 0 || quitAfterMs >= 2000 || files <= 0 || files > 50 || mbit <= 0)
        throw std::invalid_argument("--quit-after must be 1..1999 (a precise timer), --mbit positive, --files 1..50");
    qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir scratch;
    const QString pictureDir = o.text("pictures", "").empty() ? scratch.filePath(QStringLiteral("pictures"))
                                                             : QString::fromStdString(o.text("pictures", ""));
    const QStringList pictures = perfkit::benchPictures(pictureDir, files);

    overview::testing::OverviewServerProcess server;
    perfkit::storeDeptPictures(server, pictures, kDept);
    const QString passwordFile = writePasswordFile(scratch.path(), server.demoPassword());

    std::vector<Scenario> scenarios(2);
    scenarios[0].name = "held";
    scenarios[0].link.stallOn = "/org/dept/detail/";
    scenarios[1].name = "trickle";
    scenarios[1].link.mbitPerSecond = mbit;

    const std::string loadBefore = perfkit::loadText();
    // One run of each first, not counted: Qt's QML cache and the page's first start.
    for (const Scenario& s : scenarios)
        runOnce(s, server, passwordFile, scratch.path(), quitAfterMs, 0);
    std::vector<std::vector<Run>> runs(scenarios.size());
    for (int r = 1; r <= o.rounds; ++r) {
        for (std::size_t s = 0; s < scenarios.size(); ++s)
            runs[s].push_back(runOnce(scenarios[s], server, passwordFile, scratch.path(), quitAfterMs, r));
    }

    perfkit::printHeader("quit while the page waits: the workbench program, quit to process exit");
    std::printf("(load average before the runs: %s)\n", loadBefore.c_str());
    std::printf("workbench --select-node %s --open-overview --quit-after %d, fresh data root per run, %d pictures "
                "of %.2f MB in the department;\n",
                kDept, quitAfterMs, files, QFileInfo(pictures.front()).size() / 1e6);
    std::printf("quit: between the log's \"plug-in loaded\" and \"current project\" lines plus %d ms; "
                "held/released: the proxy, from the quit's earliest moment\n",
                quitAfterMs);
    for (const Scenario& s : scenarios)
        std::printf("%-8s %s\n", s.name, throttle::describe(s.link).c_str());
    std::printf("%-8s %4s %6s %15s %14s %9s %10s %9s %s\n", "", "run", "status", "quit->exit ms",
                "arm window ms", "held at", "released", "KB/s", "transfer stopped by the quit");
    bool allEnded = true, allWaiting = true;
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
        for (std::size_t i = 0; i < runs[s].size(); ++i) {
            const Run& r = runs[s][i];
            const auto rel = [&r](double t) {
                return t < 0 ? std::string("-") : std::to_string(static_cast<int>(t - r.quitLowMs));
            };
            char range[64];
            std::snprintf(range, sizeof range, "%.0f - %.0f", r.quitToExitMin(), r.quitToExitMax());
            std::printf("%-8s %4zu %6d %15s %14.0f %9s %10s %9.0f %s\n", scenarios[s].name, i + 1, r.status, range,
                        r.quitHighMs - r.quitLowMs, rel(r.heldAtMs).c_str(), rel(r.releasedAtMs).c_str(),
                        r.bytesPerSecondAtQuit / 1024, r.transferStopped ? "yes" : "no");
            allEnded = allEnded && r.ended && r.status == 0;
            // The quit must find the page waiting: the read held before it, or a transfer under way.
            const bool waiting = s == 0 ? r.heldAtMs >= 0 && r.heldAtMs < r.quitLowMs && (r.releasedAtMs < 0 || r.releasedAtMs >= r.quitLowMs)
                                        : r.transferStopped;
            allWaiting = allWaiting && waiting;
        }
    }
    std::printf("(held at, released: ms after the earliest quit, negative = before it; KB/s: what the link "
                "carried in the 500 ms before the quit)\n");
    std::printf("\nfigures:\n");
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
        double most = 0;
        for (const Run& r : runs[s])
            most = std::max(most, r.quitToExitMax());
        std::printf("quit to process exit, %s: at most %.0f ms over %zu runs (target <= 1000): %s\n",
                    scenarios[s].name, most, runs[s].size(), most <= 1000 ? "met" : "NOT met");
    }
    if (!allEnded)
        std::printf("a workbench did not end by itself with status 0 (see the status column)\n");
    if (!allWaiting)
        std::printf("in some run the quit did not find the page waiting (held read or transfer): that run "
                    "measures nothing\n");
    return allEnded && allWaiting ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    return perfkit::benchMain(argc, argv, "quit_bench", 1, 3, run);
}
