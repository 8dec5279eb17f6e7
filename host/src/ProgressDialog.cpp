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
        auto* dialog = new QProgressDialog(QApplication::activeWindow());
        dialog->setCancelButton(nullptr);
        dialog->setRange(0, 0);
        dialog->setMinimumDuration(0);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setWindowModality(Qt::ApplicationModal);
        m_impl->dialog = dialog;
    }
    // A cancel button asked for after the first show joins the dialog at the next one.
    if (m_impl->cancelable)
        m_impl->dialog->setCancelButtonText(QString::fromStdWString(m_impl->cancelCaption));
    m_impl->dialog->setLabelText(QString::fromStdWString(text));
    m_impl->dialog->setWindowTitle(QString::fromStdWString(title));
    m_impl->dialog->show();
    // The caller blocks right after this; paint the dialog before it does.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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

bool WmSbInterface::WasCanceled()
{
    if (!m_impl->cancelable || m_impl->canceled)
        return m_impl->canceled;

    ProgressCancelResponder responder;
    {
        std::lock_guard<std::mutex> lock(internal::dialogState().mutex);
        responder = internal::dialogState().progressCancel;
    }
    if (responder) {
        m_impl->canceled = responder(m_impl->lastShown);
    } else if (m_impl->dialog) {
        // The dialog is application modal, so the only input this lets through is its own.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        m_impl->canceled = m_impl->dialog && m_impl->dialog->wasCanceled();
    }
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
