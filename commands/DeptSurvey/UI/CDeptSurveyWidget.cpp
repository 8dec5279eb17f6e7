#include "CDeptSurveyWidget.h"

#include "DeptSurveyViewModel.h"

#include <QQmlContext>
#include <QUrl>

namespace {
const char* const kPageSource = "qrc:/commands/DeptSurvey/UI/Qml/DeptSurveyView.qml";
}

CDeptSurveyWidget::CDeptSurveyWidget(QWindow* parent)
    : QQuickView(parent)
{
}

// The scene is destroyed by the Qt Quick view before the view model, a child object, goes.
CDeptSurveyWidget::~CDeptSurveyWidget() = default;

void CDeptSurveyWidget::loadView()
{
    // The old view model unregisters from the host in its destructor. The new one is published
    // before the old one goes, so the scene never reads a dangling "viewModel".
    DeptSurveyViewModel* previous = m_viewModel.data();
    m_viewModel = new DeptSurveyViewModel(this);
    connect(m_viewModel.data(), &DeptSurveyViewModel::closeEditWnd, this, &CDeptSurveyWidget::closeEditWnd);
    rootContext()->setContextProperty(QStringLiteral("viewModel"), m_viewModel.data());
    delete previous;

    setMinimumWidth(1200);
    setMinimumHeight(800);
    setSource(QUrl(QString::fromLatin1(kPageSource)));
    setResizeMode(QQuickView::SizeRootObjectToView);
}

void CDeptSurveyWidget::reloadCurrentNode()
{
    if (m_viewModel)
        m_viewModel->reloadCurrentNode();
}

void CDeptSurveyWidget::checkUnsavedEdits()
{
    if (m_viewModel)
        emit m_viewModel->onCheckSurveyModelSave();
}
