#pragma once

// Measuring helpers shared by the benchmarks: wall and CPU clocks, repeated rounds of which the
// best is kept (the build machine is shared, so a slow round says more about the neighbours
// than about the code), and a seeded reference server with fake host managers pointing at it.

#include "FakeHost.h"
#include "OverviewServerProcess.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace perfkit {

// Process CPU time (all threads) and the calling thread's CPU time, in milliseconds.
double processCpuMs();
double threadCpuMs();

class Stopwatch
{
public:
    Stopwatch() { restart(); }
    void restart();
    double wallMs() const;
    double cpuMs() const;        // the whole process
    double threadCpuMs() const;  // the thread that started the watch

private:
    std::chrono::steady_clock::time_point m_wall;
    double m_cpu = 0;
    double m_thread = 0;
};

struct Sample
{
    double wallMs = 0;
    double cpuMs = 0;
};

// Per-round samples of one contender; best() is the round with the least wall time.
struct Series
{
    std::string name;
    std::vector<Sample> rounds;

    Sample best() const;
    Sample median() const;
};

// Runs every contender `rounds` times, interleaved (A B C, A B C, ...) so that a burst of load
// from elsewhere hits all of them alike. Each call of a contender's body runs `ops` operations
// and the sample is divided by ops.
struct Contender
{
    std::string name;
    std::function<void()> body;
};
std::vector<Series> runRounds(const std::vector<Contender>& contenders, int rounds, int ops);

// "load average 1.2 on 2 cores"
std::string loadText();
void printHeader(const char* what);

// One line per contender: the best round's wall and client CPU time, the requests per second
// that make, and the median round's wall time; times in milliseconds, or microseconds when
// `micro`. A note is appended to every line.
void printSeries(const std::vector<Series>& series, bool micro, const char* note = "");
// "<what>: wall 0.98 (target <= 2.00), client cpu 0.95": measured over base; no target when 0.
void printRatio(const char* what, const Sample& measured, const Sample& base, double target = 0);

// The options of a whole-process benchmark: "--ops N --rounds R" and its own "--name value"
// pairs.
struct Options
{
    int ops = 0;
    int rounds = 0;
    std::map<std::string, std::string> named;

    std::string text(const std::string& name, const std::string& fallback) const;
};

// main() of a whole-process benchmark: a Qt core application, the host's log kept off stderr,
// the options parsed with the given defaults, and a failure reported as "<name>: <why>" with
// exit code 1.
int benchMain(int argc, char** argv, const char* name, int ops, int rounds,
              const std::function<int(const Options&)>& run);

// A data root in a fresh temporary folder, set as the host's system root; removed afterwards.
class TempRoot
{
public:
    TempRoot();
    ~TempRoot();
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// The seeded reference server, logged in, with the web-service and REST-service managers of
// the host registered and pointing at it (what RestClientContext reads at every request).
class ServerHost
{
public:
    explicit ServerHost(overview::testing::ServerProcessOptions options = {});
    ~ServerHost();

    overview::testing::OverviewServerProcess& server() { return *m_server; }
    const std::string& session() const { return m_session; }
    fakehost::FakeWebMgr& web() { return *m_web; }
    fakehost::FakeRestServWebMgr& restServ() { return *m_restServ; }
    // "Cookie" header value for raw requests.
    std::string cookie() const { return "JSESSIONID=" + m_session; }

private:
    std::unique_ptr<overview::testing::OverviewServerProcess> m_server;
    std::string m_session;
    std::unique_ptr<fakehost::FakeWebMgr> m_web;
    std::unique_ptr<fakehost::FakeRestServWebMgr> m_restServ;
};

std::wstring wide(const std::string& utf8);

// The JPEG files of dir, by name.
QStringList jpegFiles(const QString& dir);
// `files` photographs of 4000 x 3000 pixels (quality 90, noisy, about 3.7 MB each) from dir;
// made there first by the thumbnail benchmark's generator when dir has fewer.
QStringList benchPictures(const QString& dir, int files);

// Uploads the files to the server's file store and records them as the department's effect
// images, the first as the cover, over plain HTTP (no host managers needed).
void storeDeptPictures(const overview::testing::OverviewServerProcess& server, const QStringList& files,
                       const std::string& deptId);

}  // namespace perfkit
