#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Catches every warning while QML runs (a script error, a failed binding, a missing picture, a layout loop).
namespace QmlWarnings {

inline QtMessageHandler &previousHandler()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline QStringList &collected()
{
    static QStringList list;
    return list;
}

inline QMutex &mutex()
{
    static QMutex m;
    return m;
}

inline bool fromQml(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    Q_UNUSED(context);
    if (type != QtWarningMsg && type != QtCriticalMsg)
        return false;
    // Every warning counts except the note about the test machine's missing runtime folder.
    return !message.startsWith(QLatin1String("QStandardPaths:"));
}

inline void collectingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (fromQml(type, context, message)) {
        QMutexLocker lock(&mutex());
        collected().append(message);
    }
    if (previousHandler())
        previousHandler()(type, context, message);
}

inline void fatalHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (previousHandler())
        previousHandler()(type, context, message);
    if (fromQml(type, context, message))
        qFatal("QML warning treated as an error: %s", qPrintable(message));
}

// Records QML warnings; read and reset them with take().
inline void installCollecting()
{
    const QtMessageHandler previous = qInstallMessageHandler(collectingHandler);
    if (previous != collectingHandler)
        previousHandler() = previous;
}

// Aborts the test run at the first QML warning.
// Installing it a second time (the test runner offers two points) keeps the first handler to pass on to:
// chaining to itself would recurse at the first warning.
inline void installFatal()
{
    const QtMessageHandler previous = qInstallMessageHandler(fatalHandler);
    if (previous != fatalHandler)
        previousHandler() = previous;
}

inline QStringList take()
{
    QMutexLocker lock(&mutex());
    QStringList list = collected();
    collected().clear();
    return list;
}

} // namespace QmlWarnings
