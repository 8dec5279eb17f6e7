/*
 * Drives the workbench without a person. It answers dialogs, grabs the window with its embedded Qt
 * Quick windows painted in, waits until the overview page has loaded, compiles the plug-in's QML,
 * runs the self-test, and carries out the steps asked on the command line. The self-test swaps in
 * a message handler that collects QML warnings into a shared list, then restores the previous one.
 * The command-line steps run from a zero-delay timer once the event loop is running. They report
 * to stderr and end the run through QCoreApplication::exit.
 */
#include "Automation.h"

#include "LeftPaneMgr.h"
#include "MainWindow.h"
#include "Workbench.h"

#include "basetools/BaseTools.h"
#include "baseui/BaseUI.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFileInfo>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickView>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace WORKBENCH {
namespace {

// A function-local static, shared by collectingHandler and RunSelfTest.
QStringList& collectedWarnings()
{
    static QStringList list;
    return list;
}

QtMessageHandler& previousHandler()
{
    // Keeps the handler that was active before collectingHandler, so messages are still passed on
    // and the handler can be restored.
    static QtMessageHandler handler = nullptr;
    return handler;
}

void collectingHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The machine's missing runtime folder and what the offscreen platform cannot do are no
    // fault of the QML.
    const bool platformNote = message.startsWith(QLatin1String("QStandardPaths:")) ||
                              message.startsWith(QLatin1String("This plugin does not support"));
    // Only warnings and criticals count as QML faults; debug and info messages pass through
    // uncollected.
    if ((type == QtWarningMsg || type == QtCriticalMsg) && !platformNote)
        collectedWarnings().append(message);
    if (previousHandler())
        previousHandler()(type, context, message);
}

void processEventsFor(int rounds)
{
    // Each round handles pending events for at most 50 ms. For example, processEventsFor(10) gives
    // up to about half a second of event handling.
    for (int i = 0; i < rounds; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Pictures still loading below item; delegates of views are visual children, not QObject ones.
int loadingImages(QQuickItem* item)
{
    if (!item)
        return 0;
    // Status 2 is Image.Loading in Qt Quick's image status enum.
    int loading = item->inherits("QQuickImageBase") && item->property("status").toInt() == 2 ? 1 : 0;
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        loading += loadingImages(child);
    return loading;
}

void report(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace

void InstallAutomationResponders(const WorkbenchOptions& options)
{
    // An empty value installs no responder. "yes" confirms questions; any other value cancels
    // them. Dialogs that are not questions are always answered with OK.
    if (!options.answerDialogs.isEmpty()) {
        const bool yes = options.answerDialogs == QLatin1String("yes");
        BASEUI::SetMessageResponder([yes](const BASEUI::DialogRecord& request) {
            // A question is a MessageBox in question style or an AfxMessageBox with OK and Cancel.
            // With "no", a question gets IDCANCEL while an information box still gets IDOK.
            const bool question = (request.kind == BASEUI::DialogKind::MessageBox && request.style == BASEUI::MSGBOX_QUESTION) ||
                                  (request.kind == BASEUI::DialogKind::AfxMessageBox && request.style == BASEUI::MB_OKCANCEL);
            const int answer = !question || yes ? BASEUI::IDOK : BASEUI::IDCANCEL;
            BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_INFO, L"dialog answered " + std::to_wstring(answer) + L": " + request.text);
            return answer;
        });
    }
    if (!options.uploadFiles.isEmpty()) {
        // The list is copied into the lambda, so the responder keeps it after options is gone.
        const QStringList files = options.uploadFiles;
        BASEUI::SetFileDialogResponder([files](const std::wstring&, std::vector<std::wstring>& paths) {
            // The dialog's first argument is ignored: every file dialog receives the same list of
            // files.
            paths.clear();
            for (const QString& file : files)
                paths.push_back(file.toStdWString());
            BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_INFO, L"file dialog answered with " + files.join(QStringLiteral(", ")).toStdWString());
            return BASEUI::IDOK;
        });
    }
}

namespace {

// What a Qt Quick window shows. Without a window system (offscreen) the software renderer does
// not grab a child window; its scene is then rendered into an image of its own.
QImage grabQuickWindow(QQuickWindow* quick)
{
    // A null image is returned as it is when there is no content item to fall back on.
    QImage image = quick->grabWindow();
    if (!image.isNull() || !quick->contentItem())
        return image;
    QSharedPointer<QQuickItemGrabResult> result = quick->contentItem()->grabToImage();
    if (!result)
        return image;
    bool ready = false;
    QObject::connect(result.data(), &QQuickItemGrabResult::ready, [&ready] { ready = true; });
    // Events are pumped for up to 10 s until the grab signals ready. On timeout the null window
    // grab is returned.
    QDeadlineTimer deadline(10000);
    while (!ready && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return ready ? result->image() : image;
}

}  // namespace

QImage GrabWindow(QWidget* window)
{
    // The image is converted to ARGB32 so that QPainter can draw the Quick windows onto it.
    QImage image = window->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QWindow* top = window->windowHandle();
    if (!top)
        return image;
    QPainter painter(&image);
    // Every visible Qt Quick window in the application is checked. Only windows whose parent chain
    // reaches the grabbed window are drawn.
    for (QWindow* embedded : QGuiApplication::allWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(embedded);
        if (!quick || !quick->isVisible() || quick == top)
            continue;
        // A child window's position is relative to its parent; climb up to the window grabbed.
        QPoint at = quick->position();
        QWindow* up = quick->parent(QWindow::ExcludeTransients);
        while (up && up != top) {
            at += up->position();
            up = up->parent(QWindow::ExcludeTransients);
        }
        // up is null when the chain ends at some other top-level window; such windows are skipped.
        if (up == top)
            painter.drawImage(at, grabQuickWindow(quick));
    }
    return image;
}

bool WaitForOverviewLoaded(Workbench& workbench, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QQuickView* view = workbench.OverviewView();
        // The page loads in jobs of its own; it says when none is left.
        QObject* viewModel =
            view ? view->rootContext()->contextProperty(QStringLiteral("viewModel")).value<QObject*>() : nullptr;
        const bool working = viewModel && viewModel->property("working").toBool();
        // The page has loaded only when all of these hold: the view is not Loading, it has a root
        // object, the view model is not working, and no image below the content item is loading.
        const bool loaded = view && view->status() != QQuickView::Loading && view->rootObject() && !working &&
                            loadingImages(view->contentItem()) == 0;
        if (loaded) {
            // One more round so that what was loaded is laid out and drawn.
            processEventsFor(3);
            return true;
        }
        if (deadline.hasExpired())
            return false;
    }
}

// Each file is only compiled into a component, never instantiated. Every file's errors are
// appended to the list.
QStringList CompileQmlResources(const QString& resourceFolder, int* fileCount)
{
    QStringList errors;
    int count = 0;
    QQmlEngine engine;
    QDirIterator it(resourceFolder, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        ++count;
        // Paths from the resource iterator begin with ":", so ":/commands/X.qml" becomes
        // "qrc:/commands/X.qml".
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc") + path));
        if (component.isError()) {
            for (const QQmlError& error : component.errors())
                errors << error.toString();
        }
    }
    if (fileCount)
        *fileCount = count;
    return errors;
}

int RunSelfTest(Workbench& workbench)
{
    // Without the plug-in the test stops here with 2, before any handler is swapped.
    if (!workbench.PluginLoaded()) {
        report(QStringLiteral("self-test: %1").arg(workbench.PluginMessage()));
        return 2;
    }
    // The collector is installed before compiling, so warnings from both the compile and the page
    // opening are gathered.
    previousHandler() = qInstallMessageHandler(collectingHandler);
    int files = 0;
    QStringList errors = CompileQmlResources(QStringLiteral(":/commands/DeptSurvey/UI/Qml"), &files);
    // Finding no QML file counts as a failure, not as a pass.
    if (files == 0)
        errors << QStringLiteral("no QML found below :/commands/DeptSurvey/UI/Qml");

    // The page itself, opened and closed through the command as a person would.
    workbench.Show();
    // The first toggle opens the page and the second one closes it.
    const bool opened = workbench.ToggleOverview();
    processEventsFor(10);
    QQuickView* view = workbench.OverviewView();
    if (!opened || !view || view->status() != QQuickView::Ready || !view->rootObject())
        errors << QStringLiteral("the overview page did not open");
    workbench.ToggleOverview();
    processEventsFor(5);
    // The previous handler is restored before the warnings are merged in, so later messages are no
    // longer collected.
    qInstallMessageHandler(previousHandler());

    errors << collectedWarnings();
    for (const QString& error : errors)
        report(QStringLiteral("self-test: %1").arg(error));
    // Any compile error, open failure or collected warning gives 1.
    if (!errors.isEmpty())
        return 1;
    report(QStringLiteral("self-test: %1 QML files loaded, overview page opened and closed").arg(files));
    return 0;
}

namespace {

// Hears the end of the page's report job.
class ReportWatch : public QObject
{
    Q_OBJECT
public:
    bool finished = false;
    bool written = false;
public slots:
    // The slot is connected by its string signature, so this class needs moc. That is why the file
    // includes Automation.moc at its end.
    void ended(const QString&, bool ok)
    {
        finished = true;
        written = ok;
    }
};

// The page's own report of the node it shows, written through the view model as "导出PDF…" does.
int ExportOverviewPdf(Workbench& workbench, const QString& path)
{
    // Every failure of the export gives status 5.
    if (!WaitForOverviewLoaded(workbench, 30000)) {
        report(QStringLiteral("the overview page had not finished loading after 30 s"));
        return 5;
    }
    QQuickView* view = workbench.OverviewView();
    QObject* viewModel = view ? view->rootContext()->contextProperty(QStringLiteral("viewModel")).value<QObject*>() : nullptr;
    // The report is written by a job of the page, which signals its end.
    ReportWatch watch;
    bool started = false;
    // The signal is connected before writeReport is invoked, so a job that ends at once is still
    // heard. The chain fails when there is no view model, no such signal, no such method, or when
    // the method returns false.
    if (!viewModel ||
        !QObject::connect(viewModel, SIGNAL(reportWritten(QString,bool)), &watch, SLOT(ended(QString,bool))) ||
        !QMetaObject::invokeMethod(viewModel, "writeReport", Q_RETURN_ARG(bool, started), Q_ARG(QString, path)) ||
        !started) {
        report(QStringLiteral("cannot write the report %1").arg(path));
        return 5;
    }
    QDeadlineTimer deadline(60000);
    // The wait also ends when the overview view changes, for example when the page is closed; the
    // report then counts as not written.
    while (!watch.finished && !deadline.hasExpired() && view == workbench.OverviewView())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    if (!watch.finished || !watch.written) {
        report(QStringLiteral("cannot write the report %1").arg(path));
        return 5;
    }
    report(QStringLiteral("report written to %1").arg(path));
    return 0;
}

}  // namespace

void ScheduleAutomation(Workbench& workbench)
{
    const WorkbenchOptions& options = workbench.Options();
    // A negative value never quits; 0 quits at the first turn of the loop.
    if (options.quitAfterMs >= 0)
        QTimer::singleShot(options.quitAfterMs, qApp, [] { QCoreApplication::exit(0); });
    // The zero-delay timer runs the steps once exec has started. With workbench as the context,
    // the timer is dropped if the workbench is destroyed first.
    QTimer::singleShot(0, &workbench, [&workbench] {
        const WorkbenchOptions& opts = workbench.Options();
        int status = 0;
        if (!opts.selectNode.isEmpty() && !workbench.LeftPane()->SelectNode(opts.selectNode.toStdWString())) {
            report(QStringLiteral("no org node with id %1").arg(opts.selectNode));
            // Status codes: 3 for a missing node or page, 5 for the export, 4 for the screenshot.
            status = 3;
        }
        if (opts.openOverview && !workbench.ToggleOverview()) {
            report(QStringLiteral("the overview page did not open: %1").arg(workbench.PluginMessage()));
            status = 3;
        }
        // The export runs only when the earlier steps succeeded. Without a screenshot, the run
        // ends right here with the export's status.
        if (!opts.exportPdf.isEmpty() && status == 0) {
            status = ExportOverviewPdf(workbench, opts.exportPdf);
            if (opts.screenshot.isEmpty()) {
                QCoreApplication::exit(status);
                return;
            }
        }
        if (!opts.screenshot.isEmpty()) {
            // The wait happens only when the page was opened successfully; otherwise the window is
            // grabbed as it is.
            if (opts.openOverview && status == 0 && !WaitForOverviewLoaded(workbench, 30000))
                report(QStringLiteral("the overview page had not finished loading after 30 s"));
            processEventsFor(5);
            const QImage image = GrabWindow(workbench.Window());
            // QImage picks the image format from the file's suffix.
            if (!image.save(opts.screenshot)) {
                report(QStringLiteral("cannot write the screenshot %1").arg(opts.screenshot));
                status = 4;
            } else {
                report(QStringLiteral("screenshot written to %1").arg(QFileInfo(opts.screenshot).absoluteFilePath()));
            }
            QCoreApplication::exit(status);
        } else if (status != 0) {
            QCoreApplication::exit(status);
        }
    });
}

}  // namespace WORKBENCH

#include "Automation.moc"
