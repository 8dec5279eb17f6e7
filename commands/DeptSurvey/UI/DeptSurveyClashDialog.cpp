#include "DeptSurveyClashDialog.h"

#include "basetools/BaseTools.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QStringList>
#include <QVBoxLayout>

#include <utility>

namespace DEPTSURVEYVM {

namespace {

const char* const kClashDialogSource = "qrc:/commands/DeptSurvey/UI/Qml/DeptSurveyClashDialog.qml";

ClashResponder& installedResponder()
{
    static ClashResponder responder;
    return responder;
}

bool canAskPerson()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

std::vector<bool> runOverwriteDialog(const std::vector<std::wstring>& names, QWidget* parent,
                                     const std::function<void(QQuickItem* root)>& whileOpen)
{
    std::vector<bool> choices(names.size(), false);
    QDialog dialog(parent ? parent : QApplication::activeWindow(), Qt::FramelessWindowHint | Qt::Dialog);
    dialog.setModal(true);
    auto* view = new QQuickView();
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    QWidget* container = QWidget::createWindowContainer(view, &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
    dialog.resize(560, 420);

    view->setSource(QUrl(QString::fromLatin1(kClashDialogSource)));
    QQuickItem* root = view->rootObject();
    if (!root)
        return choices;
    QStringList nameList;
    for (const std::wstring& name : names)
        nameList << QString::fromStdWString(name);
    root->setProperty("names", nameList);
    QObject::connect(root, SIGNAL(accepted()), &dialog, SLOT(accept()));
    QObject::connect(root, SIGNAL(rejected()), &dialog, SLOT(reject()));

    if (whileOpen)
        QMetaObject::invokeMethod(&dialog, [root, whileOpen] { whileOpen(root); }, Qt::QueuedConnection);
    if (dialog.exec() != QDialog::Accepted)
        return choices;
    const QVariantList answered = root->property("choices").toList();
    for (std::size_t i = 0; i < choices.size() && static_cast<int>(i) < answered.size(); ++i)
        choices[i] = answered.at(static_cast<int>(i)).toBool();
    return choices;
}

ClashResponder setClashResponder(ClashResponder responder)
{
    std::swap(installedResponder(), responder);
    return responder;
}

std::vector<bool> askOverwriteChoices(const std::vector<std::wstring>& names, QWidget* parent)
{
    std::vector<bool> choices;
    if (ClashResponder responder = installedResponder()) {
        choices = responder(names);
    } else if (canAskPerson()) {
        choices = runOverwriteDialog(names, parent);
    } else {
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING,
                                   L"overview page: nobody to ask about clashing picture names, all skipped");
    }
    choices.resize(names.size(), false);
    return choices;
}

}  // namespace DEPTSURVEYVM
