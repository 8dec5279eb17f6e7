#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace httplib {
class Client;
}

namespace overview::testing {

struct ServerProcessOptions {
    // Fill the fresh data folder with the demo organisation (users, tree, images, ...).
    bool seed = true;
    // Idle session lifetime; 0 makes every session expire at once.
    long sessionTtlSeconds = 1800;
    // Hand the demo password over in OVERVIEW_DEMO_PASSWORD; when false the server
    // makes one up and the fixture reads it from <data>/demo-password.
    bool passDemoPassword = true;
    // Further command-line options, e.g. {"--max-upload-mb", "1"}.
    std::vector<std::string> extraArgs;
    // Both set: the server speaks HTTPS with this certificate and key (PEM files).
    std::string tlsCertFile;
    std::string tlsKeyFile;
    // The CA the fixture's own requests (start-up probe, login) check the certificate
    // against; empty: they do not check it (the test is about someone else's check).
    std::string tlsCaFile;
    // The server's stderr goes to a file, with one line per request (--log-requests);
    // read it with log() and requestCount().
    bool captureLog = false;
};

// Runs the real overview-server binary for a test: on a free loopback port, with a
// temporary data folder that is removed again when the object goes. The demo user's
// password is made up per object and handed to the child as OVERVIEW_DEMO_PASSWORD.
// Every failure to start throws std::runtime_error.
//
//   overview::testing::OverviewServerProcess server;
//   const std::string session = server.login();      // JSESSIONID value
//   httplib::Client http("127.0.0.1", server.port());
//   http.Get("/rs/org/getOrgList", {{"Cookie", "JSESSIONID=" + session}});
class OverviewServerProcess {
public:
    explicit OverviewServerProcess(ServerProcessOptions options = {});
    ~OverviewServerProcess();
    OverviewServerProcess(const OverviewServerProcess &) = delete;
    OverviewServerProcess &operator=(const OverviewServerProcess &) = delete;

    int port() const { return m_port; }
    // "127.0.0.1:PORT", the form the host's web-service manager reports.
    std::string address() const;
    // "http://127.0.0.1:PORT", or "https://..." when it serves TLS.
    std::string origin() const;
    // origin() + "/rs", the REST client's base URL.
    std::string baseUrl() const;
    bool tls() const { return !m_options.tlsCertFile.empty(); }

    // Everything the server wrote to stderr so far (captureLog only).
    std::string log() const;
    // How many requests the server has answered so far, by its request log (captureLog only).
    int requestCount() const;

    // Logs in and returns the JSESSIONID value; throws when the login is refused.
    std::string login() const;
    std::string login(const std::string &user, const std::string &password) const;

    // Stops the server and starts it again on the same data folder (on a new port).
    void restart();
    // SIGTERM, then waits for the process; returns its exit status (0 after a clean stop).
    int stop();
    bool running() const { return m_pid > 0; }

    const std::string &dataDir() const { return m_dataDir; }
    static std::string demoUser() { return "demo"; }
    const std::string &demoPassword() const { return m_password; }
    static std::string binaryPath();

private:
    void start();
    void configureClient(httplib::Client &client) const;
    std::string logPath() const;

    ServerProcessOptions m_options;
    std::string m_dataDir;
    std::string m_password;
    pid_t m_pid = -1;
    int m_stdout = -1;
    int m_port = 0;
};

} // namespace overview::testing
