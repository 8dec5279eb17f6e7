/*
 * Drives a running workbench against a test server for end-to-end tests. It finds QML items by
 * objectName, clicks and types into them as a user would, and waits on the page's view model until
 * its working property turns false. RunningWorkbench writes the demo password to a file, starts
 * the workbench logged in, and exposes its main window, tree, page and edit window. ServerView
 * checks results directly over HTTP with its own session cookie, and Responders answers message
 * boxes and file dialogs while it exists. Most helpers return an empty QString on success and a
 * description of the problem otherwise.
 */
#include "E2eHarness.h"

#include "HttpTransport.h"
#include "LeftPaneMgr.h"
#include "MainWindow.h"
#include "WebServiceMgr.h"

#include "basecore/BaseCoreData.h"
#include "basecore/WebMgr.h"
#include "baseui/BaseUI.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QInputMethodEvent>
#include <QJsonDocument>
#include <QLinearGradient>
#include <QPainter>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace e2e {

// The condition is checked after each round of event processing and before the deadline test, so a
// condition that is already true succeeds even with a zero timeout. Each idle wait lasts at most
// 10 ms, so the deadline is overshot by at most one tick plus the time the condition takes.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        // Wait for the next events, but never longer than a short tick.
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

namespace {

// Walks childItems depth-first with parents before children, so matches come out in tree order.
void collect(QQuickItem* item, const QString& objectName, QList<QQuickItem*>& out)
{
    if (!item)
        return;
    if (item->objectName() == objectName)
        out << item;
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        collect(child, objectName, out);
}

// Accepts only printable ASCII, codes 0x20 to 0x7e, which TypeInto sends as one key click per
// character. Anything else, for example "é" (0xe9) or a tab, is sent as an input method commit
// instead.
bool isLatin1(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() > 0x7e || c.unicode() < 0x20)
            return false;
    }
    return true;
}

}  // namespace

QList<QQuickItem*> FindItems(QQuickView* view, const QString& objectName)
{
    QList<QQuickItem*> out;
    if (view)
        collect(view->contentItem(), objectName, out);
    return out;
}

// Prefers the first visible match in tree order. When no match is visible it returns the first
// hidden one, so that Click reports it as hidden rather than missing.
QQuickItem* FindItem(QQuickView* view, const QString& objectName)
{
    const QList<QQuickItem*> items = FindItems(view, objectName);
    for (QQuickItem* item : items) {
        if (item->isVisible())
            return item;
    }
    return items.isEmpty() ? nullptr : items.first();
}

QString Click(QQuickItem* item)
{
    if (!item)
        return QStringLiteral("no such item");
    if (!item->window())
        return QStringLiteral("%1 is in no window").arg(item->objectName());
    if (!item->isVisible())
        return QStringLiteral("%1 is hidden").arg(item->objectName());
    if (!item->isEnabled())
        return QStringLiteral("%1 is disabled").arg(item->objectName());
    // The centre is mapped to scene coordinates, which are the window's coordinates, so it must
    // fall inside the window's size. For example, an item whose centre lies at y 900 in a window
    // 800 high is refused.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const QRectF inside(QPointF(0, 0), QSizeF(item->window()->size()));
    if (!inside.contains(centre))
        return QStringLiteral("%1 lies outside its window").arg(item->objectName());
    QPointer<QQuickItem> clicked(item);
    QQmlContext* context = qmlContext(item);
    QPointer<QObject> model;
    // The model is looked up before the click, and the first of theModel and viewModel that is
    // found wins. QPointer becomes null if the model is deleted, which ends the wait below.
    for (const char* name : {"theModel", "viewModel"}) {
        if (!model && context)
            model = context->contextProperty(QString::fromLatin1(name)).value<QObject*>();
    }
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    // What the click started runs as jobs of the page: wait for their end, as a person would.
    WaitUntil([&model] { return !model || !model->property("working").toBool(); });
    return {};
}

QString TypeInto(QQuickItem* field, const QString& text)
{
    if (!field || !field->window())
        return QStringLiteral("no such field");
    // Read-only fields are refused before any change of focus.
    if (field->property("readOnly").toBool())
        return QStringLiteral("%1 is read-only").arg(field->objectName());
    QQuickWindow* window = field->window();
    // Keys go to the focus window. The embedded view becomes it only when asked, and the main
    // window may take the activation back once more: ask until the focus stays in the field.
    const auto focusIsThere = [window, field] {
        if (QGuiApplication::focusWindow() != window) {
            window->requestActivate();
            return false;
        }
        if (!field->hasActiveFocus())
            field->forceActiveFocus(Qt::MouseFocusReason);
        return field->hasActiveFocus();
    };
    // Focus is sought twice with an event pass in between, so that an activation taken back after
    // the first success is caught. The comma expression only runs processEvents and yields true.
    const bool focused = WaitUntil(focusIsThere, 5000) && (QCoreApplication::processEvents(), true) &&
                         WaitUntil(focusIsThere, 5000);
    if (!focused)
        return QStringLiteral("%1 does not take the keyboard focus").arg(field->objectName());
    // Selecting all first makes whatever is typed replace the old text.
    QMetaObject::invokeMethod(field, "selectAll");
    if (text.isEmpty()) {
        // Nothing typed over the selection: it is deleted.
        QTest::keyClick(window, Qt::Key_Delete);
    } else if (isLatin1(text)) {
        for (QChar c : text)
            QTest::keyClick(window, c.toLatin1());
    } else {
        // What an input method hands over once the user has picked the characters.
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(field, &commit);
    }
    // Return commits the edit. The shown text is then compared exactly, so a field that rewrote
    // its input, such as "1.50" shown as "1.5", would be reported as a mismatch.
    QTest::keyClick(window, Qt::Key_Return);
    const QString shown = field->property("text").toString();
    if (shown != text)
        return QStringLiteral("%1 shows \"%2\" after typing \"%3\"").arg(field->objectName(), shown, text);
    return {};
}

// The message handler records every dialog text and answers OK, except to questions, which get OK
// only when m_yes is set. The file handler counts its calls and hands back m_files, answering
// cancel when that list is empty. Both capture the owner by reference, and the owner holds this
// Scope through a unique_ptr.
struct Responders::Scope
{
    explicit Scope(Responders& owner)
        : scoped(
              [&owner](const BASEUI::DialogRecord& request) {
                  owner.m_messages << QString::fromStdWString(request.text);
                  const bool question =
                      (request.kind == BASEUI::DialogKind::MessageBox && request.style == BASEUI::MSGBOX_QUESTION) ||
                      (request.kind == BASEUI::DialogKind::AfxMessageBox && request.style == BASEUI::MB_OKCANCEL);
                  // For example, an AfxMessageBox with MB_OKCANCEL gets IDCANCEL unless m_yes is
                  // true, while a plain notice always gets IDOK.
                  return !question || owner.m_yes ? BASEUI::IDOK : BASEUI::IDCANCEL;
              },
              [&owner](const std::wstring&, std::vector<std::wstring>& paths) {
                  ++owner.m_fileDialogs;
                  paths.clear();
                  for (const QString& file : owner.m_files)
                      paths.push_back(file.toStdWString());
                  return paths.empty() ? BASEUI::IDCANCEL : BASEUI::IDOK;
              })
    {
    }
    BASEUI::ScopedDialogResponders scoped;
};

// The handlers read m_messages, m_yes, m_fileDialogs and m_files only when a dialog arrives, not
// while the object is being constructed.
Responders::Responders() : m_scope(std::make_unique<Scope>(*this)) {}

// Defined here, where Scope is a complete type, as the unique_ptr deleter requires.
Responders::~Responders() = default;

RunningWorkbench::RunningWorkbench(const overview::testing::OverviewServerProcess& server)
    : RunningWorkbench(server, server.address())
{
}

RunningWorkbench::RunningWorkbench(const overview::testing::OverviewServerProcess& server, const std::string& address)
{
    // The password reaches the workbench only through this file, which is made readable and
    // writable by its owner alone.
    const QString passwordFile = m_root.filePath(QStringLiteral("demo-password"));
    {
        QFile file(passwordFile);
        file.open(QIODevice::WriteOnly);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.write(QByteArray::fromStdString(server.demoPassword()) + '\n');
    }
    WORKBENCH::WorkbenchOptions options;
    options.server = QString::fromStdString(address);
    options.user = QString::fromStdString(overview::testing::OverviewServerProcess::demoUser());
    options.passwordFile = passwordFile;
    options.root = m_root.filePath(QStringLiteral("data"));
    options.plugin = QStringLiteral(OVERVIEW_PLUGIN);
    m_workbench = std::make_unique<WORKBENCH::Workbench>(options);
    // Each failed step leaves m_started false with m_problem describing the failure; Start fills
    // m_problem itself.
    if (!m_workbench->Start(&m_problem))
        return;
    if (!m_workbench->PluginLoaded()) {
        m_problem = m_workbench->PluginMessage();
        return;
    }
    if (!m_workbench->Web()->IsLoggedIn()) {
        m_problem = m_workbench->LoginMessage();
        return;
    }
    m_workbench->Show();
    WORKBENCH::MainWindow* window = m_workbench->Window();
    window->activateWindow();
    // Active, as in front of a person: a later activation would take the focus from the page.
    if (!WaitUntil([window] {
            return window->windowHandle() && window->windowHandle()->isExposed() &&
                   QGuiApplication::focusWindow() == window->windowHandle();
        })) {
        m_problem = QStringLiteral("the main window is not shown");
        return;
    }
    m_started = true;
}

// Shutdown runs even when startup stopped partway, as long as the workbench object was created.
RunningWorkbench::~RunningWorkbench()
{
    if (m_workbench)
        m_workbench->Shutdown();
}

QToolButton* RunningWorkbench::RibbonButton() const
{
    return m_workbench->Window()->RibbonButton(QString::fromStdWString(WORKBENCH::Workbench::kOverviewCmdKey));
}

// The click lands at the button's centre. SettlePage then waits for the view model, and its result
// is ignored here.
void RunningWorkbench::PressRibbon()
{
    QTest::mouseClick(RibbonButton(), Qt::LeftButton);
    QCoreApplication::processEvents();
    SettlePage();
}

bool RunningWorkbench::SettlePage() const
{
    // An absent view or model counts as settled, so this also returns true when no page is open.
    return WaitUntil([this] {
        QObject* model = ViewModel();
        return !(model && model->property("working").toBool());
    });
}

QString RunningWorkbench::ClickTreeNode(const QString& name)
{
    auto* tree = m_workbench->Window()->findChild<QTreeWidget*>(QStringLiteral("orgTree"));
    if (!tree)
        return QStringLiteral("no org tree");
    // Exactly one exact match across the whole tree is required. For example, two departments with
    // the same name give "2 nodes named …".
    const auto items = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    if (items.size() != 1)
        return QStringLiteral("%1 nodes named %2").arg(items.size()).arg(name);
    tree->scrollToItem(items.first());
    const QRect rect = tree->visualItemRect(items.first());
    // An empty rect means the item has no area on screen even after scrolling to it.
    if (!tree->viewport()->isVisible() || rect.isEmpty())
        return QStringLiteral("%1 is not visible in the tree").arg(name);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    QCoreApplication::processEvents();
    SettlePage();
    // Success is judged by the left pane's selection, not by the click itself.
    if (QString::fromStdWString(m_workbench->LeftPane()->GetSelectedNode().name) != name)
        return QStringLiteral("the click did not select %1").arg(name);
    return {};
}

QWidget* RunningWorkbench::CurrentPage() const
{
    return m_workbench->Window()->CurrentPage();
}

QQuickView* RunningWorkbench::Page() const
{
    QQuickView* view = nullptr;
    // Ready once its scene is up and the page's jobs (loads, saves, uploads) are done.
    WaitUntil([&] {
        view = m_workbench->OverviewView();
        QObject* model = ViewModel();
        return view && view->status() == QQuickView::Ready && view->rootObject() && view->isExposed() &&
               view->width() > 0 && !(model && model->property("working").toBool());
    });
    // After a timeout the view is still returned if it is ready and exposed, even while the model
    // is working.
    return view && view->status() == QQuickView::Ready && view->isExposed() ? view : nullptr;
}

QObject* RunningWorkbench::ViewModel() const
{
    QQuickView* view = m_workbench->OverviewView();
    // The model comes from the view's viewModel context property. This returns null while no
    // overview view exists.
    return view ? view->rootContext()->contextProperty(QStringLiteral("viewModel")).value<QObject*>() : nullptr;
}

QString RunningWorkbench::WithEditWindow(const std::function<void(QQuickView*)>& body)
{
    QQuickView* page = Page();
    if (!page)
        return QStringLiteral("the overview page is not open");
    // A missing button makes Click report "no such item" below.
    QQuickItem* button = FindItem(page, QStringLiteral("editImagesButton"));

    bool ran = false;
    QString problem;
    // The timer must be started before Click, because Click returns only after the modal edit
    // window has closed. Its slot runs inside that modal loop.
    QTimer poll;
    poll.setInterval(10);
    QDeadlineTimer deadline(20000);
    // The edit window runs its own modal loop: the body runs from inside it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QQuickView* edit = nullptr;
        // The last visible QQuickView with a theModel context property is taken as the edit view.
        for (QWindow* window : QGuiApplication::allWindows()) {
            auto* view = qobject_cast<QQuickView*>(window);
            if (view && view->isVisible() && view->rootContext() &&
                view->rootContext()->contextProperty(QStringLiteral("theModel")).isValid())
                edit = view;
        }
        // Until the 20-second deadline, a tick without a ready and exposed edit view just returns.
        // On expiry any open dialog is closed so that Click can return.
        if (!dialog || !edit || edit->status() != QQuickView::Ready || !edit->isExposed()) {
            if (deadline.hasExpired()) {
                poll.stop();
                problem = QStringLiteral("the edit window did not open");
                if (dialog)
                    dialog->close();
            }
            return;
        }
        // poll is stopped before body runs so that event loops inside body cannot re-enter this
        // slot.
        poll.stop();
        body(edit);
        ran = true;
        // Closing the dialog ends its modal loop, which lets the Click call below return.
        dialog->close();
    });
    poll.start();
    const QString clicked = Click(button);
    poll.stop();
    if (!clicked.isEmpty())
        return clicked;
    if (!problem.isEmpty())
        return problem;
    if (!ran)
        return QStringLiteral("the edit window did not open");
    return {};
}

// Returns the session value the web manager holds for the common service's address. It returns an
// empty string when there is no manager, session or entry.
std::string RunningWorkbench::PluginSession()
{
    auto* web = BASECORE::FRAME::FindMgr<BASECORE::WEB::IWebMgr>(BASECORE::WEB::kWebMgrKey);
    if (!web || !web->GetSession())
        return {};
    BASECORE::WEB::IWebSessionEntry* entry =
        web->GetSession()->GetEntry(web->GetServiceAddress(BASECORE::WEB::kVelCommonService));
    return entry ? entry->GetValue(BASECORE::WEB::kSessionValueAttr) : std::string();
}

ServerView::ServerView(const overview::testing::OverviewServerProcess& server)
    : m_address(server.address()), m_session(server.login())
{
}

// status is 0 when no reply arrived, which separates a lost connection from an HTTP error code. A
// JSON content type is sent only with a non-empty body.
QByteArray ServerView::send(const std::string& method, const std::string& path, const QByteArray& body, int* status) const
{
    WORKBENCH::HttpTransport http(m_address);
    const auto reply = http.Send(method, path, {{"Cookie", "JSESSIONID=" + m_session}},
                                 std::vector<unsigned char>(body.begin(), body.end()),
                                 body.isEmpty() ? std::string() : std::string("application/json"));
    if (status)
        *status = reply.Arrived() ? reply.status : 0;
    return QByteArray::fromStdString(reply.BodyText());
}

QJsonValue ServerView::envelopeData(const std::string& method, const std::string& path, const QByteArray& body) const
{
    int status = 0;
    const QJsonObject envelope = QJsonDocument::fromJson(send(method, path, body, &status)).object();
    // Both the HTTP status and the envelope's code must be 200. Otherwise a null QJsonValue comes
    // back, and toObject or toArray on it gives an empty result.
    if (status != 200 || envelope.value(QStringLiteral("code")).toInt() != 200)
        return {};
    return envelope.value(QStringLiteral("data"));
}

QJsonObject ServerView::DeptDetail(const QString& deptId) const
{
    return envelopeData("GET", "/rs/org/dept/detail/" + deptId.toStdString()).toObject();
}

bool ServerView::EditDept(const QString& deptId, const QJsonObject& changes) const
{
    // The whole current record is sent with the changes merged over it, so fields absent from
    // changes keep their server values. deptId is inserted last, so changes cannot point the edit
    // at another department.
    QJsonObject record = DeptDetail(deptId);
    if (record.isEmpty())
        return false;
    for (auto it = changes.begin(); it != changes.end(); ++it)
        record.insert(it.key(), it.value());
    record.insert(QStringLiteral("deptId"), deptId);
    int status = 0;
    const QJsonObject envelope =
        QJsonDocument::fromJson(send("POST", "/rs/org/dept/detail/edit", QJsonDocument(record).toJson(), &status)).object();
    return status == 200 && envelope.value(QStringLiteral("code")).toInt() == 200;
}

QMap<QString, QString> ServerView::UnitSummary(const QString& unitId) const
{
    QJsonObject key;
    // The reply is parsed as a bare array of items, each mapped from uuidKey to value. A reply
    // that is not an array gives an empty map, and for a repeated uuidKey the last value wins.
    key.insert(QStringLiteral("type"), 1);
    key.insert(QStringLiteral("unid"), unitId);
    int status = 0;
    const QJsonArray items =
        QJsonDocument::fromJson(send("POST", "/rs/org/project/summary/info", QJsonDocument(key).toJson(), &status)).array();
    QMap<QString, QString> values;
    for (const QJsonValue& item : items)
        values.insert(item.toObject().value(QStringLiteral("uuidKey")).toString(),
                      item.toObject().value(QStringLiteral("value")).toString());
    return values;
}

QJsonArray ServerView::EffectImages(const QString& orgId) const
{
    return envelopeData("GET", "/rs/org/depteffect/" + orgId.toStdString()).toArray();
}

void ServerView::EndSession(const std::string& session) const
{
    WORKBENCH::HttpTransport http(m_address);
    // The reply is ignored; SessionWorks can confirm that the session ended.
    http.Send("POST", "/rs/logout", {{"Cookie", "JSESSIONID=" + session}});
}

bool ServerView::SessionWorks(const std::string& session) const
{
    WORKBENCH::HttpTransport http(m_address);
    const auto reply = http.Send("GET", "/rs/user/current", {{"Cookie", "JSESSIONID=" + session}});
    // A 200 reply that is the login page still counts as a session that no longer works.
    return reply.Arrived() && reply.status == 200 && !reply.IsLoginPage();
}

// Each picture differs by its index. The hue steps by 70 degrees and the house shifts 40 pixels
// right, so index 2 uses hue 140 and a house starting at x 260. Hues repeat only after 36
// pictures, and the 4 × 4 window grid always stays inside the 300-pixel square.
QStringList MakePictures(const QString& dir, const QStringList& names)
{
    QStringList paths;
    int index = 0;
    for (const QString& name : names) {
        QImage image(800, 500, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient sky(0, 0, 0, 500);
        sky.setColorAt(0, QColor::fromHsv((index * 70) % 360, 60, 240));
        sky.setColorAt(1, QColor::fromHsv((index * 70) % 360, 140, 160));
        painter.fillRect(image.rect(), sky);
        painter.setBrush(QColor("#f1ede4"));
        painter.setPen(Qt::NoPen);
        painter.drawRect(180 + index * 40, 160, 300, 300);
        painter.setBrush(QColor("#44505e"));
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                painter.drawRect(205 + index * 40 + col * 70, 185 + row * 65, 40, 35);
        painter.end();
        const QString path = dir + QLatin1Char('/') + name;
        // QImage::save picks the format from the name's suffix, so each name needs an image suffix
        // such as .png.
        image.save(path);
        paths << path;
        ++index;
    }
    return paths;
}

}  // namespace e2e
