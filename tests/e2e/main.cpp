#include "Workbench.h"

#include <QApplication>
#include <QMutex>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Warnings and errors that name one of the module's QML files. The page runs here with the real
// view model and server data, so a binding that breaks only on real data shows up.
QStringList g_qmlProblems;
QMutex g_qmlProblemsLock;
QtMessageHandler g_previousHandler = nullptr;

void RecordQmlProblems(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg && text.contains(QLatin1String("qrc:/"))) {
        QMutexLocker lock(&g_qmlProblemsLock);
        g_qmlProblems << text;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

}  // namespace

// The workbench and the plug-in's pages need a QApplication; ctest runs it on the offscreen platform.
int main(int argc, char** argv)
{
    QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    WORKBENCH::ChooseQuickRenderer();
    g_previousHandler = qInstallMessageHandler(RecordQmlProblems);
    ::testing::InitGoogleTest(&argc, argv);
    int status = RUN_ALL_TESTS();
    if (!g_qmlProblems.isEmpty()) {
        std::fprintf(stderr, "%d QML warning(s) while the page ran:\n", int(g_qmlProblems.size()));
        for (const QString& problem : g_qmlProblems)
            std::fprintf(stderr, "  %s\n", qPrintable(problem));
        status = 1;
    }
    return status;
}
