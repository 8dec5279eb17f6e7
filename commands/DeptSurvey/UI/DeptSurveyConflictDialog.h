#pragma once

// The question asked when a save finds fields that another person changed too: per field, keep
// this user's value or take the other person's.

#include "FormMerge.h"

#include <functional>
#include <optional>
#include <vector>

class QQuickItem;
class QWidget;

namespace DEPTSURVEYVM {

// One flag per conflict, true where the other person's value is taken; nothing when the
// question was closed (the save is not made).
using ConflictChoices = std::optional<std::vector<bool>>;

// Answers the conflict dialog instead of a person (tests, automation).
using ConflictResponder = std::function<ConflictChoices(const std::vector<FieldConflict>& conflicts)>;

// Installs a responder and returns the one it replaces; an empty function removes it.
ConflictResponder setConflictResponder(ConflictResponder responder);

// Asks about the conflicts in a modal dialog. Every field starts as "保留我的". Without a person
// to ask (no responder, no screen) nothing is decided and the save is not made.
ConflictChoices askConflictChoices(const std::vector<FieldConflict>& conflicts, QWidget* parent);

// The dialog itself; whileOpen (if given) runs inside its modal loop with the scene's root item,
// as a person would act on it.
ConflictChoices runConflictDialog(const std::vector<FieldConflict>& conflicts, QWidget* parent,
                                  const std::function<void(QQuickItem* root)>& whileOpen = {});

}  // namespace DEPTSURVEYVM
