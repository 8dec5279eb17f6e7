#include "FileTransferMgrs.h"
#include "UiWait.h"

#include "WebServiceMgr.h"

#include "basecore/BaseCoreData.h"
#include "basetools/BaseTools.h"
#include "baseui/BaseUI.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace WORKBENCH {
namespace {

// Files are read and written in pieces so that a stop asked for in between is heeded soon.
constexpr qint64 kFileChunk = 1 << 20;

CWebServiceMgr* webMgr()
{
    return BASECORE::FRAME::FindMgr<CWebServiceMgr>(BASECORE::WEB::kWebMgrKey);
}

void logError(const QString& text)
{
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, text.toStdWString());
}

bool stopped(const pplx::cancellation_token_source& abort)
{
    return abort.get_token().is_canceled();
}

// Only a quit stops a transfer while no dialog with "取消" is up.
const QString kQuitting = QStringLiteral("stopped, the application is quitting");

// The progress dialog of one transfer, with "取消". It is application modal: the UI thread
// waits in RunWhileUiWaits meanwhile, and that wait lets input reach this dialog alone. A
// cancel, pressed or answered by the cancel responder, stops the transfer through abort.
class TransferProgress
{
public:
    TransferProgress(const std::wstring& text, const pplx::cancellation_token_source& abort) : m_progress(-1)
    {
        m_progress.SetApplicationModal(true);
        m_progress.EnableCancel(L"取消");
        m_progress.ShowProgressDialog(text, L"处理状态");
        // Read between the wait's events; WasCanceled itself runs none.
        m_poll.setInterval(50);
        QObject::connect(&m_poll, &QTimer::timeout, [this, abort] {
            if (m_progress.WasCanceled()) {
                m_poll.stop();
                abort.cancel();
            }
        });
        m_poll.start();
    }
    ~TransferProgress() { Close(); }

    void Close()
    {
        m_poll.stop();
        m_progress.CloseProgressDialog();
    }
    // Why a stopped transfer stopped, for the log.
    QString StopReason() { return m_progress.WasCanceled() ? QStringLiteral("cancelled") : kQuitting; }

private:
    BASEUI::WmSbInterface m_progress;
    QTimer m_poll;
};

}  // namespace

CFileUploadMgr::CFileUploadMgr() : CMgrObject(BASEPACKAGE::kVelFileUploadMgrKey) {}

bool CFileUploadMgr::UploadFile(BASEPACKAGE::StFileUploadRequest& request)
{
    request.fileKey.clear();
    request.fileMd5.clear();
    request.fileSize = 0;
    const QString path = QString::fromStdWString(request.localPath);
    if (request.kind != BASEPACKAGE::kUploadStoreFile) {
        logError(QStringLiteral("upload of kind %1 is not supported").arg(request.kind));
        return false;
    }
    CWebServiceMgr* web = webMgr();
    if (!web)
        return false;
    // One stop for every step of this call: the dialog's cancel, or the application quitting.
    const pplx::cancellation_token_source abort;
    // Reading and hashing a large picture runs off the UI thread, like the transfer itself.
    QByteArray content;
    QString localMd5;
    MultipartBody body;
    QString readError;
    bool read = false;
    RunWhileUiWaits(
        [&] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                readError = file.errorString();
                return;
            }
            QCryptographicHash md5(QCryptographicHash::Md5);
            content.reserve(file.size());
            while (!file.atEnd()) {
                if (stopped(abort))
                    return;
                const QByteArray piece = file.read(kFileChunk);
                if (piece.isEmpty() && file.error() != QFileDevice::NoError) {
                    readError = file.errorString();
                    return;
                }
                md5.addData(piece);
                content += piece;
            }
            localMd5 = QString::fromLatin1(md5.result().toHex());
            body = MakeFileMultipart("file", QFileInfo(path).fileName().toStdString(),
                                     QMimeDatabase().mimeTypeForFile(path).name().toStdString(),
                                     std::vector<unsigned char>(content.begin(), content.end()));
            read = true;
        },
        abort);
    if (stopped(abort)) {
        logError(QStringLiteral("upload of %1 %2").arg(path, kQuitting));
        return false;
    }
    if (!read) {
        logError(QStringLiteral("upload: cannot read %1: %2").arg(path, readError));
        return false;
    }
    TransferProgress progress(L"正在上传文件...", abort);
    const HttpReply reply = web->SendAuthorized("POST", "/rs/files", body.bytes, body.contentType,
                                                CWebServiceMgr::UiDuringRequest::KeepsPainting, abort);
    const QString stopReason = stopped(abort) ? progress.StopReason() : QString();
    progress.Close();

    // What the server may have stored after a stop is not used.
    if (!stopReason.isEmpty()) {
        logError(QStringLiteral("upload of %1 %2").arg(path, stopReason));
        return false;
    }
    if (!reply.Arrived()) {
        logError(QStringLiteral("upload of %1 failed: %2").arg(path, QString::fromStdString(reply.error)));
        return false;
    }
    const QJsonObject envelope = QJsonDocument::fromJson(QByteArray::fromStdString(reply.BodyText())).object();
    if (envelope.value(QStringLiteral("code")).toInt() != 200) {
        logError(QStringLiteral("upload of %1 refused (HTTP %2): %3")
                     .arg(path)
                     .arg(reply.status)
                     .arg(envelope.value(QStringLiteral("msg")).toString()));
        return false;
    }
    const QJsonObject data = envelope.value(QStringLiteral("data")).toObject();
    const QString key = data.value(QStringLiteral("fileUuid")).toString();
    const QString md5 = data.value(QStringLiteral("fileMd5")).toString().toLower();
    const qint64 size = data.value(QStringLiteral("fileSize")).toVariant().toLongLong();
    if (key.isEmpty() || md5 != localMd5 || size != content.size()) {
        logError(QStringLiteral("upload of %1: the server stored something else (size %2 of %3)")
                     .arg(path)
                     .arg(size)
                     .arg(content.size()));
        return false;
    }
    request.fileKey = key.toStdWString();
    request.fileMd5 = md5.toStdWString();
    request.fileSize = size;
    return true;
}

CFileDownloadMgr::CFileDownloadMgr() : CMgrObject(BASEPACKAGE::kVelFileDownloadMgrKey) {}

bool CFileDownloadMgr::DownloadFile(int kind, const std::wstring& fileKey, const std::wstring& targetPath, int flags)
{
    Q_UNUSED(flags);
    m_lastCanceled = false;
    const QString key = QString::fromStdWString(fileKey);
    const QString target = QString::fromStdWString(targetPath);
    if (kind != BASEPACKAGE::kDownloadStoreFile || key.isEmpty() || target.isEmpty()) {
        logError(QStringLiteral("download of kind %1 with key \"%2\" is not supported").arg(kind).arg(key));
        return false;
    }
    CWebServiceMgr* web = webMgr();
    if (!web)
        return false;

    // One stop for every step of this call: the dialog's cancel, or the application quitting.
    const pplx::cancellation_token_source abort;
    TransferProgress progress(L"正在下载文件...", abort);
    const HttpReply reply = web->SendAuthorized("GET", "/rs/files/" + EncodePathSegment(key.toStdString()), {}, {},
                                                CWebServiceMgr::UiDuringRequest::KeepsPainting, abort);
    const QString stopReason = stopped(abort) ? progress.StopReason() : QString();
    m_lastCanceled = stopped(abort) && stopReason != kQuitting;
    progress.Close();

    if (!stopReason.isEmpty()) {
        logError(QStringLiteral("download of %1 %2").arg(key, stopReason));
        return false;
    }
    if (!reply.Arrived() || reply.status != 200 || reply.IsLoginPage()) {
        logError(QStringLiteral("download of %1 failed: %2")
                     .arg(key, reply.Arrived() ? QStringLiteral("HTTP %1").arg(reply.status)
                                               : QString::fromStdString(reply.error)));
        return false;
    }
    // Writing (and syncing) a large picture takes a while too: it runs off the UI thread as well.
    // The target appears only complete; a stop before the commit leaves nothing behind.
    bool written = false;
    QString writeError;
    RunWhileUiWaits(
        [&] {
            // Downloads are company data (the renderings): folders and file are the user's alone.
            BASETOOLS::MakePrivateDir(QFileInfo(target).absolutePath().toStdWString());
            QSaveFile out(target);
            if (!out.open(QIODevice::WriteOnly)) {
                writeError = out.errorString();
                return;
            }
            // The temporary file becomes the target: it is made private before a byte is in it.
            if (::fchmod(out.handle(), 0600) != 0) {
                writeError = QString::fromLocal8Bit(std::strerror(errno));
                out.cancelWriting();
                return;
            }
            const auto* bytes = reinterpret_cast<const char*>(reply.body.data());
            const auto size = static_cast<qint64>(reply.body.size());
            for (qint64 at = 0; at < size; at += kFileChunk) {
                if (stopped(abort)) {
                    out.cancelWriting();
                    return;
                }
                const qint64 piece = std::min(kFileChunk, size - at);
                if (out.write(bytes + at, piece) != piece) {
                    writeError = out.errorString();
                    return;
                }
            }
            written = out.commit();
            if (!written)
                writeError = out.errorString();
        },
        abort);
    if (stopped(abort) && !written) {
        logError(QStringLiteral("download of %1 %2").arg(key, kQuitting));
        return false;
    }
    if (!written) {
        logError(QStringLiteral("download of %1: cannot write %2: %3").arg(key, target, writeError));
        return false;
    }
    return true;
}

}  // namespace WORKBENCH
