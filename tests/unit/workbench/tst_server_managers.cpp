// The workbench's server-backed managers against a real overview-server.
#include "WorkbenchTestSupport.h"

#include "CurProjectMgr.h"
#include "LeftPaneMgr.h"
#include "WebServiceMgr.h"

#include "OverviewServerProcess.h"

#include "basecore/BaseCoreData.h"
#include "basepackage/OrgDeptMgr.h"
#include "basepackage/VelFileDownloadMgr.h"
#include "basepackage/VelFileUploadMgr.h"
#include "baseui/BaseUI.h"
#include "basecore/WebMgr.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace BASECORE;
using overview::testing::OverviewServerProcess;

namespace {

// A fixture that shares one server process among all tests in the suite, so each test logs in
// against the same seeded data and does not start a server of its own.
class ServerManagersTest : public ::testing::Test
{
protected:
    // Runs once before the first test. The pointer stays valid until TearDownTestSuite, so every
    // test and helper can use s_server without checking it.
    static void SetUpTestSuite() { s_server = new OverviewServerProcess(); }
    static void TearDownTestSuite()
    {
        // Deleting the process object is the suite's only teardown. The pointer is reset to null
        // afterwards so that no dangling address stays behind.
        delete s_server;
        s_server = nullptr;
    }

    static OverviewServerProcess* s_server;

    // Each call builds a fresh workbench that logs in with the server's address and demo password.
    // Callers check started and IsLoggedIn themselves.
    wbtest::StartedWorkbench startLoggedIn()
    {
        return wbtest::StartedWorkbench(s_server->address(), s_server->demoPassword());
    }

    // The session the workbench hands to plug-ins, through the interfaces they use.
    static std::string pluginSession()
    {
        // Reads the session the way a plug-in would: find the web manager, look up the common
        // service's address, and take that entry's session value. It returns an empty string when
        // there is no manager, no session or no entry for that address, so callers only need to
        // test empty().
        auto* web = FRAME::FindMgr<WEB::IWebMgr>(WEB::kWebMgrKey);
        if (!web || !web->GetSession())
            return {};
        WEB::IWebSessionEntry* entry = web->GetSession()->GetEntry(web->GetServiceAddress(WEB::kVelCommonService));
        return entry ? entry->GetValue(WEB::kSessionValueAttr) : std::string();
    }

    // A session counts as working only if asking for the current user with it as the JSESSIONID
    // cookie gets a 200 that is not the login page. A transport failure, where Arrived() is false,
    // also counts as not working.
    static bool sessionWorks(const std::string& session)
    {
        WORKBENCH::HttpTransport http(s_server->address());
        const auto reply = http.Send("GET", "/rs/user/current", {{"Cookie", "JSESSIONID=" + session}});
        return reply.Arrived() && reply.status == 200 && !reply.IsLoginPage();
    }

    // Ends the session on the server without telling the workbench, so the next step starts from
    // an expired session. ASSERT_FALSE in a void helper returns only from the helper, so the
    // calling test keeps running after a failure.
    static void logOutServerSide(const std::string& session)
    {
        WORKBENCH::HttpTransport http(s_server->address());
        http.Send("POST", "/rs/logout", {{"Cookie", "JSESSIONID=" + session}});
        ASSERT_FALSE(sessionWorks(session));
    }
};

// The static starts as null and is set only by SetUpTestSuite.
OverviewServerProcess* ServerManagersTest::s_server = nullptr;

TEST_F(ServerManagersTest, LoginGivesAddressAndSessionToPlugins)
{
    auto wb = startLoggedIn();
    ASSERT_TRUE(wb.started) << wb.startMessage.toStdString();
    ASSERT_TRUE(wb->Web()->IsLoggedIn()) << wb->LoginMessage().toStdString();

    auto* web = FRAME::FindMgr<WEB::IWebMgr>(WEB::kWebMgrKey);
    ASSERT_NE(web, nullptr);
    const std::string address = s_server->address();
    // The narrow address is widened one char at a time. This matches the stored wide address only
    // while the address is made of single-byte characters.
    EXPECT_EQ(web->GetServiceAddress(WEB::kVelCommonService), std::wstring(address.begin(), address.end()));
    // Only the common service has an address. An unknown service name gives an empty string rather
    // than an error.
    EXPECT_TRUE(web->GetServiceAddress(L"othersvc").empty());
    // Session entries are keyed by service address, so an address that was never logged into has
    // no entry.
    EXPECT_EQ(web->GetSession()->GetEntry(L"127.0.0.1:1"), nullptr);
    const std::string session = pluginSession();
    ASSERT_FALSE(session.empty());
    EXPECT_TRUE(sessionWorks(session));
    // Asking the entry for an attribute it does not hold gives an empty value.
    EXPECT_TRUE(web->GetSession()->GetEntry(web->GetServiceAddress(WEB::kVelCommonService))->GetValue("OTHER").empty());
}

TEST_F(ServerManagersTest, WrongPasswordLeavesNoSessionAndSaysWhy)
{
    // With a wrong password the workbench still starts. Only the login fails.
    wbtest::StartedWorkbench wb(s_server->address(), "not-the-password");
    ASSERT_TRUE(wb.started);
    EXPECT_FALSE(wb->Web()->IsLoggedIn());
    // After a failed login the web manager holds no session at all, so plug-ins get null rather
    // than an empty or stale session.
    EXPECT_EQ(FRAME::FindMgr<WEB::IWebMgr>(WEB::kWebMgrKey)->GetSession(), nullptr);
    // The reason for the failure is the server's own message, kept in LoginMessage.
    EXPECT_TRUE(wb->LoginMessage().contains(QStringLiteral("用户名或密码错误"))) << wb->LoginMessage().toStdString();
    // Without a session the org tree is never loaded, so the pane has no root nodes.
    EXPECT_TRUE(wb->LeftPane()->GetChildNodes(L"").empty());
}

TEST_F(ServerManagersTest, UploadThenDownloadGivesTheSameBytes)
{
    auto wb = startLoggedIn();
    ASSERT_TRUE(wb->Web()->IsLoggedIn());
    QByteArray content;
    // This makes 70000 bytes, which is more than 64 KiB. Because 31 is odd, the pattern cycles
    // through every byte value every 256 bytes: i=1 gives 31, and i=9 gives 279 & 0xff = 23.
    for (int i = 0; i < 70000; ++i)
        content.append(static_cast<char>((i * 31) & 0xff));
    // The name has Chinese characters and a space, so the path has to survive the conversion to
    // std::wstring and the upload.
    const QString source = wb.root.filePath(QStringLiteral("效果图 1.jpg"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    auto* upload = FRAME::FindMgr<BASEPACKAGE::IVelFileUploadMgr>(BASEPACKAGE::kVelFileUploadMgrKey);
    auto* download = FRAME::FindMgr<BASEPACKAGE::IVelFileDownloadMgr>(BASEPACKAGE::kVelFileDownloadMgrKey);
    ASSERT_NE(upload, nullptr);
    ASSERT_NE(download, nullptr);

    BASEPACKAGE::StFileUploadRequest request;
    request.localPath = source.toStdWString();
    // UploadFile fills the request in place. fileKey, fileMd5 and fileSize come back as output
    // fields.
    ASSERT_TRUE(upload->UploadFile(request));
    EXPECT_FALSE(request.fileKey.empty());
    // The MD5 the server reports is compared with a local hash in lowercase hex, which shows that
    // every byte arrived.
    EXPECT_EQ(QString::fromStdWString(request.fileMd5),
              QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex()));
    EXPECT_EQ(request.fileSize, content.size());

    // Neither cache nor cache/sub exists yet, so a passing download shows that DownloadFile
    // creates the missing folders.
    const QString target = wb.root.filePath(QStringLiteral("cache/sub/copy.jpg"));
    ASSERT_TRUE(download->DownloadFile(BASEPACKAGE::kDownloadStoreFile, request.fileKey, target.toStdWString(), 0));
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), content);
    // Once the transfer returns, no progress dialog may be left open.
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

TEST_F(ServerManagersTest, FailedTransfersReportFalseAndLeaveNoFile)
{
    auto wb = startLoggedIn();
    auto* upload = FRAME::FindMgr<BASEPACKAGE::IVelFileUploadMgr>(BASEPACKAGE::kVelFileUploadMgrKey);
    auto* download = FRAME::FindMgr<BASEPACKAGE::IVelFileDownloadMgr>(BASEPACKAGE::kVelFileDownloadMgrKey);

    // A source path that does not exist must fail and leave fileKey empty.
    BASEPACKAGE::StFileUploadRequest missing;
    missing.localPath = wb.root.filePath(QStringLiteral("absent.jpg")).toStdWString();
    EXPECT_FALSE(upload->UploadFile(missing));
    EXPECT_TRUE(missing.fileKey.empty());

    struct Case
    {
        int kind;
        std::wstring key;
    };
    // Three downloads that must fail: a well-formed key the store never issued, a key shaped like
    // a path that climbs out of the folder, and a kind other than kDownloadStoreFile.
    for (const Case& c : {Case{BASEPACKAGE::kDownloadStoreFile, L"0123456789abcdef0123456789abcdef"},
                          Case{BASEPACKAGE::kDownloadStoreFile, L"../../etc/passwd"},
                          Case{7, L"whatever"}}) {
        // Every case uses the same target. The check after each case shows that no partial file
        // was left behind.
        const QString target = wb.root.filePath(QStringLiteral("never.jpg"));
        EXPECT_FALSE(download->DownloadFile(c.kind, c.key, target.toStdWString(), 0));
        EXPECT_FALSE(QFileInfo::exists(target));
    }
    EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
}

TEST_F(ServerManagersTest, ExpiredSessionIsRenewedByRedirectAndByTransfers)
{
    auto wb = startLoggedIn();
    const std::string first = pluginSession();
    // The workbench still holds this first session, which is now dead on the server.
    logOutServerSide(first);

    auto* rest = FRAME::FindMgr<IRestServWebMgr>(kRestServWebMgrKey);
    ASSERT_NE(rest, nullptr);
    // The call is handed a login-page URL as though a request had been redirected there. It must
    // log in again with the stored credentials and report true.
    EXPECT_TRUE(rest->DoRedirect(WEB::kVelCommonService, L"http://127.0.0.1/rs/login;jsessionid=x"));
    const std::string second = pluginSession();
    // A fresh login yields a different session id, and that new id works.
    EXPECT_NE(second, first);
    EXPECT_TRUE(sessionWorks(second));

    // A transfer that meets the login page logs in again by itself and repeats.
    logOutServerSide(second);
    // The content need not be a real image: only its bytes are sent.
    const QString source = wb.root.filePath(QStringLiteral("a.png"));
    {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not really a picture");
    }
    BASEPACKAGE::StFileUploadRequest request;
    request.localPath = source.toStdWString();
    auto* upload = FRAME::FindMgr<BASEPACKAGE::IVelFileUploadMgr>(BASEPACKAGE::kVelFileUploadMgrKey);
    // The upload meets the login page with the dead second session, logs in by itself and sends
    // again, so it still succeeds.
    EXPECT_TRUE(upload->UploadFile(request));
    // Afterwards plug-ins see the renewed session, not the dead one.
    EXPECT_TRUE(sessionWorks(pluginSession()));
}

TEST_F(ServerManagersTest, RedirectAsksThePromptWhenStoredCredentialsFail)
{
    auto wb = startLoggedIn();
    int asked = 0;
    QString reasonSeen;
    // With a wrong stored password the silent re-login fails, and only that failure leads on to
    // the prompt.
    wb->Web()->SetCredentials(QStringLiteral("demo"), QStringLiteral("changed-elsewhere"));
    // The prompt fills user and password by reference and returns true to ask for a retry. It also
    // counts its calls and keeps the reason it was given.
    wb->Web()->SetLoginPrompt([&](QString& user, QString& password, const QString& reason) {
        ++asked;
        reasonSeen = reason;
        user = QStringLiteral("demo");
        password = QString::fromStdString(s_server->demoPassword());
        return true;
    });
    auto* rest = FRAME::FindMgr<IRestServWebMgr>(kRestServWebMgrKey);
    EXPECT_TRUE(rest->DoRedirect(WEB::kVelCommonService, L"http://127.0.0.1/rs/login"));
    // Exactly one prompt is expected: the stored credentials failed once and the prompted ones
    // then succeeded.
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(reasonSeen.isEmpty());
    EXPECT_TRUE(sessionWorks(pluginSession()));

    // Cancelling the prompt means: do not repeat the request.
    wb->Web()->SetCredentials(QStringLiteral("demo"), QString());
    // A prompt that returns false is a cancel, so DoRedirect reports false and the caller does not
    // repeat the request.
    wb->Web()->SetLoginPrompt([](QString&, QString&, const QString&) { return false; });
    EXPECT_FALSE(rest->DoRedirect(WEB::kVelCommonService, L"http://127.0.0.1/rs/login"));
}

TEST_F(ServerManagersTest, ReportShowsTheServersMessage)
{
    auto wb = startLoggedIn();
    std::vector<BASEUI::DialogRecord> shown;
    // For this scope, real dialogs are replaced: each message box is recorded and answered with
    // IDOK.
    BASEUI::ScopedDialogResponders responders([&](const BASEUI::DialogRecord& r) {
        shown.push_back(r);
        return BASEUI::IDOK;
    });
    auto* rest = FRAME::FindMgr<IRestServWebMgr>(kRestServWebMgrKey);
    // When the server gives a message, that message itself is shown, as a notice.
    rest->ReportResult(500, L"部门不存在");
    // With an empty message, the text shown contains the status code instead.
    rest->ReportResult(404, L"");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, L"部门不存在");
    EXPECT_EQ(shown[0].style, BASEUI::MSGBOX_NOTICE);
    EXPECT_NE(shown[1].text.find(L"404"), std::wstring::npos);
}

// Records what the left pane and the current-project manager tell, in order.
struct TreeRecorder : MCBASEMANAGERS::LEFTUI::IDataObserver, PROJECTPACKAGE::IVelProjLoadObserver
{
    // Holds one entry per notification in the order they arrive. Each step compares the whole
    // vector.
    std::vector<std::wstring> events;
    void OnTreeLoaded() override { events.push_back(L"tree"); }
    void OnNodeSelected(int type, const std::wstring& id) override
    {
        auto* project = FRAME::FindMgr<PROJECTPACKAGE::IVelCurProjectMgr>(PROJECTPACKAGE::kVelCurProjectMgrKey);
        // Reads the current project at the moment of selection. The steps expect the new project
        // already here, before "loaded": the current project changes before the pane tells its
        // observers, and the load notice comes after.
        events.push_back(L"node " + std::to_wstring(type) + L" " + id + L" in " + project->GetCurProjectId());
    }
    bool OnProjectLoaded(const std::wstring& id) override
    {
        events.push_back(L"loaded " + id);
        return true;
    }
};

TEST_F(ServerManagersTest, OrgTreeLoadsAndCurrentProjectFollowsSelection)
{
    auto wb = startLoggedIn();
    auto* pane = FRAME::FindMgr<MCBASEMANAGERS::LEFTUI::ILeftPaneMgr>(MCBASEMANAGERS::LEFTUI::kLeftPaneMgrKey);
    auto* project = FRAME::FindMgr<PROJECTPACKAGE::IVelCurProjectMgr>(PROJECTPACKAGE::kVelCurProjectMgrKey);
    auto* names = FRAME::FindMgr<BASEPACKAGE::IOrgDeptMgr>(BASEPACKAGE::kOrgDeptMgrKey);
    ASSERT_TRUE(pane && project && names);

    // An empty parent id asks for the roots. The seeded tree has exactly one.
    const auto roots = pane->GetChildNodes(L"");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0].id, L"C001");
    EXPECT_EQ(pane->GetChildNodes(L"P001").size(), 3u);
    EXPECT_EQ(names->GetOrgName(L"P001"), L"滨江花园住宅项目部");
    // An unknown id gives an empty name, not an error.
    EXPECT_TRUE(names->GetOrgName(L"nope").empty());
    // No project is current until some node has been selected.
    EXPECT_TRUE(project->GetCurProjectId().empty());

    TreeRecorder recorder;
    // The recorder is registered with both managers, so a single event list shows their relative
    // order.
    pane->AddObserver(&recorder, 5);
    project->AddObserver(&recorder, 5);

    struct Step
    {
        std::wstring select;
        std::vector<std::wstring> expected;
        std::wstring deptId;
    };
    // Each step selects a node and lists exactly the events it expects. deptId is the owner's
    // department. U002 is in the same department as U001, so it loads nothing. C001 sits above any
    // department, so its owner's deptId is empty and P002 stays current.
    const std::vector<Step> steps = {
        {L"U001", {L"node 6 U001 in P001", L"loaded P001"}, L"P001"},
        {L"U002", {L"node 6 U002 in P001"}, L"P001"},       // same department: no project load
        {L"P002", {L"node 3 P002 in P002", L"loaded P002"}, L"P002"},
        {L"C001", {L"node 1 C001 in P002"}, L""},           // above any department: project kept
    };
    for (const Step& step : steps) {
        // Cleared before each step so that each comparison sees only that step's events.
        recorder.events.clear();
        ASSERT_TRUE(pane->SelectNode(step.select));
        EXPECT_EQ(recorder.events, step.expected);
        EXPECT_EQ(pane->GetSelectedNode().id, step.select);
        EXPECT_EQ(pane->GetSelectedNodeOwner().deptId, step.deptId);
    }
    // An unknown id fails and leaves the earlier selection, C001, in place.
    EXPECT_FALSE(pane->SelectNode(L"missing"));
    EXPECT_EQ(pane->GetSelectedNode().id, L"C001");

    // A reload keeps the selection and tells the observers.
    recorder.events.clear();
    // A reload sends only the tree event. Since the selection stays, no node or project event
    // follows.
    ASSERT_TRUE(wb->LeftPane()->Reload());
    EXPECT_EQ(recorder.events, std::vector<std::wstring>{L"tree"});
    EXPECT_EQ(pane->GetSelectedNode().id, L"C001");

    // Removed before the recorder, which lives on the stack, goes out of scope, so the managers
    // keep no pointer to it.
    pane->RemoveObserver(&recorder);
    project->RemoveObserver(&recorder);
}

}  // namespace
