/*
 * Serves the effect-image routes of an organisation node: listing its images, checking which names
 * are taken, saving, deleting and marking one as cover. Each handler validates the request body
 * first, then holds the database lock for the whole database part, so nodeType and the prepared
 * statements run with the connection held. Image records point by key at files already uploaded to
 * the file store, and saving checks each key, MD5 and size against the stored file before any
 * write. Writes run inside a Transaction, so a failure reply in mid-request rolls back what that
 * request had done.
 */
#include "Crypto.h"
#include "Database.h"
#include "FileStore.h"
#include "Http.h"
#include "Routes.h"

#include <set>
#include <vector>

namespace overview::server {

namespace {

// Caller holds the database lock. The empty result for an unknown id is what every handler turns
// into its 404 answer.
std::optional<int> nodeType(Database &db, const std::string &orgId)
{
    auto st = db.prepare("SELECT type FROM org_nodes WHERE id = ?");
    st.bind(1, orgId);
    if (!st.step())
        return std::nullopt;
    return static_cast<int>(st.integer(0));
}

// Byte-wise comparison ignoring ASCII letter case, so a client MD5 in capitals still matches;
// different lengths fail at once.
bool equalsIgnoreCase(const std::string &a, const std::string &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

void listImages(AppContext &ctx, const std::string &orgId, httplib::Response &res)
{
    auto lock = ctx.db.lock();
    if (!nodeType(ctx.db, orgId))
        return replyFailure(res, 404, "未找到组织节点: " + orgId);
    Json list = Json::array();
    // rowid breaks ties: images saved in one request share one create_time, so they come back in
    // the order they were inserted.
    auto st = ctx.db.prepare("SELECT file_name, file_uuid, file_md5, file_size, cover, id, create_user, create_time, "
                             "update_user, update_time FROM effect_images WHERE org_id = ? "
                             "ORDER BY create_time, rowid");
    st.bind(1, orgId);
    while (st.step()) {
        Json item = Json::object();
        item["fileName"] = st.text(0);
        item["fileUuid"] = st.text(1);
        item["fileMd5"] = st.text(2);
        item["fileSize"] = st.integer(3);
        // The cover flag is kept as an integer and sent as a JSON boolean.
        item["cover"] = st.integer(4) != 0;
        item["id"] = st.text(5);
        item["createUser"] = st.text(6);
        item["createTime"] = st.integer(7);
        item["updateUser"] = st.text(8);
        item["updateTime"] = st.integer(9);
        list.push_back(std::move(item));
    }
    replyOk(res, list);
}

void checkNames(AppContext &ctx, const httplib::Request &req, httplib::Response &res)
{
    std::string error;
    const auto body = parseJsonBody(req, error);
    if (!body)
        return replyFailure(res, 400, error);
    JsonReader reader(*body);
    const auto orgId = reader.string("orgId", true);
    const Json *names = reader.array("effectImageNames");
    if (!reader.ok())
        return replyFailure(res, 400, reader.error());
    // Names are gathered before locking, so a malformed array is rejected without touching the
    // database; a missing array gives an empty answer.
    std::vector<std::string> candidates;
    if (names) {
        for (const auto &n : *names) {
            if (!n.is_string())
                return replyFailure(res, 400, "字段 \"effectImageNames\" 应为字符串数组");
            candidates.push_back(n.get<std::string>());
        }
    }

    auto lock = ctx.db.lock();
    if (!nodeType(ctx.db, *orgId))
        return replyFailure(res, 404, "未找到组织节点: " + *orgId);
    Json existing = Json::array();
    std::set<std::string> seen;
    auto st = ctx.db.prepare("SELECT 1 FROM effect_images WHERE org_id = ? AND file_name = ?");
    for (const auto &name : candidates) {
        st.reset();
        st.bind(1, *orgId).bind(2, name);
        // seen keeps a name sent twice, say ["a","a"], from being listed twice, while the answer
        // keeps request order.
        if (st.step() && seen.insert(name).second)
            existing.push_back(name);
    }
    replyOk(res, existing);
}

// One entry of deptEffectImageInfos after parsing; fileMd5 and fileSize are checked only when the
// client sends them.
struct ImageInfo {
    std::string fileName;
    std::string fileUuid;
    std::optional<std::string> fileMd5;
    std::optional<std::int64_t> fileSize;
    bool cover = false;
};

// Unmarks every cover image of the node; callers set the new cover right after, inside the same
// transaction.
void clearCover(Database &db, const std::string &orgId)
{
    db.prepare("UPDATE effect_images SET cover = 0 WHERE org_id = ? AND cover <> 0").bind(1, orgId).run();
}

// A name that exists for the node replaces that record's file (the module has asked
// the user before); new names make new records.
void saveImages(AppContext &ctx, const httplib::Request &req, httplib::Response &res, const std::string &user)
{
    std::string error;
    const auto body = parseJsonBody(req, error);
    if (!body)
        return replyFailure(res, 400, error);
    JsonReader reader(*body);
    const auto deptId = reader.string("deptId");
    const auto orgId = reader.string("orgId", true);
    const auto orgType = reader.int32("orgType");
    const Json *infos = reader.array("deptEffectImageInfos");
    if (!reader.ok())
        return replyFailure(res, 400, reader.error());

    // All entries are parsed and checked before the lock is taken; the first bad one answers 400
    // and nothing is written.
    std::vector<ImageInfo> images;
    if (infos) {
        for (const auto &info : *infos) {
            JsonReader item(info);
            ImageInfo image;
            image.fileName = item.string("fileName", true).value_or("");
            image.fileUuid = item.string("fileUuid", true).value_or("");
            image.fileMd5 = item.string("fileMd5");
            image.fileSize = item.int64("fileSize");
            image.cover = item.boolean("cover").value_or(false);
            if (!item.ok())
                return replyFailure(res, 400, "deptEffectImageInfos: " + item.error());
            if (image.fileName.empty())
                return replyFailure(res, 400, "deptEffectImageInfos: 文件名不能为空");
            images.push_back(std::move(image));
        }
    }

    auto lock = ctx.db.lock();
    const auto type = nodeType(ctx.db, *orgId);
    if (!type)
        return replyFailure(res, 404, "未找到组织节点: " + *orgId);
    // orgType is optional; when present it has to equal the node's stored type.
    if (orgType && *orgType != *type)
        return replyFailure(res, 400, "orgType 与节点类型不符: " + std::to_string(*orgType));

    std::vector<StoredFile> files;
    // Every file is verified before the transaction begins, so a mismatch on the third image
    // leaves the first two unsaved as well.
    for (const auto &image : images) {
        // A key that is not 32 lowercase hex digits is reported as not found without a database
        // lookup.
        const auto file = FileStore::isValidKey(image.fileUuid) ? FileStore::find(ctx.db, image.fileUuid)
                                                                 : std::nullopt;
        if (!file)
            return replyFailure(res, 404, "未找到文件: " + image.fileUuid);
        if (image.fileMd5 && !equalsIgnoreCase(*image.fileMd5, file->md5))
            return replyFailure(res, 400, "文件 MD5 与存储不符: " + image.fileName);
        if (image.fileSize && *image.fileSize != file->size)
            return replyFailure(res, 400, "文件大小与存储不符: " + image.fileName);
        files.push_back(*file);
    }

    // One timestamp for the whole batch, which is why listImages orders ties by rowid.
    const std::int64_t now = nowMillis();
    Transaction tx(ctx.db);
    auto find = ctx.db.prepare("SELECT id FROM effect_images WHERE org_id = ? AND file_name = ?");
    auto update = ctx.db.prepare("UPDATE effect_images SET file_uuid = ?, file_md5 = ?, file_size = ?, "
                                 "update_user = ?, update_time = ? WHERE id = ?");
    auto insert = ctx.db.prepare(
        "INSERT INTO effect_images (id, org_id, org_type, dept_id, file_name, file_uuid, file_md5, file_size, cover, "
        "create_user, create_time, update_user, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)");
    Json ids = Json::array();
    std::string joined;
    for (std::size_t i = 0; i < images.size(); ++i) {
        const auto &image = images[i];
        const auto &file = files[i];
        std::string id;
        find.reset();
        find.bind(1, *orgId).bind(2, image.fileName);
        // An existing name keeps its id, creator, create time, dept and cover flag; only the file
        // columns and update fields change.
        if (find.step()) {
            id = find.text(0);
            update.reset();
            update.bind(1, file.key).bind(2, file.md5).bind(3, file.size).bind(4, user).bind(5, now).bind(6, id).run();
        } else {
            id = crypto::randomHex(16);
            insert.reset();
            insert.bind(1, id)
                .bind(2, *orgId)
                .bind(3, *type)
                .bind(4, deptId.value_or(""))
                .bind(5, image.fileName)
                .bind(6, file.key)
                .bind(7, file.md5)
                .bind(8, file.size)
                .bind(9, user)
                .bind(10, now)
                .bind(11, user)
                .bind(12, now)
                .run();
        }
        // Cover is applied per entry, so the last one asking wins: with A and B both marked, A is
        // set, then cleared, and B ends as the only cover.
        if (image.cover) {
            clearCover(ctx.db, *orgId);
            ctx.db.prepare("UPDATE effect_images SET cover = 1 WHERE id = ?").bind(1, id).run();
        }
        // The reply is the ids joined by commas in request order, such as "id1,id2"; an empty list
        // gives an empty string.
        joined += (joined.empty() ? "" : ",") + id;
    }
    tx.commit();
    replyOk(res, Json(joined));
}

// All or nothing: one unknown id leaves every record in place.
void deleteImages(AppContext &ctx, const httplib::Request &req, httplib::Response &res)
{
    std::string error;
    const auto body = parseJsonBody(req, error);
    if (!body)
        return replyFailure(res, 400, error);
    if (!body->is_array())
        return replyFailure(res, 400, "请求体应为图片 id 的 JSON 数组");
    // The set drops duplicates and sorts, so ["b","a","a"] deletes a then b and reports "2".
    std::set<std::string> ids;
    for (const auto &v : *body) {
        if (!v.is_string())
            return replyFailure(res, 400, "请求体应为图片 id 的 JSON 数组");
        ids.insert(v.get<std::string>());
    }

    auto lock = ctx.db.lock();
    Transaction tx(ctx.db);
    auto del = ctx.db.prepare("DELETE FROM effect_images WHERE id = ?");
    for (const auto &id : ids) {
        del.reset();
        del.bind(1, id).run();
        // No row deleted means the id is unknown; returning here lets the Transaction destructor
        // restore the rows already deleted.
        if (ctx.db.changes() == 0)
            return replyFailure(res, 404, "未找到效果图: " + id);
    }
    tx.commit();
    replyOk(res, Json(std::to_string(ids.size())));
}

void setCover(AppContext &ctx, const httplib::Request &req, httplib::Response &res)
{
    // Path captures: node id, picture id, then the org type as text.
    const std::string orgId = req.matches[1];
    const std::string pictureId = req.matches[2];
    const std::string typeText = req.matches[3];
    int orgType = 0;
    try {
        std::size_t used = 0;
        // used must cover the whole text, so "3x" is rejected as well as "x"; out-of-range values
        // throw too and land in the same 400.
        orgType = std::stoi(typeText, &used);
        if (used != typeText.size())
            throw std::invalid_argument(typeText);
    } catch (const std::exception &) {
        // This route answers errors with the real HTTP status instead of a 200 envelope.
        return replyHttpError(res, 400, "orgType 应为整数: " + typeText);
    }

    auto lock = ctx.db.lock();
    const auto type = nodeType(ctx.db, orgId);
    if (!type)
        return replyHttpError(res, 404, "未找到组织节点: " + orgId);
    if (*type != orgType)
        return replyHttpError(res, 400, "orgType 与节点类型不符: " + typeText);
    Transaction tx(ctx.db);
    clearCover(ctx.db, orgId);
    // The org_id condition keeps a picture belonging to another node from being marked.
    ctx.db.prepare("UPDATE effect_images SET cover = 1 WHERE id = ? AND org_id = ?").bind(1, pictureId).bind(2, orgId).run();
    // Zero changes means no such picture under this node; returning rolls back the clearCover
    // above, so the old cover stays.
    if (ctx.db.changes() == 0)
        return replyHttpError(res, 404, "该节点下未找到效果图: " + pictureId);
    tx.commit();
    replyOk(res);
}

} // namespace

// Each handler is wrapped by guarded; only saveImages uses the user name it passes as the third
// argument.
void registerEffectImageRoutes(httplib::Server &server, AppContext &ctx)
{
    server.Post("/rs/org/depteffect/check-name",
                guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &) {
                    checkNames(ctx, req, res);
                }));
    server.Post("/rs/org/depteffect/save",
                guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &user) {
                    saveImages(ctx, req, res, user);
                }));
    server.Post("/rs/org/depteffect/delete",
                guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &) {
                    deleteImages(ctx, req, res);
                }));
    server.Get(R"(/rs/org/depteffect/([^/]+))",
               guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &) {
                   listImages(ctx, req.matches[1], res);
               }));
    server.Put(R"(/rs/org/depteffect/([^/]+)/([^/]+)/([^/]+))",
               guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &) {
                   setCover(ctx, req, res);
               }));
}

} // namespace overview::server
