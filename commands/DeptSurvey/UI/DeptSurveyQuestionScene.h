#pragma once

// A question the page asks in a QML scene of its own, shown in a modal frameless dialog: the
// overwrite question for clashing picture names and the one about fields another user changed.

#include <QSize>

#include <functional>

class QQuickItem;
class QWidget;

namespace DEPTSURVEYVM {

// Whether a person can be asked: a widget application on a real screen.
bool canAskPerson();

// Shows the scene at source (a root item with accepted() and rejected() signals) in a modal
// dialog over parent (or the active window). setup fills the root before the dialog opens,
// whileOpen (if given) runs inside its modal loop as a person would act, and collect reads the
// answer once the question was accepted. False when it was rejected or the scene did not load.
bool runQuestionScene(const char* source, QSize size, QWidget* parent, const std::function<void(QQuickItem*)>& setup,
                      const std::function<void(QQuickItem*)>& whileOpen,
                      const std::function<void(QQuickItem*)>& collect);

}  // namespace DEPTSURVEYVM
