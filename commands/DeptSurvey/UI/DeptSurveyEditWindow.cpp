/*
 * Builds the frameless edit dialog around a QQuickView and, once QML is loaded, wires the scene's
 * title-bar, close and upload signals to the dialog and the view model. The two calls have to come
 * in order, with a QML source loaded in between, because connectDeptSurveyEditWindow needs the
 * view's root object.
 */
#include "DeptSurveyEditWindow.h"

#include <QDialog>
#include <QQuickItem>
#include <QQuickView>
#include <QVBoxLayout>
#include <QWidget>

QDialog* createDeptSurveyEditWindow(QWidget* parent, QQuickView** view)
{
    auto* dialog = new QDialog(parent, Qt::WindowFlags());
    // Once closed, the dialog deletes itself and its child widgets, including the container that
    // owns the view, so any pointers the caller kept become stale.
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    auto* quickView = new QQuickView();
    QWidget* container = QWidget::createWindowContainer(quickView, dialog, Qt::WindowFlags());

    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(container, 0, Qt::Alignment());
    layout->setContentsMargins(0, 0, 0, 0);

    // The QML scene draws its own title bar.
    dialog->setWindowFlags(dialog->windowFlags() | Qt::FramelessWindowHint);
    dialog->setMinimumHeight(800);
    dialog->setMinimumWidth(800);
    // The root item is resized with the view, so the QML layout follows the dialog, which is at
    // least 800 by 800.
    quickView->setResizeMode(QQuickView::SizeRootObjectToView);

    if (view)
        *view = quickView;
    return dialog;
}

void connectDeptSurveyEditWindow(QDialog* dialog, QQuickView* view, QObject* viewModel)
{
    if (!dialog || !view || !viewModel)
        return;
    // rootObject stays null until a QML source has loaded, which is why calling this too early
    // connects nothing.
    QQuickItem* root = view->rootObject();
    if (!root)
        return;
    // String-based connects are resolved at run time, so a signal the QML root does not declare
    // gives a warning and no connection instead of a build error.
    QObject::connect(root, SIGNAL(close()), dialog, SLOT(close()));
    QObject::connect(root, SIGNAL(toggleMaximized()), viewModel, SLOT(slotToggleMaximized()));
    QObject::connect(root, SIGNAL(titlebarPressed()), viewModel, SLOT(onTitlebarPressed()));
    QObject::connect(root, SIGNAL(titlebarPositionChanged()), viewModel, SLOT(onTitlebarPositionChanged()));
    QObject::connect(root, SIGNAL(titlebarDbClick()), viewModel, SLOT(onTitleBarDoubleClicked()));
    QObject::connect(root, SIGNAL(upLoadClick()), viewModel, SLOT(onUpLoadClick()));
}
