#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace overview::server {

class Database;

struct StoredFile {
    std::string key;
    std::string fileName;
    std::string contentType;
    std::string md5;
    std::int64_t size = 0;
    std::string createUser;
    std::int64_t createTime = 0;
};

// Uploaded files under <data>/files/, each named by its server-made key (32 hex
// digits). The client's file name is kept only as a label in the database.
class FileStore {
public:
    explicit FileStore(std::filesystem::path dir);

    static bool isValidKey(const std::string &key);

    // Writes the bytes under a new key; the caller then records it with insert().
    StoredFile write(const std::string &bytes, const std::string &clientName, const std::string &user) const;
    // Caller holds the database lock.
    static void insert(Database &db, const StoredFile &file);
    static std::optional<StoredFile> find(Database &db, const std::string &key);
    // Removes a written file whose record could not be made.
    void discard(const std::string &key) const;

    std::filesystem::path pathOf(const std::string &key) const;

private:
    std::filesystem::path m_dir;
};

std::int64_t nowMillis();

} // namespace overview::server
