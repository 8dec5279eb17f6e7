/*
 * Turns the workbench's command line into a WorkbenchOptions and tells whether a run is driven by
 * something other than a person. ParseWorkbenchOptions first refuses any password argument, then
 * lets QCommandLineParser check the options, and only then copies values over, validating the
 * numeric and yes/no ones and making file paths absolute. Each rejection returns false and, when
 * message is given, puts the reason or the help text there.
 */
#include "WorkbenchOptions.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace WORKBENCH {

bool WorkbenchOptions::Automated() const
{
    // Options that make the run end or answer by itself count; --open-overview and --select-node
    // alone do not, and a quitAfterMs of 0 counts because the unset value is -1.
    return selfTest || !screenshot.isEmpty() || quitAfterMs >= 0 || !answerDialogs.isEmpty() || !exportPdf.isEmpty();
}

bool ParseWorkbenchOptions(const QStringList& arguments, WorkbenchOptions& options, QString* message)
{
    // The scan runs over the raw list before parsing, so "--password=x" gets this explanation
    // instead of the parser's unknown-option error; any argument equal to or starting with these
    // words is refused, wherever it stands.
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--password") || argument.startsWith(QLatin1String("--password="))) {
            if (message)
                *message = QStringLiteral("A password is never taken from the command line (others can read it); "
                                          "use OVERVIEW_PASSWORD, --password-file FILE or the login dialog.");
            return false;
        }
    }
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Project management workbench with the project overview plug-in."));
    parser.addHelpOption();
    const QCommandLineOption server(QStringLiteral("server"),
                                    QStringLiteral("Overview server as HOST:PORT (plain HTTP) or https://HOST:PORT (TLS, "
                                                   "certificate and host name checked)."),
                                    QStringLiteral("HOST:PORT"));
    const QCommandLineOption caFile(QStringLiteral("ca-file"),
                                    QStringLiteral("Also trust the CA certificates in FILE (PEM) for this run, e.g. a "
                                                   "company CA; the system's CAs stay trusted."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("User name for the login."), QStringLiteral("NAME"));
    const QCommandLineOption passwordFile(QStringLiteral("password-file"),
                                          QStringLiteral("File whose first line is the password (else OVERVIEW_PASSWORD, else a dialog)."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption root(QStringLiteral("root"), QStringLiteral("Data root (logs, picture cache)."), QStringLiteral("DIR"));
    const QCommandLineOption plugin(QStringLiteral("plugin"), QStringLiteral("The plug-in library to load."), QStringLiteral("PATH"));
    const QCommandLineOption selfTest(QStringLiteral("self-test"),
                                      QStringLiteral("Load the plug-in and all its QML, then quit; non-zero on any QML warning."));
    const QCommandLineOption openOverview(QStringLiteral("open-overview"), QStringLiteral("Open the project overview page."));
    const QCommandLineOption selectNode(QStringLiteral("select-node"), QStringLiteral("Select this org node at start."), QStringLiteral("ID"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                        QStringLiteral("Write a picture of the window to FILE once the page has loaded, then quit."),
                                        QStringLiteral("FILE"));
    const QCommandLineOption quitAfter(QStringLiteral("quit-after"), QStringLiteral("Quit after MS milliseconds."), QStringLiteral("MS"));
    const QCommandLineOption answerDialogs(QStringLiteral("answer-dialogs"),
                                           QStringLiteral("Answer every question yes or no instead of asking a person."),
                                           QStringLiteral("yes|no"));
    const QCommandLineOption uploadFiles(QStringLiteral("upload-files"),
                                         QStringLiteral("Answer file dialogs with these files (comma-separated)."),
                                         QStringLiteral("A,B"));
    const QCommandLineOption exportPdf(QStringLiteral("export-pdf"),
                                       QStringLiteral("Write the shown node's overview report to FILE once the page has loaded, then quit."),
                                       QStringLiteral("FILE"));
    parser.addOptions({server, caFile, user, passwordFile, root, plugin, selfTest, openOverview, selectNode, screenshot, quitAfter,
                       answerDialogs, uploadFiles});
    parser.addOption(exportPdf);
    // parse() rejects unknown options and options missing their value; its error text goes to the
    // caller unchanged.
    if (!parser.parse(arguments)) {
        if (message)
            *message = parser.errorText();
        return false;
    }
    // Asking for help also returns false, with the help text as the message, so the caller can
    // print it and stop.
    if (parser.isSet(QStringLiteral("help"))) {
        if (message)
            *message = parser.helpText();
        return false;
    }
    if (!parser.positionalArguments().isEmpty()) {
        if (message)
            *message = QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return false;
    }
    // From here on fields are overwritten as they are read, so on a later false return the options
    // already hold the values set above.
    options.server = parser.value(server);
    options.caFile = parser.value(caFile);
    options.user = parser.value(user);
    options.passwordFile = parser.value(passwordFile);
    options.root = parser.value(root);
    options.plugin = parser.value(plugin);
    options.selfTest = parser.isSet(selfTest);
    options.openOverview = parser.isSet(openOverview);
    options.selectNode = parser.value(selectNode);
    options.screenshot = parser.value(screenshot);
    // "--quit-after 1500" gives 1500; "abc" fails toInt and "-5" is below zero, so both are
    // refused; without the option quitAfterMs keeps what it had.
    if (parser.isSet(quitAfter)) {
        bool ok = false;
        options.quitAfterMs = parser.value(quitAfter).toInt(&ok);
        if (!ok || options.quitAfterMs < 0) {
            if (message)
                *message = QStringLiteral("--quit-after needs a number of milliseconds");
            return false;
        }
    }
    options.answerDialogs = parser.value(answerDialogs);
    // An absent option gives the empty string, which is allowed; any value other than exactly
    // "yes" or "no" is refused.
    if (!options.answerDialogs.isEmpty() && options.answerDialogs != QLatin1String("yes") &&
        options.answerDialogs != QLatin1String("no")) {
        if (message)
            *message = QStringLiteral("--answer-dialogs takes yes or no");
        return false;
    }
    // "a.pdf,,b.pdf" yields two entries, each made absolute against the current directory; they
    // are appended, so entries already in the list stay.
    for (const QString& file : parser.value(uploadFiles).split(QLatin1Char(','), Qt::SkipEmptyParts))
        options.uploadFiles << QFileInfo(file.trimmed()).absoluteFilePath();
    // Only set when given, so an absent --export-pdf leaves exportPdf as it was; unlike
    // --screenshot, the path is made absolute here.
    if (parser.isSet(exportPdf))
        options.exportPdf = QFileInfo(parser.value(exportPdf)).absoluteFilePath();
    return true;
}

}  // namespace WORKBENCH
