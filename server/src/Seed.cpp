/*
 * Puts one demo organisation into an empty database: users and their department roles, the org
 * tree, department detail JSON, per-unit summary items and effect images backed by generated PNG
 * renderings. seedDemoData checks for emptiness under the database lock, then hashes the password
 * and writes the image files with no lock held. It then inserts every row in one transaction,
 * pairing each stored file with kImages by index. If anything in that transaction block throws,
 * the files already written are discarded and the exception is rethrown.
 */
#include "Seed.h"

#include "Crypto.h"
#include "Database.h"
#include "DeptFields.h"
#include "FileStore.h"
#include "Http.h"
#include "PngWriter.h"
#include "SummaryKeys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace overview::server {

namespace {

// Used as the demo login name and as the creator and updater of every seeded file and image row.
const char kDemoUser[] = "demo";

// One org node row. A null parent is bound as SQL NULL and marks the root.
struct SeedNode {
    const char *id;
    const char *name;
    int type;
    const char *parent;
};

// Company (1) and branches (2) above the project departments (3) and unit projects (6).
const SeedNode kNodes[] = {
    {"C001", "示范建设集团有限公司", 1, nullptr},
    {"B001", "华东分公司", 2, "C001"},
    {"B002", "华南分公司", 2, "C001"},
    {"P001", "滨江花园住宅项目部", kNodeProjectDept, "B001"},
    {"U001", "1#住宅楼", kNodeUnitProject, "P001"},
    {"U002", "2#住宅楼", kNodeUnitProject, "P001"},
    {"U003", "地下车库", kNodeUnitProject, "P001"},
    {"P002", "城东学校扩建项目部", kNodeProjectDept, "B001"},
    {"U004", "教学楼", kNodeUnitProject, "P002"},
    {"U005", "体育馆", kNodeUnitProject, "P002"},
    {"P003", "南沙物流园项目部", kNodeProjectDept, "B002"},
    {"U006", "1#仓库", kNodeUnitProject, "P003"},
};

// Builds the JSON text stored in dept_details.data. The organisations passed in vary per
// department, while the remaining org fields, types and remarks are the same for all. approvalNum
// is a fixed prefix followed by projectNum.
Json deptRecord(const char *name, const char *manager, const char *mobile, const char *start, const char *end,
                int province, int city, int county, double area, const char *mileage, int contractType, int status,
                const char *owner, const char *builder, double investment, const char *projectNum)
{
    Json d = Json::object();
    d["name"] = name;
    d["managerName"] = manager;
    d["mobile"] = mobile;
    d["startDateStr"] = start;
    d["endDateStr"] = end;
    d["countyId"] = county;
    d["cityId"] = city;
    d["provinceId"] = province;
    d["area"] = area;
    d["mileage"] = mileage;
    d["contractType"] = contractType;
    d["status"] = status;
    d["buildOrg"] = owner;
    d["proxyOrg"] = "华信招标代理有限公司";
    d["surveyOrg"] = "华东勘察研究院";
    d["designOrg"] = "同创建筑设计研究院有限公司";
    d["supervisorOrg"] = "恒信工程监理有限公司";
    d["constructionOrg"] = builder;
    d["costConsultation"] = "正衡工程造价咨询有限公司";
    d["bimConsultation"] = "筑云BIM技术咨询有限公司";
    d["deptType"] = 1;
    d["deptProperties"] = 1;
    d["remarks"] = "演示数据";
    d["approvalNum"] = std::string("发改投资[2025]") + projectNum;
    d["projectNum"] = projectNum;
    d["totalInvestment"] = investment;
    d["taxesChargeType"] = 1;
    return d;
}

// Facts for one unit project; nodeId must match a unit id in kNodes, because summary rows are
// stored under it.
struct UnitFacts {
    const char *nodeId;
    const char *number;
    const char *name;
    const char *major;
    const char *structure;
    const char *foundation;
    double area;
    double basementArea;
    int floorsAbove;
    int floorsBelow;
    double height;
    double cost;
    const char *costInWords;
};

// One entry per unit project node U001 to U006. The cost and area feed derived summary values in
// unitValue.
const UnitFacts kUnits[] = {
    {"U001", "BJHY-01", "1#住宅楼", "建筑工程", "剪力墙结构", "筏形基础", 12860.5, 1520.0, 18, 1, 54.6, 38580000.0,
     "叁仟捌佰伍拾捌万元整"},
    {"U002", "BJHY-02", "2#住宅楼", "建筑工程", "剪力墙结构", "筏形基础", 11240.0, 1380.0, 16, 1, 48.9, 33720000.0,
     "叁仟叁佰柒拾贰万元整"},
    {"U003", "BJHY-03", "地下车库", "建筑工程", "框架结构", "桩基础", 8650.0, 8650.0, 0, 2, 0.0, 21625000.0,
     "贰仟壹佰陆拾贰万伍仟元整"},
    {"U004", "CDXX-01", "教学楼", "建筑工程", "框架结构", "独立基础", 9600.0, 0.0, 5, 0, 21.3, 24960000.0,
     "贰仟肆佰玖拾陆万元整"},
    {"U005", "CDXX-02", "体育馆", "装饰工程", "大跨度空间结构", "桩基础", 4200.0, 0.0, 2, 0, 18.5, 16800000.0,
     "壹仟陆佰捌拾万元整"},
    {"U006", "NSWL-01", "1#仓库", "建筑工程", "排架结构", "独立基础", 15800.0, 0.0, 1, 0, 12.0, 28440000.0,
     "贰仟捌佰肆拾肆万元整"},
};

// Formats with a fixed number of decimals: fixed(54.6) gives "54.60", and fixed(2.0, 0) gives "2".
std::string fixed(double v, int decimals = 2)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// Maps a summary key to the text stored as that item's value. Keys are compared as whole strings,
// and any key not listed here yields an empty string. Some values are constants; others are
// computed from the unit's facts.
std::string unitValue(const UnitFacts &u, const std::string &key)
{
    if (key == "ec9752858ac54e89b1de2076e81ae60f")
        return u.number;
    if (key == "87b4bfa9401049c4b3f3d9079597c041")
        return std::string("HT-") + u.number;
    if (key == "9787100f006349d1a22b9767fb7606e1")
        return "同创建筑设计研究院有限公司";
    if (key == "fed3fcbfa69940d1ba4c9a5b1b648ba7")
        return "示范建设集团有限公司";
    if (key == "5dd459991cfa49ea829365fcd3d48725")
        return "恒信工程监理有限公司";
    if (key == "9ca564611fa84b2e9b0815451ca1cde8")
        return u.name;
    if (key == "5051d77b6a584664b3fd9ec0438fe77b")
        return "张三";
    if (key == "c26586b011c24481b74490fce67d338a")
        return "2025-03-18";
    if (key == "summary_unit_projpricebig")
        return u.costInWords;
    // Cost per unit of area: for U001, 38580000 / 12860.5 is about 2999.88, stored as "2999.88".
    if (key == "summary_unit_projtarget")
        return fixed(u.cost / u.area);
    if (key == "35014c8f004644d0a31f663853fb3548")
        return "李四";
    if (key == "summary_unit_major")
        return u.major;
    if (key == "1049ff9a306e46599a937ad43f2c7883")
        return "正衡工程造价咨询有限公司";
    if (key == "af723cc681a74eb89d20751ac8475f34")
        return "华信招标代理有限公司";
    // More than three floors above ground picks the first label: U001 with 18 does, U006 with 1
    // does not.
    if (key == "84fa4fefac1046388d276c6a6554af06")
        return u.floorsAbove > 3 ? "高层建筑" : "多层建筑";
    // U001 at 12860.5 exceeds 10000 and gets the first label; U004 at 9600 gets the second.
    if (key == "6f1366e3ed91482287928c4653d1e9a0")
        return u.area > 10000 ? "大型" : "中型";
    if (key == "summary_unit_structure")
        return u.structure;
    if (key == "summary_unit_basic")
        return u.foundation;
    if (key == "summary_unit_buildingarea")
        return fixed(u.area);
    if (key == "c84b76d5dd2e4af9b52893deef59ca1d")
        return fixed(u.basementArea);
    if (key == "04e3f55777cc4ea7821163dcdd5cf1f1")
        return fixed(u.height);
    // Counts 4.2 per storey below ground: U003 with 2 gives "8.40", and units with none give
    // "0.00".
    if (key == "7a586b7239964ce1b2847ef1bfc842c5")
        return fixed(u.floorsBelow * 4.2);
    // Total storeys: U001 has 18 + 1, stored as "19".
    if (key == "e64619e6aaf64be78ad81d933613ca3b")
        return std::to_string(u.floorsAbove + u.floorsBelow);
    if (key == "d2e842439ceb42539a29002d80bb7d3a")
        return std::to_string(u.floorsAbove);
    if (key == "3d7b8b6a1e274ad19b27232e4293c3f7")
        return std::to_string(u.floorsBelow);
    // Height plus the below-ground depth from above: U001 gives 54.6 + 4.2, stored as "58.80".
    if (key == "0d819c08e21740778f00e3223dc7181c")
        return fixed(u.height + u.floorsBelow * 4.2);
    if (key == "ef8706aa89c145e79671c1d6a55f47b5")
        return fixed(u.height);
    if (key == "52cc2b217c9c40d9a2fef0a0dc1161b7")
        return u.floorsAbove > 0 ? "4.50" : "0.00";
    if (key == "68d9d014b5de43ff8725a4433cc6eed2")
        return "0.00";
    if (key == "930fd7a2bbda4e2f9085acc5547b15c1")
        return u.floorsAbove > 0 ? "3.00" : "0.00";
    if (key == "8ac9cdab044b45a5947036d6ab12e3d0")
        return u.floorsAbove > 3 ? "8.40" : "24.00";
    if (key == "37132f2bff494f0e80a1b56a7476f531")
        return "一般装修";
    if (key == "7703db1993c14e999af4f4a7e555790c")
        return "2025-04-01";
    if (key == "e05bfc7f0d854acb92ae96007ec71d04")
        return "2027-06-30";
    if (key == "summary_unit_projprice")
        return fixed(u.cost);
    return {};
}

// A small rendering: sky, ground and a building whose look depends on `variant`.
std::string rendering(int variant)
{
    // Fixed 240x160 canvas with three bytes per pixel, laid out row by row as encodePng expects.
    const int w = 240, h = 160;
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 3);
    // variant runs 0 to 3. At 3 the building spans x 115 to 235, which still fits inside width
    // 240.
    const int bx0 = 40 + variant * 25, bx1 = bx0 + 90 + variant * 10;
    // The building top drops 12 rows per variant (30 down to 66). Rows 130 to 159 are ground.
    const int top = 30 + variant * 12, ground = 130;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t r, g, b;
            if (y >= ground) {
                r = 70, g = static_cast<std::uint8_t>(120 + variant * 20), b = 60;
            } else if (x >= bx0 && x < bx1 && y >= top) {
                // Windows repeat every 14 columns and 16 rows from the building's corner: columns
                // 4 to 9 and rows 5 to 11 of each cell.
                const bool window = ((x - bx0) % 14 >= 4) && ((x - bx0) % 14 < 10) && ((y - top) % 16 >= 5)
                                    && ((y - top) % 16 < 12);
                // Every channel stays within a byte for variants 0 to 3: the lowest wall value is
                // 170 - 90 = 80 and the highest is 150 + 60 = 210.
                r = window ? 250 : static_cast<std::uint8_t>(170 - variant * 30);
                g = window ? 220 : static_cast<std::uint8_t>(160 - variant * 10);
                b = window ? 120 : static_cast<std::uint8_t>(150 + variant * 20);
            } else {
                // Sky brightens with y: at the last sky row, 129, red is 110 + 64 and green is 160
                // + 43.
                r = static_cast<std::uint8_t>(110 + y / 2);
                g = static_cast<std::uint8_t>(160 + y / 3);
                b = 235;
            }
            // Offset of pixel (x, y): for x = 1 and y = 0, i is 3.
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
            px[i] = r;
            px[i + 1] = g;
            px[i + 2] = b;
        }
    }
    return encodePng(w, h, px);
}

// One effect image: nodeId is the org node it is shown for, nodeType that node's type, and deptId
// the project department it belongs to.
struct SeedImage {
    const char *nodeId;
    int nodeType;
    const char *deptId;
    const char *fileName;
    bool cover;
};

// Order matters: seedDemoData pairs written[i] with kImages[i], and i % 4 selects the rendering
// variant. Each node has exactly one cover.
const SeedImage kImages[] = {
    {"P001", kNodeProjectDept, "P001", "小区鸟瞰图.png", true},
    {"P001", kNodeProjectDept, "P001", "沿街立面.png", false},
    {"P001", kNodeProjectDept, "P001", "入口景观.png", false},
    {"U001", kNodeUnitProject, "P001", "1#楼效果图.png", true},
    {"U001", kNodeUnitProject, "P001", "1#楼夜景.png", false},
    {"P002", kNodeProjectDept, "P002", "校园全景.png", true},
};

// A non-empty OVERVIEW_DEMO_PASSWORD is used as is and no file is written. Otherwise a random hex
// password is saved, followed by a newline.
std::string demoPassword(const std::filesystem::path &dataDir)
{
    if (const char *env = std::getenv("OVERVIEW_DEMO_PASSWORD"); env && *env)
        return env;
    const std::string password = crypto::randomHex(12);
    const auto path = dataDir / "demo-password";
    // O_TRUNC replaces the password from an earlier seed. The 0600 mode in open only applies when
    // the file is created, so fchmod also narrows an existing file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot write " + path.string());
    ::fchmod(fd, 0600);
    const std::string line = password + "\n";
    // A short or failed write counts as a failure, but the descriptor is closed first.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!written)
        throw std::runtime_error("cannot write " + path.string());
    return password;
}

// Counts org nodes and users together, so a database with either one is not seeded. If the query
// yields no row, the database counts as not empty.
bool databaseEmpty(Database &db)
{
    auto nodes = db.prepare("SELECT (SELECT COUNT(*) FROM org_nodes) + (SELECT COUNT(*) FROM users)");
    return nodes.step() && nodes.integer(0) == 0;
}

} // namespace

bool seedDemoData(Database &db, const FileStore &files, const std::filesystem::path &dataDir)
{
    {
        // The lock is held only for the check. Hashing and the file writes below touch no table,
        // so they run unlocked.
        auto lock = db.lock();
        if (!databaseEmpty(db))
            return false;
    }
    const std::string passwordHash = crypto::hashPassword(demoPassword(dataDir));

    std::vector<StoredFile> written;
    // Images 0 to 5 get variants 0, 1, 2, 3, 0, 1. The files exist before any row refers to them.
    for (std::size_t i = 0; i < std::size(kImages); ++i)
        written.push_back(files.write(rendering(static_cast<int>(i % 4)), kImages[i].fileName, kDemoUser));

    try {
        auto lock = db.lock();
        Transaction tx(db);
        // One prepared statement is reused for every user: reset, bind again, run. The colleagues
        // get a NULL password_hash.
        auto user = db.prepare("INSERT INTO users (user_name, real_name, password_hash) VALUES (?, ?, ?)");
        user.bind(1, std::string(kDemoUser)).bind(2, std::string("演示用户")).bind(3, passwordHash).run();
        // Colleagues for the role search; without a password they cannot log in.
        const std::pair<const char *, const char *> colleagues[] = {
            {"zhangsan", "张三"}, {"lisi", "李四"}, {"wangwu", "王五"}};
        for (const auto &[name, real] : colleagues) {
            user.reset();
            user.bind(1, std::string(name)).bind(2, std::string(real)).bindNull(3).run();
        }
        auto role = db.prepare("INSERT INTO user_roles (user_name, dept_id, role) VALUES (?, ?, ?)");
        // Each row is (user, department, role), and the table's primary key rejects a repeated
        // triple. The demo user holds roles in P001 and P003.
        const char *roles[][3] = {{"demo", "P001", "项目经理"}, {"zhangsan", "P001", "造价员"},
                                  {"lisi", "P001", "审核人"},   {"wangwu", "P002", "项目经理"},
                                  {"zhangsan", "P002", "造价员"}, {"demo", "P003", "项目经理"}};
        for (const auto &r : roles) {
            role.reset();
            role.bind(1, std::string(r[0])).bind(2, std::string(r[1])).bind(3, std::string(r[2])).run();
        }

        // kNodes lists each parent before its children, so rows go in top-down. sort_order counts
        // across the whole tree, which keeps siblings in array order.
        auto node = db.prepare("INSERT INTO org_nodes (id, name, type, parent_id, sort_order) VALUES (?, ?, ?, ?, ?)");
        int order = 0;
        for (const auto &n : kNodes) {
            node.reset();
            node.bind(1, std::string(n.id)).bind(2, std::string(n.name)).bind(3, n.type);
            if (n.parent)
                node.bind(4, std::string(n.parent));
            else
                node.bindNull(4);
            node.bind(5, order++).run();
        }

        // Each call passes province, city and county ids (such as 31, 3101, 310115), then area,
        // mileage, contract type and status. Entries are index-aligned with deptIds below.
        const Json depts[] = {
            deptRecord("滨江花园住宅项目部", "陈建国", "13800138001", "2025-04-01", "2027-06-30", 31, 3101, 310115,
                       58600.0, "K0+000~K1+250", 1, 1, "滨江置业有限公司", "示范建设集团有限公司", 96500.0,
                       "BJHY-2025-001"),
            deptRecord("城东学校扩建项目部", "刘洋", "13900139002", "2025-06-15", "2026-08-31", 32, 3201, 320115,
                       23800.0, "", 2, 1, "南京市江宁区教育局", "示范建设集团有限公司", 42300.0, "CDXX-2025-002"),
            deptRecord("南沙物流园项目部", "黄志明", "13700137003", "2024-11-01", "2026-03-31", 44, 4401, 440115,
                       31500.0, "", 1, 2, "南沙港物流发展有限公司", "示范建设集团华南分公司", 38800.0,
                       "NSWL-2024-003"),
        };
        const char *deptIds[] = {"P001", "P002", "P003"};
        auto dept = db.prepare("INSERT INTO dept_details (dept_id, data) VALUES (?, ?)");
        for (std::size_t i = 0; i < std::size(depts); ++i) {
            dept.reset();
            dept.bind(1, std::string(deptIds[i])).bind(2, depts[i].dump()).run();
        }

        // For each unit, sort restarts at 0. The two group rows come first with an empty
        // parent_key (sort 0 and 1), then every entry of kUnitSummaryKeys with its group as
        // parent_key (from 2 on).
        auto item = db.prepare("INSERT INTO summary_items (node_id, uuid_key, parent_key, type, name, value, sort_order) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (const auto &unit : kUnits) {
            int sort = 0;
            const std::pair<const char *, const char *> groups[] = {{kGroupBasic, "基本信息"},
                                                                    {kGroupFeatures, "工程特征"}};
            for (const auto &[key, label] : groups) {
                item.reset();
                item.bind(1, std::string(unit.nodeId))
                    .bind(2, std::string(key))
                    .bind(3, std::string())
                    .bind(4, static_cast<int>(kSummaryGroup))
                    .bind(5, std::string(label))
                    .bind(6, std::string())
                    .bind(7, sort++)
                    .run();
            }
            for (const auto &k : kUnitSummaryKeys) {
                item.reset();
                item.bind(1, std::string(unit.nodeId))
                    .bind(2, std::string(k.key))
                    .bind(3, std::string(k.group))
                    .bind(4, k.type)
                    .bind(5, std::string(k.label))
                    .bind(6, unitValue(unit, k.key))
                    .bind(7, sort++)
                    .run();
            }
        }

        auto image = db.prepare(
            "INSERT INTO effect_images (id, org_id, org_type, dept_id, file_name, file_uuid, file_md5, file_size, "
            "cover, create_user, create_time, update_user, update_time) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        // written has one entry per kImages element, so index i pairs each file with its seed. The
        // file row is inserted before the image row that refers to its key.
        for (std::size_t i = 0; i < written.size(); ++i) {
            const auto &file = written[i];
            const auto &seed = kImages[i];
            FileStore::insert(db, file);
            // Distinct times keep the listing order stable.
            const std::int64_t when = file.createTime + static_cast<std::int64_t>(i);
            image.reset();
            image.bind(1, crypto::randomHex(16))
                .bind(2, std::string(seed.nodeId))
                .bind(3, seed.nodeType)
                .bind(4, std::string(seed.deptId))
                .bind(5, std::string(seed.fileName))
                .bind(6, file.key)
                .bind(7, file.md5)
                .bind(8, file.size)
                .bind(9, seed.cover ? 1 : 0)
                .bind(10, std::string(kDemoUser))
                .bind(11, when)
                .bind(12, std::string(kDemoUser))
                .bind(13, when)
                .run();
        }
        tx.commit();
    } catch (...) {
        // Removes the stored files of any failed seed, then rethrows so the caller sees the
        // original error.
        for (const auto &file : written)
            files.discard(file.key);
        throw;
    }
    // True only when everything was committed; false means the database already had data.
    return true;
}

} // namespace overview::server
