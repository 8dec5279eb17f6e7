#pragma once

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QUrl>
#include <memory>

// Files dragged in from outside the window, as a file manager does it: the window gets the same
// drag events the platform would send (enter, move, drop, leave) with a list of URLs, at a point
// given in an item's coordinates, and delivers them to its items itself.
class FileDrag : public QObject
{
    Q_OBJECT

public:
    explicit FileDrag(QObject *parent = nullptr) : QObject(parent) {}
    ~FileDrag() override { leave(); }

    // Brings the files over (x, y) of item; true when an item of the window takes the drag.
    Q_INVOKABLE bool enter(QQuickItem *item, qreal x, qreal y, const QStringList &urls)
    {
        leave();
        if (!item || !item->window())
            return false;
        m_window = item->window();
        m_data = std::make_unique<QMimeData>();
        QList<QUrl> list;
        for (const QString &url : urls)
            list.append(QUrl(url));
        m_data->setUrls(list);
        QDragEnterEvent event(scenePoint(item, x, y), Qt::CopyAction, m_data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &event);
        return event.isAccepted();
    }

    // Moves the drag to (x, y) of item; true when an item still takes it there.
    Q_INVOKABLE bool move(QQuickItem *item, qreal x, qreal y)
    {
        if (!m_window || !item)
            return false;
        QDragMoveEvent event(scenePoint(item, x, y), Qt::CopyAction, m_data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &event);
        return event.isAccepted();
    }

    // Lets go at (x, y) of item; true when the drop was accepted.
    Q_INVOKABLE bool drop(QQuickItem *item, qreal x, qreal y)
    {
        if (!m_window || !item)
            return false;
        QDropEvent event(scenePoint(item, x, y), Qt::CopyAction, m_data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &event);
        m_window.clear();
        return event.isAccepted();
    }

    // Takes the files away again without dropping them.
    Q_INVOKABLE void leave()
    {
        if (!m_window)
            return;
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(m_window, &event);
        m_window.clear();
    }

private:
    static QPoint scenePoint(QQuickItem *item, qreal x, qreal y)
    {
        return item->mapToScene(QPointF(x, y)).toPoint();
    }

    QPointer<QQuickWindow> m_window;
    std::unique_ptr<QMimeData> m_data;
};
