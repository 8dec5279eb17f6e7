// Thumbnail benchmark: fifty 4000 x 3000 photographs (JPEG quality 90, with sensor-like noise)
// are made into 720 thumbnails by CPicChangeTool::PicSizeChange, by vipsthumbnail, and merely
// decoded at the reduced size the JPEG decoder offers (no resize, no encode: the floor).
// Each contender runs as its own process, so wall time and peak memory are measured alike.
//
//   picsize_bench [--files N] [--rounds R]     run everything and print the figures
//   picsize_bench --generate DIR N | --tool SRC DST | --floor SRC  (the child processes)

#include "basetools/BaseTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kThumbSize = 720;

// Sorted by name, so every child process walks the same files in the same order. Each name is
// joined to dir to give a path the child can open.
QStringList jpegFiles(const QString& dir)
{
    QStringList files = QDir(dir).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    for (QString& f : files)
        f = dir + QLatin1Char('/') + f;
    return files;
}

// A smooth scene (sky gradient, large shapes) plus per-pixel noise, like a photograph taken at
// moderate ISO; at quality 90 this gives files of about 3.7 MB.
QImage makePhoto(int w, int h, std::uint32_t seed)
{
    QImage image(w, h, QImage::Format_RGB32);
    // A 32-bit xorshift generator (shifts 13, 17, 5) started from the seed. The same seed always
    // yields the same noise, so a given photo number is the same picture on every run.
    std::uint32_t state = seed * 2654435761u + 1u;
    auto next = [&state]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    // The phase gives each seed its own scene as well as its own noise: seed % 17 is 0..16, so the
    // phase runs from 0 to 5.92 radians.
    const double phase = (seed % 17) * 0.37;
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double fx = double(x) / w, fy = double(y) / h;
            const double wave = std::sin(fx * 9.0 + phase) * std::cos(fy * 7.0 - phase);
            int r = int(90 + 110 * fy + 30 * wave);
            int g = int(120 + 60 * fx - 40 * wave);
            int b = int(200 - 120 * fy + 20 * std::sin(fx * 23.0));
            const std::uint32_t n = next();
            // Two bit fields of one draw are summed. (n & 15) - 8 is -8..7 and ((n >> 5) % 20) -
            // 10 is -10..9, so the shared noise is -18..16.
            const int noise = int(n & 15u) - 8 + int((n >> 5) % 20u) - 10;
            r = std::clamp(r + noise, 0, 255);
            // Green and blue each add their own -4..3 from other bits, so the three channels do
            // not carry identical noise.
            g = std::clamp(g + noise + int((n >> 9) & 7u) - 4, 0, 255);
            b = std::clamp(b + noise + int((n >> 12) & 7u) - 4, 0, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

int runGenerate(const QString& dir, int files)
{
    for (int i = 0; i < files; ++i) {
        // Two-digit zero padding (i = 7 gives photo07.jpg) keeps name order equal to generation
        // order for up to 100 files.
        const QString path = dir + QStringLiteral("/photo%1.jpg").arg(i, 2, 10, QLatin1Char('0'));
        QImageWriter writer(path, "jpg");
        writer.setQuality(90);
        // Seeds start at 1. The first failed write ends the child with status 1, which the driver
        // treats as a failed run.
        if (!writer.write(makePhoto(4000, 3000, std::uint32_t(i + 1))))
            return 1;
    }
    return 0;
}

int runTool(const QString& src, const QString& dst)
{
    for (const QString& file : jpegFiles(src)) {
        // The target is the destination folder plus the source's base name, without its .jpg
        // extension.
        const QString target = dst + QLatin1Char('/') + QFileInfo(file).completeBaseName();
        std::wstring out;
        if (!BASETOOLS::CPicChangeTool::PicSizeChange(file.toStdWString(), target.toStdWString(), kThumbSize, out))
            return 1;
    }
    return 0;
}

int runFloor(const QString& src)
{
    for (const QString& file : jpegFiles(src)) {
        QImageReader reader(file);
        const QSize full = reader.size();
        // A 4000 x 3000 source fitted into 720 x 720 with the aspect ratio kept gives 720 x 540.
        const QSize fit = full.scaled(kThumbSize, kThumbSize, Qt::KeepAspectRatio);
        // Largest DCT scaling (1/8, 1/4, 1/2) that still covers the thumbnail: exactly what the
        // decoder produces, so nothing is resized after it.
        int denom = 8;
        // For a 4000 x 3000 source, 1/8 gives 500 x 375, which is short of 720 x 540. The loop
        // then halves denom to 4, which gives 1000 x 750, and stops there.
        while (denom > 1 && (full.width() / denom < fit.width() || full.height() / denom < fit.height()))
            denom /= 2;
        // Rounding up: (4000 + 3) / 4 = 1000 and (3000 + 3) / 4 = 750.
        reader.setScaledSize(QSize((full.width() + denom - 1) / denom, (full.height() + denom - 1) / denom));
        if (reader.read().isNull())
            return 1;
    }
    return 0;
}

struct Measure
{
    double wallMs = 0;
    double cpuMs = 0;
    double peakMiB = 0;
    int status = -1;
};

Measure spawnAndMeasure(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv = {})
{
    // The extra variables are placed ahead of the inherited environment.
    std::vector<char*> envp;
    for (const std::string& e : extraEnv)
        envp.push_back(const_cast<char*>(e.c_str()));
    for (char** e = environ; *e; ++e)
        envp.push_back(*e);
    envp.push_back(nullptr);

    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    Measure m;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // The p variant searches PATH, which is what lets a bare "vipsthumbnail" start. A spawn or
    // wait failure returns status -1, and median() then turns that into a nonzero status.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return m;
    int status = 0;
    rusage usage{};
    // wait4 returns the resource use of this child alone. CPU time is user plus system time, and
    // ru_maxrss is in kilobytes on Linux, so dividing by 1024 gives MiB.
    if (wait4(pid, &status, 0, &usage) != pid)
        return m;
    m.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    m.cpuMs = usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
              usage.ru_stime.tv_usec / 1e3;
    m.peakMiB = usage.ru_maxrss / 1024.0;
    // A child ended by a signal counts as failed, with status -1.
    m.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m;
}

// Each field's median is taken on its own, so wall, CPU and peak memory may come from different
// rounds. For an even count, size/2 picks the upper middle: with 4 rounds it takes the third
// smallest. runs must not be empty; main rejects rounds <= 0.
Measure median(std::vector<Measure> runs)
{
    auto pick = [&runs](double Measure::*field) {
        std::vector<double> v;
        for (const Measure& m : runs)
            v.push_back(m.*field);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    Measure m;
    m.wallMs = pick(&Measure::wallMs);
    m.cpuMs = pick(&Measure::cpuMs);
    m.peakMiB = pick(&Measure::peakMiB);
    m.status = 0;
    // ORing the statuses makes the result nonzero if any round failed.
    for (const Measure& r : runs)
        m.status |= r.status;
    return m;
}

int runAll(int files, int rounds)
{
    QTemporaryDir work;
    if (!work.isValid())
        return 1;
    const QString src = work.filePath(QStringLiteral("src"));
    QDir().mkpath(src);

    // The driver starts this same binary again in its child modes, so each contender is a separate
    // process.
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    // Generated by a child: the peak memory of a process is passed on to the processes it
    // starts, so the driver itself must stay small.
    if (spawnAndMeasure({self, "--generate", src.toStdString(), std::to_string(files)}).status != 0)
        return 1;
    qint64 totalBytes = 0;
    for (const QString& f : jpegFiles(src))
        totalBytes += QFileInfo(f).size();
    // The average assumes the folder holds exactly the files that were generated.
    std::printf("%d JPEGs 4000x3000 q90, %.2f MB each on average\n", files, totalBytes / double(files) / 1e6);

    std::vector<std::string> vipsArgs{"vipsthumbnail", "-s", std::to_string(kThumbSize), "-o",
                                      work.filePath(QStringLiteral("vips")).toStdString() + "/%s.jpg"};
    // The output folders must exist before the first round writes into them.
    QDir().mkpath(work.filePath(QStringLiteral("vips")));
    QDir().mkpath(work.filePath(QStringLiteral("tool")));
    for (const QString& f : jpegFiles(src))
        vipsArgs.push_back(f.toStdString());

    // vipsthumbnail runs once with its default thread pool and once on one thread, which is
    // how PicSizeChange runs (one picture at a time on the caller's thread).
    std::vector<Measure> tool, vips, vips1, floor;
    // Rounds are interleaved across contenders, so a burst of outside load falls on all of them
    // alike rather than on one.
    for (int r = 0; r < rounds; ++r) {
        tool.push_back(spawnAndMeasure({self, "--tool", src.toStdString(), work.filePath(QStringLiteral("tool")).toStdString()}));
        vips.push_back(spawnAndMeasure(vipsArgs));
        vips1.push_back(spawnAndMeasure(vipsArgs, {"VIPS_CONCURRENCY=1"}));
        floor.push_back(spawnAndMeasure({self, "--floor", src.toStdString()}));
    }
    const Measure t = median(tool), v = median(vips), v1 = median(vips1), f = median(floor);
    if (t.status != 0 || v.status != 0 || v1.status != 0 || f.status != 0) {
        std::fprintf(stderr, "a contender failed (tool %d, vipsthumbnail %d, floor %d)\n", t.status, v.status, f.status);
        return 1;
    }
    double load[3] = {0, 0, 0};
    // If getloadavg fails, the printed load stays 0.
    getloadavg(load, 3);
    std::printf("median of %d rounds, whole batch, one process each; load average %.1f on %ld cores\n", rounds,
                load[0], sysconf(_SC_NPROCESSORS_ONLN));
    std::printf("%-16s %10s %10s %12s %12s\n", "", "wall ms", "cpu ms", "ms/file", "peak MiB");
    // ms/file divides the batch's median wall time by the file count, for example 6000 ms over 50
    // files gives 120.0.
    auto row = [files](const char* name, const Measure& m) {
        std::printf("%-16s %10.0f %10.0f %12.1f %12.1f\n", name, m.wallMs, m.cpuMs, m.wallMs / files, m.peakMiB);
    };
    row("PicSizeChange", t);
    row("vipsthumbnail", v);
    row("vips 1 thread", v1);
    row("floor (decode)", f);
    // A ratio below 1 means PicSizeChange was faster. The targets are only printed: the exit code
    // is 0 whatever the figures.
    std::printf("PicSizeChange / vipsthumbnail: wall %.2f, cpu %.2f (target <= 0.70)\n", t.wallMs / v.wallMs, t.cpuMs / v.cpuMs);
    std::printf("PicSizeChange / vips 1 thread: wall %.2f, cpu %.2f\n", t.wallMs / v1.wallMs, t.cpuMs / v1.cpuMs);
    std::printf("PicSizeChange / floor:         wall %.2f, cpu %.2f (target <= 1.20)\n", t.wallMs / f.wallMs, t.cpuMs / f.cpuMs);
    std::printf("PicSizeChange peak memory:     %.1f MiB (target < 40)\n", t.peakMiB);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Child modes are recognized by an exact argument count before any option parsing.
    if (args.size() == 4 && args.at(1) == QLatin1String("--tool"))
        return runTool(args.at(2), args.at(3));
    if (args.size() == 4 && args.at(1) == QLatin1String("--generate"))
        return runGenerate(args.at(2), args.at(3).toInt());
    if (args.size() == 3 && args.at(1) == QLatin1String("--floor"))
        return runFloor(args.at(2));

    int files = 50, rounds = 3;
    // Options are read as name/value pairs, and unknown names are skipped. A value that is not a
    // number parses as 0, which the check below rejects with exit code 2.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--files"))
            files = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--rounds"))
            rounds = args.at(i + 1).toInt();
    }
    if (files <= 0 || rounds <= 0)
        return 2;
    return runAll(files, rounds);
}
