/*
 * Asks which of this user's field values give way to another person's when a save meets their
 * changes. askConflictChoices consults the installed responder, then the QML dialog, and otherwise
 * logs a warning and returns no answer. runConflictDialog sends one row per conflict with label,
 * theirs and mine, reads takeTheirs back, and returns nothing when runQuestionScene reports
 * failure.
 */
#include "DeptSurveyConflictDialog.h"

#include "DeptSurveyQuestionScene.h"

#include "basetools/BaseTools.h"

#include <QQuickItem>
#include <QVariantMap>

#include <utility>

namespace DEPTSURVEYVM {

namespace {

const char* const kConflictDialogSource = "qrc:/commands/DeptSurvey/UI/Qml/DeptSurveyConflictDialog.qml";

ConflictResponder& installedResponder()
{
    // Function-local static, separate from the clash dialog's slot, so installing one responder
    // leaves the other as it was.
    static ConflictResponder responder;
    return responder;
}

}  // namespace

ConflictChoices runConflictDialog(const std::vector<FieldConflict>& conflicts, QWidget* parent,
                                  const std::function<void(QQuickItem* root)>& whileOpen)
{
    // All false means keep mine, which is where every row starts; rows the scene leaves unanswered
    // keep that.
    std::vector<bool> choices(conflicts.size(), false);
    const auto setup = [&conflicts](QQuickItem* root) {
        QVariantList rows;
        for (const FieldConflict& conflict : conflicts) {
            QVariantMap row;
            row.insert(QStringLiteral("label"), conflict.label);
            row.insert(QStringLiteral("theirs"), conflict.theirs);
            row.insert(QStringLiteral("mine"), conflict.mine);
            rows << row;
        }
        root->setProperty("rows", rows);
    };
    const auto collect = [&choices](QQuickItem* root) {
        const QVariantList answered = root->property("takeTheirs").toList();
        for (std::size_t i = 0; i < choices.size() && static_cast<int>(i) < answered.size(); ++i)
            choices[i] = answered.at(static_cast<int>(i)).toBool();
    };
    // A false result from the scene is treated as the question being closed: no choices are
    // returned, rather than keep-all.
    if (!runQuestionScene(kConflictDialogSource, QSize(640, 440), parent, setup, whileOpen, collect))
        return std::nullopt;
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
    // Only a real answer is padded or cut to one flag per conflict; an empty optional stays empty,
    // so the caller still sees no decision.
    if (choices)
        choices->resize(conflicts.size(), false);
    return choices;
}

}  // namespace DEPTSURVEYVM
