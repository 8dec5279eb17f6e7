#pragma once

#include "DeptSurveyMgr.h"
#include "FakeHost.h"
#include "OverviewServerProcess.h"
#include "RecordingHttpServer.h"

#include <boost/make_shared.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mgrtest {

// A fresh data root for one test (picture cache and host log), removed afterwards.
class TempRoot
{
public:
    TempRoot();
    ~TempRoot();
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    // The host log written so far (UTF-8).
    std::string log() const;
    int logLineCount() const;
    // Every regular file below the root, the host log excepted.
    std::vector<std::filesystem::path> files() const;

private:
    std::filesystem::path m_path;
};

// The host managers the data manager talks to, as recording fakes. Each one can be dropped
// (reset) to play a host without it, or replaced by a test's own.
struct HostManagers
{
    HostManagers();

    // Points the web manager at address ("host:port") with that session id.
    void connect(const std::string& address, const std::string& sessionId);

    std::optional<fakehost::FakeWebMgr> web;
    std::optional<fakehost::FakeRestServWebMgr> restServ;
    std::optional<fakehost::FakeVelCurProjectMgr> curProject;
    std::optional<fakehost::FakeOrgDeptMgr> orgDept;
    std::optional<fakehost::FakeVelDocOperMgr> docOper;
    std::optional<fakehost::FakeFunctionLogMgr> functionLog;
};

// Uploads into the server's file store, as the workbench's upload manager does.
class ServerFileUploadMgr : public fakehost::FakeMgr<BASEPACKAGE::IVelFileUploadMgr>
{
public:
    ServerFileUploadMgr(const overview::testing::OverviewServerProcess& server, const fakehost::FakeWebMgr& web);
    bool UploadFile(BASEPACKAGE::StFileUploadRequest& request) override;

    int calls = 0;

private:
    const overview::testing::OverviewServerProcess& m_server;
    const fakehost::FakeWebMgr& m_web;
};

// Downloads from the server's file store; records the keys asked for.
class ServerFileDownloadMgr : public fakehost::FakeMgr<BASEPACKAGE::IVelFileDownloadMgr>
{
public:
    ServerFileDownloadMgr(const overview::testing::OverviewServerProcess& server, const fakehost::FakeWebMgr& web);
    bool DownloadFile(int kind, const std::wstring& fileKey, const std::wstring& targetPath, int flags) override;

    std::vector<std::wstring> keys;

private:
    const overview::testing::OverviewServerProcess& m_server;
    const fakehost::FakeWebMgr& m_web;
};

// One REST operation of the manager with fixed arguments.
struct RestOperation
{
    const char* name;
    // False for the two operations whose answer body is not read (summary write, cover).
    bool readsAnswer;
    // True for the operations whose answer is an envelope with a code checked against 200.
    bool checksCode;
    std::function<bool(VERIZIRERUV::CDeptSurveyMgr&)> run;
};

// Every REST operation of the manager, in interface order.
std::vector<RestOperation> RestOperations();

// testsupport answers used by several tests.
testsupport::ScriptedResponse HtmlLoginPage();
testsupport::ScriptedResponse Envelope(const std::string& dataJson, int code = 200, const std::string& msg = "success");

std::wstring Wide(const std::string& utf8);
std::string Utf8(const std::wstring& text);
std::string ReadFile(const std::filesystem::path& path);
std::filesystem::path FsPath(const std::wstring& path);

}  // namespace mgrtest
