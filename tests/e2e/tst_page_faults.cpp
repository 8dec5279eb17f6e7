// The overview page in the workbench when the way to the server fails: the workbench talks to the
// real server through a proxy that answers chosen requests badly (an error status, a broken body,
// no answer at all, a refusal) or refuses connections as a stopped server does. What the server
// holds afterwards is read over its own address, past the proxy.
#include "E2eHarness.h"
#include "FaultProxy.h"
#include "QtPrinting.h"

#include "MainWindow.h"

#include "baseui/BaseUI.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

using e2e::Click;
using e2e::Fault;
using e2e::FaultProxy;
using e2e::FindItem;
using e2e::TypeInto;
using e2e::WaitUntil;
using overview::testing::OverviewServerProcess;

namespace {

const QString kLoadedDept = QStringLiteral("滨江花园住宅项目部");  // P001
const QString kFailingDept = QStringLiteral("南沙物流园项目部");   // P003
const QString kUnit = QStringLiteral("1#住宅楼");                 // U001, below P001
const std::string kDetailPath = "/rs/org/dept/detail/";
const std::string kEditPath = "/rs/org/dept/detail/edit";

// The text fields of the project form.
const QStringList kDeptTextFields = {
    QStringLiteral("proj_Name"),         QStringLiteral("proj_Manager"),         QStringLiteral("phone_Number"),
    QStringLiteral("_address"),          QStringLiteral("building_Surface"),     QStringLiteral("_meleage"),
    QStringLiteral("building_Company"),  QStringLiteral("daijian_Company"),      QStringLiteral("survey_Company"),
    QStringLiteral("design_Company"),    QStringLiteral("supervisor_Company"),   QStringLiteral("construction_Company"),
    QStringLiteral("cost_Consultation"), QStringLiteral("bim_Consultation"),     QStringLiteral("pro_itemBatchNO"),
    QStringLiteral("pro_projectNo"),     QStringLiteral("pro_total"),            QStringLiteral("_remark")};

void collect(QQuickItem* item, const QString& objectName, QList<QQuickItem*>& out)
{
    if (!item)
        return;
    if (item->objectName() == objectName)
        out << item;
    for (QQuickItem* child : item->childItems())
        collect(child, objectName, out);
}

// The item with that name inside the item named scope (a form or the gallery).
QQuickItem* Within(QQuickView* view, const QString& scope, const QString& objectName)
{
    QList<QQuickItem*> found;
    collect(FindItem(view, scope), objectName, found);
    return found.isEmpty() ? nullptr : found.first();
}

QString Text(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

bool Shown(QQuickItem* item)
{
    return item && item->isVisible();
}

bool Enabled(QQuickItem* item)
{
    return item && item->isEnabled();
}

// A missing field counts as read-only, so that the checks that want it writable fail.
bool ReadOnly(QQuickItem* item)
{
    return !item || item->property("readOnly").toBool();
}

// The workbench, logged in through a proxy in front of the server, with its dialogs answered.
class ThroughProxy
{
protected:
    void startWith(const OverviewServerProcess& server)
    {
        m_proxy = std::make_unique<FaultProxy>(server.port());
        ASSERT_TRUE(m_proxy->Started());
        m_wb = std::make_unique<e2e::RunningWorkbench>(server, m_proxy->Address());
        ASSERT_TRUE(m_wb->Started()) << m_wb->Problem().toStdString();
        m_server = std::make_unique<e2e::ServerView>(server);
    }

    void finish()
    {
        // Whatever happened, no progress dialog is left standing and no stalled answer held.
        EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
        if (m_proxy)
            m_proxy->Heal();
        m_wb.reset();
        m_proxy.reset();
    }

    QQuickView* openAt(const QString& nodeName)
    {
        m_wb->PressRibbon();
        QQuickView* page = m_wb->Page();
        if (!page)
            return nullptr;
        const QString problem = m_wb->ClickTreeNode(nodeName);
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        return page;
    }

    // A load state of the page's view model: "deptLoad", "unitLoad" or "imagesLoad".
    QObject* load(const char* name) const
    {
        QObject* model = m_wb->ViewModel();
        return model ? model->property(name).value<QObject*>() : nullptr;
    }

    bool loadIs(const char* name, const char* flag) const
    {
        QObject* state = load(name);
        return state && state->property(flag).toBool();
    }

    // Waits until the load state has that flag ("editable", "failed", "offline"); bounded well
    // beyond the client's own time-out of 30 s for a stalled answer.
    bool waitFor(const char* name, const char* flag) const
    {
        return WaitUntil([&] { return loadIs(name, flag); }, 45000);
    }

    static QMap<QString, QString> deptTexts(QQuickView* page)
    {
        QMap<QString, QString> texts;
        for (const QString& field : kDeptTextFields)
            texts.insert(field, Text(Within(page, QStringLiteral("deptSurveyForm"), field)));
        return texts;
    }

    // Thumbnails of the page's gallery whose picture is on screen.
    static int thumbnailsShown(QQuickView* page)
    {
        QQuickItem* strip = FindItem(page, QStringLiteral("thumbnailStrip"));
        auto* content = strip ? strip->property("contentItem").value<QQuickItem*>() : nullptr;
        if (!content)
            return -1;
        int shown = 0;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (QByteArray(item->metaObject()->className()).startsWith("QQuickImage") &&
                !item->property("source").toUrl().isEmpty() && item->property("status").toInt() == 1)
                ++shown;
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(content);
        return shown;
    }

    std::string seen() const
    {
        std::string out;
        for (const std::string& request : m_proxy->Seen())
            out += request + '\n';
        return out;
    }

    std::unique_ptr<FaultProxy> m_proxy;
    std::unique_ptr<e2e::RunningWorkbench> m_wb;
    std::unique_ptr<e2e::ServerView> m_server;
    e2e::Responders m_answers;
};

// ---------------------------------------------------------------------------------------------
// A department whose read fails, for each way it can fail.

struct LoadFault
{
    const char* name;
    Fault fault;
    const char* message;  // the envelope's "msg" of a refusal
    const char* status;   // what the form's status line says
};

void PrintTo(const LoadFault& fault, std::ostream* out)
{
    *out << fault.name;
}

const LoadFault kLoadFaults[] = {
    {"ServerError", Fault::ServerError, "", "加载失败：服务器返回错误 (500)"},
    {"BrokenBody", Fault::BrokenBody, "", "加载失败：服务器应答无法识别"},
    {"StalledBeyondTimeout", Fault::Stall, "", "加载失败：无法连接服务器"},
    {"Refusal", Fault::Refusal, "项目资料正在迁移", "加载失败：项目资料正在迁移"},
};

class FailingDepartment : public ::testing::TestWithParam<LoadFault>, protected ThroughProxy
{
protected:
    static void SetUpTestSuite() { s_server = new OverviewServerProcess(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override { startWith(*s_server); }
    void TearDown() override { finish(); }

    // Shows the loaded department, then selects the failing one: its form must end up failed.
    QQuickView* selectFailing()
    {
        QQuickView* page = openAt(kLoadedDept);
        if (!page || !waitFor("deptLoad", "editable"))
            return nullptr;
        // The first department is being edited when the user moves on (and agrees to save).
        const QString form = QStringLiteral("deptSurveyForm");
        QQuickItem* manager = Within(page, form, QStringLiteral("proj_Manager"));
        if (!manager || !Click(Within(page, form, QStringLiteral("editButton"))).isEmpty() ||
            !WaitUntil([&] { return !manager->property("readOnly").toBool(); }) ||
            !TypeInto(manager, typedManager()).isEmpty())
            return nullptr;
        m_shownBefore = deptTexts(page);
        m_proxy->Fail("GET", kDetailPath + "P003", GetParam().fault, GetParam().message);
        if (!m_wb->ClickTreeNode(kFailingDept).isEmpty() || !waitFor("deptLoad", "failed"))
            return nullptr;
        return page;
    }

    void expectFailedForm(QQuickView* page)
    {
        const QString form = QStringLiteral("deptSurveyForm");
        // Nothing of the department shown before stays on screen.
        const QMap<QString, QString> shown = deptTexts(page);
        for (const QString& field : kDeptTextFields) {
            if (!m_shownBefore.value(field).isEmpty())
                EXPECT_NE(shown.value(field), m_shownBefore.value(field)) << field.toStdString();
        }
        EXPECT_EQ(shown.value(QStringLiteral("proj_Name")), QString());
        EXPECT_EQ(shown.value(QStringLiteral("proj_Manager")), QString());
        for (const QString& field : kDeptTextFields) {
            QQuickItem* item = Within(page, form, field);
            EXPECT_TRUE(item && item->property("readOnly").toBool()) << field.toStdString();
        }
        QQuickItem* edit = Within(page, form, QStringLiteral("editButton"));
        ASSERT_NE(edit, nullptr);
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_EQ(Text(Within(page, form, QStringLiteral("statusText"))), QString::fromUtf8(GetParam().status));
        QQuickItem* retry = Within(page, form, QStringLiteral("retryButton"));
        EXPECT_TRUE(retry && retry->isVisible());
    }

    static QString typedManager() { return QStringLiteral("经理") + QString::fromUtf8(GetParam().name); }

    static OverviewServerProcess* s_server;
    QMap<QString, QString> m_shownBefore;
};

OverviewServerProcess* FailingDepartment::s_server = nullptr;

TEST_P(FailingDepartment, IsShownEmptyAndLockedWithItsReasonNeverWrittenAndLoadedByRetry)
{
    const QJsonObject before = m_server->DeptDetail(QStringLiteral("P003"));
    ASSERT_FALSE(before.isEmpty());
    m_answers.AnswerQuestions(true);

    QQuickView* page = selectFailing();
    ASSERT_NE(page, nullptr);
    expectFailedForm(page);

    // Every button a user could press: none of them gets the form into edit mode or saves.
    const QString form = QStringLiteral("deptSurveyForm");
    EXPECT_NE(Click(Within(page, form, QStringLiteral("editButton"))), QString());
    EXPECT_TRUE(ReadOnly(Within(page, form, QStringLiteral("proj_Manager"))));
    EXPECT_NE(Click(Within(page, form, QStringLiteral("saveButton"))), QString());
    EXPECT_NE(TypeInto(Within(page, form, QStringLiteral("proj_Manager")), QStringLiteral("不该保存")), QString());
    // Leaving the page for another one by its tab (any save question answered yes), and back.
    auto* tabs = m_wb->Wb().Window()->findChild<QTabBar*>(QStringLiteral("pageTabs"));
    ASSERT_NE(tabs, nullptr);
    const int pageTab = tabs->currentIndex();
    ASSERT_EQ(tabs->tabText(pageTab), QStringLiteral("项目概况"));
    tabs->setCurrentIndex(0);
    // The page's leave check runs once the switch is done.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_wb->CurrentPage(), m_wb->Wb().Window()->HomePage());
    EXPECT_FALSE(m_wb->RibbonButton()->isChecked());
    tabs->setCurrentIndex(pageTab);
    ASSERT_TRUE(m_wb->RibbonButton()->isChecked());

    // The edit of the first department went there, once; nothing was written to the failing one.
    EXPECT_EQ(m_proxy->Hits("POST", kEditPath), 1) << seen();
    EXPECT_EQ(m_server->DeptDetail(QStringLiteral("P001")).value(QStringLiteral("managerName")).toString(), typedManager());
    EXPECT_EQ(m_server->DeptDetail(QStringLiteral("P003")), before);
    EXPECT_EQ(m_answers.Messages().count(QStringLiteral("工程概况信息修改后是否保存？")), 1)
        << m_answers.Messages().join('|').toStdString();
    const QString session = QString::fromStdString(e2e::RunningWorkbench::PluginSession());
    for (const QString& message : m_answers.Messages())
        EXPECT_FALSE(!session.isEmpty() && message.contains(session)) << "a message shows the session";

    // The server answers again: "重试" loads the department, which may then be edited.
    expectFailedForm(page);
    m_proxy->Heal();
    const int readsBefore = m_proxy->Hits("GET", kDetailPath + "P003");
    ASSERT_EQ(Click(Within(page, form, QStringLiteral("retryButton"))), QString());
    ASSERT_TRUE(waitFor("deptLoad", "editable"));
    EXPECT_GT(m_proxy->Hits("GET", kDetailPath + "P003"), readsBefore) << seen();
    EXPECT_EQ(Text(Within(page, form, QStringLiteral("proj_Name"))), kFailingDept);
    EXPECT_EQ(Text(Within(page, form, QStringLiteral("proj_Manager"))), before.value(QStringLiteral("managerName")).toString());
    EXPECT_FALSE(Shown(Within(page, form, QStringLiteral("statusLine"))));
    EXPECT_TRUE(Enabled(Within(page, form, QStringLiteral("editButton")))) << "loaded, it may be edited";
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingDepartment, ::testing::ValuesIn(kLoadFaults),
                         [](const ::testing::TestParamInfo<LoadFault>& info) { return std::string(info.param.name); });

// The unit form the same way, for the answers that fail at once (a stalled one takes the client's
// full time-out per read and is covered above).

const std::string kSummaryPath = "/rs/org/project/summary/info";

const QStringList kUnitTextFields = {
    QStringLiteral("projectNo"),         QStringLiteral("contractNo"),      QStringLiteral("designCompany"),
    QStringLiteral("constructionCompany"), QStringLiteral("supervisorCompany"), QStringLiteral("projectName"),
    QStringLiteral("compilinger"),       QStringLiteral("engineeringCost"), QStringLiteral("auditor"),
    QStringLiteral("agency"),            QStringLiteral("buildArea")};

// The summary read answers with a bare list, not an envelope: there is no refusal to show.
const LoadFault kQuickLoadFaults[] = {kLoadFaults[0], kLoadFaults[1]};

class FailingUnit : public ::testing::TestWithParam<LoadFault>, protected ThroughProxy
{
protected:
    static void SetUpTestSuite() { s_server = new OverviewServerProcess(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override { startWith(*s_server); }
    void TearDown() override { finish(); }

    static QMap<QString, QString> unitTexts(QQuickView* page)
    {
        QMap<QString, QString> texts;
        for (const QString& field : kUnitTextFields)
            texts.insert(field, Text(Within(page, QStringLiteral("unitSurveyForm"), field)));
        return texts;
    }

    static OverviewServerProcess* s_server;
};

OverviewServerProcess* FailingUnit::s_server = nullptr;

TEST_P(FailingUnit, IsShownEmptyAndLockedNeverWrittenAndLoadedByRetry)
{
    const QString form = QStringLiteral("unitSurveyForm");
    const QString typed = QStringLiteral("HT-") + QString::fromUtf8(GetParam().name);
    const auto before = m_server->UnitSummary(QStringLiteral("U002"));
    ASSERT_EQ(before.value(QStringLiteral("ec9752858ac54e89b1de2076e81ae60f")), QStringLiteral("BJHY-02"));
    m_answers.AnswerQuestions(true);

    // The first unit is being edited when the user moves on to the second, whose read fails.
    QQuickView* page = openAt(kUnit);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor("unitLoad", "editable"));
    ASSERT_EQ(Click(Within(page, form, QStringLiteral("editButton"))), QString());
    QQuickItem* contract = Within(page, form, QStringLiteral("contractNo"));
    ASSERT_NE(contract, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !contract->property("readOnly").toBool(); }));
    ASSERT_EQ(TypeInto(contract, typed), QString());
    const QMap<QString, QString> shownBefore = unitTexts(page);
    // Only the second unit's read fails: the first one's save reads its record again first.
    m_proxy->Fail("POST", kSummaryPath, GetParam().fault, GetParam().message, "U002");
    ASSERT_EQ(m_wb->ClickTreeNode(QStringLiteral("2#住宅楼")), QString());
    ASSERT_TRUE(waitFor("unitLoad", "failed"));

    // Nothing of the first unit stays; the cost field formats its empty value as "0.00".
    const QMap<QString, QString> shown = unitTexts(page);
    for (const QString& field : kUnitTextFields) {
        if (field == QLatin1String("engineeringCost"))
            EXPECT_NE(shown.value(field), shownBefore.value(field));
        else
            EXPECT_EQ(shown.value(field), QString()) << field.toStdString();
        EXPECT_TRUE(ReadOnly(Within(page, form, field))) << field.toStdString();
    }
    EXPECT_FALSE(Enabled(Within(page, form, QStringLiteral("editButton"))));
    EXPECT_EQ(Text(Within(page, form, QStringLiteral("statusText"))), QString::fromUtf8(GetParam().status));
    EXPECT_TRUE(Shown(Within(page, form, QStringLiteral("retryButton"))));
    EXPECT_NE(Click(Within(page, form, QStringLiteral("editButton"))), QString());
    EXPECT_NE(Click(Within(page, form, QStringLiteral("saveButton"))), QString());
    EXPECT_NE(TypeInto(contract, QStringLiteral("HT-WRONG")), QString());

    // Away to another page and back.
    auto* tabs = m_wb->Wb().Window()->findChild<QTabBar*>(QStringLiteral("pageTabs"));
    ASSERT_NE(tabs, nullptr);
    const int pageTab = tabs->currentIndex();
    tabs->setCurrentIndex(0);
    QCoreApplication::processEvents();
    tabs->setCurrentIndex(pageTab);

    // The first unit's edit went there, once; nothing was written to the second.
    EXPECT_EQ(m_proxy->Hits("PUT", kSummaryPath), 1) << seen();
    EXPECT_EQ(m_server->UnitSummary(QStringLiteral("U001")).value(QStringLiteral("87b4bfa9401049c4b3f3d9079597c041")), typed);
    EXPECT_EQ(m_server->UnitSummary(QStringLiteral("U002")), before);
    EXPECT_EQ(m_answers.Messages().count(QStringLiteral("工程概况信息修改后是否保存？")), 1)
        << m_answers.Messages().join('|').toStdString();

    m_proxy->Heal();
    ASSERT_EQ(Click(Within(page, form, QStringLiteral("retryButton"))), QString());
    ASSERT_TRUE(waitFor("unitLoad", "editable"));
    EXPECT_EQ(Text(Within(page, form, QStringLiteral("projectNo"))), QStringLiteral("BJHY-02"));
    EXPECT_FALSE(Shown(Within(page, form, QStringLiteral("statusLine"))));
    EXPECT_TRUE(Enabled(Within(page, form, QStringLiteral("editButton"))));
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingUnit, ::testing::ValuesIn(kQuickLoadFaults),
                         [](const ::testing::TestParamInfo<LoadFault>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// A project save that fails keeps what was typed; one that works reloads the form.

struct SaveFault
{
    const char* name;
    Fault fault;
    const char* message;
    const char* status;
    // The request that fails: the write, or the read of the record made just before it.
    const char* method = "POST";
    std::string path = kEditPath;
};

void PrintTo(const SaveFault& fault, std::ostream* out)
{
    *out << fault.name;
}

const SaveFault kSaveFaults[] = {
    {"Refusal", Fault::Refusal, "项目已归档，不能修改", "保存失败：项目已归档，不能修改"},
    {"ServerError", Fault::ServerError, "", "保存失败：服务器返回错误 (500)"},
    {"ReReadFails", Fault::ServerError, "", "保存失败：服务器返回错误 (500)", "GET", kDetailPath + "P001"},
};

class ProjectSave : public ::testing::TestWithParam<SaveFault>, protected ThroughProxy
{
protected:
    static void SetUpTestSuite() { s_server = new OverviewServerProcess(); }
    static void TearDownTestSuite()
    {
        delete s_server;
        s_server = nullptr;
    }
    void SetUp() override { startWith(*s_server); }
    void TearDown() override { finish(); }

    static OverviewServerProcess* s_server;
};

OverviewServerProcess* ProjectSave::s_server = nullptr;

TEST_P(ProjectSave, FailedKeepsTheTypedTextsInEditModeAndALaterOneReloads)
{
    QQuickView* page = openAt(kLoadedDept);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor("deptLoad", "editable"));
    const QJsonObject before = m_server->DeptDetail(QStringLiteral("P001"));
    const QString form = QStringLiteral("deptSurveyForm");
    const QString manager = QStringLiteral("司马志远");
    const QString phone = QStringLiteral("13800001111");

    ASSERT_EQ(Click(Within(page, form, QStringLiteral("editButton"))), QString());
    QQuickItem* managerField = Within(page, form, QStringLiteral("proj_Manager"));
    ASSERT_NE(managerField, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !managerField->property("readOnly").toBool(); }));
    ASSERT_EQ(TypeInto(managerField, manager), QString());
    ASSERT_EQ(TypeInto(Within(page, form, QStringLiteral("phone_Number")), phone), QString());

    m_proxy->Fail(GetParam().method, GetParam().path, GetParam().fault, GetParam().message);
    ASSERT_EQ(Click(Within(page, form, QStringLiteral("saveButton"))), QString());
    EXPECT_TRUE(WaitUntil([&] { return Text(Within(page, form, QStringLiteral("statusText"))) == QString::fromUtf8(GetParam().status); }))
        << Text(Within(page, form, QStringLiteral("statusText"))).toStdString();
    // Without the record read again, nothing is written.
    EXPECT_EQ(m_proxy->Hits("POST", kEditPath), GetParam().path == kEditPath ? 1 : 0);
    EXPECT_FALSE(managerField->property("readOnly").toBool()) << "still in edit mode";
    EXPECT_EQ(Text(managerField), manager);
    EXPECT_EQ(Text(Within(page, form, QStringLiteral("phone_Number"))), phone);
    EXPECT_FALSE(Shown(Within(page, form, QStringLiteral("retryButton")))) << "nothing to load again";
    EXPECT_EQ(m_server->DeptDetail(QStringLiteral("P001")), before);

    // The server takes it now: saved, out of edit mode, and read back.
    m_proxy->Heal();
    const int readsBefore = m_proxy->Hits("GET", kDetailPath + "P001");
    ASSERT_EQ(Click(Within(page, form, QStringLiteral("saveButton"))), QString());
    EXPECT_TRUE(WaitUntil([&] { return managerField->property("readOnly").toBool(); }));
    const QJsonObject after = m_server->DeptDetail(QStringLiteral("P001"));
    EXPECT_EQ(after.value(QStringLiteral("managerName")).toString(), manager);
    EXPECT_EQ(after.value(QStringLiteral("mobile")).toString(), phone);
    EXPECT_GT(m_proxy->Hits("GET", kDetailPath + "P001"), readsBefore) << "the form is reloaded";
    EXPECT_EQ(Text(managerField), manager);
    EXPECT_FALSE(Shown(Within(page, form, QStringLiteral("statusLine"))));
}

INSTANTIATE_TEST_SUITE_P(Faults, ProjectSave, ::testing::ValuesIn(kSaveFaults),
                         [](const ::testing::TestParamInfo<SaveFault>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// With the server gone, the last project seen stays readable from the stored copies.

class OfflinePage : public ::testing::Test, protected ThroughProxy
{
protected:
    void SetUp() override { startWith(m_serverProcess); }
    void TearDown() override { finish(); }

    // The store of the one server address this workbench talked to.
    QDir store() const
    {
        const QDir root(m_wb->Root() + QStringLiteral("/data/OfflineStore"));
        const QStringList servers = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return QDir(servers.size() == 1 ? root.filePath(servers.first()) : root.filePath(QStringLiteral("<%1 servers>").arg(servers.size())));
    }

    // Whether the plug-in's offline store still has copies to write: its writer thread runs
    // (named "offline-store") exactly while it has.
    static bool storeWriting()
    {
        const QDir tasks(QStringLiteral("/proc/self/task"));
        for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
            if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "offline-store")
                return true;
        }
        return false;
    }

    // The stored records once at least atLeast are on disk and nothing more is on its way: the
    // copies are written behind the reads.
    QStringList writtenRecords(int atLeast)
    {
        QStringList files;
        const QRegularExpression written(QStringLiteral("^[a-z]+-[0-9a-f]{32}\\.json$"));
        EXPECT_TRUE(WaitUntil([&] {
            files = store().entryList(QDir::Files);
            return !storeWriting() && files.size() >= atLeast && files.filter(written).size() == files.size();
        })) << files.join(' ').toStdString();
        return files;
    }

    // Seen once live: the department's facts and its gallery with every thumbnail.
    QQuickView* seeDepartmentLive()
    {
        QQuickView* page = openAt(kLoadedDept);
        if (!page || !waitFor("deptLoad", "editable") || !WaitUntil([&] { return thumbnailsShown(page) == 3; }))
            return nullptr;
        return page;
    }

    void goOffline()
    {
        m_serverProcess.stop();
        m_proxy->Stop();
    }

    OverviewServerProcess m_serverProcess;
};

TEST_F(OfflinePage, ShowsTheStoredProjectReadOnlyUntilTheServerIsBack)
{
    const QDateTime started = QDateTime::currentDateTime();
    // Seen once live: the facts, the gallery with its thumbnails, a unit's summary.
    QQuickView* page = seeDepartmentLive();
    ASSERT_NE(page, nullptr);
    const QMap<QString, QString> facts = deptTexts(page);
    ASSERT_EQ(facts.value(QStringLiteral("proj_Name")), kLoadedDept);
    ASSERT_EQ(m_wb->ClickTreeNode(kUnit), QString());
    ASSERT_TRUE(waitFor("unitLoad", "editable"));
    const QString unitForm = QStringLiteral("unitSurveyForm");
    const QString projectNo = Text(Within(page, unitForm, QStringLiteral("projectNo")));
    ASSERT_EQ(projectNo, QStringLiteral("BJHY-01"));
    ASSERT_EQ(m_wb->ClickTreeNode(kLoadedDept), QString());
    ASSERT_TRUE(waitFor("deptLoad", "editable"));
    m_wb->PressRibbon();

    // Kept for this user only: the department's, its gallery's and the unit's records.
    QStringList files = writtenRecords(3);
    const QDir kept = store();
    ASSERT_TRUE(kept.exists()) << kept.path().toStdString();
    EXPECT_EQ(QFileInfo(kept.path()).permissions() & 0x7777, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                               QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    files = kept.entryList(QDir::Files);
    for (const QString& file : files)
        EXPECT_EQ(QFileInfo(kept.filePath(file)).permissions() & 0x7777,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
            << file.toStdString();

    // The server stops; its address refuses connections.
    goOffline();

    page = openAt(kLoadedDept);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor("deptLoad", "offline"));
    const QString form = QStringLiteral("deptSurveyForm");
    EXPECT_EQ(deptTexts(page), facts);
    const QString line = Text(Within(page, form, QStringLiteral("statusText")));
    const QRegularExpression offlineLine(QStringLiteral("^离线数据，更新于 (\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d)$"));
    const auto match = offlineLine.match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
    const QDateTime storedAt = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm"));
    // Stored while this test ran (the line shows minutes).
    EXPECT_LE(storedAt, QDateTime::currentDateTime());
    EXPECT_GT(storedAt.addSecs(60), started) << line.toStdString();
    EXPECT_FALSE(Enabled(Within(page, form, QStringLiteral("editButton"))));
    EXPECT_TRUE(ReadOnly(Within(page, form, QStringLiteral("proj_Manager"))));

    ASSERT_TRUE(waitFor("imagesLoad", "offline"));
    EXPECT_TRUE(WaitUntil([&] { return thumbnailsShown(page) == 3; })) << thumbnailsShown(page);
    EXPECT_TRUE(Text(Within(page, QStringLiteral("galleryStatusLine"), QStringLiteral("statusText")))
                    .startsWith(QStringLiteral("离线数据，更新于 ")));
    EXPECT_FALSE(Enabled(FindItem(page, QStringLiteral("editImagesButton"))));
    EXPECT_FALSE(Enabled(FindItem(page, QStringLiteral("uploadImagesButton"))));

    ASSERT_EQ(m_wb->ClickTreeNode(kUnit), QString());
    ASSERT_TRUE(waitFor("unitLoad", "offline"));
    EXPECT_EQ(Text(Within(page, unitForm, QStringLiteral("projectNo"))), projectNo);
    EXPECT_TRUE(Text(Within(page, unitForm, QStringLiteral("statusText"))).startsWith(QStringLiteral("离线数据，更新于 ")));
    EXPECT_FALSE(Enabled(Within(page, unitForm, QStringLiteral("editButton"))));

    // The server is back on its data, behind the same address: a reload shows it live.
    m_serverProcess.restart();
    m_proxy->SetUpstream(m_serverProcess.port());
    ASSERT_TRUE(m_proxy->Start());
    const int summaryReads = m_proxy->Hits("POST", "/rs/org/project/summary/info");
    ASSERT_EQ(Click(Within(page, unitForm, QStringLiteral("retryButton"))), QString());
    ASSERT_TRUE(waitFor("unitLoad", "editable"));
    EXPECT_GT(m_proxy->Hits("POST", "/rs/org/project/summary/info"), summaryReads) << "read from the server";
    EXPECT_FALSE(Shown(Within(page, unitForm, QStringLiteral("statusLine"))));
    EXPECT_TRUE(Enabled(Within(page, unitForm, QStringLiteral("editButton"))));
    EXPECT_EQ(Text(Within(page, unitForm, QStringLiteral("projectNo"))), projectNo);

    ASSERT_EQ(m_wb->ClickTreeNode(kLoadedDept), QString());
    ASSERT_TRUE(waitFor("deptLoad", "editable"));
    ASSERT_TRUE(waitFor("imagesLoad", "editable"));
    EXPECT_FALSE(Shown(Within(page, form, QStringLiteral("statusLine"))));
    EXPECT_FALSE(Within(page, QStringLiteral("galleryStatusLine"), QStringLiteral("statusText")) &&
                 Shown(FindItem(page, QStringLiteral("galleryStatusLine"))));
    EXPECT_TRUE(Enabled(FindItem(page, QStringLiteral("editImagesButton"))));
    EXPECT_EQ(deptTexts(page), facts);
}

TEST_F(OfflinePage, ABrokenStoredRecordIsIgnored)
{
    QQuickView* page = seeDepartmentLive();
    ASSERT_NE(page, nullptr);
    m_wb->PressRibbon();
    // The stored department record is cut short, as by a crash while it was written.
    writtenRecords(3);
    const QStringList records = store().entryList({QStringLiteral("dept-*")}, QDir::Files);
    ASSERT_EQ(records.size(), 1);
    QFile record(store().filePath(records.first()));
    ASSERT_TRUE(record.open(QIODevice::ReadWrite));
    ASSERT_GT(record.size(), 20);
    ASSERT_TRUE(record.resize(record.size() / 2));
    record.close();
    goOffline();

    page = openAt(kLoadedDept);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor("deptLoad", "failed"));
    const QString form = QStringLiteral("deptSurveyForm");
    EXPECT_EQ(Text(Within(page, form, QStringLiteral("statusText"))), QStringLiteral("加载失败：无法连接服务器"));
    EXPECT_EQ(Text(Within(page, form, QStringLiteral("proj_Name"))), QString());
    EXPECT_FALSE(Enabled(Within(page, form, QStringLiteral("editButton"))));
    // The other stored reads still stand in.
    EXPECT_TRUE(waitFor("imagesLoad", "offline"));
    EXPECT_TRUE(WaitUntil([&] { return thumbnailsShown(page) == 3; })) << thumbnailsShown(page);
}

// ---------------------------------------------------------------------------------------------
// A leave refused for an empty required field does not spoil later leaves.

class LeaveCheck : public ::testing::Test, protected ThroughProxy
{
protected:
    void SetUp() override { startWith(m_serverProcess); }
    void TearDown() override { finish(); }

    OverviewServerProcess m_serverProcess;
};

TEST_F(LeaveCheck, AfterARefusedLeaveTheNextEditIsStillAskedAboutAndSaved)
{
    const QString notice = QStringLiteral("概况中有必填项为空，将恢复编辑前数据！");
    const QString question = QStringLiteral("工程概况信息修改后是否保存？");
    const QString form = QStringLiteral("deptSurveyForm");
    m_answers.AnswerQuestions(true);
    QQuickView* page = openAt(kLoadedDept);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor("deptLoad", "editable"));
    const QJsonObject before = m_server->DeptDetail(QStringLiteral("P001"));

    // A required fact emptied, then another department selected: refused, nothing written.
    ASSERT_EQ(Click(Within(page, form, QStringLiteral("editButton"))), QString());
    QQuickItem* manager = Within(page, form, QStringLiteral("proj_Manager"));
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return !manager->property("readOnly").toBool(); }));
    ASSERT_EQ(TypeInto(manager, QString()), QString());
    ASSERT_EQ(m_wb->ClickTreeNode(kFailingDept), QString());
    ASSERT_TRUE(waitFor("deptLoad", "editable"));
    EXPECT_EQ(m_answers.Messages(), QStringList{notice});
    EXPECT_EQ(m_server->DeptDetail(QStringLiteral("P001")), before);

    // Back on the first department, loaded afresh: another fact edited, then the page left.
    ASSERT_EQ(m_wb->ClickTreeNode(kLoadedDept), QString());
    ASSERT_TRUE(waitFor("deptLoad", "editable"));
    EXPECT_EQ(Text(manager), before.value(QStringLiteral("managerName")).toString());
    ASSERT_EQ(Click(Within(page, form, QStringLiteral("editButton"))), QString());
    ASSERT_TRUE(WaitUntil([&] { return !manager->property("readOnly").toBool(); }));
    ASSERT_EQ(TypeInto(Within(page, form, QStringLiteral("phone_Number")), QStringLiteral("13700002222")), QString());
    auto* tabs = m_wb->Wb().Window()->findChild<QTabBar*>(QStringLiteral("pageTabs"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(0);

    EXPECT_TRUE(WaitUntil([&] { return m_answers.Messages().size() == 2; }));
    EXPECT_EQ(m_answers.Messages(), (QStringList{notice, question}));
    // The save reads the record again, then writes it.
    QJsonObject after;
    EXPECT_TRUE(WaitUntil([&] {
        after = m_server->DeptDetail(QStringLiteral("P001"));
        return after.value(QStringLiteral("mobile")).toString() == QStringLiteral("13700002222");
    })) << after.value(QStringLiteral("mobile")).toString().toStdString();
    EXPECT_EQ(after.value(QStringLiteral("managerName")), before.value(QStringLiteral("managerName")));
}

}  // namespace
