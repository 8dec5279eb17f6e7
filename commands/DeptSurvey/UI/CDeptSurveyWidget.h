#pragma once

#include "DeptSurveyViewModel.h"

#include <QPointer>
#include <QQuickView>

// The overview page: a Qt Quick view of DeptSurveyView.qml whose "viewModel" is replaced by a
// fresh view model at every opening of the page.
class CDeptSurveyWidget : public QQuickView
{
    Q_OBJECT

public:
    explicit CDeptSurveyWidget(QWindow* parent = nullptr);
    ~CDeptSurveyWidget() override;

    // Gives the page a new view model and loads the scene.
    void loadView();
    // Shows the node selected in the host's left pane; nothing before loadView.
    void reloadCurrentNode();
    // Lets the view model check for unsaved edits from the event loop; nothing before loadView.
    void checkUnsavedEdits();

    DeptSurveyViewModel* viewModel() const { return m_viewModel.data(); }

signals:
    // The effect-image edit window has closed.
    void closeEditWnd();

private:
    QPointer<DeptSurveyViewModel> m_viewModel;
};
