#pragma once

// Drives the real workbench with the real plug-in in this process, as a person would: presses on
// the ribbon, clicks in the org tree and on the page's QML items, types into its fields. Dialogs
// are answered by responders. What the server holds afterwards is read over its own HTTP API.

#include "OverviewServerProcess.h"
#include "Workbench.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>

class QQuickItem;
class QQuickView;
class QToolButton;
class QWidget;

namespace e2e {

// Runs the event loop until done() holds, for at most timeoutMs. False when the time ran out.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 20000);

// The item with that object name below the view's root, walking the visual tree (delegates of
// views are visual children only). Visible items win over hidden ones; null when there is none.
QQuickItem* FindItem(QQuickView* view, const QString& objectName);
// All items with that object name, in tree order.
QList<QQuickItem*> FindItems(QQuickView* view, const QString& objectName);

// A left click in the middle of the item, delivered to its window. Empty when it was clicked;
// otherwise why it could not be (hidden, disabled, outside the window).
QString Click(QQuickItem* item);
// Gives the text field the focus, selects what it holds and types text over it (Latin-1 as key
// presses, the rest as an input method would commit it; an empty text deletes what it held).
// Empty on success, else why not.
QString TypeInto(QQuickItem* field, const QString& text);

// Answers of the message boxes and the file dialog, with a record of what was asked.
class Responders
{
public:
    Responders();
    ~Responders();
    // Questions (ShowMessageBox style 1 and the OK/Cancel box) get this answer; notices OK.
    void AnswerQuestions(bool yes) { m_yes = yes; }
    // The next open-file dialogs are answered with these files.
    void OfferFiles(const QStringList& files) { m_files = files; }
    // Texts of every message box shown so far.
    QStringList Messages() const { return m_messages; }
    int FileDialogs() const { return m_fileDialogs; }

private:
    struct Scope;
    std::unique_ptr<Scope> m_scope;
    bool m_yes = true;
    QStringList m_files;
    QStringList m_messages;
    int m_fileDialogs = 0;
};

// The workbench started as scripts/run starts it: logged in as the demo user with the password
// in a file, the plug-in loaded, a data root of its own, the window shown.
class RunningWorkbench
{
public:
    explicit RunningWorkbench(const overview::testing::OverviewServerProcess& server);
    // Logs in to the server's demo user, but through another address (a proxy in front of it).
    RunningWorkbench(const overview::testing::OverviewServerProcess& server, const std::string& address);
    ~RunningWorkbench();

    WORKBENCH::Workbench& Wb() { return *m_workbench; }
    QString Root() const { return m_root.path(); }
    bool Started() const { return m_started; }
    QString Problem() const { return m_problem; }

    QToolButton* RibbonButton() const;
    // Clicks the "项目概况" button of the ribbon.
    void PressRibbon();
    // Clicks the node with that name in the org tree. Empty on success, else why not.
    QString ClickTreeNode(const QString& name);
    // The central page in front.
    QWidget* CurrentPage() const;

    // The overview page's view once it is ready; null when it does not get ready.
    QQuickView* Page() const;
    QObject* ViewModel() const;
    // Turns the loop until the page's jobs are done. False when they are not within the bound.
    bool SettlePage() const;

    // Opens the effect-image edit window with the gallery's edit button and runs body inside
    // its modal loop with the window's view, then closes the window. Empty on success, else why not.
    QString WithEditWindow(const std::function<void(QQuickView* editView)>& body);

    // The session the workbench hands to plug-ins (the value of the JSESSIONID cookie).
    static std::string PluginSession();

private:
    QTemporaryDir m_root;
    std::unique_ptr<WORKBENCH::Workbench> m_workbench;
    bool m_started = false;
    QString m_problem;
};

// The server's own view of things, read with a session of its own.
class ServerView
{
public:
    explicit ServerView(const overview::testing::OverviewServerProcess& server);

    QJsonObject DeptDetail(const QString& deptId) const;
    // Saves the department's record with these fields changed, as another client would. False
    // when the server did not take it.
    bool EditDept(const QString& deptId, const QJsonObject& changes) const;
    // The unit project's summary values by key ("summary_unit_buildingarea" -> "12000.00").
    QMap<QString, QString> UnitSummary(const QString& unitId) const;
    // The effect images of a node: fileName, cover, id, ...
    QJsonArray EffectImages(const QString& orgId) const;
    // Ends a session on the server, as an expiry would.
    void EndSession(const std::string& session) const;
    bool SessionWorks(const std::string& session) const;

private:
    QJsonValue envelopeData(const std::string& method, const std::string& path, const QByteArray& body = {}) const;
    QByteArray send(const std::string& method, const std::string& path, const QByteArray& body, int* status) const;

    std::string m_address;
    std::string m_session;
};

// Two small pictures (PNG) with these names in dir; returns their paths.
QStringList MakePictures(const QString& dir, const QStringList& names);

}  // namespace e2e
