#pragma once

class QDialog;
class QObject;
class QQuickView;
class QWidget;

// The effect-image edit window: a frameless dialog that deletes itself on close, holding a Qt
// Quick view in a window container. Returns the dialog; *view receives the Qt Quick view, which
// the container owns.
QDialog* createDeptSurveyEditWindow(QWidget* parent, QQuickView** view);

// Connects the title bar and upload signals of the loaded QML root to the dialog and the view
// model. Does nothing while the view has no root object.
void connectDeptSurveyEditWindow(QDialog* dialog, QQuickView* view, QObject* viewModel);
