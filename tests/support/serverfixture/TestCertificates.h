#pragma once

#include <string>

namespace overview::testing {

// A certificate and its key, as PEM files.
struct CertificateFiles {
    std::string cert;
    std::string key;
};

// A private CA and server certificates signed by it, made with scripts/make-test-ca (the
// openssl command) in a temporary folder that goes with the object. Throws
// std::runtime_error when they cannot be made.
class TestCertificates {
public:
    TestCertificates();
    ~TestCertificates();
    TestCertificates(const TestCertificates &) = delete;
    TestCertificates &operator=(const TestCertificates &) = delete;

    const std::string &dir() const { return m_dir; }
    // The CA certificate to trust.
    std::string caFile() const;
    // For 127.0.0.1 and localhost, valid for 30 days.
    CertificateFiles server() const;
    // For other.example only.
    CertificateFiles otherHost() const;
    // For 127.0.0.1 and localhost, expired yesterday.
    CertificateFiles expired() const;

private:
    std::string m_dir;
};

} // namespace overview::testing
