/*
 * Entry point of the Qt Quick test run. The setup object registers both types under the test
 * import before any engine exists and makes QML warnings fatal, and it does so again once each
 * engine is available.
 */
#include <QtQuickTest>
#include <QQmlEngine>

#include "qmlwarnings.h"
#include "standins/filedrag.h"
#include "standins/standincollection.h"

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        qmlRegisterType<StandInCollection>("DeptSurvey.Test", 1, 0, "StandInCollection");
        qmlRegisterType<FileDrag>("DeptSurvey.Test", 1, 0, "FileDrag");
        QmlWarnings::installFatal();
    }

    // The test runner installs its own message handler; script errors of the engine still end the run.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // Every error in a batch the engine reports ends the process at the first one.
        QObject::connect(engine, &QQmlEngine::warnings, [](const QList<QQmlError> &errors) {
            for (const QQmlError &error : errors)
                qFatal("QML warning treated as an error: %s", qPrintable(error.toString()));
        });
        QmlWarnings::installFatal();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(deptsurvey_qml, Setup)

#include "tst_main.moc"
