#pragma once

#include <QString>
#include <QStringList>

namespace WORKBENCH {

// The command line of the workbench. Passwords never travel here: they come from
// OVERVIEW_PASSWORD, a --password-file or the login dialog.
struct WorkbenchOptions
{
    QString server;          // host:port of the overview server, or http(s)://host:port
    QString caFile;          // a CA (PEM) trusted for this run besides the system's
    QString user;
    QString passwordFile;
    QString root;            // data root; empty: the user's application data folder
    QString plugin;          // explicit plug-in library
    bool selfTest = false;
    bool openOverview = false;
    QString selectNode;
    QString screenshot;
    int quitAfterMs = -1;
    QString answerDialogs;   // "", "yes" or "no"
    QStringList uploadFiles;
    QString exportPdf;       // the shown node's report, written once the page has loaded

    bool Automated() const;  // something else than a person drives this run
};

// Parses arguments (arguments[0] is the program). False with a message for bad input.
bool ParseWorkbenchOptions(const QStringList& arguments, WorkbenchOptions& options, QString* message);

}  // namespace WORKBENCH
