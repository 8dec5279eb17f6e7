#include "OfflineStore.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>

#if defined(__linux__)
#include <pthread.h>
#endif
#include <map>
#include <memory>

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

// Written beside the record and renamed over it: a reader sees the old copy or the new one,
// never half of one; writers of one record each have a temporary file of their own. No sync to
// disk: a copy lost in a crash is only a cache miss, not worth a wait on every read.
bool writeRecord(const QString& root, const QString& dir, const QString& target, const std::string& text)
{
    if (!makePrivateFolder(root + QStringLiteral("/OfflineStore")) || !makePrivateFolder(dir))
        return false;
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

// The text of a record holding body, stamped now.
std::string stampedRecord(const std::string& body)
{
    std::string text = "{\"storedAt\":" + std::to_string(QDateTime::currentSecsSinceEpoch()) + ",\"data\":";
    text.reserve(text.size() + body.size() + 1);
    text += body;
    text += '}';
    return text;
}

// Writes queued records on a thread of its own, oldest first, so that a read's caller never waits
// for the disk. The thread runs while there is something to write. Until a record is on disk, its
// queued text is what a read gets; a newer text for a queued record replaces the older one.
class Writer
{
public:
    static Writer& instance()
    {
        static Writer writer;
        return writer;
    }

    ~Writer()
    {
        // What was queued before the process ends still reaches the disk.
        waitForAll();
        if (m_thread.joinable())
            m_thread.join();
    }

    void queue(const QString& root, const QString& dir, const QString& target, std::string text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto [entry, added] = m_pending.try_emplace(target);
        entry->second.root = root;
        entry->second.dir = dir;
        entry->second.text = std::make_shared<const std::string>(std::move(text));
        if (added)
            m_order.push_back(target);
        if (!m_running) {
            // The last thread has left its loop; it only has to be joined.
            if (m_thread.joinable())
                m_thread.join();
            m_running = true;
            m_thread = std::thread([this] { run(); });
        }
    }

    // The queued text of target, or the one being written, if any.
    bool queued(const QString& target, std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto entry = m_pending.find(target);
        if (entry != m_pending.end()) {
            text = *entry->second.text;
            return true;
        }
        if (m_writingText && m_writing == target) {
            text = *m_writingText;
            return true;
        }
        return false;
    }

    // Waits until target is neither queued nor being written.
    void settle(const QString& target)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_written.wait(lock, [&] { return m_pending.count(target) == 0 && m_writing != target; });
    }

    void waitForAll()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_written.wait(lock, [&] { return !m_running; });
    }

private:
    struct Entry
    {
        QString root;
        QString dir;
        std::shared_ptr<const std::string> text;
    };

    void run()
    {
#if defined(__linux__)
        // Named, so that a look at the process tells whether copies are still on their way.
        pthread_setname_np(pthread_self(), "offline-store");
#endif
        std::unique_lock<std::mutex> lock(m_mutex);
        while (!m_order.empty()) {
            const QString target = m_order.front();
            m_order.pop_front();
            Entry entry = std::move(m_pending[target]);
            m_pending.erase(target);
            // Until the rename, reads of the record get this text, not the older file.
            m_writing = target;
            m_writingText = entry.text;
            lock.unlock();
            // A record that cannot be written is left as it was: the page goes on without it.
            writeRecord(entry.root, entry.dir, target, *entry.text);
            lock.lock();
            m_writing.clear();
            m_writingText.reset();
            m_written.notify_all();
        }
        m_running = false;
        m_written.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_written;
    std::map<QString, Entry> m_pending;
    std::deque<QString> m_order;
    QString m_writing;
    std::shared_ptr<const std::string> m_writingText;
    bool m_running = false;
    std::thread m_thread;
};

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
    const QString target = QString::fromStdWString(filePath(kind, id));
    // A queued copy of this record must not land after this one.
    Writer::instance().settle(target);
    return writeRecord(QString::fromStdWString(m_root), QString::fromStdWString(folder()), target, text);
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
        return write(kind, id, stampedRecord(body));
    } catch (const std::exception&) {
        return false;
    }
}

bool OfflineStore::putBodyLater(const std::string& kind, const std::wstring& id, std::string body) const
{
    if (m_root.empty() || !looksLikeJsonContainer(body))
        return false;
    Writer::instance().queue(QString::fromStdWString(m_root), QString::fromStdWString(folder()),
                             QString::fromStdWString(filePath(kind, id)), stampedRecord(body));
    return true;
}

void OfflineStore::waitForWrites()
{
    Writer::instance().waitForAll();
}

bool OfflineStore::get(const std::string& kind, const std::wstring& id, web::json::value& data,
                       std::int64_t& storedAt) const
{
    if (m_root.empty())
        return false;
    const QString path = QString::fromStdWString(filePath(kind, id));
    std::string bytes;
    if (!Writer::instance().queued(path, bytes)) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        bytes = file.readAll().toStdString();
    }
    try {
        const web::json::value record = web::json::value::parse(bytes);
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
