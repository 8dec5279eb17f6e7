/*
 * Shared helpers for benchmark programs. A Stopwatch records process CPU, thread CPU and steady
 * wall time, and runRounds uses it to time each contender and divide by the operation count; the
 * print functions then report the best and median of those samples. benchMain wraps a benchmark
 * body in a QCoreApplication, fills Options from "--name value" pairs and turns any exception into
 * exit code 1. TempRoot, ServerHost, benchPictures and storeDeptPictures set up fixtures: a
 * temporary system root, a server process with fake host managers aimed at it, a folder of JPEGs,
 * and those pictures uploaded and saved for a department.
 */
#include "PerfKit.h"

#include "basecore/WebMgr.h"
#include "basetools/BaseTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

extern char** environ;

namespace perfkit {

namespace {

double toMs(const timeval& t)
{
    // Converts to milliseconds, e.g. 2 s and 500000 us give 2000 + 500 = 2500 ms.
    return t.tv_sec * 1e3 + t.tv_usec / 1e3;
}

}  // namespace

double processCpuMs()
{
    rusage usage{};
    // RUSAGE_SELF covers user plus system time of every thread in the process, not just the
    // caller.
    getrusage(RUSAGE_SELF, &usage);
    return toMs(usage.ru_utime) + toMs(usage.ru_stime);
}

double threadCpuMs()
{
    timespec t{};
    // Counts only the calling thread, so a baseline and a later reading must come from the same
    // thread to be comparable.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void Stopwatch::restart()
{
    // These baselines are what wallMs, cpuMs and threadCpuMs subtract from, so each reading is the
    // time since the last restart.
    m_cpu = processCpuMs();
    m_thread = perfkit::threadCpuMs();
    m_wall = std::chrono::steady_clock::now();
}

double Stopwatch::wallMs() const
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_wall).count();
}

double Stopwatch::cpuMs() const
{
    return processCpuMs() - m_cpu;
}

double Stopwatch::threadCpuMs() const
{
    return perfkit::threadCpuMs() - m_thread;
}

Sample Series::best() const
{
    if (rounds.empty())
        return {};
    // The best round is the one with the lowest wall time, and its CPU value comes from that same
    // round; empty rounds give a default Sample.
    return *std::min_element(rounds.begin(), rounds.end(),
                             [](const Sample& a, const Sample& b) { return a.wallMs < b.wallMs; });
}

Sample Series::median() const
{
    if (rounds.empty())
        return {};
    std::vector<double> wall, cpu;
    for (const Sample& s : rounds) {
        wall.push_back(s.wallMs);
        cpu.push_back(s.cpuMs);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    // Wall and CPU are sorted separately, so the two medians may come from different rounds; with
    // an even count the upper middle is taken, e.g. 4 rounds use index 2.
    return Sample{wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

std::vector<Series> runRounds(const std::vector<Contender>& contenders, int rounds, int ops)
{
    std::vector<Series> out;
    for (const Contender& c : contenders)
        out.push_back(Series{c.name, {}});
    // Each round runs every contender once, interleaving them so that load drift is shared rather
    // than falling on one contender.
    for (int r = 0; r < rounds; ++r) {
        for (std::size_t i = 0; i < contenders.size(); ++i) {
            Stopwatch watch;
            contenders[i].body();
            // The body is taken to perform ops operations, so 50 ms over 1000 ops is stored as
            // 0.05 ms per operation; benchMain rejects ops of zero or less.
            out[i].rounds.push_back(Sample{watch.wallMs() / ops, watch.cpuMs() / ops});
        }
    }
    return out;
}

std::string loadText()
{
    double load[3] = {0, 0, 0};
    getloadavg(load, 3);
    char text[96];
    // Reports only the one-minute average; if getloadavg fails the zeros set above are printed.
    std::snprintf(text, sizeof text, "load average %.1f on %ld cores", load[0], sysconf(_SC_NPROCESSORS_ONLN));
    return text;
}

void printHeader(const char* what)
{
    std::printf("%s (%s)\n", what, loadText().c_str());
}

void printSeries(const std::vector<Series>& series, bool micro, const char* note)
{
    const std::string unit = micro ? " us" : " ms";
    // Samples are in milliseconds, so micro mode multiplies by 1000 to print microseconds.
    const double scale = micro ? 1e3 : 1.0;
    std::printf("%-24s %12s %16s %12s %18s\n", "", ("wall" + unit).c_str(), ("client cpu" + unit).c_str(),
                "requests/s", ("median wall" + unit).c_str());
    for (const Series& s : series) {
        // Requests per second come from the best per-operation wall time, e.g. 0.5 ms gives 1e3 /
        // 0.5 = 2000.
        const Sample b = s.best();
        std::printf("%-24s %12.2f %16.2f %12.0f %18.2f%s\n", s.name.c_str(), b.wallMs * scale, b.cpuMs * scale,
                    1e3 / b.wallMs, s.median().wallMs * scale, note);
    }
}

void printRatio(const char* what, const Sample& measured, const Sample& base, double target)
{
    // Values above 1 mean the measured sample is slower than the base; the target is printed only
    // when positive.
    const double wall = measured.wallMs / base.wallMs;
    const double cpu = measured.cpuMs / base.cpuMs;
    if (target > 0)
        std::printf("%s: wall %.2f (target <= %.2f), client cpu %.2f\n", what, wall, target, cpu);
    else
        std::printf("%s: wall %.2f, client cpu %.2f\n", what, wall, cpu);
}

std::string Options::text(const std::string& name, const std::string& fallback) const
{
    const auto found = named.find(name);
    return found == named.end() ? fallback : found->second;
}

int benchMain(int argc, char** argv, const char* name, int ops, int rounds,
              const std::function<int(const Options&)>& run)
{
    QCoreApplication app(argc, argv);
    BASETOOLS::CLogMsg::SetEchoToStderr(false);
    try {
        Options options;
        options.ops = ops;
        options.rounds = rounds;
        // Arguments are read in pairs from index 1, so a trailing unpaired argument is ignored,
        // and a pair whose key lacks "--" is skipped.
        for (int i = 1; i + 1 < argc; i += 2) {
            const std::string option = argv[i];
            if (option == "--ops")
                options.ops = std::atoi(argv[i + 1]);
            else if (option == "--rounds")
                options.rounds = std::atoi(argv[i + 1]);
            else if (option.rfind("--", 0) == 0)
                options.named[option.substr(2)] = argv[i + 1];
        }
        // atoi yields 0 for non-numeric text, so a bad --ops or --rounds value is caught here.
        if (options.ops <= 0 || options.rounds <= 0)
            throw std::invalid_argument("--ops and --rounds must be positive");
        // Exceptions thrown by run are also caught below and reported with the program name.
        return run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name, e.what());
        return 1;
    }
}

TempRoot::TempRoot()
{
    // mkdtemp replaces the XXXXXX in place, which leaves pattern holding the created folder's
    // path.
    std::string pattern = (std::filesystem::temp_directory_path() / "overview-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
    // The destructor removes this folder recursively, and any error there is swallowed through the
    // error_code.
    BASETOOLS::SetSysRoot(wide(m_path.string()));
}

TempRoot::~TempRoot()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

ServerHost::ServerHost(overview::testing::ServerProcessOptions options)
    : m_server(std::make_unique<overview::testing::OverviewServerProcess>(std::move(options)))
{
    // The session from login is handed to the fake web manager, and the common service address
    // points at the started server.
    m_session = m_server->login();
    m_web = std::make_unique<fakehost::FakeWebMgr>();
    m_restServ = std::make_unique<fakehost::FakeRestServWebMgr>();
    m_web->addresses[BASECORE::WEB::kVelCommonService] = wide(m_server->address());
    m_web->sessionId = m_session;
    // Construction fails if either fake manager reports it could not register.
    if (!m_web->registered() || !m_restServ->registered())
        throw std::runtime_error("host managers already registered");
}

ServerHost::~ServerHost() = default;

std::wstring wide(const std::string& utf8)
{
    return QString::fromStdString(utf8).toStdWString();
}

QStringList jpegFiles(const QString& dir)
{
    // Names are sorted by name and then prefixed with the folder, so callers get full paths in a
    // stable order.
    QStringList files = QDir(dir).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    for (QString& f : files)
        f = dir + QLatin1Char('/') + f;
    return files;
}

QStringList benchPictures(const QString& dir, int files)
{
    QDir().mkpath(dir);
    QStringList have = jpegFiles(dir);
    // Existing pictures are reused when there are enough, and the first files by name are
    // returned.
    if (have.size() >= files)
        return have.mid(0, files);
    std::printf("generating %d pictures in %s ...\n", files, qPrintable(dir));
    std::fflush(stdout);
    const std::string count = std::to_string(files), target = dir.toStdString();
    std::vector<char*> argv{const_cast<char*>(PICSIZE_BENCH_BINARY), const_cast<char*>("--generate"),
                            const_cast<char*>(target.c_str()), const_cast<char*>(count.c_str()), nullptr};
    pid_t pid = 0;
    int status = 0;
    // Runs the generator with the folder and count, then waits for it; a failed spawn, an abnormal
    // exit or a non-zero status all throw.
    if (posix_spawn(&pid, PICSIZE_BENCH_BINARY, nullptr, nullptr, argv.data(), environ) != 0
        || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("generating the pictures failed");
    have = jpegFiles(dir);
    if (have.size() < files)
        throw std::runtime_error("the generator left too few pictures");
    return have.mid(0, files);
}

void storeDeptPictures(const overview::testing::OverviewServerProcess& server, const QStringList& files,
                       const std::string& deptId)
{
    httplib::Client http("127.0.0.1", server.port());
    http.set_read_timeout(60);
    http.set_write_timeout(60);
    // A fresh login supplies the session cookie sent with every request below.
    const httplib::Headers cookie{{"Cookie", "JSESSIONID=" + server.login()}};
    nlohmann::json infos = nlohmann::json::array();
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + path.toStdString());
        const QByteArray bytes = file.readAll();
        const std::string name = QFileInfo(path).fileName().toStdString();
        // Each picture is uploaded separately as a multipart "file" field, and the server's reply
        // data is copied into the record list.
        httplib::MultipartFormDataItems items{{"file", bytes.toStdString(), name, "image/jpeg"}};
        auto res = http.Post("/rs/files", cookie, items);
        if (!res || res->status != 200)
            throw std::runtime_error("upload of " + name + " failed");
        const auto data = nlohmann::json::parse(res->body).at("data");
        infos.push_back({{"fileName", name},
                         {"fileUuid", data.at("fileUuid")},
                         {"fileMd5", data.at("fileMd5")},
                         {"fileSize", data.at("fileSize")},
                         {"cover", infos.empty()}});
    }
    // The department id fills both deptId and orgId in the save request.
    const nlohmann::json save{{"deptId", deptId}, {"orgId", deptId}, {"orgType", 3}, {"deptEffectImageInfos", infos}};
    auto res = http.Post("/rs/org/depteffect/save", cookie, save.dump(), "application/json");
    // Success needs both HTTP 200 and a JSON code of 200; a reply without code defaults to 0 and
    // fails.
    if (!res || res->status != 200 || nlohmann::json::parse(res->body).value("code", 0) != 200)
        throw std::runtime_error("saving the image records failed");
}

}  // namespace perfkit
