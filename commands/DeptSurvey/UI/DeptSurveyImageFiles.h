#pragma once

// Which files an upload takes, and which of them survive the overwrite answers.

#include <QList>
#include <QUrl>

#include <string>
#include <vector>

namespace DEPTSURVEYVM {

// The picture types of the upload dialog's filter, in any letter case.
bool isPictureFileName(const std::wstring& name);

struct DroppedFiles
{
    std::vector<std::wstring> pictures;  // local paths to upload, in drop order
    std::vector<std::wstring> refused;   // names of what is not a picture, in drop order
};

// Sorts what was dropped on the gallery: pictures are taken, a folder gives the pictures directly
// inside it (by name), everything else is refused by name.
DroppedFiles sortDroppedFiles(const QList<QUrl>& urls);

// The upload list after the overwrite answers: for each clashing name whose answer is "skip",
// the first remaining entry of that name leaves the list. Returns the indexes into names that
// stay, in order. Answers beyond the clashes count as skip; missing ones too.
std::vector<std::size_t> keptAfterClashes(const std::vector<std::wstring>& names,
                                          const std::vector<std::wstring>& clashes,
                                          const std::vector<bool>& overwrite);

}  // namespace DEPTSURVEYVM
