#pragma once

#include "baseui/BaseUI.h"

#include <mutex>
#include <vector>

namespace BASEUI {
namespace internal {

// Responders and the record of what was asked, shared by the dialog functions.
struct DialogState
{
    std::mutex mutex;
    MessageResponder messages;
    FileDialogResponder files;
    ProgressResponder progress;
    PathDialogResponder paths;
    ProgressCancelResponder progressCancel;
    std::vector<DialogRecord> records;
    int openProgress = 0;
};

DialogState& dialogState();
void addRecord(const DialogRecord& record);
// Whether a real dialog may be shown: a QApplication exists on a platform with a screen a
// person can see (not offscreen or minimal).
bool canShowDialogs();

}  // namespace internal
}  // namespace BASEUI
