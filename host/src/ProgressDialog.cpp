#include "baseui/BaseUI.h"
#include "DialogState.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>

namespace BASEUI {

struct WmSbInterface::Impl
{
    int theme = -1;
    bool shown = false;
    bool cancelable = false;
    bool canceled = false;
    bool modal = false;
    std::wstring cancelCaption;
    DialogRecord lastShown;
    QPointer<QProgressDialog> dialog;
};

namespace {

ProgressResponder currentProgressResponder()
{
    std::lock_guard<std::mutex> lock(internal::dialogState().mutex);
    return internal::dialogState().progress;
}

void changeOpenCount(int delta)
{
    std::lock_guard<std::mutex> lock(internal::dialogState().mutex);
    internal::dialogState().openProgress += delta;
}

}  // namespace

WmSbInterface::WmSbInterface(int theme)
    : m_impl(new Impl)
{
    m_impl->theme = theme;
}

WmSbInterface::~WmSbInterface()
{
    CloseProgressDialog();
    delete m_impl;
}

void WmSbInterface::ShowProgressDialog(const std::wstring& text, const std::wstring& title)
{
    DialogRecord record;
    record.kind = DialogKind::ProgressShown;
    record.text = text;
    record.title = title;
    record.style = m_impl->theme;
    internal::addRecord(record);
    m_impl->lastShown = record;
    if (!m_impl->shown) {
        m_impl->shown = true;
        changeOpenCount(1);
    }

    if (ProgressResponder responder = currentProgressResponder()) {
        responder(record);
        return;
    }
    // A progress dialog never waits for anyone, so it is shown on every platform with widgets.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (!m_impl->dialog) {
        // A child of the active window: it stays above that window without holding it.
        auto* dialog = new QProgressDialog(QApplication::activeWindow());
        dialog->setCancelButton(nullptr);
        dialog->setRange(0, 0);
        dialog->setMinimumDuration(0);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setWindowModality(Qt::NonModal);
        // Closing it is never closing the application, whatever else shows.
        dialog->setAttribute(Qt::WA_QuitOnClose, false);
        m_impl->dialog = dialog;
    }
    QProgressDialog* dialog = m_impl->dialog;
    const Qt::WindowModality modality = m_impl->modal ? Qt::ApplicationModal : Qt::NonModal;
    if (dialog->windowModality() != modality) {
        // Modality takes effect when a window is shown.
        dialog->hide();
        dialog->setWindowModality(modality);
    }
    // Behind a dialog that blocks nobody the keyboard stays where the person was typing.
    dialog->setAttribute(Qt::WA_ShowWithoutActivating, !m_impl->modal);
    // A cancel button asked for after the first show joins the dialog at the next one.
    if (m_impl->cancelable)
        dialog->setCancelButtonText(QString::fromStdWString(m_impl->cancelCaption));
    dialog->setLabelText(QString::fromStdWString(text));
    dialog->setWindowTitle(QString::fromStdWString(title));
    // No events are run here: the caller's own loop (the application's, or the host's wait
    // behind a modal dialog) paints it, and running them here would start other work in the
    // middle of the caller's step.
    dialog->show();
}

void WmSbInterface::CloseProgressDialog()
{
    if (!m_impl->shown)
        return;
    m_impl->shown = false;
    changeOpenCount(-1);

    DialogRecord record;
    record.kind = DialogKind::ProgressClosed;
    record.style = m_impl->theme;
    internal::addRecord(record);

    if (m_impl->dialog) {
        m_impl->dialog->close();
        delete m_impl->dialog.data();
    }
    if (ProgressResponder responder = currentProgressResponder())
        responder(record);
}

bool WmSbInterface::IsProgressShown() const
{
    return m_impl->shown;
}

void WmSbInterface::EnableCancel(const std::wstring& caption)
{
    m_impl->cancelable = true;
    m_impl->cancelCaption = caption;
}

void WmSbInterface::SetApplicationModal(bool modal)
{
    m_impl->modal = modal;
}

bool WmSbInterface::WasCanceled()
{
    if (!m_impl->cancelable || m_impl->canceled)
        return m_impl->canceled;

    ProgressCancelResponder responder;
    {
        std::lock_guard<std::mutex> lock(internal::dialogState().mutex);
        responder = internal::dialogState().progressCancel;
    }
    if (responder)
        m_impl->canceled = responder(m_impl->lastShown);
    else if (m_impl->dialog)
        m_impl->canceled = m_impl->dialog->wasCanceled();
    if (m_impl->canceled) {
        DialogRecord record;
        record.kind = DialogKind::ProgressCanceled;
        record.text = m_impl->lastShown.text;
        record.style = m_impl->theme;
        internal::addRecord(record);
    }
    return m_impl->canceled;
}

}  // namespace BASEUI
