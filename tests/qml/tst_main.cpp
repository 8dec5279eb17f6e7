#include <QtQuickTest>
#include <QQmlEngine>

#include "qmlwarnings.h"
#include "standins/standincollection.h"

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        qmlRegisterType<StandInCollection>("DeptSurvey.Test", 1, 0, "StandInCollection");
        QmlWarnings::installFatal();
    }
};

QUICK_TEST_MAIN_WITH_SETUP(deptsurvey_qml, Setup)

#include "tst_main.moc"
