#pragma once

#include "basecore/HostFrameExport.h"

#include <string>

namespace BASECORE {
namespace WEB {

inline const wchar_t* const kWebMgrKey = L"AppWebServiceMgr";
// Name of the service whose address and session the module uses.
inline const wchar_t* const kVelCommonService = L"velcommon";
// Attribute of a session entry that holds the session id.
inline const char* const kSessionValueAttr = "VALUE";

// The login state for one server address.
class HOSTFRAME_EXPORT IWebSessionEntry
{
public:
    virtual ~IWebSessionEntry() = default;
    // Attribute by name ("VALUE" is the session id); empty when unknown.
    virtual std::string GetValue(const std::string& name) const = 0;
};

// The host's web session: one entry per server address.
class HOSTFRAME_EXPORT IWebSession
{
public:
    virtual ~IWebSession() = default;
    // The entry for address (host and optional port), or null.
    virtual IWebSessionEntry* GetEntry(const std::wstring& address) = 0;
};

// The host's web-service manager ("AppWebServiceMgr"). Returned objects belong to the manager
// and stay valid until it logs in again; fetch them afresh for each request.
class HOSTFRAME_EXPORT IWebMgr
{
public:
    virtual ~IWebMgr() = default;
    // The current session, or null when not logged in.
    virtual IWebSession* GetSession() = 0;
    // Host and optional port of the named service (for example "127.0.0.1:8080").
    virtual std::wstring GetServiceAddress(const std::wstring& serviceName) = 0;
};

}  // namespace WEB

inline const wchar_t* const kRestServWebMgrKey = L"APP_RESTSERV_MGR";

// The host's REST service manager ("APP_RESTSERV_MGR"): shows server-side failures and follows
// redirects (for example to a login).
class HOSTFRAME_EXPORT IRestServWebMgr
{
public:
    virtual ~IRestServWebMgr() = default;
    // A server answer with a code other than 200.
    virtual void ReportResult(int code, const std::wstring& message) = 0;
    // Follows a redirect of the named service to url; true when the caller should repeat.
    virtual bool DoRedirect(const std::wstring& serviceName, const std::wstring& url) = 0;
};

}  // namespace BASECORE
