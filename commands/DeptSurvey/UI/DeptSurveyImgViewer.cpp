#include "DeptSurveyImgViewer.h"

#include "OverviewReport.h"

#include "baseui/BaseUI.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QSaveFile>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

namespace {

const char* const kViewerSource = "qrc:/commands/DeptSurvey/UI/Qml/DeptSurveyImgViewer.qml";
const wchar_t* const kPictureFilter = L"常规图片文件|*.bmp;*.jpg;*.jpeg;*.png||";

}  // namespace

DeptSurveyImgViewer::DeptSurveyImgViewer(QObject* list, int index, QWindow* transientParent, QObject* owner)
    : QObject(owner)
{
    auto* view = new QQuickView();
    m_view = view;
    view->setFlags(Qt::Window | Qt::FramelessWindowHint);
    view->setModality(Qt::ApplicationModal);
    view->setTransientParent(transientParent);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setColor(QColor(QStringLiteral("#f2f2f2")));
    QScreen* screen = transientParent ? transientParent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        view->setGeometry(screen->geometry());

    view->setSource(QUrl(QString::fromLatin1(kViewerSource)));
    if (QQuickItem* root = view->rootObject()) {
        root->setProperty("backend", QVariant::fromValue<QObject*>(this));
        root->setProperty("images", QVariant::fromValue(list));
        root->setProperty("currentIndex", index);
        connect(root, SIGNAL(closeRequested()), this, SLOT(close()));
        root->forceActiveFocus();
    }
    // Closing the window by other means ends the viewer too.
    connect(view, &QQuickView::visibleChanged, this, [this](bool visible) {
        if (!visible)
            close();
    });
    view->show();
    view->requestActivate();
}

DeptSurveyImgViewer::~DeptSurveyImgViewer()
{
    delete m_view.data();
}

QSize DeptSurveyImgViewer::pictureSize(const QUrl& picture) const
{
    if (!picture.isLocalFile())
        return QSize();
    return QImageReader(picture.toLocalFile()).size();
}

bool DeptSurveyImgViewer::saveCopy(const QUrl& picture, const QString& name)
{
    if (!picture.isLocalFile() || !QFileInfo(picture.toLocalFile()).isFile())
        return false;
    const QString source = picture.toLocalFile();
    // The name comes from the server: offered as a plain file name, never as a path.
    const QString suffix = QFileInfo(source).suffix();
    const QString fallback = suffix.isEmpty() ? QStringLiteral("效果图") : QStringLiteral("效果图.") + suffix;
    std::wstring target = OVERVIEWEXPORT::SafeFileNameComponent(name, 200, fallback).toStdWString();
    if (BASEUI::SaveFileDialog(kPictureFilter, target) != BASEUI::IDOK || target.empty())
        return false;
    const QString destination = QString::fromStdWString(target);
    if (QFileInfo(destination).absoluteFilePath() == QFileInfo(source).absoluteFilePath())
        return true;
    // Written beside the target and renamed over it once whole: a failed copy (a full disk, a
    // folder that refuses it) leaves the file it would have replaced as it was. The dialog has
    // asked about replacing it already.
    QFile in(source);
    QSaveFile out(destination);
    bool copied = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
    while (copied && !in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        copied = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    if (!copied || !out.commit()) {
        out.cancelWriting();
        BASEUI::ShowMessageBox(L"另存为失败：" + target, BASEUI::MSGBOX_NOTICE);
        return false;
    }
    return true;
}

void DeptSurveyImgViewer::close()
{
    if (m_view)
        m_view->hide();
    deleteLater();
}
