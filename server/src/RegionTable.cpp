/*
 * Loads a three-level province/city/county tree from a nested JSON file into the regions table and
 * serves it back as one JSON answer. importRegions walks the file depth first and gives each row a
 * running sort_order, so buildRegionAnswer can restore the file's order with a single ORDER BY.
 * regionExists and regionsEmpty each ask one question of the same table. Rows are keyed by (level,
 * id); a child's parent_id holds its parent's numeric code, and provinces carry 0.
 */
#include "RegionTable.h"

#include "Database.h"
#include "Http.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace overview::server {

namespace {

// Accepts only 1 to 9 decimal digits, so std::stoi cannot overflow an int (999999999 is the
// largest). Signs, spaces and an empty code are refused, and leading zeros vanish: "0011" gives
// 11.
int codeToId(const Json &node)
{
    const auto it = node.find("code");
    if (it == node.end() || !it->is_string())
        throw std::runtime_error("region without a code");
    const std::string code = it->get<std::string>();
    if (code.empty() || code.size() > 9 || code.find_first_not_of("0123456789") != std::string::npos)
        throw std::runtime_error("bad region code: " + code);
    return std::stoi(code);
}

std::string nameOf(const Json &node)
{
    const auto it = node.find("name");
    if (it == node.end() || !it->is_string())
        throw std::runtime_error("region without a name");
    return it->get<std::string>();
}

} // namespace

int importRegions(Database &db, const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read region file " + path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    // The third argument asks the parser not to throw, so a malformed file is rejected by the
    // array check below.
    const Json root = Json::parse(buffer.str(), nullptr, false);
    if (!root.is_array())
        throw std::runtime_error("region file is not a JSON array: " + path);

    Transaction tx(db);
    auto insert = db.prepare("INSERT INTO regions (level, id, parent_id, name, sort_order) VALUES (?, ?, ?, ?, ?)");
    int order = 0;
    // One counter serves all three levels, so the returned count equals the rows written and
    // sort_order follows the depth-first file order. A repeated code at the same level collides
    // with the (level, id) primary key.
    auto add = [&](RegionLevel level, int id, int parent, const std::string &name) {
        insert.reset();
        insert.bind(1, static_cast<int>(level)).bind(2, id).bind(3, parent).bind(4, name).bind(5, order++).run();
    };
    // Static so the reference that childrenOf returns stays valid after the lambda returns; a
    // missing or non-array children field makes the node a leaf.
    static const Json kNoChildren = Json::array();
    auto childrenOf = [](const Json &node) -> const Json & {
        const auto it = node.find("children");
        return it != node.end() && it->is_array() ? *it : kNoChildren;
    };
    for (const auto &province : root) {
        const int provinceId = codeToId(province);
        add(RegionLevel::Province, provinceId, 0, nameOf(province));
        for (const auto &city : childrenOf(province)) {
            const int cityId = codeToId(city);
            add(RegionLevel::City, cityId, provinceId, nameOf(city));
            // Any children under a county are never visited.
            for (const auto &county : childrenOf(city))
                add(RegionLevel::County, codeToId(county), cityId, nameOf(county));
        }
    }
    tx.commit();
    return order;
}

bool regionsEmpty(Database &db)
{
    auto st = db.prepare("SELECT COUNT(*) FROM regions");
    // Getting no row at all is also read as empty.
    return !st.step() || st.integer(0) == 0;
}

bool regionExists(Database &db, RegionLevel level, int id, std::optional<int> parentId)
{
    auto st = db.prepare("SELECT parent_id FROM regions WHERE level = ? AND id = ?");
    st.bind(1, static_cast<int>(level)).bind(2, id);
    if (!st.step())
        return false;
    // (level, id) is the primary key, so at most one row matches. Without parentId any parent
    // passes; provinces have parent 0.
    return !parentId || st.integer(0) == *parentId;
}

std::string buildRegionAnswer(Database &db)
{
    Json provinces = Json::array();
    Json cities = Json::array();
    Json counties = Json::array();
    auto st = db.prepare("SELECT level, id, parent_id, name FROM regions ORDER BY sort_order");
    while (st.step()) {
        const auto level = static_cast<RegionLevel>(st.integer(0));
        const int id = static_cast<int>(st.integer(1));
        const int parent = static_cast<int>(st.integer(2));
        Json entry = Json::object();
        // Any level other than Province or City lands in the counties list.
        if (level == RegionLevel::Province) {
            entry["provinceId"] = id;
            entry["province"] = st.text(3);
            provinces.push_back(std::move(entry));
        } else if (level == RegionLevel::City) {
            entry["cityId"] = id;
            entry["city"] = st.text(3);
            entry["proviceId"] = parent;
            cities.push_back(std::move(entry));
        } else {
            entry["countyId"] = id;
            entry["cityId"] = parent;
            entry["county"] = st.text(3);
            counties.push_back(std::move(entry));
        }
    }
    Json data = Json::object();
    data["provices"] = std::move(provinces);
    data["citys"] = std::move(cities);
    data["countys"] = std::move(counties);
    Json body = Json::object();
    body["code"] = 200;
    body["msg"] = "success";
    body["data"] = std::move(data);
    return body.dump();
}

} // namespace overview::server
