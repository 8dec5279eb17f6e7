/*
 * FakeMgr ties each fake to the main registry through its constructor and destructor, so a fake
 * answers only while it is alive. FakeSubject holds the observer list and call counts that the
 * fakes accepting observers forward AddObserver and RemoveObserver to. Helpers such as switchTo,
 * loadProject, select and notifyExecuted fire the observer callbacks that the host would send.
 * Public fields serve both as the answers a test scripts and as the log it reads back. FakeHost's
 * thirteen members are built in declaration order and destroyed in reverse.
 */
#pragma once

// Recording fakes of the host managers. Each one registers itself in the main registry under its
// key when constructed and removes itself when destroyed, records every call, and answers with
// values the test sets. FakeHost bundles one of each.

#include "basecore/BaseCoreData.h"
#include "basecore/CmdMgr.h"
#include "basecore/CmdObject.h"
#include "basecore/MgrObject.h"
#include "basecore/ObserverList.h"
#include "basecore/WebMgr.h"
#include "basepackage/OrgDeptMgr.h"
#include "basepackage/VelFileDownloadMgr.h"
#include "basepackage/VelFileUploadMgr.h"
#include "commonpackage/MainWindowUIMgr.h"
#include "commonpackage/RibbonBarMgr.h"
#include "disclosurepackage/DisclosureManageMgr.h"
#include "documentpackage/VelDocOperMgr.h"
#include "mcbasemanagers/LeftPaneMgr.h"
#include "projectpackage/FunctionLogMgr.h"
#include "projectpackage/VelCurProjectMgr.h"

#include <QCryptographicHash>
#include <QDockWidget>
#include <QFile>
#include <QWidget>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fakehost {

// Registration for the lifetime of the fake. registered() is false when the key was taken.
template <class TInterface>
class FakeMgr : public BASECORE::FRAME::CMgrObject, public TInterface
{
public:
    explicit FakeMgr(const wchar_t* key)
        : CMgrObject(key)
    {
        // The registry's answer is kept, so a second fake built for a key already held reports
        // registered() false.
        m_registered = BASECORE::FRAME::GetMainBaseCore()->AddMgr(this);
    }
    // Removal runs whether or not AddMgr succeeded.
    ~FakeMgr() override { BASECORE::FRAME::GetMainBaseCore()->RemoveMgr(this); }

    bool registered() const { return m_registered; }

private:
    bool m_registered = false;
};

// Observer registry part shared by the fakes that accept observers; remembers the order passed.
template <class TObserver>
class FakeSubject
{
public:
    bool add(TObserver* observer, int order)
    {
        // lastOrder and addCalls change even when Add refuses the observer; only the return value
        // shows whether it was added.
        lastOrder = order;
        ++addCalls;
        return observers.Add(observer, order);
    }
    bool remove(TObserver* observer)
    {
        ++removeCalls;
        return observers.Remove(observer);
    }

    BASECORE::CObserverList<TObserver> observers;
    int lastOrder = -1;
    int addCalls = 0;
    int removeCalls = 0;
};

class FakeMainWindowUIMgr : public FakeMgr<COMMONPACKAGE::IMainWindowUIMgr>
{
public:
    FakeMainWindowUIMgr() : FakeMgr(COMMONPACKAGE::kMainWindowUIMgrKey) {}

    bool AddObserver(COMMONPACKAGE::MainWindowUIObserver* observer, int order) override
    {
        return subject.add(observer, order);
    }
    bool RemoveObserver(COMMONPACKAGE::MainWindowUIObserver* observer) override
    {
        return subject.remove(observer);
    }

    bool AddCentralWidget(const std::wstring& title, const boost::any& widget) override
    {
        // boost::any_cast throws bad_any_cast unless the any holds exactly a QWidget*; the page is
        // appended without a duplicate check.
        pages.emplace_back(title, boost::any_cast<QWidget*>(widget));
        ++addCalls;
        return true;
    }
    bool RemoveCentralWidget(const boost::any& widget) override
    {
        QWidget* w = boost::any_cast<QWidget*>(widget);
        ++removeCalls;
        // Only the first page holding the widget is removed. When that widget is current,
        // switchTo(nullptr) clears it and notifies the observers before true is returned.
        for (auto it = pages.begin(); it != pages.end(); ++it) {
            if (it->second == w) {
                pages.erase(it);
                if (current == w)
                    switchTo(nullptr);
                return true;
            }
        }
        return false;
    }
    void SaveCurrentCentralWidget() override
    {
        // Remembered for RestoreDefaultCentralWidget; until this is called, saved stays null.
        saved = current;
        ++saveCalls;
    }
    boost::any GetCurrentCentralWidget() const override { return current; }
    bool SetCurrentCentralWidget(const boost::any& widget) override
    {
        ++setCurrentCalls;
        // The switch and the notifications happen for any widget, including one not in pages or
        // one already current, and the call always reports success.
        switchTo(boost::any_cast<QWidget*>(widget));
        return true;
    }
    boost::any GetDockWidgets(const boost::any& area) const override
    {
        // An unknown area gives an empty vector, and callers must any_cast the result to
        // std::vector<QDockWidget*>.
        auto it = docks.find(boost::any_cast<Qt::DockWidgetArea>(area));
        return it == docks.end() ? std::vector<QDockWidget*>() : it->second;
    }
    void RestoreDefaultCentralWidget() override
    {
        ++restoreCalls;
        // Without a prior save, this switches to null and still notifies the observers.
        switchTo(saved);
    }

    // Another page becomes current, as when the user picks a tab: after the switch observers
    // hear OnCentralWidgetLeaving, then OnCentralWidgetChanged.
    void switchTo(QWidget* widget)
    {
        // Set before any callback runs, so an observer that asks GetCurrentCentralWidget sees the
        // new page.
        current = widget;
        subject.observers.ForEach([](COMMONPACKAGE::MainWindowUIObserver* o) { o->OnCentralWidgetLeaving(); });
        subject.observers.ForEach([](COMMONPACKAGE::MainWindowUIObserver* o) { o->OnCentralWidgetChanged(); });
    }
    bool hasPage(QWidget* widget) const
    {
        for (const auto& page : pages) {
            if (page.second == widget)
                return true;
        }
        return false;
    }

    FakeSubject<COMMONPACKAGE::MainWindowUIObserver> subject;
    std::vector<std::pair<std::wstring, QWidget*>> pages;
    std::map<Qt::DockWidgetArea, std::vector<QDockWidget*>> docks;
    QWidget* current = nullptr;
    QWidget* saved = nullptr;
    int addCalls = 0;
    int removeCalls = 0;
    int saveCalls = 0;
    int setCurrentCalls = 0;
    int restoreCalls = 0;
};

class FakeRibbonBarMgr : public FakeMgr<COMMONPACKAGE::IRibbonBarMgr>
{
public:
    FakeRibbonBarMgr() : FakeMgr(COMMONPACKAGE::kRibbonBarMgrKey) {}

    void SetCheck(const std::wstring& cmdKey, bool checked) override
    {
        // calls keeps every call, repeats included, while checkedState keeps only the last value
        // for each key.
        calls.emplace_back(cmdKey, checked);
        checkedState[cmdKey] = checked;
    }
    bool IsChecked(const std::wstring& cmdKey) const override
    {
        auto it = checkedState.find(cmdKey);
        // A key never set reads as unchecked.
        return it != checkedState.end() && it->second;
    }

    std::vector<std::pair<std::wstring, bool>> calls;
    std::map<std::wstring, bool> checkedState;
};

class FakeVelCurProjectMgr : public FakeMgr<PROJECTPACKAGE::IVelCurProjectMgr>
{
public:
    FakeVelCurProjectMgr() : FakeMgr(PROJECTPACKAGE::kVelCurProjectMgrKey) {}

    bool AddObserver(PROJECTPACKAGE::IVelProjLoadObserver* observer, int order) override
    {
        return subject.add(observer, order);
    }
    bool RemoveObserver(PROJECTPACKAGE::IVelProjLoadObserver* observer) override
    {
        return subject.remove(observer);
    }
    std::wstring GetCurProjectId() const override { return projectId; }

    // Makes id the current project and tells the observers; false when one of them objected.
    bool loadProject(const std::wstring& id)
    {
        projectId = id;
        bool all = true;
        // The callback is evaluated before all, so every observer is called even after one
        // objects. Answers true, false, true call all three observers and return false.
        subject.observers.ForEach([&](PROJECTPACKAGE::IVelProjLoadObserver* o) { all = o->OnProjectLoaded(id) && all; });
        return all;
    }

    FakeSubject<PROJECTPACKAGE::IVelProjLoadObserver> subject;
    std::wstring projectId;
};

class FakeOrgDeptMgr : public FakeMgr<BASEPACKAGE::IOrgDeptMgr>
{
public:
    FakeOrgDeptMgr() : FakeMgr(BASEPACKAGE::kOrgDeptMgrKey) {}

    std::wstring GetOrgName(const std::wstring& orgId) const override
    {
        // Logged from a const method, hence the mutable vector; an unknown id returns an empty
        // string.
        asked.push_back(orgId);
        auto it = names.find(orgId);
        return it == names.end() ? std::wstring() : it->second;
    }

    std::map<std::wstring, std::wstring> names;
    mutable std::vector<std::wstring> asked;
};

// Serves files from `files` (key to bytes) and writes them to the target path.
class FakeVelFileDownloadMgr : public FakeMgr<BASEPACKAGE::IVelFileDownloadMgr>
{
public:
    struct Call
    {
        int kind;
        std::wstring fileKey;
        std::wstring targetPath;
        int flags;
    };

    FakeVelFileDownloadMgr() : FakeMgr(BASEPACKAGE::kVelFileDownloadMgrKey) {}

    bool DownloadFile(int kind, const std::wstring& fileKey, const std::wstring& targetPath, int flags) override
    {
        // The call is logged before the lookup. An unknown key returns false without creating the
        // file, and true requires the whole byte array to be written.
        calls.push_back(Call{kind, fileKey, targetPath, flags});
        auto it = files.find(fileKey);
        if (it == files.end())
            return false;
        QFile out(QString::fromStdWString(targetPath));
        if (!out.open(QIODevice::WriteOnly))
            return false;
        return out.write(it->second) == it->second.size();
    }

    std::map<std::wstring, QByteArray> files;
    std::vector<Call> calls;
};

// Accepts any readable file: key "key-<n>", MD5 and size of its bytes. A missing file fails
// with the out fields left empty.
class FakeVelFileUploadMgr : public FakeMgr<BASEPACKAGE::IVelFileUploadMgr>
{
public:
    FakeVelFileUploadMgr() : FakeMgr(BASEPACKAGE::kVelFileUploadMgrKey) {}

    bool UploadFile(BASEPACKAGE::StFileUploadRequest& request) override
    {
        // The request is logged before the failure check, so failed calls appear in requests too.
        // Keys use the size after that push: the third call gets "key-3" even if the second one
        // failed.
        requests.push_back(request);
        QFile in(QString::fromStdWString(request.localPath));
        if (fail || !in.open(QIODevice::ReadOnly))
            return false;
        const QByteArray bytes = in.readAll();
        request.fileKey = L"key-" + std::to_wstring(requests.size());
        // Lower-case hex MD5 of the whole file, converted through Latin-1 into the wide string
        // field.
        request.fileMd5 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex()).toStdWString();
        request.fileSize = bytes.size();
        return true;
    }

    std::vector<BASEPACKAGE::StFileUploadRequest> requests;  // as received
    bool fail = false;
};

class FakeVelDocOperMgr : public FakeMgr<DOCUMENTPACKAGE::IVelDocOperMgr>
{
public:
    FakeVelDocOperMgr() : FakeMgr(DOCUMENTPACKAGE::kVelDocOperMgrKey) {}

    bool DocOperation(int operType, const std::wstring& param, boost::any& data) override
    {
        calls.emplace_back(operType, param);
        // A handler, when set, decides the result and may fill data; without one, data is left as
        // given and answer is returned.
        if (handler)
            return handler(operType, param, data);
        return answer;
    }

    std::vector<std::pair<int, std::wstring>> calls;
    std::function<bool(int, const std::wstring&, boost::any&)> handler;
    bool answer = true;
};

class FakeFunctionLogMgr : public FakeMgr<PROJECTPACKAGE::IFunctionLogMgr>, public PROJECTPACKAGE::IFunctionLogger
{
public:
    FakeFunctionLogMgr() : FakeMgr(PROJECTPACKAGE::kFunctionLogMgrKey) {}

    // With loggerOn false callers get no logger, so entries only grow through a pointer obtained
    // while it was on.
    PROJECTPACKAGE::IFunctionLogger* GetLogger() override { return loggerOn ? this : nullptr; }
    void LogFunction(const std::wstring& menuPath, const std::wstring& functionName) override
    {
        entries.emplace_back(menuPath, functionName);
    }

    std::vector<std::pair<std::wstring, std::wstring>> entries;  // (menu path, function name)
    bool loggerOn = true;
};

// Address per service name and one session id for every address; loggedIn false gives no session.
class FakeWebMgr : public FakeMgr<BASECORE::WEB::IWebMgr>,
                   private BASECORE::WEB::IWebSession,
                   private BASECORE::WEB::IWebSessionEntry
{
public:
    FakeWebMgr() : FakeMgr(BASECORE::WEB::kWebMgrKey) {}

    // The session and its entry are this same object, so every address yields one entry whose
    // value is sessionId.
    BASECORE::WEB::IWebSession* GetSession() override { return loggedIn ? this : nullptr; }
    std::wstring GetServiceAddress(const std::wstring& serviceName) override
    {
        servicesAsked.push_back(serviceName);
        auto it = addresses.find(serviceName);
        return it == addresses.end() ? std::wstring() : it->second;
    }

    std::map<std::wstring, std::wstring> addresses;
    std::string sessionId;
    bool loggedIn = true;
    std::vector<std::wstring> servicesAsked;
    std::vector<std::wstring> entriesAsked;

private:
    // Any address is logged and answered with this object; it never returns null.
    BASECORE::WEB::IWebSessionEntry* GetEntry(const std::wstring& address) override
    {
        entriesAsked.push_back(address);
        return this;
    }
    std::string GetValue(const std::string& name) const override
    {
        // Names other than kSessionValueAttr get an empty string.
        return name == BASECORE::WEB::kSessionValueAttr ? sessionId : std::string();
    }
};

// Redirect answers are taken from redirectAnswers in order, then defaultRedirectAnswer.
class FakeRestServWebMgr : public FakeMgr<BASECORE::IRestServWebMgr>
{
public:
    FakeRestServWebMgr() : FakeMgr(BASECORE::kRestServWebMgrKey) {}

    void ReportResult(int code, const std::wstring& message) override { reports.emplace_back(code, message); }
    bool DoRedirect(const std::wstring& serviceName, const std::wstring& url) override
    {
        redirects.emplace_back(serviceName, url);
        // With redirectAnswers {true, false} and the default false, successive calls return true,
        // false, false, and so on; every call is logged first.
        if (redirectAnswers.empty())
            return defaultRedirectAnswer;
        const bool answer = redirectAnswers.front();
        redirectAnswers.pop_front();
        return answer;
    }

    std::vector<std::pair<int, std::wstring>> reports;
    std::vector<std::pair<std::wstring, std::wstring>> redirects;
    std::deque<bool> redirectAnswers;
    bool defaultRedirectAnswer = false;
};

class FakeLeftPaneMgr : public FakeMgr<MCBASEMANAGERS::LEFTUI::ILeftPaneMgr>
{
public:
    using Node = MCBASEMANAGERS::LEFTUI::StLeftNode;

    FakeLeftPaneMgr() : FakeMgr(MCBASEMANAGERS::LEFTUI::kLeftPaneMgrKey) {}

    bool AddObserver(MCBASEMANAGERS::LEFTUI::IDataObserver* observer, int order) override
    {
        return subject.add(observer, order);
    }
    bool RemoveObserver(MCBASEMANAGERS::LEFTUI::IDataObserver* observer) override
    {
        return subject.remove(observer);
    }
    Node GetSelectedNode() const override { return selected; }
    bool SelectNode(const std::wstring& nodeId) override
    {
        // Every parent's child list is searched in key order, and the first node with the id is
        // selected with notification. An unknown id returns false and leaves the selection
        // unchanged.
        for (const auto& level : children) {
            for (const Node& node : level.second) {
                if (node.id == nodeId) {
                    select(node);
                    return true;
                }
            }
        }
        return false;
    }
    std::vector<Node> GetChildNodes(const std::wstring& parentId) const override
    {
        auto it = children.find(parentId);
        // An unknown parent gives an empty list.
        return it == children.end() ? std::vector<Node>() : it->second;
    }
    MCBASEMANAGERS::LEFTUI::StLeftNodeOwner GetSelectedNodeOwner() const override
    {
        // Counted from a const method, hence the mutable counter.
        ++ownerCalls;
        return owner;
    }

    // Selects node as the user would and tells the observers.
    void select(const Node& node)
    {
        // Set before notifying, so GetSelectedNode called inside OnNodeSelected returns this node.
        selected = node;
        subject.observers.ForEach([&node](MCBASEMANAGERS::LEFTUI::IDataObserver* o) { o->OnNodeSelected(node.type, node.id); });
    }

    FakeSubject<MCBASEMANAGERS::LEFTUI::IDataObserver> subject;
    Node selected;
    MCBASEMANAGERS::LEFTUI::StLeftNodeOwner owner;
    std::map<std::wstring, std::vector<Node>> children;
    mutable int ownerCalls = 0;
};

class FakeCmdMgr : public FakeMgr<BASECORE::CMD::ICmdMgr>
{
public:
    FakeCmdMgr() : FakeMgr(BASECORE::CMD::kCmdMgrKey) {}

    bool AddObserver(BASECORE::CMD::ICmdMgrObserver* observer, int order) override
    {
        return subject.add(observer, order);
    }
    bool RemoveObserver(BASECORE::CMD::ICmdMgrObserver* observer) override
    {
        return subject.remove(observer);
    }
    BASECORE::CMD::ICmdObject* GetCmd(const std::wstring& cmdKey) const override
    {
        auto it = commands.find(cmdKey);
        return it == commands.end() ? nullptr : it->second;
    }
    bool ExecuteCmd(const std::wstring& cmdKey) override
    {
        BASECORE::CMD::ICmdObject* cmd = GetCmd(cmdKey);
        // An unknown key returns false without notifying anyone.
        if (!cmd)
            return false;
        // Observers hear OnCmdExecuting before Execute and OnCmdExecuted after it, even when
        // Execute returns false.
        subject.observers.ForEach([&cmdKey](BASECORE::CMD::ICmdMgrObserver* o) { o->OnCmdExecuting(cmdKey); });
        const bool ok = cmd->Execute();
        subject.observers.ForEach([&cmdKey](BASECORE::CMD::ICmdMgrObserver* o) { o->OnCmdExecuted(cmdKey); });
        return ok;
    }

    // Tells the observers that a command ran, without running one.
    void notifyExecuted(const std::wstring& cmdKey)
    {
        subject.observers.ForEach([&cmdKey](BASECORE::CMD::ICmdMgrObserver* o) { o->OnCmdExecuted(cmdKey); });
    }

    FakeSubject<BASECORE::CMD::ICmdMgrObserver> subject;
    // The fake does not own these commands; each one must outlive every GetCmd or ExecuteCmd that
    // reaches it.
    std::map<std::wstring, BASECORE::CMD::ICmdObject*> commands;  // not owned
};

class FakeDisclosureManageMgr : public FakeMgr<DISCLOSUREPACKAGE::IDisclosureManageMgr>
{
public:
    FakeDisclosureManageMgr() : FakeMgr(DISCLOSUREPACKAGE::kDisclosureManageMgrKey) {}

    QWidget* GetParentWidget() const override
    {
        ++calls;
        // Counted on every call from a const method; it returns null until the test sets parent.
        return parent;
    }

    QWidget* parent = nullptr;  // not owned
    mutable int calls = 0;
};

// One fake of every host manager, registered for the lifetime of the object.
struct FakeHost
{
    // Every member registers under its own key when built, so two FakeHosts alive at once leave
    // the second one's fakes reporting registered() false.
    FakeMainWindowUIMgr mainWindow;
    FakeRibbonBarMgr ribbon;
    FakeVelCurProjectMgr curProject;
    FakeOrgDeptMgr orgDept;
    FakeVelFileDownloadMgr download;
    FakeVelFileUploadMgr upload;
    FakeVelDocOperMgr docOper;
    FakeFunctionLogMgr functionLog;
    FakeWebMgr web;
    FakeRestServWebMgr restServ;
    FakeLeftPaneMgr leftPane;
    FakeCmdMgr cmdMgr;
    FakeDisclosureManageMgr disclosure;
};

}  // namespace fakehost
