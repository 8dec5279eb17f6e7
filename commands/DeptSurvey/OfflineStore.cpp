#include "OfflineStore.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QString>

#include <cstddef>
#include <cstdio>
#include <exception>
#include <string>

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

// A cheap guard, not a parse: the text starts and ends like one JSON object or array. The
// caller hands over only bodies that decoded; this keeps an empty or cut-off one out.
bool looksLikeJsonContainer(const std::string& text)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t first = 0;
    while (first < text.size() && isSpace(text[first]))
        ++first;
    std::size_t last = text.size();
    while (last > first && isSpace(text[last - 1]))
        --last;
    if (last - first < 2)
        return false;
    const char open = text[first];
    const char close = text[last - 1];
    return (open == '{' && close == '}') || (open == '[' && close == ']');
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

bool OfflineStore::write(const std::string& kind, const std::wstring& id, const std::string& text) const
{
    if (m_root.empty())
        return false;
    const QString dir = QString::fromStdWString(folder());
    if (!makePrivateFolder(QString::fromStdWString(m_root) + QStringLiteral("/OfflineStore")) || !makePrivateFolder(dir))
        return false;

    // Written beside the record and renamed over it: a reader sees the old copy or the new one,
    // never half of one; writers of one record each have a temporary file of their own. No sync
    // to disk: a copy lost in a crash is only a cache miss, not worth a wait on every read.
    const QString target = QString::fromStdWString(filePath(kind, id));
    QTemporaryFile file(target + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return false;
    file.setPermissions(kFileMode);
    if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) || !file.flush())
        return false;
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}

bool OfflineStore::put(const std::string& kind, const std::wstring& id, const web::json::value& data) const
{
    if (m_root.empty())
        return false;
    try {
        web::json::value record = web::json::value::object(true);
        record["storedAt"] = web::json::value::number(static_cast<int64_t>(QDateTime::currentSecsSinceEpoch()));
        record["data"] = data;
        return write(kind, id, record.serialize());
    } catch (const std::exception&) {
        return false;
    }
}

bool OfflineStore::putBody(const std::string& kind, const std::wstring& id, const std::string& body) const
{
    if (m_root.empty() || !looksLikeJsonContainer(body))
        return false;
    try {
        // The same text put() writes for this data, without building the value first.
        std::string text = "{\"storedAt\":" + std::to_string(QDateTime::currentSecsSinceEpoch()) + ",\"data\":";
        text.reserve(text.size() + body.size() + 1);
        text += body;
        text += '}';
        return write(kind, id, text);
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
