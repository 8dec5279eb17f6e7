#pragma once

#include <QString>

namespace OVERVIEWEXPORT {

// Copies sourcePath into folder under displayName made safe (see SafeFileNameComponent). A name
// that is taken gets " (2)", " (3)", ... before its extension; an existing file is never
// replaced, and nothing is written outside folder (the target is created exclusively, so a
// link planted in the folder is not followed). Returns the path written, or empty with a reason.
QString CopyIntoFolder(const QString& sourcePath, const QString& folder, const QString& displayName,
                       QString* error = nullptr);

// The name a file gets when candidate is taken: "name (n).ext" (n >= 2); "name (n)" without an
// extension, and for names such as ".hidden" the whole name counts as the base.
QString NumberedFileName(const QString& candidate, int n);

}  // namespace OVERVIEWEXPORT
