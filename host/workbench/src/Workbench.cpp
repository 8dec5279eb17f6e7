/*
 * Assembles the workbench. Start prepares the data root, creates the service managers and
 * registers them with the framework core, builds the main window with its docks and window
 * managers, logs in, and loads and initializes the plug-in; Show then shows the window and starts
 * the plug-in. Every manager the core accepts is recorded in m_registered, which Shutdown walks
 * backwards after destroying the window and before freeing the objects. The home page is rebuilt
 * whenever the session changes or the org tree loads. Helpers decide whether there is a real
 * display and read the password from a private file or the environment.
 */
#include "Workbench.h"

#include "CmdMgr.h"
#include "CurProjectMgr.h"
#include "DocOperMgr.h"
#include "FileTransferMgrs.h"
#include "FunctionLogMgr.h"
#include "LeftPaneMgr.h"
#include "LoginDialog.h"
#include "MainWindow.h"
#include "OrgDeptMgr.h"
#include "Panels.h"
#include "RestServiceMgr.h"
#include "WebServiceMgr.h"
#include "WindowMgrs.h"

#include "basecore/BaseCoreData.h"
#include "basecore/CmdObject.h"
#include "basetools/BaseTools.h"
#include "baseui/BaseUI.h"

#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickView>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QStandardPaths>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include <sys/stat.h>

namespace WORKBENCH {

bool HasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    // An empty platform name, "offscreen" and "minimal" all count as no display.
    return !platform.isEmpty() && platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void ChooseQuickRenderer()
{
    // Without a display the software scene graph is used, unless QT_QUICK_BACKEND already names
    // one. Qt needs this before the first Quick window is created.
    if (!HasDisplay() && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
}

namespace {

// path as one word for a shell command line.
QString ShellWord(const QString& path)
{
    // A word made only of these characters goes out unquoted; anything else is single-quoted.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./,:=+@%-]+$"));
    // chmod would take a leading "-" for an option.
    const QString word = path.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + path : path;
    if (plain.match(word).hasMatch())
        return word;
    QString quoted = word;
    // Inside single quotes a quote is written as close, escaped quote, reopen: it's becomes
    // 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace

// With no file named, the password comes from OVERVIEW_PASSWORD. A named file that cannot be used
// gives an empty password and a reason in message; the environment is not tried then.
QString PasswordFromEnvironment(const QString& passwordFile, QString* message)
{
    if (!passwordFile.isEmpty()) {
        QFile file(passwordFile);
        if (!file.open(QIODevice::ReadOnly)) {
            if (message)
                *message = QStringLiteral("password file %1 not readable: %2").arg(passwordFile, file.errorString());
            return {};
        }
        // As ssh does with a private key: a password others may read (or change) is not used. The
        // mode is that of the file opened, not of whatever the name points to a moment later.
        struct stat status {};
        if (::fstat(file.handle(), &status) != 0) {
            if (message)
                *message = QStringLiteral("password file %1: cannot read its mode").arg(passwordFile);
            return {};
        }
        // 077 covers the group and other bits: mode 0640 is refused and printed as 0640 in octal,
        // while 0600 passes.
        if ((status.st_mode & 077) != 0) {
            if (message)
                *message = QStringLiteral("password file %1 is open to other users (mode %2); run: chmod 600 %3")
                               .arg(passwordFile)
                               .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'))
                               .arg(ShellWord(passwordFile));
            return {};
        }
        // Only the first line counts; trailing CR and LF are removed, so a file saved with CRLF
        // endings works too.
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        return QString::fromUtf8(line);
    }
    return qEnvironmentVariable("OVERVIEW_PASSWORD");
}

Workbench::Workbench(WorkbenchOptions options, QObject* parent) : QObject(parent), m_options(std::move(options)) {}

Workbench::~Workbench()
{
    // Shutdown does nothing when Start never ran or Shutdown already did.
    Shutdown();
}

bool Workbench::registerMgr(BASECORE::FRAME::IMgrObject* mgr, QString* message)
{
    // A key already taken fails, and the manager is not recorded, so Shutdown removes only those
    // the core accepted.
    if (!BASECORE::FRAME::GetMainBaseCore()->AddMgr(mgr)) {
        if (message)
            *message = QStringLiteral("manager key already taken: %1").arg(QString::fromStdWString(mgr->GetName()));
        return false;
    }
    m_registered.push_back(mgr);
    return true;
}

bool Workbench::Start(QString* message)
{
    // A second Start returns true without doing anything.
    if (m_started)
        return true;
    // An empty root option means the platform's app data folder; it is made absolute before
    // SetSysRoot gets it.
    m_root = m_options.root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : m_options.root;
    m_root = QFileInfo(m_root).absoluteFilePath();
    // A root made here is private; one that exists is the user's choice and stays as it is.
    if (m_root.isEmpty() || !BASETOOLS::MakePrivateDir(m_root.toStdWString()) || !QFileInfo(m_root).isWritable()) {
        if (message)
            *message = QStringLiteral("data root %1 is not a writable folder").arg(m_root);
        return false;
    }
    BASETOOLS::SetSysRoot(m_root.toStdWString());
    // Set before the managers exist, so even when a registration fails below, Shutdown still
    // removes what was registered and frees what was made.
    m_started = true;

    m_web = std::make_unique<CWebServiceMgr>();
    m_rest = std::make_unique<CRestServiceMgr>();
    m_upload = std::make_unique<CFileUploadMgr>();
    m_download = std::make_unique<CFileDownloadMgr>();
    m_orgDept = std::make_unique<COrgDeptMgr>(m_tree);
    m_curProject = std::make_unique<CCurProjectMgr>();
    m_leftPane = std::make_unique<CLeftPaneMgr>(m_tree);
    m_functionLog = std::make_unique<CFunctionLogMgr>();
    m_cmdMgr = std::make_unique<CCmdMgr>();
    m_docOper = std::make_unique<CDocOperMgr>();
    // This order decides Shutdown's, which removes the managers in reverse.
    for (BASECORE::FRAME::IMgrObject* mgr :
         std::initializer_list<BASECORE::FRAME::IMgrObject*>{m_web.get(), m_rest.get(), m_upload.get(), m_download.get(),
                                                            m_orgDept.get(), m_curProject.get(), m_leftPane.get(),
                                                            m_functionLog.get(), m_cmdMgr.get(), m_docOper.get()}) {
        if (!registerMgr(mgr, message))
            return false;
    }

    // buildWindow uses the left pane, web, current project, function log and command managers made
    // above.
    buildWindow();
    for (const auto& mgr : m_windowMgrs) {
        if (!registerMgr(mgr.get(), message))
            return false;
    }

    // After the window, so a login dialog can use it as parent. A failed login only sets
    // m_loginMessage and does not stop Start.
    login();

    if (!m_plugin.Load(PluginHost::Candidates(m_options.plugin, QCoreApplication::applicationDirPath())))
        m_plugin.Unload(nullptr);
    // Commands start once the main window's manager is there.
    m_plugin.Initialize(m_cmdMgr.get());
    // Enabled only if the plug-in registered the overview command; otherwise the tooltip shows the
    // plug-in's message.
    if (QToolButton* button = m_window->RibbonButton(QString::fromStdWString(kOverviewCmdKey))) {
        button->setEnabled(m_cmdMgr->GetCmd(kOverviewCmdKey) != nullptr);
        button->setToolTip(button->isEnabled() ? QStringLiteral("打开或关闭项目概况") : m_plugin.Message());
    }
    updateHomePage();
    return true;
}

void Workbench::buildWindow()
{
    m_window = std::make_unique<MainWindow>();
    // Owned by m_windowMgrs; m_mainWindowMgr is a second pointer kept for the shown and closing
    // notifications.
    auto* mainWindowMgr = new CMainWindowUIMgr(m_window.get());
    m_mainWindowMgr = mainWindowMgr;
    m_windowMgrs.emplace_back(mainWindowMgr);
    m_windowMgrs.emplace_back(new CRibbonBarMgr(m_window.get()));
    m_windowMgrs.emplace_back(new CDisclosureMgr(m_window.get()));

    const auto addDock = [this](const QString& title, const QString& name, QWidget* content, Qt::DockWidgetArea area) {
        // Each dock is a child of the window and named, so the lookup by name below finds it.
        auto* dock = new QDockWidget(title, m_window.get());
        dock->setObjectName(name);
        dock->setWidget(content);
        m_window->addDockWidget(area, dock);
        return dock;
    };
    addDock(QStringLiteral("组织机构"), QStringLiteral("leftDock"), m_leftPane->CreateView(nullptr), Qt::LeftDockWidgetArea);
    addDock(QStringLiteral("连接"), QStringLiteral("topDock"), new ConnectionBar(m_web.get(), m_leftPane.get()),
            Qt::TopDockWidgetArea);
    addDock(QStringLiteral("节点属性"), QStringLiteral("rightDock"),
            new NodePropertiesPanel(m_leftPane.get(), m_curProject.get()), Qt::RightDockWidgetArea);
    m_logPanel = new LogPanel;
    QDockWidget* bottom = addDock(QStringLiteral("日志"), QStringLiteral("bottomDock"), m_logPanel, Qt::BottomDockWidgetArea);
    QDockWidget* left = m_window->findChild<QDockWidget*>(QStringLiteral("leftDock"));
    // Starting sizes: the left dock 320 pixels wide, the bottom dock 160 pixels high.
    m_window->resizeDocks({left}, {320}, Qt::Horizontal);
    m_window->resizeDocks({bottom}, {160}, Qt::Vertical);
    connect(m_functionLog.get(), &CFunctionLogMgr::functionLogged, m_logPanel, &LogPanel::AppendFunctionUse);

    m_window->AddRibbonButton(QStringLiteral("项目"), QStringLiteral("项目概况"), QString::fromStdWString(kOverviewCmdKey),
                              QString());
    if (QToolButton* button = m_window->RibbonButton(QString::fromStdWString(kOverviewCmdKey)))
        button->setIcon(m_window->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_window->onRibbonClicked = [this](const QString& cmdKey) {
        // The plug-in's message appears only when the command is not registered at all; a
        // registered command that returns false shows nothing.
        if (!ExecuteCommand(cmdKey.toStdWString()) && !m_cmdMgr->GetCmd(cmdKey.toStdWString()))
            BASEUI::ShowMessageBox(m_plugin.Message().toStdWString(), BASEUI::MSGBOX_NOTICE);
    };
    // Both signals rebuild the home page, so the login state and the node count stay current.
    connect(m_web.get(), &CWebServiceMgr::sessionChanged, this, [this] { updateHomePage(); });
    connect(m_leftPane.get(), &CLeftPaneMgr::treeLoaded, this, [this] { updateHomePage(); });
}

void Workbench::login()
{
    // Without a server nothing is tried; the home page shows this message.
    if (m_options.server.isEmpty()) {
        m_loginMessage = QStringLiteral("No server given (--server HOST:PORT); working offline.");
        return;
    }
    // Before the first connection, so that the plug-in's connections trust it too.
    QString caProblem;
    // A CA file that cannot be trusted ends the login before any password is read.
    if (!m_options.caFile.isEmpty() && !TrustCaFile(m_options.caFile, &caProblem)) {
        m_loginMessage = QStringLiteral("Not logged in at %1: %2").arg(m_options.server, caProblem);
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, m_loginMessage.toStdWString());
        return;
    }
    m_web->SetServerAddress(m_options.server);
    QString problem;
    // A refused password file gives an empty password, so Relogin skips the stored login and goes
    // to the prompt with problem as its reason.
    const QString password = PasswordFromEnvironment(m_options.passwordFile, &problem);
    if (!problem.isEmpty())
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, problem.toStdWString());
    m_web->SetCredentials(m_options.user, password);
    // Without a display, or in automated runs, no prompt is set, so Relogin fails without asking
    // when the stored password is missing or wrong.
    if (HasDisplay() && !m_options.Automated()) {
        const QString server = m_options.server;
        MainWindow* window = m_window.get();
        m_web->SetLoginPrompt([server, window](QString& user, QString& pw, const QString& reason) {
            return LoginDialog::Ask(server, user, pw, reason, window);
        });
    }
    // A refused password file is what the dialog, or else the result, says first.
    if (!m_web->Relogin(problem)) {
        // Reason order: the last login error, then the password-file problem, then a generic note.
        // For example, with no password at all and no dialog, Login never ran and the generic note
        // is used.
        QString why = m_web->LastError();
        if (why.isEmpty())
            why = problem;
        if (why.isEmpty())
            why = QStringLiteral("no password (OVERVIEW_PASSWORD, --password-file or the login dialog)");
        m_loginMessage = QStringLiteral("Not logged in at %1: %2").arg(m_options.server, why);
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, m_loginMessage.toStdWString());
        return;
    }
    QString error;
    // The session stays even when the org tree fails to load; only the message tells of it.
    if (!m_leftPane->Reload(&error))
        m_loginMessage = QStringLiteral("Logged in, but the org tree did not load: %1").arg(error);
}

void Workbench::updateHomePage()
{
    if (!m_window)
        return;
    QString html = QStringLiteral("<h1>项目管理工作台</h1>");
    // Server and user are escaped because they go into the page's rich text.
    if (m_web->IsLoggedIn())
        html += QStringLiteral("<p>已登录 %1（用户 %2），组织机构 %3 个节点。</p>")
                    .arg(m_web->ServerAddress().toHtmlEscaped(), m_web->UserName().toHtmlEscaped())
                    .arg(m_tree.Size());
    else if (!m_loginMessage.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(m_loginMessage.toHtmlEscaped());
    if (m_plugin.IsLoaded())
        html += QStringLiteral("<p>在左侧选择项目部或单位工程，然后点击功能区的“项目概况”。</p>");
    else if (!m_plugin.Message().isEmpty())
        html += QStringLiteral("<p style='color:#b00020'>%1</p>").arg(m_plugin.Message().toHtmlEscaped());
    m_window->SetHomeText(html);
}

void Workbench::Show()
{
    if (!m_window)
        return;
    m_window->show();
    m_mainWindowMgr->NotifyShown();
    // The plug-in starts only after the window is visible and the observers have been told.
    m_plugin.Startup();
}

bool Workbench::ExecuteCommand(const std::wstring& cmdKey)
{
    // False before Start and after Shutdown, when there is no command manager.
    return m_cmdMgr && m_cmdMgr->ExecuteCmd(cmdKey);
}

void Workbench::Shutdown()
{
    if (!m_started)
        return;
    m_started = false;
    // Observers hear of closing only if the window was actually showing.
    if (m_mainWindowMgr && m_window && m_window->isVisible())
        m_mainWindowMgr->NotifyClosing();
    // The plug-in goes first, while every manager it may use still exists.
    m_plugin.Unload(m_cmdMgr.get());
    // The window goes while the managers are still registered: pages that are destroyed
    // with it unregister their observers by key.
    m_window.reset();
    // Removed in reverse order of registration.
    for (auto it = m_registered.rbegin(); it != m_registered.rend(); ++it)
        BASECORE::FRAME::GetMainBaseCore()->RemoveMgr(*it);
    m_registered.clear();
    // Cleared before m_windowMgrs frees the object it points to.
    m_mainWindowMgr = nullptr;
    m_windowMgrs.clear();
    // Freed in reverse order of creation, m_web last.
    m_docOper.reset();
    m_cmdMgr.reset();
    m_functionLog.reset();
    m_leftPane.reset();
    m_curProject.reset();
    m_orgDept.reset();
    m_download.reset();
    m_upload.reset();
    m_rest.reset();
    m_web.reset();
}

// Returns a visible QQuickView whose root context carries a viewModel property and whose chain of
// parent windows reaches this workbench's top-level window; otherwise null.
QQuickView* Workbench::OverviewView() const
{
    QWindow* top = m_window ? m_window->windowHandle() : nullptr;
    if (!top)
        return nullptr;
    for (QWindow* window : QGuiApplication::allWindows()) {
        auto* view = qobject_cast<QQuickView*>(window);
        if (!view || !view->rootContext() || !view->rootContext()->contextProperty(QStringLiteral("viewModel")).isValid())
            continue;
        // A page taken out of the window (or left over from an earlier window) does not count.
        for (QWindow* up = view->parent(); up; up = up->parent()) {
            if (up == top)
                return view->isVisible() ? view : nullptr;
        }
    }
    return nullptr;
}

}  // namespace WORKBENCH
