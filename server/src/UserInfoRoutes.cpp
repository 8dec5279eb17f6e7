/*
 * Registers four HTTP endpoints about users: reading the description of a user's portrait file,
 * setting one's own portrait, listing users grouped by role, and setting one's push platform. Each
 * route is wrapped by guarded, which hands the handler a user name string; the portrait reader and
 * the role search ignore it. Every handler parses its input before taking the database lock from
 * ctx.db. Writes go through a Transaction that is committed before the reply.
 */
#include "Database.h"
#include "FileStore.h"
#include "Http.h"
#include "Routes.h"

#include <map>
#include <vector>

namespace overview::server {

namespace {

// Answers 404 only for an unknown user. A user with no portrait key, or whose key has no stored
// file, gets an empty JSON object.
void downloadPortrait(AppContext &ctx, const httplib::Request &req, httplib::Response &res)
{
    const std::string userName = req.matches[1];
    auto lock = ctx.db.lock();
    auto st = ctx.db.prepare("SELECT COALESCE(portrait_uuid, '') FROM users WHERE user_name = ?");
    st.bind(1, userName);
    if (!st.step())
        return replyHttpError(res, 404, "未找到用户: " + userName);
    const std::string key = st.text(0);
    Json info = Json::object();
    // A user without a portrait gets an empty description.
    if (key.empty())
        return replyJson(res, info);
    const auto file = FileStore::find(ctx.db, key);
    if (!file)
        return replyJson(res, info);
    // The download URL is built from the Host header the client sent, so it names whatever host
    // the client used to reach the server.
    const std::string host = req.get_header_value("Host");
    info["downloadUrls"] = Json::array({"http://" + host + "/rs/files/" + file->key});
    info["fileName"] = file->fileName;
    info["fileMD5"] = file->md5;
    info["fileSize"] = file->size;
    info["fileUUID"] = file->key;
    info["fileType"] = 1;
    replyJson(res, info);
}

// A user may set only their own portrait.
void savePortrait(AppContext &ctx, const httplib::Request &req, httplib::Response &res, const std::string &user)
{
    std::string error;
    const auto body = parseJsonBody(req, error);
    if (!body)
        return replyHttpError(res, 400, error);
    JsonReader reader(*body);
    // username and fileUUID are dereferenced below only after reader.ok() has succeeded.
    const auto userName = reader.string("username", true);
    const auto fileUuid = reader.string("fileUUID", true);
    reader.string("fileName");
    reader.int32("fileSize");
    reader.string("md5");
    if (!reader.ok())
        return replyHttpError(res, 400, reader.error());
    // The body's username must equal the session's user, so the field can only confirm the
    // caller's own name.
    if (*userName != user)
        return replyHttpError(res, 403, "只能设置自己的头像");

    auto lock = ctx.db.lock();
    // Both checks answer 404 alike, so the client gets the same reply for a malformed key and for
    // an unknown one.
    if (!FileStore::isValidKey(*fileUuid) || !FileStore::find(ctx.db, *fileUuid))
        return replyHttpError(res, 404, "未找到文件: " + *fileUuid);
    Transaction tx(ctx.db);
    ctx.db.prepare("UPDATE users SET portrait_uuid = ? WHERE user_name = ?").bind(1, *fileUuid).bind(2, user).run();
    tx.commit();
    replyOk(res);
}

void searchUsersOfRole(AppContext &ctx, const httplib::Request &req, httplib::Response &res)
{
    std::string error;
    const auto body = parseJsonBody(req, error);
    if (!body)
        return replyHttpError(res, 400, error);
    JsonReader reader(*body);
    const auto deptId = reader.string("deptId");
    const auto searchKey = reader.string("searchKey");
    if (!reader.ok())
        return replyHttpError(res, 400, reader.error());

    auto lock = ctx.db.lock();
    // instr() keeps the search text a plain value: no LIKE wildcards to escape.
    auto st = ctx.db.prepare(
        "SELECT r.role, u.user_name, u.real_name, COALESCE(u.portrait_uuid, '') "
        "FROM user_roles r JOIN users u ON u.user_name = r.user_name "
        "WHERE (?1 = '' OR r.dept_id = ?1) AND (?2 = '' OR instr(u.user_name, ?2) > 0 OR instr(u.real_name, ?2) > 0) "
        "ORDER BY r.role, u.user_name");
    // Missing fields bind as empty strings, which the WHERE clause treats as "no filter". For
    // example, with deptId absent and searchKey "li", every user whose user name or real name
    // contains "li" is matched, in any department.
    st.bind(1, deptId.value_or("")).bind(2, searchKey.value_or(""));
    // roleOrder records each role the first time a row shows it, so the output follows the query's
    // ORDER BY. byRole collects the users of each role.
    std::vector<std::string> roleOrder;
    std::map<std::string, Json> byRole;
    while (st.step()) {
        const std::string role = st.text(0);
        auto it = byRole.find(role);
        if (it == byRole.end()) {
            roleOrder.push_back(role);
            it = byRole.emplace(role, Json::array()).first;
        }
        Json user = Json::object();
        user["userName"] = st.text(1);
        user["realName"] = st.text(2);
        user["portraitUuid"] = st.text(3);
        // The same person may hold a role in several departments.
        if (std::find(it->second.begin(), it->second.end(), user) == it->second.end())
            it->second.push_back(std::move(user));
    }
    Json result = Json::array();
    for (const auto &role : roleOrder) {
        Json entry = Json::object();
        entry["role"] = role;
        entry["users"] = byRole[role];
        result.push_back(std::move(entry));
    }
    replyJson(res, result);
}

void setPushPlatform(AppContext &ctx, const httplib::Request &req, httplib::Response &res, const std::string &user)
{
    const std::string text = req.matches[1];
    int platform = 0;
    try {
        std::size_t used = 0;
        // std::stoi throws on text that is not numeric or is out of int range. Leftover
        // characters, as in "3x", are turned into the same error, so only text that is a whole
        // integer, like "3" or "-1", is accepted.
        platform = std::stoi(text, &used);
        if (used != text.size())
            throw std::invalid_argument(text);
    } catch (const std::exception &) {
        return replyHttpError(res, 400, "pushPlatform 应为整数: " + text);
    }
    auto lock = ctx.db.lock();
    Transaction tx(ctx.db);
    ctx.db.prepare("UPDATE users SET push_platform = ? WHERE user_name = ?").bind(1, platform).bind(2, user).run();
    tx.commit();
    replyOk(res);
}

} // namespace

void registerUserInfoRoutes(httplib::Server &server, AppContext &ctx)
{
    // The path group excludes slashes, and req.matches[1] is the text it captured.
    server.Get(R"(/rs/userInfo/userPortraitInfo/([^/]+))",
               guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &) {
                   downloadPortrait(ctx, req, res);
               }));
    server.Post("/rs/userInfo/portraitInfo",
                guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &user) {
                    savePortrait(ctx, req, res, user);
                }));
    server.Post("/rs/userInfo/searchUsersOfRole",
                guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &) {
                    searchUsersOfRole(ctx, req, res);
                }));
    server.Get(R"(/rs/userInfo/pushPlatform/([^/]+))",
               guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &user) {
                   setPushPlatform(ctx, req, res, user);
               }));
}

} // namespace overview::server
