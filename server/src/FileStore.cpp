/*
 * Keeps uploaded files on disk under random 32-hex-digit keys and their metadata in the files
 * table. write() derives the name, content type, MD5 and size from the bytes and moves the file
 * into place by rename; insert() and find() map StoredFile to and from table rows; discard()
 * removes a written file whose record failed.
 */
#include "FileStore.h"

#include "Crypto.h"
#include "Database.h"

#include <cctype>
#include <chrono>
#include <fstream>
#include <stdexcept>

namespace overview::server {

namespace {

bool startsWith(const std::string &s, const char *prefix, std::size_t n)
{
    // Compares exactly n bytes, so a prefix may contain any byte value.
    return s.size() >= n && s.compare(0, n, prefix, n) == 0;
}

std::string lowerExtension(const std::string &name)
{
    // The last dot counts: "a.tar.PDF" gives "pdf", and a name without a dot gives an empty
    // string.
    const auto dot = name.rfind('.');
    if (dot == std::string::npos)
        return {};
    std::string ext = name.substr(dot + 1);
    for (char &c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// The type is decided from the bytes (and the name as a fallback), never taken from
// the client's part header, so a download cannot be turned into an HTML page.
std::string contentTypeOf(const std::string &bytes, const std::string &name)
{
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n", 8))
        return "image/png";
    if (startsWith(bytes, "\xff\xd8\xff", 3))
        return "image/jpeg";
    if (startsWith(bytes, "GIF8", 4))
        return "image/gif";
    if (startsWith(bytes, "BM", 2))
        return "image/bmp";
    // With at least 12 bytes, bytes 8 to 11 exist for the WEBP comparison.
    if (bytes.size() >= 12 && startsWith(bytes, "RIFF", 4) && bytes.compare(8, 4, "WEBP") == 0)
        return "image/webp";
    const std::string ext = lowerExtension(name);
    // A PDF needs both the extension and the signature; anything not recognised is served as a
    // generic byte stream.
    if (ext == "pdf" && startsWith(bytes, "%PDF", 4))
        return "application/pdf";
    return "application/octet-stream";
}

// Keeps only the last path component and a bounded length of the client's name.
std::string cleanName(const std::string &name)
{
    std::string base = name;
    // Both slash kinds count as separators, so "C:\dir\a.png" and "dir/a.png" both become "a.png".
    const auto slash = base.find_last_of("/\\");
    if (slash != std::string::npos)
        base = base.substr(slash + 1);
    std::string out;
    for (char c : base) {
        // Drops control bytes below 0x20 and DEL; every other byte, including UTF-8 sequences, is
        // kept.
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            out += c;
    }
    if (out.size() > 255)
        out.resize(255);
    // A name that ends up empty, such as "dir/", becomes "file".
    return out.empty() ? std::string("file") : out;
}

} // namespace

std::int64_t nowMillis()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

FileStore::FileStore(std::filesystem::path dir)
    : m_dir(std::move(dir))
{
    std::filesystem::create_directories(m_dir);
}

bool FileStore::isValidKey(const std::string &key)
{
    // The shape randomHex(16) produces: 16 bytes as 32 lowercase hex digits; capitals, dots or
    // slashes fail.
    if (key.size() != 32)
        return false;
    for (char c : key) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::filesystem::path FileStore::pathOf(const std::string &key) const
{
    // Rechecked here so no path is built from an unchecked key.
    if (!isValidKey(key))
        throw std::invalid_argument("bad file key");
    return m_dir / key;
}

StoredFile FileStore::write(const std::string &bytes, const std::string &clientName, const std::string &user) const
{
    StoredFile file;
    file.key = crypto::randomHex(16);
    file.fileName = cleanName(clientName);
    file.contentType = contentTypeOf(bytes, file.fileName);
    file.md5 = crypto::md5Hex(bytes);
    file.size = static_cast<std::int64_t>(bytes.size());
    file.createUser = user;
    file.createTime = nowMillis();

    // Written under a temporary name and renamed, so a half-written file never has a key.
    const auto target = pathOf(file.key);
    auto temp = target;
    temp += ".part";
    {
        // trunc clears any leftover .part file of the same name; the flush comes before the check
        // so a failed write is caught here.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            throw std::runtime_error("cannot write file store");
        }
    }
    std::filesystem::rename(temp, target);
    return file;
}

void FileStore::insert(Database &db, const StoredFile &file)
{
    db.prepare("INSERT INTO files (file_key, file_name, content_type, size, md5, create_user, create_time) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)")
        .bind(1, file.key)
        .bind(2, file.fileName)
        .bind(3, file.contentType)
        .bind(4, file.size)
        .bind(5, file.md5)
        .bind(6, file.createUser)
        .bind(7, file.createTime)
        .run();
}

std::optional<StoredFile> FileStore::find(Database &db, const std::string &key)
{
    auto st = db.prepare("SELECT file_key, file_name, content_type, size, md5, create_user, create_time "
                         "FROM files WHERE file_key = ?");
    st.bind(1, key);
    if (!st.step())
        return std::nullopt;
    StoredFile f;
    f.key = st.text(0);
    f.fileName = st.text(1);
    f.contentType = st.text(2);
    f.size = st.integer(3);
    f.md5 = st.text(4);
    f.createUser = st.text(5);
    f.createTime = st.integer(6);
    return f;
}

void FileStore::discard(const std::string &key) const
{
    // Errors are swallowed through error_code, since this runs while another error is being
    // handled.
    std::error_code ec;
    std::filesystem::remove(pathOf(key), ec);
}

} // namespace overview::server
