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

namespace WORKBENCH {
namespace {

CWebServiceMgr* webMgr()
{
    return BASECORE::FRAME::FindMgr<CWebServiceMgr>(BASECORE::WEB::kWebMgrKey);
}

void logError(const QString& text)
{
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, text.toStdWString());
}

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
    // Reading and hashing a large picture runs off the UI thread, like the transfer itself.
    QByteArray content;
    QString localMd5;
    MultipartBody body;
    QString readError;
    bool read = false;
    RunWhileUiWaits([&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            readError = file.errorString();
            return;
        }
        content = file.readAll();
        localMd5 = QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex());
        body = MakeFileMultipart("file", QFileInfo(path).fileName().toStdString(),
                                 QMimeDatabase().mimeTypeForFile(path).name().toStdString(),
                                 std::vector<unsigned char>(content.begin(), content.end()));
        read = true;
    });
    if (!read) {
        logError(QStringLiteral("upload: cannot read %1: %2").arg(path, readError));
        return false;
    }
    BASEUI::WmSbInterface progress(-1);
    progress.ShowProgressDialog(L"正在上传文件...", L"处理状态");
    const HttpReply reply = web->SendAuthorized("POST", "/rs/files", body.bytes, body.contentType,
                                                CWebServiceMgr::UiDuringRequest::KeepsPainting);
    progress.CloseProgressDialog();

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
    const QString key = QString::fromStdWString(fileKey);
    const QString target = QString::fromStdWString(targetPath);
    if (kind != BASEPACKAGE::kDownloadStoreFile || key.isEmpty() || target.isEmpty()) {
        logError(QStringLiteral("download of kind %1 with key \"%2\" is not supported").arg(kind).arg(key));
        return false;
    }
    CWebServiceMgr* web = webMgr();
    if (!web)
        return false;

    BASEUI::WmSbInterface progress(-1);
    progress.ShowProgressDialog(L"正在下载文件...", L"处理状态");
    const HttpReply reply = web->SendAuthorized("GET", "/rs/files/" + EncodePathSegment(key.toStdString()), {}, {},
                                                CWebServiceMgr::UiDuringRequest::KeepsPainting);
    progress.CloseProgressDialog();

    if (!reply.Arrived() || reply.status != 200 || reply.IsLoginPage()) {
        logError(QStringLiteral("download of %1 failed: %2")
                     .arg(key, reply.Arrived() ? QStringLiteral("HTTP %1").arg(reply.status)
                                               : QString::fromStdString(reply.error)));
        return false;
    }
    // Writing (and syncing) a large picture takes a while too: it runs off the UI thread as well.
    bool written = false;
    QString writeError;
    RunWhileUiWaits([&] {
        QDir().mkpath(QFileInfo(target).absolutePath());
        QSaveFile out(target);
        written = out.open(QIODevice::WriteOnly)
                  && out.write(reinterpret_cast<const char*>(reply.body.data()), static_cast<qint64>(reply.body.size()))
                         == static_cast<qint64>(reply.body.size())
                  && out.commit();
        if (!written)
            writeError = out.errorString();
    });
    if (!written) {
        logError(QStringLiteral("download of %1: cannot write %2: %3").arg(key, target, writeError));
        return false;
    }
    return true;
}

}  // namespace WORKBENCH
