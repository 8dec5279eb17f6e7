/*
 * Tests the process-wide manager registry reached through GetMainBaseCore, the observer list and
 * the push-pull command base. Managers are added by key with AddMgr, found with GetMgr or the
 * typed FindMgr, and taken out with RemoveMgr. The tests expect exact, case-sensitive keys and a
 * refusal for a taken key, an empty key or null. Since the registry outlives each test, every test
 * removes or destroys what it adds; the FakeHost test even expects the key list to be empty
 * afterwards.
 */
#include "FakeHost.h"

#include "basecore/BaseCoreData.h"
#include "basecore/CmdObject.h"
#include "basecore/MgrObject.h"
#include "basecore/ObserverList.h"

#include <gtest/gtest.h>

#include <memory>

using BASECORE::FRAME::CMgrObject;
using BASECORE::FRAME::GetMainBaseCore;

namespace {

// A bare CMgrObject with only a key, so registration can be tested without any interface.
class ProbeMgr : public CMgrObject
{
public:
    explicit ProbeMgr(const std::wstring& key) : CMgrObject(key) {}
};

TEST(Registry, LookupRemoveAndMissingKey)
{
    auto* core = GetMainBaseCore();
    ProbeMgr first(L"TEST_PROBE_MGR");
    ProbeMgr rival(L"TEST_PROBE_MGR");
    ProbeMgr nameless(L"");

    EXPECT_EQ(core->GetMgr(L"TEST_PROBE_MGR"), nullptr);
    ASSERT_TRUE(core->AddMgr(&first));
    EXPECT_EQ(core->GetMgr(L"TEST_PROBE_MGR"), &first);
    // Adding a manager links it back to the core that now holds it.
    EXPECT_EQ(first.GetBaseCoreData(), core);

    EXPECT_FALSE(core->AddMgr(&rival)) << "a taken key must not be replaced";
    EXPECT_FALSE(core->AddMgr(&nameless));
    EXPECT_FALSE(core->AddMgr(nullptr));
    // Removal compares the object, not only the key: rival shares the key but is not the
    // registered one.
    EXPECT_FALSE(core->RemoveMgr(&rival)) << "only the registered object may be removed";
    EXPECT_EQ(core->GetMgr(L"TEST_PROBE_MGR"), &first);

    EXPECT_TRUE(core->RemoveMgr(&first));
    EXPECT_EQ(core->GetMgr(L"TEST_PROBE_MGR"), nullptr);
    EXPECT_FALSE(core->RemoveMgr(&first));
    EXPECT_EQ(core->GetMgr(L"no such key"), nullptr);
    // Lookup is case-sensitive, so a key that differs only in its first letter gives null.
    EXPECT_EQ(core->GetMgr(L"tEST_PROBE_MGR"), nullptr);
}

TEST(Registry, DestroyedManagerIsNotFoundAnymore)
{
    auto mgr = std::make_unique<ProbeMgr>(L"TEST_SHORT_LIVED_MGR");
    ASSERT_TRUE(GetMainBaseCore()->AddMgr(mgr.get()));
    // The manager is deleted without RemoveMgr, and the test expects the registry to stop
    // returning it.
    mgr.reset();
    EXPECT_EQ(GetMainBaseCore()->GetMgr(L"TEST_SHORT_LIVED_MGR"), nullptr);
}

TEST(Registry, FakesRegisterUnderTheirKeysAndCastToTheirInterface)
{
    using namespace BASECORE::FRAME;
    {
        // The fakes register under fixed keys when FakeHost is built and are gone after it is
        // destroyed, as the checks after the block show.
        fakehost::FakeHost host;
        EXPECT_TRUE(host.leftPane.registered());
        EXPECT_EQ(FindMgr<MCBASEMANAGERS::LEFTUI::ILeftPaneMgr>(L"VEL_MC_LEFTPANE_MGR"), &host.leftPane);
        EXPECT_EQ(FindMgr<COMMONPACKAGE::IMainWindowUIMgr>(L"MAINWINDOW_UI_MGR"), &host.mainWindow);
        EXPECT_EQ(FindMgr<BASECORE::WEB::IWebMgr>(L"AppWebServiceMgr"), &host.web);
        EXPECT_EQ(FindMgr<BASECORE::IRestServWebMgr>(L"APP_RESTSERV_MGR"), &host.restServ);
        EXPECT_EQ(FindMgr<DOCUMENTPACKAGE::IVelDocOperMgr>(L"VEL_DOCOPER_MGR"), &host.docOper);
        // A manager of another type under the key gives null, not a bad pointer.
        EXPECT_EQ(FindMgr<COMMONPACKAGE::IRibbonBarMgr>(L"VEL_MC_LEFTPANE_MGR"), nullptr);

        // A second fake under a key that is already taken is refused, so registered() is false.
        fakehost::FakeLeftPaneMgr second;
        EXPECT_FALSE(second.registered());
    }
    EXPECT_EQ(GetMainBaseCore()->GetMgr(L"VEL_MC_LEFTPANE_MGR"), nullptr);
    EXPECT_TRUE(GetMainBaseCore()->GetMgrKeys().empty());
}

// Logs its id when notified and can remove another observer from the list in the middle of
// notification.
struct OrderedObserver : MCBASEMANAGERS::LEFTUI::IDataObserver
{
    OrderedObserver(std::vector<int>& log, int id) : log(log), id(id) {}
    void OnNodeSelected(int, const std::wstring&) override
    {
        log.push_back(id);
        if (removeOnNotify)
            list->Remove(removeOnNotify);
    }
    std::vector<int>& log;
    int id;
    BASECORE::CObserverList<MCBASEMANAGERS::LEFTUI::IDataObserver>* list = nullptr;
    MCBASEMANAGERS::LEFTUI::IDataObserver* removeOnNotify = nullptr;
};

TEST(ObserverList, OrderDuplicatesAndRemovalWhileNotifying)
{
    std::vector<int> log;
    BASECORE::CObserverList<MCBASEMANAGERS::LEFTUI::IDataObserver> list;
    OrderedObserver a(log, 1), b(log, 2), c(log, 3);
    // b is added with 1 and a and c with 5; b runs before a, so a lower number runs first.
    EXPECT_TRUE(list.Add(&a, 5));
    EXPECT_TRUE(list.Add(&b, 1));
    EXPECT_TRUE(list.Add(&c, 5));
    // An observer that is already in the list is refused even with another number, and null is
    // refused as well.
    EXPECT_FALSE(list.Add(&a, 0));
    EXPECT_FALSE(list.Add(nullptr, 0));

    // b runs first and removes c, which must then not be called in the same round.
    b.list = &list;
    b.removeOnNotify = &c;
    list.ForEach([](MCBASEMANAGERS::LEFTUI::IDataObserver* o) { o->OnNodeSelected(3, L"x"); });
    // The log is {2, 1}: b, then a; c was removed by b before its turn came.
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
    EXPECT_FALSE(list.Contains(&c));
    EXPECT_FALSE(list.Remove(&c));
}

// Its show-page hook counts calls and returns a settable answer, so the result of Execute can be
// traced.
class PageCmd : public BASECORE::CMD::CPushPullMsgCmdObj
{
public:
    std::wstring GetCmdKey() const override { return L"TEST_PAGE_CMD"; }
    bool OnShowPage() override
    {
        ++shown;
        return answer;
    }
    int shown = 0;
    bool answer = true;
};

// Execute returns what OnShowPage returns. After a false result GetFault reports a fault with a
// non-zero code; before any failure GetFault returns false.
TEST(CommandBase, ExecuteRunsShowPageAndKeepsTheFault)
{
    PageCmd cmd;
    EXPECT_EQ(cmd.GetGroup(), BASECORE::CMD::IGroupCmd::GROUP_PUSHPULL);
    EXPECT_EQ(cmd.GetBaseCoreData(), GetMainBaseCore());
    EXPECT_TRUE(cmd.Execute());
    EXPECT_EQ(cmd.shown, 1);

    BASECORE::CMD::CmdFault fault;
    EXPECT_FALSE(cmd.GetFault(fault));
    cmd.answer = false;
    EXPECT_FALSE(cmd.Execute());
    EXPECT_TRUE(cmd.GetFault(fault));
    EXPECT_NE(fault.code, 0);

    // The parameter round-trips through boost::any, and this command's left-button handler returns
    // false.
    cmd.SetParam(boost::any(42));
    EXPECT_EQ(boost::any_cast<int>(cmd.GetParam()), 42);
    EXPECT_FALSE(cmd.OnLButtonDown(0, {}));
}

}  // namespace

#include <QLibrary>

namespace {

TEST(Registry, ManagerOfAHiddenVisibilityPluginCastsAcrossTheLibraryBoundary)
{
    QLibrary plugin(QStringLiteral(HOST_PROBE_PLUGIN));
    ASSERT_TRUE(plugin.load()) << plugin.errorString().toStdString();
    using Create = BASECORE::FRAME::IMgrObject* (*)();
    // CreateProbeMgr is exported with C linkage and default visibility, so it resolves by its
    // plain name.
    auto create = reinterpret_cast<Create>(plugin.resolve("CreateProbeMgr"));
    ASSERT_NE(create, nullptr);

    std::unique_ptr<BASECORE::FRAME::IMgrObject> mgr(create());
    ASSERT_TRUE(GetMainBaseCore()->AddMgr(mgr.get()));
    // The typed lookup must cast the plug-in's object to IOrgDeptMgr across the library boundary
    // and call into it.
    auto* org = BASECORE::FRAME::FindMgr<BASEPACKAGE::IOrgDeptMgr>(L"VelOrgDeptMgr");
    ASSERT_NE(org, nullptr);
    EXPECT_EQ(org->GetOrgName(L"7"), L"org 7");
    // The object is removed and deleted before unload, because its code lives in the library.
    EXPECT_TRUE(GetMainBaseCore()->RemoveMgr(mgr.get()));
    mgr.reset();
    plugin.unload();
}

}  // namespace
