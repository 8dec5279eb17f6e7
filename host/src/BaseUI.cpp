/*
 * Handles the host's message boxes and its file and folder pickers. Each request is answered by an
 * installed responder function if one exists. Otherwise a real Qt dialog is shown when a visible
 * widget application exists; failing that, a default cancel or OK answer is given and a warning is
 * logged. Every request is appended with its answer to a shared record list, which
 * GetDialogRecords copies and ClearDialogRecords empties. Responders and records live in one
 * DialogState behind a single mutex. Responders are copied out under the lock and called after it
 * is released, so a responder may call the setters without deadlocking. ScopedDialogResponders
 * installs three responders for its lifetime and then puts the previous ones back.
 */
#include "baseui/BaseUI.h"
#include "basetools/BaseTools.h"
#include "DialogState.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>

#include <utility>

namespace BASEUI {
namespace internal {

DialogState& dialogState()
{
    // Allocated once and never freed, so responders and records stay usable however late they are
    // reached.
    static DialogState* state = new DialogState;
    return *state;
}

void addRecord(const DialogRecord& record)
{
    DialogState& state = dialogState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.records.push_back(record);
}

bool canShowDialogs()
{
    // Only a QApplication can show widget dialogs; a bare QCoreApplication or QGuiApplication
    // gives false.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    // Offscreen and minimal platforms have no screen a person can see, so no one could answer a
    // box there.
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace internal

namespace {

using internal::dialogState;

MessageResponder currentMessageResponder()
{
    // Copied under the lock so the responder runs without holding the mutex.
    std::lock_guard<std::mutex> lock(dialogState().mutex);
    return dialogState().messages;
}

void warnUnanswered(const DialogRecord& record)
{
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING,
                               L"dialog without a person or responder, default answer: " + record.text);
}

// Asks the responder, else a real box, else gives the default answer.
int askMessage(DialogRecord record, int defaultAnswer,
               const std::function<int(const QString&)>& showBox)
{
    // An installed responder decides even when a real screen is available.
    if (MessageResponder responder = currentMessageResponder()) {
        record.answer = responder(record);
    } else if (internal::canShowDialogs()) {
        record.answer = showBox(QString::fromStdWString(record.text));
    } else {
        warnUnanswered(record);
        record.answer = defaultAnswer;
    }
    // Stored after the answer is known, so the record carries it.
    internal::addRecord(record);
    return record.answer;
}

QString boxTitle()
{
    const QString name = QGuiApplication::applicationDisplayName();
    // Falls back to a fixed title when the application has no display name.
    return name.isEmpty() ? QStringLiteral("提示") : name;
}

// "Label|*.a;*.b|Other|*.c||" to "Label (*.a *.b);;Other (*.c)".
QString qtFilter(const std::wstring& mfcFilter)
{
    // Labels and patterns alternate. The empty label after "||" ends the loop, and a last label
    // without patterns is dropped.
    const QStringList parts = QString::fromStdWString(mfcFilter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts.at(i).isEmpty())
            break;
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts.at(i), patterns);
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace

int ShowMessageBox(const std::wstring& text, int style)
{
    DialogRecord record;
    record.kind = DialogKind::MessageBox;
    record.text = text;
    record.style = style;
    // Only MSGBOX_QUESTION gets Yes/No buttons. An unanswered question defaults to IDCANCEL; every
    // other style defaults to IDOK.
    const bool question = style == MSGBOX_QUESTION;
    return askMessage(record, question ? IDCANCEL : IDOK, [question](const QString& message) {
        if (!question) {
            QMessageBox::information(QApplication::activeWindow(), boxTitle(), message);
            return IDOK;
        }
        const auto button = QMessageBox::question(QApplication::activeWindow(), boxTitle(), message,
                                                  QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        return button == QMessageBox::Yes ? IDOK : IDCANCEL;
    });
}

int AfxMessageBox(const std::wstring& text, unsigned int style)
{
    DialogRecord record;
    record.kind = DialogKind::AfxMessageBox;
    record.text = text;
    record.style = static_cast<int>(style);
    // Only the low four bits are compared, so higher bits in style do not stop MB_OKCANCEL from
    // getting OK and Cancel buttons.
    const bool okCancel = (style & 0xF) == MB_OKCANCEL;
    return askMessage(record, okCancel ? IDCANCEL : IDOK, [okCancel](const QString& message) {
        const auto buttons = okCancel ? (QMessageBox::Ok | QMessageBox::Cancel) : QMessageBox::Ok;
        const auto button = QMessageBox::warning(QApplication::activeWindow(), boxTitle(), message, buttons,
                                                 okCancel ? QMessageBox::Cancel : QMessageBox::Ok);
        return button == QMessageBox::Ok ? IDOK : IDCANCEL;
    });
}

int OpenMultiFileDialog(const std::wstring& mfcFilter, std::vector<std::wstring>& paths)
{
    // Cleared first so the caller never sees entries left over from an earlier call.
    paths.clear();
    DialogRecord record;
    record.kind = DialogKind::OpenFiles;
    record.text = mfcFilter;

    FileDialogResponder responder;
    {
        std::lock_guard<std::mutex> lock(dialogState().mutex);
        responder = dialogState().files;
    }
    if (responder) {
        record.answer = responder(mfcFilter, paths);
    } else if (internal::canShowDialogs()) {
        const QStringList chosen = QFileDialog::getOpenFileNames(QApplication::activeWindow(), QString(),
                                                                 QString(), qtFilter(mfcFilter));
        for (const QString& path : chosen)
            paths.push_back(path.toStdWString());
        record.answer = chosen.isEmpty() ? IDCANCEL : IDOK;
    } else {
        warnUnanswered(record);
        record.answer = IDCANCEL;
    }
    // Any answer but IDOK leaves paths empty, even if a responder filled them.
    if (record.answer != IDOK)
        paths.clear();
    internal::addRecord(record);
    return record.answer;
}

namespace {

// Asks the path responder, else a real dialog, else declines; records the request.
int askPath(DialogRecord record, std::wstring& path, const std::function<QString(const QString&)>& showDialog)
{
    PathDialogResponder responder;
    {
        std::lock_guard<std::mutex> lock(dialogState().mutex);
        responder = dialogState().paths;
    }
    // Works on a copy, so path changes only on IDOK with a non-empty answer. A responder returning
    // IDOK with an empty answer is recorded as IDCANCEL, and path keeps its value.
    std::wstring answer = path;
    if (responder) {
        record.answer = responder(record, answer);
    } else if (internal::canShowDialogs()) {
        const QString chosen = showDialog(QString::fromStdWString(path));
        answer = chosen.toStdWString();
        record.answer = chosen.isEmpty() ? IDCANCEL : IDOK;
    } else {
        warnUnanswered(record);
        record.answer = IDCANCEL;
    }
    if (record.answer == IDOK && !answer.empty())
        path = answer;
    else
        record.answer = IDCANCEL;
    internal::addRecord(record);
    return record.answer;
}

}  // namespace

int SaveFileDialog(const std::wstring& mfcFilter, std::wstring& path)
{
    DialogRecord record;
    record.kind = DialogKind::SaveFile;
    record.text = mfcFilter;
    // mfcFilter is captured by reference; this works because askPath calls the lambda before
    // SaveFileDialog returns.
    return askPath(record, path, [&mfcFilter](const QString& proposal) {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), proposal, qtFilter(mfcFilter));
    });
}

int PickFolderDialog(std::wstring& folder)
{
    DialogRecord record;
    record.kind = DialogKind::PickFolder;
    return askPath(record, folder, [](const QString& proposal) {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString(), proposal);
    });
}

// Swaps in the new responder and returns the old one so it can be restored. Passing an empty
// function removes the responder.
MessageResponder SetMessageResponder(MessageResponder responder)
{
    std::lock_guard<std::mutex> lock(dialogState().mutex);
    std::swap(dialogState().messages, responder);
    return responder;
}

FileDialogResponder SetFileDialogResponder(FileDialogResponder responder)
{
    std::lock_guard<std::mutex> lock(dialogState().mutex);
    std::swap(dialogState().files, responder);
    return responder;
}

ProgressResponder SetProgressResponder(ProgressResponder responder)
{
    std::lock_guard<std::mutex> lock(dialogState().mutex);
    std::swap(dialogState().progress, responder);
    return responder;
}

PathDialogResponder SetPathDialogResponder(PathDialogResponder responder)
{
    std::lock_guard<std::mutex> lock(dialogState().mutex);
    std::swap(dialogState().paths, responder);
    return responder;
}

ProgressCancelResponder SetProgressCancelResponder(ProgressCancelResponder responder)
{
    std::lock_guard<std::mutex> lock(dialogState().mutex);
    std::swap(dialogState().progressCancel, responder);
    return responder;
}

// The replaced message, file and progress responders are kept and restored by the destructor. Path
// and progress-cancel responders are left alone.
ScopedDialogResponders::ScopedDialogResponders(MessageResponder messages, FileDialogResponder files,
                                               ProgressResponder progress)
    : m_messages(SetMessageResponder(std::move(messages)))
    , m_files(SetFileDialogResponder(std::move(files)))
    , m_progress(SetProgressResponder(std::move(progress)))
{
}

// Restores what was installed at construction, overwriting any responder set in between. Nested
// scopes therefore unwind correctly only when destroyed in reverse order.
ScopedDialogResponders::~ScopedDialogResponders()
{
    SetMessageResponder(std::move(m_messages));
    SetFileDialogResponder(std::move(m_files));
    SetProgressResponder(std::move(m_progress));
}

std::vector<DialogRecord> GetDialogRecords()
{
    std::lock_guard<std::mutex> lock(dialogState().mutex);
    // Returns a copy, so callers read it without holding the lock.
    return dialogState().records;
}

void ClearDialogRecords()
{
    std::lock_guard<std::mutex> lock(dialogState().mutex);
    dialogState().records.clear();
}

int OpenProgressDialogCount()
{
    std::lock_guard<std::mutex> lock(dialogState().mutex);
    // WmSbInterface raises this when a progress dialog is shown and lowers it when the dialog
    // closes.
    return dialogState().openProgress;
}

}  // namespace BASEUI
