/*
 * Asks, for each clashing picture name, whether to overwrite or skip. askOverwriteChoices tries a
 * process-wide responder first, then the QML dialog when canAskPerson allows it, and otherwise
 * logs a warning and skips every name. runOverwriteDialog puts the names into the scene's names
 * property and reads its choices list back through runQuestionScene.
 */
#include "DeptSurveyClashDialog.h"

#include "DeptSurveyQuestionScene.h"

#include "basetools/BaseTools.h"

#include <QQuickItem>
#include <QStringList>

#include <utility>

namespace DEPTSURVEYVM {

namespace {

const char* const kClashDialogSource = "qrc:/commands/DeptSurvey/UI/Qml/DeptSurveyClashDialog.qml";

ClashResponder& installedResponder()
{
    // Function-local static: one responder for the whole process, created on first use and empty
    // until one is set.
    static ClashResponder responder;
    return responder;
}

}  // namespace

std::vector<bool> runOverwriteDialog(const std::vector<std::wstring>& names, QWidget* parent,
                                     const std::function<void(QQuickItem* root)>& whileOpen)
{
    // Starts all false, so a name the scene gives no answer for stays skipped.
    std::vector<bool> choices(names.size(), false);
    const auto setup = [&names](QQuickItem* root) {
        QStringList nameList;
        for (const std::wstring& name : names)
            nameList << QString::fromStdWString(name);
        root->setProperty("names", nameList);
    };
    const auto collect = [&choices](QQuickItem* root) {
        const QVariantList answered = root->property("choices").toList();
        // Stops at the shorter list: with 3 names and 2 answers, the third flag stays false.
        for (std::size_t i = 0; i < choices.size() && static_cast<int>(i) < answered.size(); ++i)
            choices[i] = answered.at(static_cast<int>(i)).toBool();
    };
    runQuestionScene(kClashDialogSource, QSize(560, 420), parent, setup, whileOpen, collect);
    return choices;
}

ClashResponder setClashResponder(ClashResponder responder)
{
    // The swap leaves the old responder in the parameter, which is then returned by value.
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
    // Makes any answer exactly one flag per name: a responder that returns 5 flags for 3 names is
    // cut to 3, and the empty result of the no-person branch becomes all false.
    choices.resize(names.size(), false);
    return choices;
}

}  // namespace DEPTSURVEYVM
