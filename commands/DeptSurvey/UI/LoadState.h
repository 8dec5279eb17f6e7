#pragma once

#include "IDeptSurveyMgr.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <string>

// What one view of the page (a form or the gallery) shows: data loaded for a node, a stored copy
// of it (offline), or nothing because the load failed. Only data loaded for node N may be edited
// or saved, and only into N. The status line of the view reads statusText.
class LoadState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int state READ state NOTIFY changed)
    Q_PROPERTY(bool hasData READ hasData NOTIFY changed)
    Q_PROPERTY(bool editable READ editable NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool offline READ offline NOTIFY changed)
    Q_PROPERTY(bool canRetry READ canRetry NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)

public:
    enum State
    {
        Empty,
        Loaded,
        Failed,
        Offline
    };
    Q_ENUM(State)

    explicit LoadState(QObject* parent = nullptr);

    int state() const { return m_state; }
    bool hasData() const { return m_state == Loaded || m_state == Offline; }
    bool editable() const { return m_state == Loaded; }
    bool failed() const { return m_state == Failed; }
    bool offline() const { return m_state == Offline; }
    bool canRetry() const { return m_state == Failed || m_state == Offline; }
    QString statusText() const;

    // Whether what is shown was loaded live for this node.
    bool isLoadedFor(const std::wstring& nodeId) const { return m_state == Loaded && m_nodeId == nodeId; }

    void setLoaded(const std::wstring& nodeId);
    void setOffline(const std::wstring& nodeId, std::int64_t storedAt);
    void setFailed(const VERIZIRERUV::StFailure& failure);
    void reset();
    // A save failed: the data stays loaded and editable, the status line says why.
    void setSaveFailed(const VERIZIRERUV::StFailure& failure);
    // An upload was not made (its name check failed): the list stays, the status line says why.
    void setUploadStopped(const VERIZIRERUV::StFailure& failure);
    // A load stopped part way ("取消"): what arrived stays, the status line says so.
    void setInterrupted(const VERIZIRERUV::StFailure& failure);

    // The short human reason for a failure, for the status line and messages.
    static QString reasonText(const VERIZIRERUV::StFailure& failure);

signals:
    void changed();

private:
    void set(State state, const std::wstring& nodeId, const QString& reason, std::int64_t storedAt);

    State m_state = Empty;
    std::wstring m_nodeId;
    QString m_reason;
    QString m_note;  // a failed save or an interrupted load; cleared by the next load
    std::int64_t m_storedAt = 0;
};
