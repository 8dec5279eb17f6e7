/*
 * Holds one panel's busy flag, overlay flag and text. begin sets busy at once, and a one-shot
 * timer sets shown only if the panel is still busy after the delay.
 */
#include "PanelBusy.h"

PanelBusy::PanelBusy(QObject* parent)
    : QObject(parent)
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(kShowDelayMs);
    connect(&m_delay, &QTimer::timeout, this, [this] {
        if (!m_busy || m_shown)
            return;
        m_shown = true;
        emit changed();
    });
}

void PanelBusy::begin(const QString& text)
{
    m_text = text;
    // A second begin while busy keeps the running delay rather than restarting it.
    if (!m_busy) {
        m_busy = true;
        m_delay.start();
    }
    emit changed();
}

void PanelBusy::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    emit changed();
}

void PanelBusy::end()
{
    m_delay.stop();
    if (!m_busy && !m_shown)
        return;
    m_busy = false;
    m_shown = false;
    emit changed();
}
