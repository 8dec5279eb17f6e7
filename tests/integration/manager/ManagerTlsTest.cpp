// The data manager against overview-server over HTTPS: a verified server is used like a plain
// one; a server whose certificate cannot be verified gets no request at all.

#include "ManagerTestSupport.h"
#include "TestCertificates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using namespace mgrtest;
using overview::testing::CertificateFiles;
using overview::testing::OverviewServerProcess;
using overview::testing::ServerProcessOptions;
using overview::testing::TestCertificates;
using VERIZIRERUV::CDeptSurveyMgr;
using VERIZIRERUV::kDeptSurveyMgrKey;
using VERIZIRERUV::StDeptDetailData;

// Sets (or, with nothing, removes) an environment variable for one scope.
class ScopedEnv
{
public:
    // The previous value is saved before changing the variable, so the destructor can put it back.
    ScopedEnv(const char* name, const std::optional<std::string>& value) : m_name(name)
    {
        // The value is copied into m_old because later setenv calls may invalidate the pointer
        // getenv returns.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        // Restores the earlier value, or removes the variable if it did not exist before this
        // scope.
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }
    // Copying is deleted so that the restore happens exactly once.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as the string literals used
    // here do.
    const char* m_name;
    std::optional<std::string> m_old;
};

class ManagerTlsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        certs = std::make_unique<TestCertificates>();
        // Only the trusted server is started with seed set; the refused ones never serve a request
        // anyway.
        trusted = start(certs->server(), true);
        // Each refused server is a process of its own, so that no connection verified in
        // another case can be reused for it.
        untrustedCa = start(certs->server(), false);
        otherHost = start(certs->otherHost(), false);
        expired = start(certs->expired(), false);
        // One login on the trusted server gives the session that every case in the suite reuses.
        session = trusted->login();
    }
    static void TearDownTestSuite()
    {
        // Servers are stopped before the certificate files they were started with are released.
        trusted.reset();
        untrustedCa.reset();
        otherHost.reset();
        expired.reset();
        certs.reset();
    }

    static std::unique_ptr<OverviewServerProcess> start(const CertificateFiles& files, bool seed)
    {
        ServerProcessOptions options;
        options.seed = seed;
        options.tlsCertFile = files.cert;
        options.tlsKeyFile = files.key;
        // captureLog lets tests search the server's log for the requests it received.
        options.captureLog = true;
        return std::make_unique<OverviewServerProcess>(options);
    }

    static std::unique_ptr<TestCertificates> certs;
    static std::unique_ptr<OverviewServerProcess> trusted;
    static std::unique_ptr<OverviewServerProcess> untrustedCa;
    static std::unique_ptr<OverviewServerProcess> otherHost;
    static std::unique_ptr<OverviewServerProcess> expired;
    static std::string session;

    // Members are built in declaration order, so the temporary root and host fakes exist before
    // the manager is constructed.
    TempRoot root;
    HostManagers host;
    CDeptSurveyMgr mgr{kDeptSurveyMgrKey};
};
std::unique_ptr<TestCertificates> ManagerTlsTest::certs;
std::unique_ptr<OverviewServerProcess> ManagerTlsTest::trusted;
std::unique_ptr<OverviewServerProcess> ManagerTlsTest::untrustedCa;
std::unique_ptr<OverviewServerProcess> ManagerTlsTest::otherHost;
std::unique_ptr<OverviewServerProcess> ManagerTlsTest::expired;
std::string ManagerTlsTest::session;

TEST_F(ManagerTlsTest, ReadsAndSavesThroughAVerifiedServer)
{
    // Trusting the test CA only for this scope lets verification of the trusted server succeed.
    ScopedEnv trust("SSL_CERT_FILE", certs->caFile());
    // rfind with position 0 is a prefix test: the origin must start with an https URL on
    // 127.0.0.1.
    ASSERT_EQ(trusted->origin().rfind("https://127.0.0.1:", 0), 0u);
    host.connect(trusted->origin(), session);

    StDeptDetailData dept;
    ASSERT_TRUE(mgr.GetDeptDetailInfo(L"P001", dept));
    EXPECT_FALSE(dept.name.empty());
    dept.remarks = L"经 TLS 保存";
    ASSERT_TRUE(mgr.EditDeptInfo(L"P001", dept));
    StDeptDetailData again;
    ASSERT_TRUE(mgr.GetDeptDetailInfo(L"P001", again));
    EXPECT_EQ(again.remarks, L"经 TLS 保存");
    EXPECT_EQ(again.name, dept.name);

    std::vector<VERIZIRERUV::StEffectImageData> images;
    EXPECT_TRUE(mgr.GetDeptEffectImageList(L"P001", images));
    EXPECT_FALSE(images.empty());

    // The server's own log confirms that the read and the edit actually reached it.
    const std::string log = trusted->log();
    EXPECT_NE(log.find("GET /rs/org/dept/detail/P001"), std::string::npos);
    EXPECT_NE(log.find("POST /rs/org/dept/detail/edit"), std::string::npos);
    EXPECT_TRUE(host.restServ->reports.empty());
    // The session id must never appear in the host log.
    EXPECT_EQ(root.log().find(session), std::string::npos);
}

TEST_F(ManagerTlsTest, UnverifiedServersGetNoRequest)
{
    struct Case
    {
        const char* what;
        OverviewServerProcess* server;
        bool trustCa;
        const char* reason;
    };
    // Only the first case leaves the CA untrusted; the other two trust it, so each fails on host
    // name or expiry alone.
    const Case cases[] = {
        {"CA not trusted", untrustedCa.get(), false, "unable to get local issuer certificate"},
        {"certificate for another host name", otherHost.get(), true, "it does not name the server's host"},
        {"expired certificate", expired.get(), true, "certificate has expired"},
    };
    // A session the host would send if the peer were trusted; it must not travel, nor be logged.
    const std::string hostSession(64, 'e');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The environment is set anew for each case and restored when the iteration ends.
        ScopedEnv trust("SSL_CERT_FILE", c.trustCa ? std::optional<std::string>(certs->caFile()) : std::nullopt);
        host.connect(c.server->origin(), hostSession);
        const int requestsBefore = c.server->requestCount();
        const int logLinesBefore = root.logLineCount();
        for (const auto& op : RestOperations()) {
            SCOPED_TRACE(op.name);
            const int linesBefore = root.logLineCount();
            // Each operation must fail and add at least one host log line of its own.
            EXPECT_FALSE(op.run(mgr));
            EXPECT_GE(root.logLineCount(), linesBefore + 1) << "the failure is not logged";
        }
        // The server's request count must not change, so no operation sent anything.
        EXPECT_EQ(c.server->requestCount(), requestsBefore);
        EXPECT_EQ(c.server->log().find("detail"), std::string::npos);
        EXPECT_GT(root.logLineCount(), logLinesBefore);
        const std::string log = root.log();
        // The expected log line is a fixed prefix followed by the case's verification reason.
        EXPECT_NE(log.find(std::string("server certificate refused (127.0.0.1), nothing sent: ") + c.reason),
                  std::string::npos)
            << log;
    }
    // After all cases, the session that would have been sent is still absent from the host log.
    EXPECT_EQ(root.log().find(hostSession), std::string::npos);
    EXPECT_TRUE(host.restServ->reports.empty());
    EXPECT_TRUE(host.restServ->redirects.empty());
}

}  // namespace
