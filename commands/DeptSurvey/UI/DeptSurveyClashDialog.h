#pragma once

// One question for many clashing picture names: overwrite or skip, per name.

#include <functional>
#include <string>
#include <vector>

class QQuickItem;
class QWidget;

namespace DEPTSURVEYVM {

// Answers the clash dialog instead of a person (tests, automation): gets the clashing names and
// returns one overwrite flag per name; fewer flags count as skip for the rest.
using ClashResponder = std::function<std::vector<bool>(const std::vector<std::wstring>& names)>;

// Installs a responder and returns the one it replaces; an empty function removes it.
ClashResponder setClashResponder(ClashResponder responder);

// Shows the modal dialog that lists the names with 覆盖 / 跳过 each. Returns one flag per name
// (true: overwrite). Closing the dialog skips all. Without a person to ask (no responder, no
// screen) every name is skipped.
std::vector<bool> askOverwriteChoices(const std::vector<std::wstring>& names, QWidget* parent);

// The dialog itself, whatever the platform; whileOpen (if given) runs inside its modal loop with
// the scene's root item, as a person would act on it.
std::vector<bool> runOverwriteDialog(const std::vector<std::wstring>& names, QWidget* parent,
                                     const std::function<void(QQuickItem* root)>& whileOpen = {});

}  // namespace DEPTSURVEYVM
