#pragma once

#include "WorkbenchOptions.h"

#include <QImage>
#include <QString>
#include <QStringList>

class QWidget;

namespace WORKBENCH {

class Workbench;

// Dialog responders for runs without a person: questions answered yes or no, file dialogs
// answered with the given files. Each answer is written to the host log.
void InstallAutomationResponders(const WorkbenchOptions& options);

// The window as a person sees it, with the Qt Quick pages drawn in (a plain widget grab
// leaves embedded windows empty).
QImage GrabWindow(QWidget* window);

// Runs the event loop until the overview page's scene is ready and none of its pictures is
// still loading, for at most timeoutMs. False when the time ran out or no page was made.
bool WaitForOverviewLoaded(Workbench& workbench, int timeoutMs);

// Compiles every QML file below the resource folder; returns the errors, empty when all load.
QStringList CompileQmlResources(const QString& resourceFolder, int* fileCount = nullptr);

// The whole self-test: plug-in present, its QML compiles, the overview page opens and closes
// without a QML warning. Returns the process exit status; problems are written to stderr.
int RunSelfTest(Workbench& workbench);

// Starts the steps asked on the command line (select a node, open the page, screenshot, quit).
// The steps run from the event loop; the exit status is set through QCoreApplication::exit.
void ScheduleAutomation(Workbench& workbench);

}  // namespace WORKBENCH
