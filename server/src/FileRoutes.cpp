/*
 * Serves the file-store routes: multipart upload, metadata lookup and streamed download by key.
 * Upload writes the bytes to disk before recording them in the database and removes the file again
 * if the record fails. Info and download share lookup(), which checks the key's shape and writes
 * the error reply itself.
 */
#include "Database.h"
#include "FileStore.h"
#include "Http.h"
#include "Routes.h"

#include <fstream>
#include <memory>

namespace overview::server {

namespace {

Json fileJson(const StoredFile &file)
{
    Json data = Json::object();
    data["fileUuid"] = file.key;
    data["fileMd5"] = file.md5;
    data["fileSize"] = file.size;
    data["fileName"] = file.fileName;
    data["contentType"] = file.contentType;
    data["createUser"] = file.createUser;
    data["createTime"] = file.createTime;
    return data;
}

void upload(AppContext &ctx, const httplib::Request &req, httplib::Response &res, const std::string &user)
{
    if (!req.is_multipart_form_data())
        return replyFailure(res, 400, "上传需要 multipart/form-data");
    if (!req.has_file("file"))
        return replyFailure(res, 400, "缺少表单字段 \"file\"");
    // The whole part is already in memory here; the size limit is checked on it before anything is
    // written.
    const auto part = req.get_file_value("file");
    if (part.content.size() > ctx.maxUploadBytes)
        return replyFailure(res, 413, "文件超过上传上限 " + std::to_string(ctx.maxUploadBytes) + " 字节");

    const StoredFile file = ctx.files.write(part.content, part.filename, user);
    // The lock covers only the insert; if it throws, the written file is discarded and the
    // exception passes on.
    try {
        auto lock = ctx.db.lock();
        FileStore::insert(ctx.db, file);
    } catch (...) {
        ctx.files.discard(file.key);
        throw;
    }
    replyOk(res, fileJson(file));
}

// Keys are checked against their exact shape before any path is built, so nothing a
// client sends can name a file outside the store.
std::optional<StoredFile> lookup(AppContext &ctx, const std::string &key, httplib::Response &res)
{
    if (!FileStore::isValidKey(key)) {
        replyHttpError(res, 400, "无效的文件标识");
        return std::nullopt;
    }
    auto lock = ctx.db.lock();
    auto file = FileStore::find(ctx.db, key);
    if (!file)
        replyHttpError(res, 404, "未找到文件: " + key);
    // An empty result always comes with an error reply already set, so callers only need to
    // return.
    return file;
}

void download(AppContext &ctx, const httplib::Request &req, httplib::Response &res)
{
    const auto file = lookup(ctx, req.matches[1], res);
    if (!file)
        return;
    // shared_ptr keeps the stream alive inside the provider after download() returns, since
    // httplib calls the provider later while sending.
    auto in = std::make_shared<std::ifstream>(ctx.files.pathOf(file->key), std::ios::binary);
    if (!*in)
        return replyHttpError(res, 404, "文件内容缺失: " + file->key);
    // nosniff makes browsers keep the stored content type instead of guessing one.
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Cache-Control", "private, max-age=0");
    res.set_content_provider(static_cast<std::size_t>(file->size), file->contentType,
                             [in](std::size_t offset, std::size_t length, httplib::DataSink &sink) {
                                 // Each call seeks to the requested offset and sends at most 64
                                 // KiB; a read yielding no bytes returns false, which ends the
                                 // response.
                                 char buffer[64 * 1024];
                                 in->seekg(static_cast<std::streamoff>(offset));
                                 const auto want = std::min(length, sizeof buffer);
                                 in->read(buffer, static_cast<std::streamsize>(want));
                                 const auto got = in->gcount();
                                 if (got <= 0)
                                     return false;
                                 return sink.write(buffer, static_cast<std::size_t>(got));
                             });
}

} // namespace

void registerFileRoutes(httplib::Server &server, AppContext &ctx)
{
    server.Post("/rs/files",
                guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &user) {
                    upload(ctx, req, res, user);
                }));
    server.Get(R"(/rs/files/([^/]+)/info)",
               guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &) {
                   if (const auto file = lookup(ctx, req.matches[1], res))
                       replyOk(res, fileJson(*file));
               }));
    server.Get(R"(/rs/files/([^/]+))",
               guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &) {
                   download(ctx, req, res);
               }));
}

} // namespace overview::server
