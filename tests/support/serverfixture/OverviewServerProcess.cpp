/*
 * Starts an overview-server binary as a child process for tests and stops it again. The
 * constructor creates a fresh temporary data directory and a random password. start() then spawns
 * the server on port 0 with stdout on a pipe, reads the port it prints as its first line, and
 * tries GET /rs/login until it answers 200. stop() sends SIGTERM, falls back to SIGKILL after 20
 * seconds, reaps the child, and aborts the test process if the log holds a sanitizer report. The
 * URL helpers, configureClient and login() all rely on the m_port value that start() sets.
 */
#include "OverviewServerProcess.h"

#include <cstdio>
#include <cstdlib>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <thread>

// The parent's environment, copied into the child's environment minus any inherited
// OVERVIEW_DEMO_PASSWORD.
extern char **environ;

namespace overview::testing {

namespace {

// The time allowed for the port line to appear after spawning, and for the child to exit after
// SIGTERM.
constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kStopTimeout = std::chrono::seconds(20);

std::string makeTempDir()
{
    const char *base = std::getenv("TMPDIR");
    // Uses TMPDIR when it is set and non-empty, otherwise /tmp.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/overview-server-XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    // mkdtemp rewrites the XXXXXX in place, so it needs this writable, NUL-terminated copy; each
    // call creates a distinct directory.
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    return buf.data();
}

std::string randomPassword()
{
    std::random_device rd;
    static const char chars[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string out;
    for (int i = 0; i < 20; ++i)
        out += chars[rd() % (sizeof chars - 1)];
    return out;
}

// Reads the first line the child prints (its port), waiting at most until `deadline`.
std::string readFirstLine(int fd, std::chrono::steady_clock::time_point deadline)
{
    std::string line;
    while (true) {
        // The remaining time is recomputed on each pass, so retries after EINTR or an empty poll
        // never run past the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            throw std::runtime_error("overview-server printed no port in time");
        pollfd p{fd, POLLIN, 0};
        const int n = poll(&p, 1, static_cast<int>(left.count()));
        if (n < 0 && errno == EINTR)
            continue;
        // A zero return means poll timed out; looping back lets the deadline check above throw.
        if (n <= 0)
            continue;
        char c = 0;
        // Reads one byte at a time, so nothing after the newline is taken from the pipe.
        const ssize_t got = read(fd, &c, 1);
        // End of file means the child closed its stdout, usually by exiting, because the parent
        // has already closed its own copy of the write end.
        if (got == 0)
            throw std::runtime_error("overview-server exited before printing its port");
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("reading overview-server's port failed");
        }
        if (c == '\n')
            return line;
        line += c;
        // A line longer than 32 characters is reported right away instead of waiting for a
        // newline.
        if (line.size() > 32)
            throw std::runtime_error("overview-server printed something else than its port: " + line);
    }
}

} // namespace

std::string OverviewServerProcess::binaryPath()
{
    return OVERVIEW_SERVER_BINARY;
}

OverviewServerProcess::OverviewServerProcess(ServerProcessOptions options)
    : m_options(std::move(options))
    , m_dataDir(makeTempDir())
    , m_password(randomPassword())
{
    try {
        // A throwing constructor never runs the destructor, so cleanup happens here. stop() reaps
        // a child that was spawned before the failure, such as one that printed no port.
        start();
    } catch (...) {
        stop();
        std::error_code ec;
        std::filesystem::remove_all(m_dataDir, ec);
        throw;
    }
}

OverviewServerProcess::~OverviewServerProcess()
{
    // The child is stopped before its data directory is removed.
    stop();
    std::error_code ec;
    std::filesystem::remove_all(m_dataDir, ec);
}

std::string OverviewServerProcess::address() const
{
    return "127.0.0.1:" + std::to_string(m_port);
}

std::string OverviewServerProcess::origin() const
{
    return (tls() ? "https://" : "http://") + address();
}

std::string OverviewServerProcess::baseUrl() const
{
    return origin() + "/rs";
}

std::string OverviewServerProcess::logPath() const
{
    return (std::filesystem::path(m_dataDir) / "server.log").string();
}

std::string OverviewServerProcess::log() const
{
    // A log file that does not exist gives an empty string rather than an error.
    std::ifstream in(logPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int OverviewServerProcess::requestCount() const
{
    const std::string text = log();
    const std::string marker = "overview-server: request ";
    int count = 0;
    // Re-reads the whole log on every call and counts non-overlapping occurrences of the marker,
    // resuming the search after each match.
    for (auto pos = text.find(marker); pos != std::string::npos; pos = text.find(marker, pos + marker.size()))
        ++count;
    return count;
}

void OverviewServerProcess::configureClient(httplib::Client &client) const
{
    // Plain HTTP needs no setup. With TLS, an empty tlsCaFile turns certificate checking off;
    // otherwise the given CA file verifies the server.
    if (!tls())
        return;
    if (m_options.tlsCaFile.empty())
        client.enable_server_certificate_verification(false);
    else
        client.set_ca_cert_path(m_options.tlsCaFile.c_str());
}

void OverviewServerProcess::start()
{
    int fds[2];
    // Both pipe ends are close-on-exec, so in the child only the copy that dup2 places on stdout
    // survives.
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");

    // With --port 0 the server picks a free port and reports it as its first line of stdout.
    // extraArgs are appended after the fixed options.
    std::vector<std::string> args = {binaryPath(), "--port", "0", "--bind", "127.0.0.1", "--data", m_dataDir,
                                     "--session-ttl", std::to_string(m_options.sessionTtlSeconds)};
    if (m_options.seed)
        args.push_back("--seed");
    if (tls()) {
        args.insert(args.end(), {"--tls-cert", m_options.tlsCertFile, "--tls-key", m_options.tlsKeyFile});
    }
    if (m_options.captureLog)
        args.push_back("--log-requests");
    args.insert(args.end(), m_options.extraArgs.begin(), m_options.extraArgs.end());
    // These pointers point into args, so args must outlive posix_spawn.
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        // 23 is the length of the prefix. Dropping the inherited variable means the child gets
        // either this object's password or none.
        if (std::strncmp(*e, "OVERVIEW_DEMO_PASSWORD=", 23) != 0)
            env.emplace_back(*e);
    }
    if (m_options.passDemoPassword)
        env.push_back("OVERVIEW_DEMO_PASSWORD=" + m_password);
    std::vector<char *> envp;
    for (auto &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    if (m_options.captureLog) {
        // The child's stderr is appended to server.log in the data directory with mode 0600.
        // Without captureLog it shares this process's stderr.
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath().c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                         0600);
    }
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end is closed right after spawning, so readFirstLine sees end of file
    // once the child exits.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        throw std::runtime_error("cannot start " + binaryPath() + ": " + std::strerror(rc));
    }
    m_pid = pid;
    m_stdout = fds[0];

    // A timeout or early exit throws here; the constructor's handler then stops the child that
    // m_pid already names.
    const std::string line = readFirstLine(m_stdout, std::chrono::steady_clock::now() + kStartTimeout);
    try {
        // std::stoi accepts leading digits, so "8080\r" still gives 8080; a line that starts
        // without a number throws.
        m_port = std::stoi(line);
    } catch (const std::exception &) {
        throw std::runtime_error("overview-server printed no port: " + line);
    }

    // The socket is bound before the port is printed, so the first request is queued
    // by the kernel until the accept loop runs; a few tries cover a slow machine.
    httplib::Client probe(origin());
    configureClient(probe);
    probe.set_connection_timeout(5);
    probe.set_read_timeout(10);
    // Makes three attempts, each bounded by the client's connect and read timeouts. Any status
    // other than 200, or a failed request, counts as a miss.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (auto res = probe.Get("/rs/login"); res && res->status == 200) {
            if (!m_options.passDemoPassword) {
                // When no password was passed to the child, the first line of demo-password in the
                // data directory becomes the login password.
                std::ifstream in(std::filesystem::path(m_dataDir) / "demo-password");
                std::getline(in, m_password);
            }
            return;
        }
    }
    throw std::runtime_error("overview-server on port " + line + " does not answer");
}

namespace {

// A sanitizer's report in the server's log fails the test that ran it: the server's stderr goes to
// that log, where nobody would see it otherwise.
void failOnSanitizerReport(const std::string& log)
{
    // The markers are checked in this order, and only the first one found is printed.
    static const char* const markers[] = {"runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                          "WARNING: ThreadSanitizer"};
    for (const char* marker : markers) {
        const auto at = log.find(marker);
        if (at == std::string::npos)
            continue;
        // Printing starts at the beginning of the line that holds the marker and covers at most
        // 4000 characters.
        const auto from = log.rfind('\n', at);
        std::fprintf(stderr, "overview-server reported a sanitizer finding:\n%s\n",
                     log.substr(from == std::string::npos ? 0 : from + 1, 4000).c_str());
        std::fflush(stderr);
        // std::abort ends the whole test process, even when stop() runs from the destructor, where
        // a thrown exception would call std::terminate instead.
        std::abort();
    }
}

}  // namespace

int OverviewServerProcess::stop()
{
    // Repeated calls are harmless: with no child and the pipe closed, this only resets m_port and
    // returns -1.
    int status = -1;
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
        int wstatus = 0;
        pid_t done = 0;
        // Polls with WNOHANG every 5 ms, so the wait for SIGTERM to take effect is bounded by
        // kStopTimeout.
        while ((done = waitpid(m_pid, &wstatus, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // done stays 0 only when the deadline passed with the child still running; SIGKILL and a
        // blocking waitpid then reap it.
        if (done == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &wstatus, 0);
        }
        // Gives the exit code for a normal exit, otherwise 128 plus the signal number; a child
        // killed by SIGKILL gives 137.
        status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + (WIFSIGNALED(wstatus) ? WTERMSIG(wstatus) : 0);
        m_pid = -1;
        // The log is checked after reaping, when the child can no longer write to it.
        failOnSanitizerReport(log());
    }
    if (m_stdout >= 0) {
        close(m_stdout);
        m_stdout = -1;
    }
    // start() sets m_port again.
    m_port = 0;
    return status;
}

void OverviewServerProcess::restart()
{
    // The data directory and password are kept, so whatever the server stored there is still there
    // after the restart.
    stop();
    start();
}

std::string OverviewServerProcess::login() const
{
    // Uses the password that was passed in the environment or read from demo-password by start().
    return login(demoUser(), m_password);
}

std::string OverviewServerProcess::login(const std::string &user, const std::string &password) const
{
    httplib::Client client(origin());
    configureClient(client);
    client.set_read_timeout(20);
    const std::string body = nlohmann::json{{"username", user}, {"password", password}}.dump();
    const auto res = client.Post("/rs/login", body, "application/json");
    if (!res)
        throw std::runtime_error("login request failed");
    const std::string cookie = res->get_header_value("Set-Cookie");
    const std::string prefix = "JSESSIONID=";
    // Both a non-200 status and a Set-Cookie value that does not start with JSESSIONID= count as
    // refusals.
    if (res->status != 200 || cookie.rfind(prefix, 0) != 0)
        throw std::runtime_error("login refused: " + res->body);
    const auto end = cookie.find(';');
    // Returns the bare session id. For "JSESSIONID=abc; Path=/", the ';' is at 14, so 14 - 11 = 3
    // characters, "abc", are taken after the prefix.
    return cookie.substr(prefix.size(), end == std::string::npos ? std::string::npos : end - prefix.size());
}

} // namespace overview::testing
