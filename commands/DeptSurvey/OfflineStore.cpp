#include "OfflineStore.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QString>

#include <cstdio>
#include <exception>

namespace VERIZIRERUV {

namespace {

constexpr QFileDevice::Permissions kFolderMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kFileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Names on disk are hashes: ids and addresses come from outside and never become path parts.
std::string hashText(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(32).toStdString();
}

bool makePrivateFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, kFolderMode);
}

}  // namespace

OfflineStore::OfflineStore(std::wstring root, const std::string& server)
    : m_root(std::move(root))
    , m_serverKey(hashText(QByteArray::fromStdString(server)))
{
}

std::wstring OfflineStore::folder() const
{
    if (m_root.empty())
        return {};
    QString root = QString::fromStdWString(m_root);
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return (root + QStringLiteral("OfflineStore/") + QString::fromStdString(m_serverKey)).toStdWString();
}

std::wstring OfflineStore::filePath(const std::string& kind, const std::wstring& id) const
{
    const QByteArray idBytes = QString::fromStdWString(id).toUtf8();
    return folder() + L"/" + QString::fromStdString(kind + "-" + hashText(idBytes) + ".json").toStdWString();
}

bool OfflineStore::put(const std::string& kind, const std::wstring& id, const web::json::value& data) const
{
    if (m_root.empty())
        return false;
    try {
        const QString dir = QString::fromStdWString(folder());
        if (!makePrivateFolder(QString::fromStdWString(m_root) + QStringLiteral("/OfflineStore")) || !makePrivateFolder(dir))
            return false;
        web::json::value record = web::json::value::object(true);
        record["storedAt"] = web::json::value::number(static_cast<int64_t>(QDateTime::currentSecsSinceEpoch()));
        record["data"] = data;
        const std::string text = record.serialize();

        // Written beside the record and renamed over it: a reader sees the old copy or the new one,
        // never half of one. No sync to disk: a copy lost in a crash is only a cache miss, and
        // the page reads run on the UI thread.
        const QString target = QString::fromStdWString(filePath(kind, id));
        QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
        if (!file.open())
            return false;
        file.setPermissions(kFileMode);
        if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())
            || !file.flush())
            return false;
        if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
            return false;
        file.setAutoRemove(false);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool OfflineStore::get(const std::string& kind, const std::wstring& id, web::json::value& data,
                       std::int64_t& storedAt) const
{
    if (m_root.empty())
        return false;
    QFile file(QString::fromStdWString(filePath(kind, id)));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    try {
        const web::json::value record = web::json::value::parse(bytes.toStdString());
        if (!record.is_object() || !record.has_field("storedAt") || !record.has_field("data")
            || !record.at("storedAt").is_integer())
            return false;
        storedAt = record.at("storedAt").as_number().to_int64();
        data = record.at("data");
        return true;
    } catch (const std::exception&) {
        // A broken file is as good as none; the next good answer replaces it.
        return false;
    }
}

}  // namespace VERIZIRERUV
