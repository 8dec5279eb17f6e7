// The workbench over HTTPS (login, org tree, transfers, refused certificates) and its
// transfers keeping the UI turning while they run.
#include "WorkbenchTestSupport.h"

#include "HttpTransport.h"
#include "LeftPaneMgr.h"
#include "UiWait.h"
#include "WebServiceMgr.h"

#include "OverviewServerProcess.h"
#include "TestCertificates.h"

#include "basecore/BaseCoreData.h"
#include "basepackage/VelFileDownloadMgr.h"
#include "basepackage/VelFileUploadMgr.h"
#include "basetools/BaseTools.h"
#include "baseui/BaseUI.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressDialog>

#include <httplib.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

using namespace BASECORE;
using overview::testing::CertificateFiles;
using overview::testing::OverviewServerProcess;
using overview::testing::ServerProcessOptions;
using overview::testing::TestCertificates;

namespace {

// Puts SSL_CERT_FILE back as it was: --ca-file changes it for the rest of the process.
class KeepCertEnvironment
{
public:
    // Takes a snapshot of SSL_CERT_FILE when constructed.
    KeepCertEnvironment()
    {
        if (const char* value = std::getenv("SSL_CERT_FILE"))
            m_old = value;
    }
    // Restores the variable exactly: it is set again with overwrite if it had a value, and unset
    // if it had none.
    ~KeepCertEnvironment()
    {
        if (m_old)
            setenv("SSL_CERT_FILE", m_old->c_str(), 1);
        else
            unsetenv("SSL_CERT_FILE");
    }

private:
    // An empty optional means the variable was unset. This is told apart from a variable set to an
    // empty string.
    std::optional<std::string> m_old;
};

TEST(ServerOrigin, SchemeOfTheAddressIsKept)
{
    struct Case
    {
        const char* address;
        const char* origin;
    };
    const Case cases[] = {
        {"host:8080", "http://host:8080"},
        {"http://host:8080", "http://host:8080"},
        {"https://host:8443", "https://host:8443"},
        {"https://host:8443/", "https://host:8443"},
        {"HTTPS://host:8443", "https://host:8443"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WORKBENCH::ServerOrigin(c.address), c.origin) << c.address;
}

// Three TLS servers are shared by the whole suite: one with a good certificate, one with an
// expired certificate, and one whose certificate names another host.
class WorkbenchTlsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_certs = new TestCertificates();
        // Only the main server is seeded with data. The other two are only used to have their
        // certificates refused.
        s_server = start(s_certs->server(), true);
        s_expired = start(s_certs->expired(), false);
        s_otherHost = start(s_certs->otherHost(), false);
    }
    static void TearDownTestSuite()
    {
        // The servers are deleted before the certificates they were started with.
        delete s_server;
        delete s_expired;
        delete s_otherHost;
        delete s_certs;
        s_server = s_expired = s_otherHost = nullptr;
        s_certs = nullptr;
    }
    // Every server captures its log, so that tests can check which requests reached it and what
    // they contained.
    static OverviewServerProcess* start(const CertificateFiles& files, bool seed)
    {
        ServerProcessOptions options;
        options.seed = seed;
        options.tlsCertFile = files.cert;
        options.tlsKeyFile = files.key;
        options.captureLog = true;
        return new OverviewServerProcess(options);
    }

    static TestCertificates* s_certs;
    static OverviewServerProcess* s_server;
    static OverviewServerProcess* s_expired;
    static OverviewServerProcess* s_otherHost;
    // Each test restores SSL_CERT_FILE when it ends, because passing a CA file changes that
    // variable for the whole process.
    KeepCertEnvironment m_keepEnvironment;
};
TestCertificates* WorkbenchTlsTest::s_certs = nullptr;
OverviewServerProcess* WorkbenchTlsTest::s_server = nullptr;
OverviewServerProcess* WorkbenchTlsTest::s_expired = nullptr;
OverviewServerProcess* WorkbenchTlsTest::s_otherHost = nullptr;

TEST_F(WorkbenchTlsTest, CaFileLetsTheWorkbenchLogInLoadTheTreeAndTransfer)
{
    // The third argument is a library path that does not exist. The fourth is the CA file that
    // makes the test server's certificate trusted.
    wbtest::StartedWorkbench wb(s_server->origin(), s_server->demoPassword(),
                                QStringLiteral("/nonexistent/libVeriZireruv.so"),
                                QString::fromStdString(s_certs->caFile()));
    ASSERT_TRUE(wb.started) << wb.startMessage.toStdString();
    ASSERT_TRUE(wb->Web()->IsLoggedIn()) << wb->LoginMessage().toStdString();
    auto* web = FRAME::FindMgr<WEB::IWebMgr>(WEB::kWebMgrKey);
    // Over TLS, the service address keeps the https origin as it was given.
    EXPECT_EQ(web->GetServiceAddress(WEB::kVelCommonService), QString::fromStdString(s_server->origin()).toStdWString());
    EXPECT_EQ(wb->LeftPane()->GetChildNodes(L"").size(), 1u);

    // Counting "over TLS, byte for byte\n" gives 24 bytes, and the three bytes \0, \1 and \2 make
    // 27. The length is passed explicitly because the NUL would end a C string.
    const QByteArray content("over TLS, byte for byte\n\0\1\2", 27);
    const QString source = wb.root.filePath(QStringLiteral("tls.png"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    BASEPACKAGE::StFileUploadRequest request;
    request.localPath = source.toStdWString();
    auto* upload = FRAME::FindMgr<BASEPACKAGE::IVelFileUploadMgr>(BASEPACKAGE::kVelFileUploadMgrKey);
    auto* download = FRAME::FindMgr<BASEPACKAGE::IVelFileDownloadMgr>(BASEPACKAGE::kVelFileDownloadMgrKey);
    ASSERT_TRUE(upload->UploadFile(request));
    const QString target = wb.root.filePath(QStringLiteral("back.png"));
    ASSERT_TRUE(download->DownloadFile(BASEPACKAGE::kDownloadStoreFile, request.fileKey, target.toStdWString(), 0));
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), content);

    // The server's log shows that the login and the tree request reached this server, and that the
    // password never appears in it.
    const std::string log = s_server->log();
    EXPECT_NE(log.find("POST /rs/login"), std::string::npos);
    EXPECT_NE(log.find("GET /rs/org/getOrgAndProjectTree"), std::string::npos);
    EXPECT_EQ(log.find(s_server->demoPassword()), std::string::npos);
}

TEST_F(WorkbenchTlsTest, RefusedCertificatesAreAClearLoginError)
{
    struct Case
    {
        const char* what;
        OverviewServerProcess* server;
        bool withCa;
        const char* says;
    };
    // Each case is one way a certificate is refused, together with the phrase the login message
    // must contain for it.
    const Case cases[] = {
        {"CA not trusted", s_server, false, "--ca-file"},
        {"expired", s_expired, true, "certificate has expired"},
        {"another host name", s_otherHost, true, "it does not name the host 127.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeepCertEnvironment keep;
        // The variable is unset so that no CA bundle named in the environment can decide whether
        // the certificate is trusted.
        unsetenv("SSL_CERT_FILE");
        // The request count before and after must be equal: the refusal happens at the handshake,
        // before any HTTP request reaches the server.
        const int before = c.server->requestCount();
        wbtest::StartedWorkbench wb(c.server->origin(), "any-password", QStringLiteral("/nonexistent/libVeriZireruv.so"),
                                    c.withCa ? QString::fromStdString(s_certs->caFile()) : QString());
        ASSERT_TRUE(wb.started);
        EXPECT_FALSE(wb->Web()->IsLoggedIn());
        const QString message = wb->LoginMessage();
        EXPECT_TRUE(message.contains(QStringLiteral("certificate was refused"))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.says))) << message.toStdString();
        EXPECT_EQ(c.server->requestCount(), before);
    }
}

TEST_F(WorkbenchTlsTest, UnreadableCaFileIsSaidAndNothingIsSent)
{
    // A CA file that cannot be read is reported by its path, and the login stops before any
    // request is sent.
    const int before = s_server->requestCount();
    wbtest::StartedWorkbench wb(s_server->origin(), s_server->demoPassword(),
                                QStringLiteral("/nonexistent/libVeriZireruv.so"), QStringLiteral("/nonexistent/ca.pem"));
    ASSERT_TRUE(wb.started);
    EXPECT_FALSE(wb->Web()->IsLoggedIn());
    EXPECT_TRUE(wb->LoginMessage().contains(QStringLiteral("/nonexistent/ca.pem"))) << wb->LoginMessage().toStdString();
    EXPECT_EQ(s_server->requestCount(), before);
}

// A file server whose answers wait until the UI thread has run a call posted from the request
// handler. Were the UI thread blocked during the transfer, the call could not run before the
// transfer ends; the handler then gives up (a bound against hanging, not a timing) and fails.
class GatedFileServer
{
public:
    GatedFileServer()
    {
        // Downloads take any lowercase hex key and return kContent. Both handlers first wait for
        // the UI thread, and answer 503 if it never turns.
        m_server.Get(R"(/rs/files/([0-9a-f]+))", [this](const httplib::Request&, httplib::Response& res) {
            if (!waitForUi())
                return res.set_content("the UI thread did not turn", "text/plain"), void(res.status = 503);
            res.set_content(std::string(kContent), "application/octet-stream");
        });
        m_server.Post("/rs/files", [this](const httplib::Request& req, httplib::Response& res) {
            if (!waitForUi())
                return res.set_content("the UI thread did not turn", "text/plain"), void(res.status = 503);
            const auto file = req.get_file_value("file");
            const QByteArray bytes = QByteArray::fromStdString(file.content);
            QJsonObject data;
            // The uuid is fixed, while the MD5 and the size are computed from the bytes received,
            // so the client's own checks on the reply pass.
            data.insert(QStringLiteral("fileUuid"), QStringLiteral("0123456789abcdef0123456789abcdef"));
            data.insert(QStringLiteral("fileMd5"),
                        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()));
            data.insert(QStringLiteral("fileSize"), bytes.size());
            QJsonObject envelope;
            envelope.insert(QStringLiteral("code"), 200);
            envelope.insert(QStringLiteral("data"), data);
            res.set_content(QJsonDocument(envelope).toJson().toStdString(), "application/json");
        });
        // The port is bound before the thread starts, so address() is valid as soon as the
        // constructor returns.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~GatedFileServer()
    {
        // stop() makes listen_after_bind return, which lets join finish.
        m_server.stop();
        m_thread.join();
    }

    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }
    // What the UI thread saw when the posted call ran: the label of the modal dialog up then.
    QString modalLabelSeen;
    // Counts the posted calls the UI thread has run, one per request. Like modalLabelSeen, it is
    // written on the UI thread and read by the test only after the transfer returns.
    int uiCalls = 0;

    static constexpr const char* kContent = "gated bytes";

private:
    bool waitForUi()
    {
        // The call is queued on qApp, so it runs only when the UI thread handles events. The
        // handler thread then waits for it, up to 30 seconds.
        QMetaObject::invokeMethod(
            qApp,
            [this] {
                auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
                modalLabelSeen = dialog ? dialog->labelText() : QStringLiteral("(no modal dialog)");
                ++uiCalls;
                std::lock_guard<std::mutex> lock(m_mutex);
                m_uiTurned = true;
                m_cv.notify_all();
            },
            Qt::QueuedConnection);
        std::unique_lock<std::mutex> lock(m_mutex);
        const bool turned = m_cv.wait_for(lock, std::chrono::seconds(30), [this] { return m_uiTurned; });
        // The flag is reset so that the next request waits for a UI turn of its own.
        m_uiTurned = false;
        return turned;
    }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_uiTurned = false;
};

TEST(TransfersKeepTheUiTurning, ProgressDialogStaysUpAndTheCallReturnsWhenDone)
{
    GatedFileServer files;
    // Not logged in: the gate needs no session, the transfers send none.
    wbtest::StartedWorkbench wb(files.address());
    ASSERT_TRUE(wb.started);
    auto* upload = FRAME::FindMgr<BASEPACKAGE::IVelFileUploadMgr>(BASEPACKAGE::kVelFileUploadMgrKey);
    auto* download = FRAME::FindMgr<BASEPACKAGE::IVelFileDownloadMgr>(BASEPACKAGE::kVelFileDownloadMgrKey);

    const QString target = wb.root.filePath(QStringLiteral("gated.bin"));
    // The key "00ff" matches the hex route. The handler runs once, so exactly one UI call is
    // expected.
    ASSERT_TRUE(download->DownloadFile(BASEPACKAGE::kDownloadStoreFile, L"00ff", target.toStdWString(), 0));
    EXPECT_EQ(files.uiCalls, 1);
    // The label seen while the request waited belongs to the download dialog, so that dialog was
    // the active modal one during the transfer.
    EXPECT_EQ(files.modalLabelSeen, QStringLiteral("正在下载文件..."));
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray(GatedFileServer::kContent));

    BASEPACKAGE::StFileUploadRequest request;
    request.localPath = target.toStdWString();
    // This uploads the file that was just downloaded, which is the server's second request and
    // second UI call.
    ASSERT_TRUE(upload->UploadFile(request));
    EXPECT_EQ(files.uiCalls, 2);
    EXPECT_EQ(files.modalLabelSeen, QStringLiteral("正在上传文件..."));
    // The returned key is the fileUuid from the server's reply.
    EXPECT_EQ(request.fileKey, L"0123456789abcdef0123456789abcdef");
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
    // Once both calls have returned, no modal widget is left.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(TransfersKeepTheUiTurning, WorkOffTheUiThreadRunsToItsEndEverywhere)
{
    // On the UI thread: the work runs elsewhere, and the call returns after it.
    std::thread::id ranOn;
    bool done = false;
    // Called from the test's own thread, which is the UI thread: the work runs on another thread
    // and the call returns only after it ends, so done is already true.
    WORKBENCH::RunWhileUiWaits([&] {
        ranOn = std::this_thread::get_id();
        done = true;
    });
    EXPECT_TRUE(done);
    EXPECT_NE(ranOn, std::this_thread::get_id());

    // Elsewhere: it simply runs there.
    std::thread other([&] {
        // Called from a thread that is not the UI thread, the work runs directly on the calling
        // thread.
        WORKBENCH::RunWhileUiWaits([&] { ranOn = std::this_thread::get_id(); });
        EXPECT_EQ(ranOn, std::this_thread::get_id());
    });
    other.join();

    // What the work throws reaches the caller.
    EXPECT_THROW(WORKBENCH::RunWhileUiWaits([] { throw std::runtime_error("x"); }), std::runtime_error);
}

}  // namespace
