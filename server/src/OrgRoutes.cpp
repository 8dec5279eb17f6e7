/*
 * Serves the organisation endpoints: the node tree and flat list, a project department's detail
 * record, and the summary items of a unit project or department. Every handler takes the database
 * guard from ctx.db.lock() before its first query and keeps it until it returns. Department
 * details are stored as one JSON text per department and are always merged over defaults built
 * from kDeptFields. Requests that fail before the lock is taken, on a bad body or bad fields,
 * touch nothing. Summary routes answer failures with an HTTP status, because their success body is
 * a bare array or is ignored; department routes answer failures inside the envelope.
 */
#include "Database.h"
#include "DeptFields.h"
#include "Http.h"
#include "RegionTable.h"
#include "Routes.h"

#include <map>
#include <set>
#include <vector>

namespace overview::server {

namespace {

struct OrgNode {
    std::string id;
    std::string name;
    int type = 0;
    std::string parentId;
};

// Gives nullopt when no row has this id. A NULL parent comes back as an empty string.
std::optional<OrgNode> findNode(Database &db, const std::string &id)
{
    auto st = db.prepare("SELECT id, name, type, COALESCE(parent_id, '') FROM org_nodes WHERE id = ?");
    st.bind(1, id);
    if (!st.step())
        return std::nullopt;
    return OrgNode{st.text(0), st.text(1), static_cast<int>(st.integer(2)), st.text(3)};
}

std::vector<OrgNode> allNodes(Database &db)
{
    std::vector<OrgNode> nodes;
    // The order here decides the order of the flat list, of the roots and of each node's children.
    auto st = db.prepare("SELECT id, name, type, COALESCE(parent_id, '') FROM org_nodes ORDER BY sort_order, id");
    while (st.step())
        nodes.push_back(OrgNode{st.text(0), st.text(1), static_cast<int>(st.integer(2)), st.text(3)});
    return nodes;
}

Json nodeJson(const OrgNode &node)
{
    Json j = Json::object();
    j["name"] = node.name;
    j["value"] = node.id;
    j["type"] = node.type;
    if (!node.parentId.empty())
        j["parId"] = node.parentId;
    return j;
}

Json subtree(const OrgNode &node, const std::multimap<std::string, const OrgNode *> &children, int depth)
{
    Json j = nodeJson(node);
    // A parent cycle in hand-edited data must not recurse forever.
    if (depth > 64)
        return j;
    // std::multimap keeps equal keys in insertion order, so children keep the sort_order, id order
    // of allNodes.
    Json kids = Json::array();
    auto range = children.equal_range(node.id);
    for (auto it = range.first; it != range.second; ++it)
        kids.push_back(subtree(*it->second, children, depth + 1));
    if (!kids.empty())
        j["children"] = std::move(kids);
    return j;
}

// Gives every field in kDeptFields a value: "" for text, 0 for Int32, 0.0 for anything else. Then
// "name" is set to the node's own name. A stored value under a field key replaces these defaults
// later.
Json emptyDeptData(const OrgNode &node)
{
    Json data = Json::object();
    for (const auto &field : kDeptFields) {
        if (field.kind == FieldKind::Text)
            data[field.key] = std::string();
        else if (field.kind == FieldKind::Int32)
            data[field.key] = 0;
        else
            data[field.key] = 0.0;
    }
    data["name"] = node.name;
    return data;
}

void getDeptDetail(AppContext &ctx, const std::string &deptId, httplib::Response &res)
{
    auto lock = ctx.db.lock();
    const auto node = findNode(ctx.db, deptId);
    if (!node)
        return replyFailure(res, 404, "未找到项目部: " + deptId);
    if (node->type != kNodeProjectDept)
        return replyFailure(res, 400, "节点不是项目部: " + deptId);

    Json data = emptyDeptData(*node);
    auto st = ctx.db.prepare("SELECT data FROM dept_details WHERE dept_id = ?");
    st.bind(1, deptId);
    if (st.step()) {
        // Parsing without exceptions: damaged stored text yields a discarded value and the
        // defaults are returned. Only keys listed in kDeptFields are copied out, so extra stored
        // keys are never sent.
        const Json stored = Json::parse(st.text(0), nullptr, false);
        if (stored.is_object()) {
            for (const auto &field : kDeptFields) {
                auto it = stored.find(field.key);
                if (it != stored.end())
                    data[field.key] = *it;
            }
        }
    }
    replyOk(res, data);
}

// Checks that the three region ids name a province, one of its cities and one of
// that city's counties; 0 means "not chosen".
std::string checkRegions(Database &db, const Json &data)
{
    // A stored value that is not a number makes value() throw rather than fall back to 0.
    const int province = data.value("provinceId", 0);
    const int city = data.value("cityId", 0);
    const int county = data.value("countyId", 0);
    if (province != 0 && !regionExists(db, RegionLevel::Province, province, std::nullopt))
        return "未知的省份: " + std::to_string(province);
    // With no province chosen, a city only has to exist. For example, province 0 and city 5 checks
    // city 5 with no parent constraint. Counties are checked against their city in the same way.
    if (city != 0
        && !regionExists(db, RegionLevel::City, city, province != 0 ? std::optional<int>(province) : std::nullopt))
        return "城市不存在或不属于所选省份: " + std::to_string(city);
    if (county != 0
        && !regionExists(db, RegionLevel::County, county, city != 0 ? std::optional<int>(city) : std::nullopt))
        return "区县不存在或不属于所选城市: " + std::to_string(county);
    return {};
}

void editDept(AppContext &ctx, const httplib::Request &req, httplib::Response &res)
{
    std::string error;
    const auto body = parseJsonBody(req, error);
    if (!body)
        return replyFailure(res, 400, error);
    JsonReader reader(*body);
    const auto deptId = reader.string("deptId", true);
    // Holds only the fields the body gave, because absent or null members read as not given. For
    // example, {"deptId":"d1","name":"X"} changes only "name", and every other field keeps its
    // stored or default value.
    Json changes = Json::object();
    for (const auto &field : kDeptFields) {
        if (field.kind == FieldKind::Text) {
            if (auto v = reader.string(field.key))
                changes[field.key] = *v;
        } else if (field.kind == FieldKind::Int32) {
            if (auto v = reader.int32(field.key))
                changes[field.key] = *v;
        } else if (auto v = reader.number(field.key)) {
            changes[field.key] = *v;
        }
    }
    // A type error in any field rejects the whole edit before the database is touched. The
    // missing-"deptId" case also ends here, so *deptId below is always set.
    if (!reader.ok())
        return replyFailure(res, 400, reader.error());

    auto lock = ctx.db.lock();
    const auto node = findNode(ctx.db, *deptId);
    if (!node)
        return replyFailure(res, 404, "未找到项目部: " + *deptId);
    if (node->type != kNodeProjectDept)
        return replyFailure(res, 400, "节点不是项目部: " + *deptId);

    Transaction tx(ctx.db);
    Json data = emptyDeptData(*node);
    {
        auto st = ctx.db.prepare("SELECT data FROM dept_details WHERE dept_id = ?");
        st.bind(1, *deptId);
        if (st.step()) {
            const Json stored = Json::parse(st.text(0), nullptr, false);
            if (stored.is_object())
                data.update(stored);
        }
    }
    data.update(changes);
    // Regions are checked on the merged record, not only on the changed fields. A city sent alone
    // must therefore fit the province already stored. On failure the handler returns before
    // commit() and nothing is written.
    const std::string regionError = checkRegions(ctx.db, data);
    if (!regionError.empty())
        return replyFailure(res, 400, regionError);
    // Upsert: the first edit of a department creates its row, and later edits replace the whole
    // JSON text.
    ctx.db.prepare("INSERT INTO dept_details (dept_id, data) VALUES (?, ?) "
                   "ON CONFLICT(dept_id) DO UPDATE SET data = excluded.data")
        .bind(1, *deptId)
        .bind(2, data.dump())
        .run();
    tx.commit();
    replyOk(res, Json(*deptId));
}

// The node a summary request is about: type 1 names a unit project by "unid",
// type 2 a project department by "deptId".
std::optional<std::string> summaryNode(Database &db, const Json &keyParam, int &status, std::string &error)
{
    JsonReader reader(keyParam);
    const auto type = reader.int32("type", true);
    const auto unid = reader.string("unid");
    const auto deptId = reader.string("deptId");
    // Set to 400 first; only a missing node or a node of the wrong type raises it to 404 below.
    status = 400;
    if (!reader.ok()) {
        error = reader.error();
        return std::nullopt;
    }
    std::string id;
    int expected = 0;
    if (*type == 1) {
        // An empty id is treated the same as a missing one, so "unid": "" gets the missing-field
        // error.
        id = unid.value_or("");
        expected = kNodeUnitProject;
    } else if (*type == 2) {
        id = deptId.value_or("");
        expected = kNodeProjectDept;
    } else {
        error = "未知的概况类型: " + std::to_string(*type) + "（1 单位工程，2 项目部）";
        return std::nullopt;
    }
    if (id.empty()) {
        error = *type == 1 ? "缺少字段 \"unid\"" : "缺少字段 \"deptId\"";
        return std::nullopt;
    }
    const auto node = findNode(db, id);
    // A node that exists but is of the other kind is reported as not found, the same as an unknown
    // id.
    if (!node || node->type != expected) {
        status = 404;
        error = "未找到节点: " + id;
        return std::nullopt;
    }
    return id;
}

void getSummary(AppContext &ctx, const httplib::Request &req, httplib::Response &res)
{
    std::string error;
    const auto body = parseJsonBody(req, error);
    if (!body)
        return replyHttpError(res, 400, error);
    // Checked here because summaryNode reads the body as an object of keys.
    if (!body->is_object())
        return replyHttpError(res, 400, "请求体应为 JSON 对象");

    auto lock = ctx.db.lock();
    int status = 400;
    const auto nodeId = summaryNode(ctx.db, *body, status, error);
    if (!nodeId)
        return replyHttpError(res, status, error);

    Json items = Json::array();
    auto st = ctx.db.prepare("SELECT uuid_key, parent_key, type, name, value FROM summary_items "
                             "WHERE node_id = ? ORDER BY sort_order, uuid_key");
    st.bind(1, *nodeId);
    while (st.step()) {
        Json item = Json::object();
        item["uuidKey"] = st.text(0);
        item["parentKey"] = st.text(1);
        item["type"] = st.integer(2);
        item["name"] = st.text(3);
        item["value"] = st.text(4);
        items.push_back(std::move(item));
    }
    // Sent as a bare array with no envelope. An unknown node therefore gets an empty array with
    // HTTP 200, never a failure.
    replyJson(res, items);
}

// Only values of keys the node already has change; unknown keys are skipped and named
// in "msg" so a caller can see them.
void setSummary(AppContext &ctx, const httplib::Request &req, httplib::Response &res)
{
    std::string error;
    const auto body = parseJsonBody(req, error);
    if (!body)
        return replyHttpError(res, 400, error);
    JsonReader reader(*body);
    const Json *keyParam = reader.object("keyParam", true);
    // Optional: without "summaryInfos" the request only validates keyParam and answers success.
    const Json *infos = reader.array("summaryInfos");
    if (!reader.ok())
        return replyHttpError(res, 400, reader.error());

    std::vector<std::pair<std::string, std::string>> updates;
    if (infos) {
        // Every item is validated before anything is written, so one malformed item rejects the
        // whole request with no changes made.
        for (const auto &info : *infos) {
            JsonReader item(info);
            const auto key = item.string("uuidKey", true);
            const auto value = item.string("value");
            if (!item.ok())
                return replyHttpError(res, 400, "summaryInfos: " + item.error());
            updates.emplace_back(*key, value.value_or(""));
        }
    }

    auto lock = ctx.db.lock();
    int status = 400;
    const auto nodeId = summaryNode(ctx.db, *keyParam, status, error);
    if (!nodeId)
        return replyHttpError(res, status, error);

    Transaction tx(ctx.db);
    auto st = ctx.db.prepare("UPDATE summary_items SET value = ? WHERE node_id = ? AND uuid_key = ?");
    std::set<std::string> unknown;
    for (const auto &[key, value] : updates) {
        // The prepared statement is reused for each item and must be reset before it is bound and
        // run again.
        st.reset();
        st.bind(1, value).bind(2, *nodeId).bind(3, key).run();
        // A key that matched no row of this node is collected instead of failing the request.
        // Later updates of a repeated key run after earlier ones, so the last value wins.
        if (ctx.db.changes() == 0)
            unknown.insert(key);
    }
    tx.commit();

    if (unknown.empty())
        return replyOk(res);
    // std::set lists the skipped keys once each, in sorted order, separated by spaces.
    std::string msg = "已忽略未知条目:";
    for (const auto &key : unknown)
        msg += " " + key;
    replyEnvelope(res, 200, msg);
}

} // namespace

void registerOrgRoutes(httplib::Server &server, AppContext &ctx)
{
    // The capture group takes one path segment, so an id containing '/' does not match this route.
    server.Get(R"(/rs/org/dept/detail/([^/]+))",
               guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &) {
                   getDeptDetail(ctx, req.matches[1], res);
               }));
    server.Post("/rs/org/dept/detail/edit",
                guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &) {
                    editDept(ctx, req, res);
                }));
    server.Get("/rs/org/getOrgAndProjectTree",
               guarded(ctx, [&ctx](const httplib::Request &, httplib::Response &res, const std::string &) {
                   auto lock = ctx.db.lock();
                   const auto nodes = allNodes(ctx.db);
                   // A parent id that names no existing node makes that node a root, so it is
                   // still sent instead of being dropped.
                   std::set<std::string> ids;
                   for (const auto &n : nodes)
                       ids.insert(n.id);
                   // The pointers point into `nodes`, which is not changed after this point, so
                   // they stay valid while subtree() runs.
                   std::multimap<std::string, const OrgNode *> children;
                   Json roots = Json::array();
                   for (const auto &n : nodes) {
                       if (!n.parentId.empty() && ids.count(n.parentId))
                           children.emplace(n.parentId, &n);
                   }
                   for (const auto &n : nodes) {
                       if (n.parentId.empty() || !ids.count(n.parentId))
                           roots.push_back(subtree(n, children, 0));
                   }
                   replyJson(res, roots);
               }));
    server.Get("/rs/org/getOrgList",
               guarded(ctx, [&ctx](const httplib::Request &, httplib::Response &res, const std::string &) {
                   auto lock = ctx.db.lock();
                   Json list = Json::array();
                   for (const auto &n : allNodes(ctx.db))
                       list.push_back(nodeJson(n));
                   replyJson(res, list);
               }));
    server.Post("/rs/org/project/summary/info",
                guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &) {
                    getSummary(ctx, req, res);
                }));
    server.Put("/rs/org/project/summary/info",
               guarded(ctx, [&ctx](const httplib::Request &req, httplib::Response &res, const std::string &) {
                   setSummary(ctx, req, res);
               }));
}

} // namespace overview::server
