#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QUrl>

class QQuickView;
class QWindow;

// The full-size picture viewer: a frameless window over the screen that shows one picture of a
// gallery list at a time, zooms and pans, and saves a copy of the shown original. It deletes
// itself when closed.
class DeptSurveyImgViewer : public QObject
{
    Q_OBJECT

public:
    // Opens on the item at index of list (a gallery list of the view model); owner keeps it.
    DeptSurveyImgViewer(QObject* list, int index, QWindow* transientParent, QObject* owner);
    ~DeptSurveyImgViewer() override;

    DeptSurveyImgViewer(const DeptSurveyImgViewer&) = delete;
    DeptSurveyImgViewer& operator=(const DeptSurveyImgViewer&) = delete;

    QQuickView* view() const { return m_view.data(); }

    // Pixel size of a local picture, read from its header only.
    Q_INVOKABLE QSize pictureSize(const QUrl& picture) const;
    // Asks where to save and copies the local picture there unchanged. False when nothing was saved.
    Q_INVOKABLE bool saveCopy(const QUrl& picture, const QString& name);
    Q_INVOKABLE void close();

private:
    QPointer<QQuickView> m_view;
};
