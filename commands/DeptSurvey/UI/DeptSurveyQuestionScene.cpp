/*
 * Shows a QML question scene in a modal frameless dialog and reports whether it was accepted.
 * canAskPerson decides whether such a dialog can be shown at all. runQuestionScene builds the
 * dialog, ties the scene's accepted and rejected signals to it, runs its modal loop and only then
 * hands the root to collect.
 */
#include "DeptSurveyQuestionScene.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QVBoxLayout>

namespace DEPTSURVEYVM {

bool canAskPerson()
{
    // Without a QApplication there is no widget to host the dialog, as in a core or GUI-only
    // application.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    // These platforms draw to no real screen, so a question would wait for an answer nobody sees.
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

bool runQuestionScene(const char* source, QSize size, QWidget* parent, const std::function<void(QQuickItem*)>& setup,
                      const std::function<void(QQuickItem*)>& whileOpen,
                      const std::function<void(QQuickItem*)>& collect)
{
    QDialog dialog(parent ? parent : QApplication::activeWindow(), Qt::FramelessWindowHint | Qt::Dialog);
    dialog.setModal(true);
    auto* view = new QQuickView();
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    // The container takes ownership of the view and is a child of the dialog, so the view is
    // deleted with the dialog on return.
    QWidget* container = QWidget::createWindowContainer(view, &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
    dialog.resize(size);

    view->setSource(QUrl(QString::fromLatin1(source)));
    QQuickItem* root = view->rootObject();
    // A scene that failed to load returns false before exec, so no empty dialog is shown.
    if (!root)
        return false;
    if (setup)
        setup(root);
    QObject::connect(root, SIGNAL(accepted()), &dialog, SLOT(accept()));
    QObject::connect(root, SIGNAL(rejected()), &dialog, SLOT(reject()));

    if (whileOpen)
        QMetaObject::invokeMethod(&dialog, [root, whileOpen] { whileOpen(root); }, Qt::QueuedConnection);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (collect)
        collect(root);
    return true;
}

}  // namespace DEPTSURVEYVM
