/*
 * Builds a private CA and three server certificates for the TLS tests by running the make-test-ca
 * script once per certificate into a fresh mkdtemp folder, then hands out file paths inside it.
 * The constructor makes the folder first and then the certificates in a fixed order. Any failure
 * removes the folder before rethrowing, and the destructor removes it again, so the folder lives
 * exactly as long as the object. The getters only join file names onto the folder; they do not
 * check that the files exist.
 */
#include "TestCertificates.h"

#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace overview::testing {

namespace {

std::string makeTempDir()
{
    // TMPDIR is used only when it is set and non-empty; otherwise the folder goes under /tmp.
    const char *base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/overview-certs-XXXXXX";
    // mkdtemp rewrites the trailing XXXXXX in place, so the pattern is copied into a writable,
    // NUL-terminated buffer.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        throw std::runtime_error("mkdtemp failed: " + std::string(std::strerror(errno)));
    return buf.data();
}

// Single quotes for the shell; the paths come from mkdtemp and the script's own folder.
std::string quoted(const std::string &text)
{
    // Each single quote becomes '\'' (close, escaped quote, reopen), e.g. it's gives 'it'\''s'.
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

void makeCertificate(const std::string &dir, const std::string &args)
{
    // The arguments go in unquoted so that their words split into separate options; only the
    // script and the folder are quoted.
    const std::string command = quoted(OVERVIEW_MAKE_TEST_CA) + " " + args + " " + quoted(dir) + " >/dev/null";
    const int status = std::system(command.c_str());
    // system gives -1 when no shell could start, and a child killed by a signal fails WIFEXITED;
    // anything but exit code 0 throws.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("make-test-ca failed: " + command);
}

} // namespace

TestCertificates::TestCertificates()
    : m_dir(makeTempDir())
{
    // A constructor that throws gets no destructor call, so this catch has to remove the
    // half-filled folder itself.
    try {
        makeCertificate(m_dir, "--name server");
        makeCertificate(m_dir, "--name other-host --host other.example");
        // A negative day count yields a certificate whose validity has already ended.
        makeCertificate(m_dir, "--name expired --days -1");
    } catch (...) {
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
        throw;
    }
}

TestCertificates::~TestCertificates()
{
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
}

std::string TestCertificates::caFile() const
{
    return m_dir + "/ca.pem";
}

CertificateFiles TestCertificates::server() const
{
    return {m_dir + "/server.pem", m_dir + "/server.key"};
}

CertificateFiles TestCertificates::otherHost() const
{
    return {m_dir + "/other-host.pem", m_dir + "/other-host.key"};
}

CertificateFiles TestCertificates::expired() const
{
    return {m_dir + "/expired.pem", m_dir + "/expired.key"};
}

} // namespace overview::testing
