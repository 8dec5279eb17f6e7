#include "DeptSurveyConflictDialog.h"

#include "basetools/BaseTools.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QVBoxLayout>
#include <QVariantMap>

#include <utility>

namespace DEPTSURVEYVM {

namespace {

const char* const kConflictDialogSource = "qrc:/commands/DeptSurvey/UI/Qml/DeptSurveyConflictDialog.qml";

ConflictResponder& installedResponder()
{
    static ConflictResponder responder;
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

ConflictChoices runConflictDialog(const std::vector<FieldConflict>& conflicts, QWidget* parent,
                                  const std::function<void(QQuickItem* root)>& whileOpen)
{
    QDialog dialog(parent ? parent : QApplication::activeWindow(), Qt::FramelessWindowHint | Qt::Dialog);
    dialog.setModal(true);
    auto* view = new QQuickView();
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    QWidget* container = QWidget::createWindowContainer(view, &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
    dialog.resize(640, 440);

    view->setSource(QUrl(QString::fromLatin1(kConflictDialogSource)));
    QQuickItem* root = view->rootObject();
    if (!root)
        return std::nullopt;
    QVariantList rows;
    for (const FieldConflict& conflict : conflicts) {
        QVariantMap row;
        row.insert(QStringLiteral("label"), conflict.label);
        row.insert(QStringLiteral("theirs"), conflict.theirs);
        row.insert(QStringLiteral("mine"), conflict.mine);
        rows << row;
    }
    root->setProperty("rows", rows);
    QObject::connect(root, SIGNAL(accepted()), &dialog, SLOT(accept()));
    QObject::connect(root, SIGNAL(rejected()), &dialog, SLOT(reject()));

    if (whileOpen)
        QMetaObject::invokeMethod(&dialog, [root, whileOpen] { whileOpen(root); }, Qt::QueuedConnection);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<bool> choices(conflicts.size(), false);
    const QVariantList answered = root->property("takeTheirs").toList();
    for (std::size_t i = 0; i < choices.size() && static_cast<int>(i) < answered.size(); ++i)
        choices[i] = answered.at(static_cast<int>(i)).toBool();
    return choices;
}

ConflictResponder setConflictResponder(ConflictResponder responder)
{
    std::swap(installedResponder(), responder);
    return responder;
}

ConflictChoices askConflictChoices(const std::vector<FieldConflict>& conflicts, QWidget* parent)
{
    ConflictChoices choices;
    if (ConflictResponder responder = installedResponder()) {
        choices = responder(conflicts);
    } else if (canAskPerson()) {
        choices = runConflictDialog(conflicts, parent);
    } else {
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING,
                                   L"overview page: nobody to ask about fields another user changed, not saved");
    }
    if (choices)
        choices->resize(conflicts.size(), false);
    return choices;
}

}  // namespace DEPTSURVEYVM
