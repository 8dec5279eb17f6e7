#pragma once

// A save that never undoes a colleague's change. The record is read again before it is written
// and compared, field by field, with what the form loaded (base), what the user has now (mine)
// and what the server holds now (theirs).

#include <QString>

#include <vector>

namespace DEPTSURVEYVM {

// One field as the merge sees it: value is what equality is decided on, shown what a person
// reads in the conflict dialog (an option's text, an address).
struct FormField
{
    QString key;
    QString label;
    QString value;
    QString shown;
};
using FormFields = std::vector<FormField>;

// A field both sides changed to different values.
struct FieldConflict
{
    QString key;
    QString label;
    QString theirs;
    QString mine;
};

struct MergePlan
{
    // Fields the other person changed and this user did not: their value goes into the write.
    std::vector<QString> takeTheirs;
    // Fields both changed, to different values: a person decides.
    std::vector<FieldConflict> conflicts;
};

// Fields are matched by key; a field missing from one side counts as empty there. The plan lists
// fields in mine's order.
MergePlan planMerge(const FormFields& base, const FormFields& mine, const FormFields& theirs);

}  // namespace DEPTSURVEYVM
