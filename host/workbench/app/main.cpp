/*
 * Starts the workbench: it answers --help before any display is needed, then parses the options,
 * installs the dialog responders, starts the workbench and either runs the self-test or shows the
 * window and runs the event loop. Exit statuses are 0 for usage text, 2 for rejected options or a
 * failed start, and 3 when an automated run against a server has no session. Otherwise the status
 * comes from the self-test or from the event loop, which ScheduleAutomation's steps may end early.
 */
#include "Automation.h"
#include "Workbench.h"
#include "WebServiceMgr.h"
#include "WorkbenchOptions.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // --help needs no window system: answer it before the application looks for a display.
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg != QLatin1String("--help") && arg != QLatin1String("-h"))
            continue;
        // A core application alone is enough to fill arguments() and the name shown in the usage
        // text. The parser's return value is ignored here, because the message alone decides the
        // answer.
        QCoreApplication core(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("workbench"));
        WORKBENCH::WorkbenchOptions options;
        QString message;
        WORKBENCH::ParseWorkbenchOptions(QCoreApplication::arguments(), options, &message);
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        // A message that begins with "Usage:" is the help answer and exits with 0; any other text
        // means the options were rejected, which gives 2.
        return message.startsWith(QLatin1String("Usage:")) ? 0 : 2;
    }

    // Qt takes this attribute only when it is set before the application object is constructed.
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("workbench"));
    QApplication::setOrganizationName(QStringLiteral("ProjectOverview"));
    WORKBENCH::ChooseQuickRenderer();

    WORKBENCH::WorkbenchOptions options;
    QString message;
    if (!WORKBENCH::ParseWorkbenchOptions(QApplication::arguments(), options, &message)) {
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        return message.startsWith(QLatin1String("Usage:")) ? 0 : 2;
    }
    // The responders are in place before Start, so a dialog raised while starting is already
    // answered.
    WORKBENCH::InstallAutomationResponders(options);

    WORKBENCH::Workbench workbench(options);
    if (!workbench.Start(&message)) {
        std::fprintf(stderr, "workbench: %s\n", message.toLocal8Bit().constData());
        return 2;
    }
    // The self-test pumps events itself and never enters exec.
    if (options.selfTest)
        return WORKBENCH::RunSelfTest(workbench);

    // A missing plug-in or a failed login is only reported; the window still opens.
    if (!workbench.PluginLoaded())
        std::fprintf(stderr, "workbench: %s\n", workbench.PluginMessage().toLocal8Bit().constData());
    if (!workbench.LoginMessage().isEmpty())
        std::fprintf(stderr, "workbench: %s\n", workbench.LoginMessage().toLocal8Bit().constData());
    // Without a person nobody could log in later: an automated run against a server needs the session.
    if (!options.server.isEmpty() && !workbench.Web()->IsLoggedIn() && (options.Automated() || !WORKBENCH::HasDisplay()))
        return 3;

    // ScheduleAutomation only queues timers; they fire once exec runs. Shutdown follows after the
    // loop has ended.
    workbench.Show();
    WORKBENCH::ScheduleAutomation(workbench);
    const int status = QApplication::exec();
    workbench.Shutdown();
    return status;
}
