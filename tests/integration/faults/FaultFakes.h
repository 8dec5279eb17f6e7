#pragma once

// Host managers that can be told to fail in every way a host manager can: answer "no", leave
// their out fields empty, or throw (a standard exception or anything else). Each one registers
// under its key for its lifetime, like the recording fakes of fakehost.

#include "FakeHost.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace faulttest {

// How a fake host manager misbehaves.
enum class HostFault {
    None,        // answers normally
    Refuses,     // answers false / empty
    ThrowsStd,   // throws std::runtime_error
    ThrowsOther, // throws an int: nothing the caller can name
};

inline void raise(HostFault fault, const char* where)
{
    if (fault == HostFault::ThrowsStd)
        throw std::runtime_error(std::string("host manager failed in ") + where);
    if (fault == HostFault::ThrowsOther)
        throw 42;
}

// Web-service manager: address and session for "velcommon"; faults in the address lookup.
class WebMgr : public fakehost::FakeMgr<BASECORE::WEB::IWebMgr>,
               private BASECORE::WEB::IWebSession,
               private BASECORE::WEB::IWebSessionEntry
{
public:
    WebMgr() : FakeMgr(BASECORE::WEB::kWebMgrKey) {}

    BASECORE::WEB::IWebSession* GetSession() override { return loggedIn ? this : nullptr; }
    std::wstring GetServiceAddress(const std::wstring&) override
    {
        raise(fault, "GetServiceAddress");
        return address;
    }

    std::wstring address;
    std::string sessionId = "0123456789abcdef";
    bool loggedIn = true;
    HostFault fault = HostFault::None;

private:
    BASECORE::WEB::IWebSessionEntry* GetEntry(const std::wstring&) override { return this; }
    std::string GetValue(const std::string& name) const override
    {
        return name == BASECORE::WEB::kSessionValueAttr ? sessionId : std::string();
    }
};

// REST service manager: records reports; follows redirects when told to; can throw from both.
class RestServMgr : public fakehost::FakeMgr<BASECORE::IRestServWebMgr>
{
public:
    RestServMgr() : FakeMgr(BASECORE::kRestServWebMgrKey) {}

    void ReportResult(int code, const std::wstring& message) override
    {
        reports.emplace_back(code, message.size());
        raise(reportFault, "ReportResult");
    }
    bool DoRedirect(const std::wstring&, const std::wstring&) override
    {
        ++redirects;
        raise(redirectFault, "DoRedirect");
        return follow;
    }

    std::vector<std::pair<int, std::size_t>> reports; // (code, length of the message)
    int redirects = 0;
    bool follow = false;
    HostFault reportFault = HostFault::None;
    HostFault redirectFault = HostFault::None;
};

// Download manager: writes `bytes` to the target path, creating its folder as a host might.
class DownloadMgr : public fakehost::FakeMgr<BASEPACKAGE::IVelFileDownloadMgr>
{
public:
    DownloadMgr() : FakeMgr(BASEPACKAGE::kVelFileDownloadMgrKey) {}

    bool DownloadFile(int, const std::wstring& fileKey, const std::wstring& targetPath, int) override
    {
        keys.push_back(fileKey);
        targets.push_back(targetPath);
        if (writePartial)
            write(targetPath, QByteArray("partial"));
        raise(fault, "DownloadFile");
        if (fault == HostFault::Refuses)
            return false;
        if (!writePartial && !claimWithoutFile)
            return write(targetPath, bytes);
        return true;
    }

    static bool write(const std::wstring& path, const QByteArray& data)
    {
        const QString target = QString::fromStdWString(path);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile out(target);
        return out.open(QIODevice::WriteOnly) && out.write(data) == data.size();
    }

    QByteArray bytes = QByteArray("\x89PNG\r\n\x1a\n-picture-bytes", 22);
    HostFault fault = HostFault::None;
    bool writePartial = false;     // leaves a few bytes behind before failing
    bool claimWithoutFile = false; // reports success without writing anything
    std::vector<std::wstring> keys;
    std::vector<std::wstring> targets;
};

class UploadMgr : public fakehost::FakeMgr<BASEPACKAGE::IVelFileUploadMgr>
{
public:
    UploadMgr() : FakeMgr(BASEPACKAGE::kVelFileUploadMgrKey) {}

    bool UploadFile(BASEPACKAGE::StFileUploadRequest& request) override
    {
        ++calls;
        raise(fault, "UploadFile");
        if (fault == HostFault::Refuses)
            return false;
        request.fileKey = L"0123456789abcdef0123456789abcdef";
        request.fileMd5 = L"fedcba9876543210fedcba9876543210";
        request.fileSize = 1234;
        return true;
    }

    HostFault fault = HostFault::None;
    int calls = 0;
};

class CurProjectMgr : public fakehost::FakeMgr<PROJECTPACKAGE::IVelCurProjectMgr>
{
public:
    CurProjectMgr() : FakeMgr(PROJECTPACKAGE::kVelCurProjectMgrKey) {}

    bool AddObserver(PROJECTPACKAGE::IVelProjLoadObserver*, int) override { return true; }
    bool RemoveObserver(PROJECTPACKAGE::IVelProjLoadObserver*) override { return true; }
    std::wstring GetCurProjectId() const override
    {
        raise(fault, "GetCurProjectId");
        return fault == HostFault::Refuses ? std::wstring() : L"P001";
    }

    HostFault fault = HostFault::None;
};

class OrgDeptMgr : public fakehost::FakeMgr<BASEPACKAGE::IOrgDeptMgr>
{
public:
    OrgDeptMgr() : FakeMgr(BASEPACKAGE::kOrgDeptMgrKey) {}

    std::wstring GetOrgName(const std::wstring& orgId) const override
    {
        raise(fault, "GetOrgName");
        return fault == HostFault::Refuses || orgId != L"P001" ? std::wstring() : L"一号项目部";
    }

    HostFault fault = HostFault::None;
};

class FunctionLogMgr : public fakehost::FakeMgr<PROJECTPACKAGE::IFunctionLogMgr>,
                       public PROJECTPACKAGE::IFunctionLogger
{
public:
    FunctionLogMgr() : FakeMgr(PROJECTPACKAGE::kFunctionLogMgrKey) {}

    PROJECTPACKAGE::IFunctionLogger* GetLogger() override
    {
        raise(loggerFault, "GetLogger");
        return loggerFault == HostFault::Refuses ? nullptr : this;
    }
    void LogFunction(const std::wstring&, const std::wstring&) override
    {
        raise(fault, "LogFunction");
        ++entries;
    }

    HostFault loggerFault = HostFault::None;
    HostFault fault = HostFault::None;
    int entries = 0;
};

class DocOperMgr : public fakehost::FakeMgr<DOCUMENTPACKAGE::IVelDocOperMgr>
{
public:
    DocOperMgr() : FakeMgr(DOCUMENTPACKAGE::kVelDocOperMgrKey) {}

    bool DocOperation(int, const std::wstring&, boost::any&) override
    {
        raise(fault, "DocOperation");
        return fault != HostFault::Refuses;
    }

    HostFault fault = HostFault::None;
};

} // namespace faulttest
