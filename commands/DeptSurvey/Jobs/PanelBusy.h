#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// What one panel of the page (a form, the gallery, the edit window, the export) shows while a
// job works for it: busy at once, so that input to the panel is refused; an overlay with the
// step's text and "取消" once the job has taken a moment.
class PanelBusy : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)

public:
    // How long a job runs before its overlay shows.
    static constexpr int kShowDelayMs = 300;

    explicit PanelBusy(QObject* parent = nullptr);

    bool busy() const { return m_busy; }
    bool shown() const { return m_shown; }
    QString text() const { return m_text; }

    void begin(const QString& text);
    void setText(const QString& text);
    void end();

    // "取消" on the overlay.
    Q_INVOKABLE void cancel() { emit cancelRequested(); }

signals:
    void changed();
    void cancelRequested();

private:
    bool m_busy = false;
    bool m_shown = false;
    QString m_text;
    QTimer m_delay;
};
