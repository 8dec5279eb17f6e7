// The overview page in the workbench against the real server, driven through the window: the
// ribbon, the org tree, the page's buttons and fields, the edit window. Every save is read back
// from the server's own API.
#include "E2eHarness.h"
#include "QtPrinting.h"

#include "MainWindow.h"

#include "baseui/BaseUI.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QDockWidget>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

using e2e::Click;
using e2e::FindItem;
using e2e::TypeInto;
using e2e::WaitUntil;
using overview::testing::OverviewServerProcess;

namespace {

// Fixture for the page tests: one server process per suite, and a new workbench for each test.
// m_server reads the server's API directly, so saves are checked against what the server holds.
// m_answers keeps the messages the workbench showed, and most tests expect that list to be empty
// at the end.
class OverviewPage : public ::testing::Test
{
protected:
    // The server is created once and shared by every test in the suite, so a save in one test is
    // still there in later ones. Tests therefore read their starting values from the server,
    // except where they assert fixed seed values.
    static void SetUpTestSuite() { s_server = new OverviewServerProcess(); }
    static void TearDownTestSuite()
    {
        // Runs after the last test of the suite and releases the shared server; the pointer is
        // reset to null.
        delete s_server;
        s_server = nullptr;
    }

    void SetUp() override
    {
        // The workbench is built on the shared server. If it fails to start, the ASSERT ends SetUp
        // with the workbench's own problem text, gtest skips the test body, and m_server stays
        // unset.
        m_wb = std::make_unique<e2e::RunningWorkbench>(*s_server);
        ASSERT_TRUE(m_wb->Started()) << m_wb->Problem().toStdString();
        m_server = std::make_unique<e2e::ServerView>(*s_server);
    }

    // The progress-dialog count is checked before m_wb.reset(), so it shows the state the test
    // left behind rather than the state after the workbench is gone.
    void TearDown() override
    {
        // Whatever happened, no progress dialog is left standing.
        EXPECT_EQ(BASEUI::OpenProgressDialogCount(), 0);
        m_wb.reset();
    }

    // Opens the page with the ribbon and selects the node in the tree.
    QQuickView* openAt(const QString& nodeName)
    {
        // PressRibbon toggles the page, so openAt only opens it when the page is off beforehand.
        // Pressed while the page is shown, it would close it instead (see the first test).
        m_wb->PressRibbon();
        QQuickView* page = m_wb->Page();
        // A page that does not appear gives null, and callers ASSERT_NE on it.
        if (!page)
            return nullptr;
        // A failed tree click is only a non-fatal failure. The page is still returned, and the
        // test goes on with whatever node the tree has selected.
        const QString problem = m_wb->ClickTreeNode(nodeName);
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        return page;
    }

    // A missing item gives a placeholder such as "<no proj_Name>" instead of an empty string.
    // Comparisons then fail and name the missing item, even where the expected text is empty.
    static QString text(QQuickView* view, const QString& objectName)
    {
        QQuickItem* item = FindItem(view, objectName);
        return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(objectName);
    }

    // A missing item counts as read-only, so a wait for the field to become writable times out
    // instead of passing by mistake.
    static bool readOnly(QQuickView* view, const QString& objectName)
    {
        QQuickItem* item = FindItem(view, objectName);
        return !item || item->property("readOnly").toBool();
    }

    // Gives -1 when there is no strip, so an absent gallery is not mistaken for an empty one
    // (count 0).
    static int thumbnails(QQuickView* page)
    {
        QQuickItem* strip = FindItem(page, QStringLiteral("thumbnailStrip"));
        return strip ? strip->property("count").toInt() : -1;
    }

    // Reads the function log below the workbench's data root. If the file cannot be opened the
    // result is empty, so every contains() check on it fails.
    QString functionLog() const
    {
        QFile file(m_wb->Root() + QStringLiteral("/data/Log/function.log"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Shared by all tests of the suite; set in SetUpTestSuite and cleared in TearDownTestSuite.
    static OverviewServerProcess* s_server;
    std::unique_ptr<e2e::RunningWorkbench> m_wb;
    std::unique_ptr<e2e::ServerView> m_server;
    e2e::Responders m_answers;
};

OverviewServerProcess* OverviewPage::s_server = nullptr;

// Checks that the ribbon button's checked state follows whether the page is current, however the
// page is left, and that the docks make way for the page.
TEST_F(OverviewPage, RibbonTogglesThePageAndItsCheckFollowsTheWindow)
{
    WORKBENCH::MainWindow* window = m_wb->Wb().Window();
    QToolButton* button = m_wb->RibbonButton();
    ASSERT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isChecked());
    // Docks are looked up by object name on each call. Before the page opens, all four must be
    // visible.
    const auto dock = [window](const char* name) { return window->findChild<QDockWidget*>(QLatin1String(name)); };
    for (const char* name : {"leftDock", "rightDock", "topDock", "bottomDock"})
        ASSERT_TRUE(dock(name) && dock(name)->isVisible()) << name;

    QQuickView* page = openAt(QStringLiteral("滨江花园住宅项目部"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(button->isChecked());
    // The page is current, not the home page.
    EXPECT_NE(m_wb->CurrentPage(), window->HomePage());
    auto* tabs = window->findChild<QTabBar*>(QStringLiteral("pageTabs"));
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("项目概况"));
    // The page makes room: only the tree stays.
    EXPECT_TRUE(dock("leftDock")->isVisible());
    for (const char* name : {"rightDock", "topDock", "bottomDock"})
        EXPECT_FALSE(dock(name)->isVisible()) << name;
    // The form shows the selected node's name, and the seed data for this department has three
    // pictures.
    EXPECT_EQ(text(page, QStringLiteral("proj_Name")), QStringLiteral("滨江花园住宅项目部"));
    EXPECT_EQ(thumbnails(page), 3);
    // A QPointer becomes null when its object is destroyed. The check after the page is reopened
    // depends on that to prove the old view model is gone.
    QPointer<QObject> firstModel = m_wb->ViewModel();
    ASSERT_FALSE(firstModel.isNull());

    // Off: the start page is back and the button unchecked.
    m_wb->PressRibbon();
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(m_wb->CurrentPage(), window->HomePage());
    // With the page off, the workbench holds no overview view at all.
    EXPECT_EQ(m_wb->Wb().OverviewView(), nullptr);

    // On again: a fresh view model that shows the node still selected in the tree.
    m_wb->PressRibbon();
    page = m_wb->Page();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(firstModel.isNull()) << "the old view model is gone";
    EXPECT_NE(m_wb->ViewModel(), nullptr);
    EXPECT_EQ(text(page, QStringLiteral("proj_Name")), QStringLiteral("滨江花园住宅项目部"));

    // Going to another page by its tab unchecks the button; the ribbon brings the page back.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(m_wb->CurrentPage(), window->HomePage());
    EXPECT_FALSE(button->isChecked());
    m_wb->PressRibbon();
    EXPECT_TRUE(button->isChecked());
    EXPECT_NE(m_wb->Page(), nullptr);
    EXPECT_TRUE(m_answers.Messages().isEmpty()) << m_answers.Messages().join('|').toStdString();
}

// Edits two facts of a department, saves, and checks them both on the server and in a freshly
// built page.
TEST_F(OverviewPage, ProjectDepartmentFactsAreSavedAndReadBackFromTheServer)
{
    QQuickView* page = openAt(QStringLiteral("滨江花园住宅项目部"));
    ASSERT_NE(page, nullptr);
    // P001 is the id of the department opened above. Its managerName value is what the
    // proj_Manager field shows.
    const QJsonObject before = m_server->DeptDetail(QStringLiteral("P001"));
    ASSERT_FALSE(before.isEmpty());
    EXPECT_EQ(text(page, QStringLiteral("proj_Manager")), before.value(QStringLiteral("managerName")).toString());
    EXPECT_TRUE(readOnly(page, QStringLiteral("proj_Manager")));

    // Click and TypeInto return an empty string on success and a problem text otherwise.
    ASSERT_EQ(Click(FindItem(page, QStringLiteral("editButton"))), QString());
    // Waits for the field to become writable instead of checking at once after the click.
    ASSERT_TRUE(WaitUntil([&] { return !readOnly(page, QStringLiteral("proj_Manager")); }));
    // One fact typed through the input method (Chinese), one on the keys.
    EXPECT_EQ(TypeInto(FindItem(page, QStringLiteral("proj_Manager")), QStringLiteral("欧阳建国")), QString());
    EXPECT_EQ(TypeInto(FindItem(page, QStringLiteral("phone_Number")), QStringLiteral("13912345678")), QString());
    ASSERT_EQ(Click(FindItem(page, QStringLiteral("saveButton"))), QString());
    EXPECT_TRUE(WaitUntil([&] { return readOnly(page, QStringLiteral("proj_Manager")); })) << "saved forms leave edit mode";

    // The form fields map to detail keys here: proj_Manager to managerName and phone_Number to
    // mobile.
    const QJsonObject after = m_server->DeptDetail(QStringLiteral("P001"));
    EXPECT_EQ(after.value(QStringLiteral("managerName")).toString(), QStringLiteral("欧阳建国"));
    EXPECT_EQ(after.value(QStringLiteral("mobile")).toString(), QStringLiteral("13912345678"));
    // Everything else stays as it was.
    for (const QString& key : before.keys()) {
        if (key != QLatin1String("managerName") && key != QLatin1String("mobile"))
            EXPECT_EQ(after.value(key), before.value(key)) << key.toStdString();
    }
    // The log line holds the menu path, a tab, and the action name.
    EXPECT_TRUE(functionLog().contains(QStringLiteral("项目→项目概况→编辑\t编辑项目概况"))) << functionLog().toStdString();
    auto* logPanel = m_wb->Wb().Window()->findChild<QPlainTextEdit*>(QStringLiteral("logPanel"));
    ASSERT_NE(logPanel, nullptr);
    EXPECT_TRUE(logPanel->toPlainText().contains(QStringLiteral("编辑项目概况")));

    // A fresh page reads the saved facts from the server.
    m_wb->PressRibbon();
    m_wb->PressRibbon();
    page = m_wb->Page();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(text(page, QStringLiteral("proj_Manager")), QStringLiteral("欧阳建国"));
    EXPECT_EQ(text(page, QStringLiteral("phone_Number")), QStringLiteral("13912345678"));
    EXPECT_TRUE(m_answers.Messages().isEmpty()) << m_answers.Messages().join('|').toStdString();
}

// Another client saves the same department while this page has it open for editing.
TEST_F(OverviewPage, ASaveKeepsAColleaguesChangeAndNeverUndoesItSilently)
{
    // Two rounds. First the colleague and this user change different facts, and both changes must
    // survive. Then both change the phone, and with no answer to the question the save must write
    // nothing.
    QQuickView* page = openAt(QStringLiteral("滨江花园住宅项目部"));
    ASSERT_NE(page, nullptr);
    const QJsonObject before = m_server->DeptDetail(QStringLiteral("P001"));
    ASSERT_FALSE(before.isEmpty());

    // The colleague changes the phone; this user, with the old phone on screen, the manager.
    ASSERT_TRUE(m_server->EditDept(QStringLiteral("P001"), {{QStringLiteral("mobile"), QStringLiteral("13700001111")}}));
    ASSERT_EQ(Click(FindItem(page, QStringLiteral("editButton"))), QString());
    ASSERT_TRUE(WaitUntil([&] { return !readOnly(page, QStringLiteral("proj_Manager")); }));
    EXPECT_EQ(text(page, QStringLiteral("phone_Number")), before.value(QStringLiteral("mobile")).toString());
    EXPECT_EQ(TypeInto(FindItem(page, QStringLiteral("proj_Manager")), QStringLiteral("司马光")), QString());
    ASSERT_EQ(Click(FindItem(page, QStringLiteral("saveButton"))), QString());
    ASSERT_TRUE(m_wb->SettlePage());
    // After the save the server holds this user's manager and the colleague's phone. The page then
    // shows the colleague's phone instead of the one it had on screen.
    QJsonObject held = m_server->DeptDetail(QStringLiteral("P001"));
    EXPECT_EQ(held.value(QStringLiteral("managerName")).toString(), QStringLiteral("司马光"));
    EXPECT_EQ(held.value(QStringLiteral("mobile")).toString(), QStringLiteral("13700001111"));
    EXPECT_TRUE(WaitUntil([&] { return text(page, QStringLiteral("phone_Number")) == QStringLiteral("13700001111"); }));

    // Both change the phone. Headless, nobody can answer the question: nothing is written, and
    // what was typed stays in the form.
    ASSERT_TRUE(m_server->EditDept(QStringLiteral("P001"), {{QStringLiteral("mobile"), QStringLiteral("13722223333")}}));
    ASSERT_EQ(Click(FindItem(page, QStringLiteral("editButton"))), QString());
    ASSERT_TRUE(WaitUntil([&] { return !readOnly(page, QStringLiteral("phone_Number")); }));
    EXPECT_EQ(TypeInto(FindItem(page, QStringLiteral("phone_Number")), QStringLiteral("13944445555")), QString());
    EXPECT_EQ(TypeInto(FindItem(page, QStringLiteral("proj_Manager")), QStringLiteral("王安石")), QString());
    ASSERT_EQ(Click(FindItem(page, QStringLiteral("saveButton"))), QString());
    ASSERT_TRUE(m_wb->SettlePage());
    // The server still has the colleague's second phone and the manager saved in the first round.
    // The form stays in edit mode with both typed values.
    held = m_server->DeptDetail(QStringLiteral("P001"));
    EXPECT_EQ(held.value(QStringLiteral("mobile")).toString(), QStringLiteral("13722223333"));
    EXPECT_EQ(held.value(QStringLiteral("managerName")).toString(), QStringLiteral("司马光"));
    EXPECT_TRUE(WaitUntil([&] { return !readOnly(page, QStringLiteral("phone_Number")); }));
    EXPECT_EQ(text(page, QStringLiteral("phone_Number")), QStringLiteral("13944445555"));
    EXPECT_EQ(text(page, QStringLiteral("proj_Manager")), QStringLiteral("王安石"));
    // deptLoad is the view model's load state for the department form. Its statusText reports the
    // cancelled save.
    QObject* load = m_wb->ViewModel() ? m_wb->ViewModel()->property("deptLoad").value<QObject*>() : nullptr;
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->property("statusText").toString(), QStringLiteral("保存失败：已取消"));
}

// Changes a unit's building area and checks that the cost index is recomputed in the form and
// saved.
TEST_F(OverviewPage, UnitAreaChangeRecomputesTheCostIndexAndIsSaved)
{
    // A unit node shows the unit form and hides the department form.
    QQuickView* page = openAt(QStringLiteral("2#住宅楼"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return FindItem(page, QStringLiteral("unitSurveyForm"))->isVisible(); }));
    EXPECT_FALSE(FindItem(page, QStringLiteral("deptSurveyForm"))->isVisible());
    const auto before = m_server->UnitSummary(QStringLiteral("U002"));
    // Seed values: 33 720 000 / 11 240 m² gives a target of 3000.00 before the edit.
    ASSERT_EQ(before.value(QStringLiteral("summary_unit_buildingarea")).toDouble(), 11240.0);
    ASSERT_EQ(before.value(QStringLiteral("summary_unit_projprice")).toDouble(), 33720000.0);

    ASSERT_EQ(Click(FindItem(page, QStringLiteral("editButton"))), QString());
    ASSERT_TRUE(WaitUntil([&] { return !readOnly(page, QStringLiteral("buildArea")); }));
    // The area goes from 11240 to 12000, so the target must change from 3000.00 to 2810.00.
    EXPECT_EQ(TypeInto(FindItem(page, QStringLiteral("buildArea")), QStringLiteral("12000.00")), QString());
    // 33 720 000 / 12 000 m², at once, before any save.
    EXPECT_EQ(text(page, QStringLiteral("target")), QStringLiteral("2810.00"));
    ASSERT_EQ(Click(FindItem(page, QStringLiteral("saveButton"))), QString());
    EXPECT_TRUE(WaitUntil([&] { return readOnly(page, QStringLiteral("buildArea")); }));

    const auto after = m_server->UnitSummary(QStringLiteral("U002"));
    EXPECT_DOUBLE_EQ(after.value(QStringLiteral("summary_unit_buildingarea")).toDouble(), 12000.0);
    EXPECT_DOUBLE_EQ(after.value(QStringLiteral("summary_unit_projtarget")).toDouble(), 2810.0);
    // The price is unchanged; only the area and the target derived from it differ.
    EXPECT_DOUBLE_EQ(after.value(QStringLiteral("summary_unit_projprice")).toDouble(), 33720000.0);
    // The page shows what the server now holds.
    EXPECT_EQ(text(page, QStringLiteral("target")), QStringLiteral("2810.00"));
    EXPECT_TRUE(m_answers.Messages().isEmpty()) << m_answers.Messages().join('|').toStdString();
}

// Uploads two pictures through the edit window and deletes one, checking the cover, the page's
// gallery, the cache and the log.
TEST_F(OverviewPage, PicturesAreUploadedWithACoverShownAndDeleted)
{
    QQuickView* page = openAt(QStringLiteral("南沙物流园项目部"));
    ASSERT_NE(page, nullptr);
    // P003 starts with no pictures, so the counts below are absolute.
    ASSERT_TRUE(m_server->EffectImages(QStringLiteral("P003")).isEmpty());
    EXPECT_EQ(thumbnails(page), 0);

    QTemporaryDir pictures;
    // The offered files answer the file dialog the upload button opens. Answering questions with
    // yes confirms the delete.
    m_answers.OfferFiles(e2e::MakePictures(pictures.path(), {QStringLiteral("东立面.png"), QStringLiteral("西立面.png")}));
    m_answers.AnswerQuestions(true);

    QJsonArray uploaded;
    QJsonArray remaining;
    int shownInEditWindow = -1;
    // An ASSERT inside this lambda only returns from the lambda, not from the test. That is why
    // the results are copied into outside variables and checked after WithEditWindow returns.
    const QString problem = m_wb->WithEditWindow([&](QQuickView* edit) {
        // The server is read right after the click, and the later size check expects both pictures
        // there already.
        ASSERT_EQ(Click(FindItem(edit, QStringLiteral("uploadButton"))), QString());
        uploaded = m_server->EffectImages(QStringLiteral("P003"));
        QQuickItem* gallery = FindItem(edit, QStringLiteral("editGallery"));
        ASSERT_NE(gallery, nullptr);
        QQuickItem* strip = nullptr;
        // The loop keeps the last thumbnail strip that FindItems reports in the edit window.
        for (QQuickItem* candidate : e2e::FindItems(edit, QStringLiteral("thumbnailStrip")))
            strip = candidate;
        shownInEditWindow = strip ? strip->property("count").toInt() : -1;
        EXPECT_EQ(thumbnails(page), 2) << "the page's gallery behind the edit window";
        // Gallery mode deletes the picture in front.
        ASSERT_EQ(Click(FindItem(edit, QStringLiteral("deleteButton"))), QString());
        remaining = m_server->EffectImages(QStringLiteral("P003"));
    });
    ASSERT_EQ(problem, QString());
    // The file dialog was opened exactly once, for the upload.
    EXPECT_EQ(m_answers.FileDialogs(), 1);

    ASSERT_EQ(uploaded.size(), 2);
    QStringList names;
    int covers = 0;
    for (const QJsonValue& image : uploaded) {
        names << image.toObject().value(QStringLiteral("fileName")).toString();
        covers += image.toObject().value(QStringLiteral("cover")).toBool() ? 1 : 0;
    }
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("东立面.png"), QStringLiteral("西立面.png")}));
    // Of the two uploaded pictures exactly one is the cover.
    EXPECT_EQ(covers, 1) << "the first pictures of a department get a cover";
    EXPECT_EQ(shownInEditWindow, 2);

    ASSERT_EQ(remaining.size(), 1);
    // The one picture left is a cover, so deleting never leaves the department without one.
    EXPECT_TRUE(remaining[0].toObject().value(QStringLiteral("cover")).toBool()) << "a department keeps a cover";
    EXPECT_TRUE(m_answers.Messages().contains(QStringLiteral("是否确认删除所选图片？")));

    // The page's gallery follows, and the pictures went through the cache below the data root.
    EXPECT_TRUE(WaitUntil([&] { return thumbnails(page) == 1; })) << thumbnails(page);
    // The cache directory name is used as it stands.
    const QDir cache(m_wb->Root() + QStringLiteral("/data/CacheFile/DeptServeyCache"));
    EXPECT_FALSE(cache.entryList(QDir::Files).isEmpty()) << cache.path().toStdString();
    const QString log = functionLog();
    EXPECT_TRUE(log.contains(QStringLiteral("上传效果图"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("删除效果图"))) << log.toStdString();
}

// Drops two files on the edit window's details table and checks that they are stored without any
// file dialog.
TEST_F(OverviewPage, PicturesDroppedOnTheEditWindowAreStored)
{
    QQuickView* page = openAt(QStringLiteral("南沙物流园项目部"));
    ASSERT_NE(page, nullptr);
    // The count is taken relative to the start, because the shared server may still hold pictures
    // from earlier tests.
    const int before = m_server->EffectImages(QStringLiteral("P003")).size();

    QTemporaryDir pictures;
    const QStringList files =
        e2e::MakePictures(pictures.path(), {QStringLiteral("南立面-拖放.png"), QStringLiteral("北立面-拖放.jpg")});
    ASSERT_EQ(files.size(), 2);
    // Local-file URLs in the mime data, the form a file manager drops.
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString& file : files)
        urls << QUrl::fromLocalFile(file);
    mime.setUrls(urls);

    bool hinted = false;
    bool dropped = false;
    const QString problem = m_wb->WithEditWindow([&](QQuickView* edit) {
        // Onto the details table, as a file manager drops: enter, move, drop on the window.
        QQuickItem* mode = FindItem(edit, QStringLiteral("modeBox"));
        ASSERT_NE(mode, nullptr);
        // Index 1 of the mode box shows the details table (imageTable) that the drop targets.
        mode->setProperty("currentIndex", 1);
        QQuickItem* table = FindItem(edit, QStringLiteral("imageTable"));
        ASSERT_NE(table, nullptr);
        // The table's centre, mapped to scene coordinates, because the events are sent to the view
        // itself.
        const QPoint at = table->mapToScene(QPointF(table->width() / 2, table->height() / 2)).toPoint();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &move);
        QQuickItem* hint = FindItem(edit, QStringLiteral("dropHint"));
        // The hint is checked after the move and before the drop, while the drag is still over the
        // window.
        hinted = hint && hint->isVisible();
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit, &drop);
        // The drop event must be accepted by the window.
        dropped = drop.isAccepted();
        // The upload starts after the drop has been answered.
        EXPECT_TRUE(WaitUntil([&] { return m_server->EffectImages(QStringLiteral("P003")).size() == before + 2; }));
    });
    ASSERT_EQ(problem, QString());
    EXPECT_TRUE(hinted) << "the edit window shows that it takes the files";
    EXPECT_TRUE(dropped);
    // A drop uploads without opening a file dialog.
    EXPECT_EQ(m_answers.FileDialogs(), 0);

    const QJsonArray stored = m_server->EffectImages(QStringLiteral("P003"));
    ASSERT_EQ(stored.size(), before + 2) << m_answers.Messages().join(QLatin1Char('|')).toStdString();
    QStringList names;
    int covers = 0;
    for (const QJsonValue& image : stored) {
        names << image.toObject().value(QStringLiteral("fileName")).toString();
        covers += image.toObject().value(QStringLiteral("cover")).toBool() ? 1 : 0;
    }
    EXPECT_TRUE(names.contains(QStringLiteral("南立面-拖放.png"))) << names.join(',').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("北立面-拖放.jpg"))) << names.join(',').toStdString();
    // However many pictures P003 now has, exactly one is the cover.
    EXPECT_EQ(covers, 1) << "a department has one cover";
    EXPECT_TRUE(WaitUntil([&] { return thumbnails(page) == before + 2; })) << thumbnails(page);
}

// Ends the plug-in's session on the server before a load and again before a save. Both must
// succeed through a new session, with no message shown.
TEST_F(OverviewPage, ExpiredSessionIsRenewedAndTheOperationRepeated)
{
    QQuickView* page = openAt(QStringLiteral("滨江花园住宅项目部"));
    ASSERT_NE(page, nullptr);
    // The session the plug-in currently uses; empty would mean it is not logged in.
    const std::string first = e2e::RunningWorkbench::PluginSession();
    ASSERT_FALSE(first.empty());

    // A load meets the login page: the host logs in again and the read is repeated.
    m_server->EndSession(first);
    // Confirms the server really no longer accepts that session before anything is loaded.
    ASSERT_FALSE(m_server->SessionWorks(first));
    // Selecting the unit makes the load that meets the expired session.
    ASSERT_EQ(m_wb->ClickTreeNode(QStringLiteral("1#住宅楼")), QString());
    const auto u001 = m_server->UnitSummary(QStringLiteral("U001"));
    // The form's project number must equal the server's value under that summary key and the seed
    // value.
    EXPECT_EQ(text(page, QStringLiteral("projectNo")), u001.value(QStringLiteral("ec9752858ac54e89b1de2076e81ae60f")));
    EXPECT_EQ(text(page, QStringLiteral("projectNo")), QStringLiteral("BJHY-01"));
    const std::string second = e2e::RunningWorkbench::PluginSession();
    // A new session was taken, and the server accepts it.
    EXPECT_NE(second, first);
    EXPECT_TRUE(m_server->SessionWorks(second));

    // So does a save.
    ASSERT_EQ(Click(FindItem(page, QStringLiteral("editButton"))), QString());
    ASSERT_TRUE(WaitUntil([&] { return !readOnly(page, QStringLiteral("contractNo")); }));
    EXPECT_EQ(TypeInto(FindItem(page, QStringLiteral("contractNo")), QStringLiteral("HT-2024-017")), QString());
    // The session ends after the typing and before the click, so the save's own requests meet the
    // expired session.
    m_server->EndSession(second);
    ASSERT_EQ(Click(FindItem(page, QStringLiteral("saveButton"))), QString());
    EXPECT_TRUE(WaitUntil([&] { return readOnly(page, QStringLiteral("contractNo")); }));
    // The typed contract number is on the server under that summary key.
    EXPECT_EQ(m_server->UnitSummary(QStringLiteral("U001")).value(QStringLiteral("87b4bfa9401049c4b3f3d9079597c041")),
              QStringLiteral("HT-2024-017"));
    EXPECT_NE(e2e::RunningWorkbench::PluginSession(), second);
    // Renewed with the stored credentials: nobody was asked anything.
    EXPECT_TRUE(m_answers.Messages().isEmpty()) << m_answers.Messages().join('|').toStdString();
}

}  // namespace
