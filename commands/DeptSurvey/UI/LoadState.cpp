/*
 * Holds a view's load outcome and turns it into its status line. The calls that start a new
 * outcome go through set, which replaces state, node, reason and time together and clears the
 * note. setSaveFailed, setUploadStopped and setInterrupted only set the note. statusText prefers
 * the note over the state until the next set.
 */
#include "LoadState.h"

#include <QDateTime>

using VERIZIRERUV::FailureKind;
using VERIZIRERUV::StFailure;

LoadState::LoadState(QObject* parent)
    : QObject(parent)
{
}

QString LoadState::statusText() const
{
    if (!m_note.isEmpty())
        return m_note;
    switch (m_state) {
    case Failed:
        return QStringLiteral("加载失败：") + m_reason;
    case Offline:
        // storedAt counts seconds since the epoch and is shown in local time.
        return QStringLiteral("离线数据，更新于 ")
               + QDateTime::fromSecsSinceEpoch(m_storedAt).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    default:
        return QString();
    }
}

void LoadState::set(State state, const std::wstring& nodeId, const QString& reason, std::int64_t storedAt)
{
    m_state = state;
    m_nodeId = nodeId;
    m_reason = reason;
    m_storedAt = storedAt;
    m_note.clear();
    emit changed();
}

void LoadState::setLoaded(const std::wstring& nodeId)
{
    set(Loaded, nodeId, QString(), 0);
}

void LoadState::setOffline(const std::wstring& nodeId, std::int64_t storedAt)
{
    set(Offline, nodeId, QString(), storedAt);
}

void LoadState::setFailed(const StFailure& failure)
{
    set(Failed, std::wstring(), reasonText(failure), 0);
}

void LoadState::reset()
{
    set(Empty, std::wstring(), QString(), 0);
}

void LoadState::setSaveFailed(const StFailure& failure)
{
    m_note = QStringLiteral("保存失败：") + reasonText(failure);
    emit changed();
}

void LoadState::setUploadStopped(const StFailure& failure)
{
    m_note = QStringLiteral("上传未进行：") + reasonText(failure);
    emit changed();
}

void LoadState::setInterrupted(const StFailure& failure)
{
    m_note = QStringLiteral("加载未完成：") + reasonText(failure);
    emit changed();
}

QString LoadState::reasonText(const StFailure& failure)
{
    switch (failure.kind) {
    case FailureKind::ServerError:
        return QStringLiteral("服务器返回错误 (%1)").arg(failure.status);
    case FailureKind::LoginExpired:
        return QStringLiteral("登录已失效");
    case FailureKind::Refused:
        // The server's own words, kept to one short line.
        if (!failure.message.empty())
            return QString::fromStdWString(failure.message).simplified().left(80);
        return QStringLiteral("服务器拒绝了请求");
    case FailureKind::BrokenAnswer:
        return QStringLiteral("服务器应答无法识别");
    case FailureKind::Canceled:
        return QStringLiteral("已取消");
    // Unknown kinds and None both read as a missing connection.
    case FailureKind::NoConnection:
    case FailureKind::None:
    default:
        return QStringLiteral("无法连接服务器");
    }
}
