/*
 * Compares each field of the user's form with the record as loaded and as the server holds it now,
 * and sorts the fields the other side changed into ones to adopt and ones a person must decide.
 */
#include "FormMerge.h"

#include <QHash>

namespace DEPTSURVEYVM {

namespace {

QHash<QString, const FormField*> byKey(const FormFields& fields)
{
    QHash<QString, const FormField*> index;
    // On a duplicate key QHash::insert replaces the entry, so the last field with that key wins;
    // the pointers stay valid only while fields lives.
    for (const FormField& field : fields)
        index.insert(field.key, &field);
    return index;
}

}  // namespace

MergePlan planMerge(const FormFields& base, const FormFields& mine, const FormFields& theirs)
{
    const QHash<QString, const FormField*> baseByKey = byKey(base);
    const QHash<QString, const FormField*> theirsByKey = byKey(theirs);
    MergePlan plan;
    for (const FormField& field : mine) {
        const FormField* before = baseByKey.value(field.key);
        const FormField* now = theirsByKey.value(field.key);
        const QString baseValue = before ? before->value : QString();
        const QString theirValue = now ? now->value : QString();
        if (theirValue == baseValue || theirValue == field.value)
            continue;  // nobody else changed it, or both made the same change
        // Example: base "A" and theirs "B": mine "A" takes theirs, and mine "C" becomes a
        // conflict.
        if (field.value == baseValue)
            plan.takeTheirs.push_back(field.key);
        else
            plan.conflicts.push_back(FieldConflict{field.key, field.label, now ? now->shown : QString(), field.shown});
    }
    return plan;
}

}  // namespace DEPTSURVEYVM
