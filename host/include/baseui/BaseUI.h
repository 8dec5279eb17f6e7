#pragma once

#include "basecore/HostFrameExport.h"

#include <functional>
#include <string>
#include <vector>

namespace BASEUI {

// Answers of the message boxes.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
// Styles of AfxMessageBox.
inline constexpr unsigned int MB_OK = 0x0;
inline constexpr unsigned int MB_OKCANCEL = 0x1;
// Styles of ShowMessageBox.
inline constexpr int MSGBOX_NOTICE = 0;
inline constexpr int MSGBOX_QUESTION = 1;

enum class DialogKind
{
    MessageBox,       // ShowMessageBox
    AfxMessageBox,    // AfxMessageBox
    OpenFiles,        // OpenMultiFileDialog
    SaveFile,         // SaveFileDialog
    PickFolder,       // PickFolderDialog
    ProgressShown,    // WmSbInterface::ShowProgressDialog
    ProgressClosed,   // WmSbInterface::CloseProgressDialog
    ProgressCanceled  // WmSbInterface::WasCanceled answered yes
};

// What was asked of the user; kept so that tests can check the messages.
struct DialogRecord
{
    DialogKind kind = DialogKind::MessageBox;
    std::wstring text;    // message, or the filter of a file dialog
    std::wstring title;   // caption (progress dialog)
    int style = 0;
    int answer = 0;       // button returned (IDOK / IDCANCEL); 0 for progress records
};

// A message box. Style 0 is a notice with OK (answer IDOK); style 1 a Yes/No question (Yes gives
// IDOK, No or closing gives IDCANCEL, i.e. 2 means declined).
HOSTFRAME_EXPORT int ShowMessageBox(const std::wstring& text, int style);
// The OK/Cancel message box: MB_OKCANCEL asks (IDOK or IDCANCEL), MB_OK only tells (IDOK).
HOSTFRAME_EXPORT int AfxMessageBox(const std::wstring& text, unsigned int style);
// Multi-select open-file dialog. mfcFilter is "Label|*.a;*.b||" (pairs separated by "|").
// Returns IDOK with the chosen paths (in the order chosen), or IDCANCEL with paths empty.
HOSTFRAME_EXPORT int OpenMultiFileDialog(const std::wstring& mfcFilter, std::vector<std::wstring>& paths);

// Save-file dialog. mfcFilter as above; path comes in as the proposed name or path and goes out
// as the chosen one. Returns IDOK, or IDCANCEL with path unchanged.
HOSTFRAME_EXPORT int SaveFileDialog(const std::wstring& mfcFilter, std::wstring& path);
// Folder picker. Returns IDOK with the chosen folder, or IDCANCEL with folder unchanged.
HOSTFRAME_EXPORT int PickFolderDialog(std::wstring& folder);

// The host's progress dialog: a busy indicator with a message, and a cancel button only when
// asked for. The dialog closes at the latest when the object is destroyed. It stays above the
// window that was active when it was shown and blocks no input: the caller goes back to the
// application's loop while its work goes on, and the tree and the other windows stay usable.
class HOSTFRAME_EXPORT WmSbInterface
{
public:
    explicit WmSbInterface(int theme = -1);
    ~WmSbInterface();

    WmSbInterface(const WmSbInterface&) = delete;
    WmSbInterface& operator=(const WmSbInterface&) = delete;

    // Shows the dialog, or changes its texts when it already shows.
    void ShowProgressDialog(const std::wstring& text, const std::wstring& title);
    // Closes the dialog; does nothing when it is not shown.
    void CloseProgressDialog();
    bool IsProgressShown() const;
    // Gives the dialog a cancel button with that caption, from the next show on.
    void EnableCancel(const std::wstring& caption);
    // Whether cancel was pressed since cancel was enabled: reads what the application's loop
    // has delivered (or asks the cancel responder) and runs no events itself. Always false
    // without EnableCancel. Once true it stays true.
    bool WasCanceled();
    // For the host's own calls that hold the UI thread in a wait of their own (its file
    // transfers): from the next show on the dialog is application modal, so that the wait can
    // let input reach it and no other window. Off by default.
    void SetApplicationModal(bool modal);

private:
    struct Impl;
    Impl* m_impl;
};

// Responders answer dialogs instead of a person (tests, automation). When none is installed,
// a real Qt dialog is shown; on the offscreen and minimal platforms, or without a
// QApplication, dialogs are never shown and get the declining default (notice: IDOK, question
// and OK/Cancel: IDCANCEL, files: IDCANCEL) with a warning in the log.
using MessageResponder = std::function<int(const DialogRecord& request)>;
using FileDialogResponder = std::function<int(const std::wstring& mfcFilter, std::vector<std::wstring>& paths)>;
using ProgressResponder = std::function<void(const DialogRecord& event)>;
// Answers SaveFileDialog and PickFolderDialog: request.kind tells which, request.text holds the
// filter (empty for a folder); path holds the proposal and takes the answer.
using PathDialogResponder = std::function<int(const DialogRecord& request, std::wstring& path)>;
// Answers WasCanceled of a progress dialog with a cancel button: gets the record of the dialog's
// last show (its text) and returns true to cancel.
using ProgressCancelResponder = std::function<bool(const DialogRecord& shown)>;

// Each setter returns the responder it replaces; an empty function removes it.
HOSTFRAME_EXPORT MessageResponder SetMessageResponder(MessageResponder responder);
HOSTFRAME_EXPORT FileDialogResponder SetFileDialogResponder(FileDialogResponder responder);
// With a progress responder installed no progress widget is created; it is told each show/close.
// Without one, the progress dialog is a real widget whenever a QApplication exists (it blocks nobody).
HOSTFRAME_EXPORT ProgressResponder SetProgressResponder(ProgressResponder responder);
HOSTFRAME_EXPORT PathDialogResponder SetPathDialogResponder(PathDialogResponder responder);
HOSTFRAME_EXPORT ProgressCancelResponder SetProgressCancelResponder(ProgressCancelResponder responder);

// Installs responders for a scope and puts the previous ones back at its end.
class HOSTFRAME_EXPORT ScopedDialogResponders
{
public:
    ScopedDialogResponders(MessageResponder messages, FileDialogResponder files = {},
                           ProgressResponder progress = {});
    ~ScopedDialogResponders();

    ScopedDialogResponders(const ScopedDialogResponders&) = delete;
    ScopedDialogResponders& operator=(const ScopedDialogResponders&) = delete;

private:
    MessageResponder m_messages;
    FileDialogResponder m_files;
    ProgressResponder m_progress;
};

// Everything asked since the last clear, oldest first.
HOSTFRAME_EXPORT std::vector<DialogRecord> GetDialogRecords();
HOSTFRAME_EXPORT void ClearDialogRecords();
// Number of progress dialogs shown and not yet closed, process-wide.
HOSTFRAME_EXPORT int OpenProgressDialogCount();

}  // namespace BASEUI
