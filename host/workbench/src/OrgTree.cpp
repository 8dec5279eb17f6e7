/*
 * Builds the organisation tree from the server's JSON into a map of nodes by id and a map of child
 * ids by parent id, with the empty id as the parent of the roots. Find and NearestOfType read the
 * node map; Children follows the child map and copies the nodes out.
 */
#include "OrgTree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace WORKBENCH {

bool OrgTree::LoadJson(const QByteArray& json, QString* error)
{
    // Cleared first, so a failed parse leaves the tree empty rather than holding the old one.
    Clear();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (!doc.isArray()) {
        if (error)
            *error = parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                  : QStringLiteral("the org tree is not an array");
        return false;
    }
    const std::function<void(const QJsonArray&, const std::wstring&, int)> add =
        [&](const QJsonArray& items, const std::wstring& parentId, int depth) {
            for (const QJsonValue& value : items) {
                const QJsonObject o = value.toObject();
                const QJsonValue idValue = o.value(QStringLiteral("value"));
                OrgNode node;
                // A string id is kept as it is, and a number is written in decimal, so value 1024
                // becomes id "1024"; a missing value reads as 0.
                node.id = (idValue.isString() ? idValue.toString() : QString::number(idValue.toVariant().toLongLong()))
                              .toStdWString();
                node.name = o.value(QStringLiteral("name")).toString().toStdWString();
                node.type = o.value(QStringLiteral("type")).toVariant().toInt();
                node.parentId = parentId;
                // A repeated id would make the tree a graph; the first one wins.
                if (node.id.empty() || m_nodes.count(node.id))
                    continue;
                m_nodes.emplace(node.id, node);
                m_children[parentId].push_back(node.id);
                // Roots are at depth 0; nodes down to depth 64 are stored, but their children are
                // not.
                if (depth < 64)
                    add(o.value(QStringLiteral("children")).toArray(), node.id, depth + 1);
            }
        };
    add(doc.array(), std::wstring(), 0);
    return true;
}

void OrgTree::Clear()
{
    m_nodes.clear();
    m_children.clear();
}

const OrgNode* OrgTree::Find(const std::wstring& id) const
{
    auto it = m_nodes.find(id);
    return it == m_nodes.end() ? nullptr : &it->second;
}

std::vector<OrgNode> OrgTree::Children(const std::wstring& parentId) const
{
    std::vector<OrgNode> out;
    auto it = m_children.find(parentId);
    if (it == m_children.end())
        return out;
    for (const std::wstring& id : it->second)
        out.push_back(m_nodes.at(id));
    return out;
}

const OrgNode* OrgTree::NearestOfType(const std::wstring& id, int type) const
{
    const OrgNode* node = Find(id);
    // Starting at the node itself, at most 65 nodes are checked, which matches the depth limit of
    // the load.
    for (int depth = 0; node && depth <= 64; ++depth) {
        if (node->type == type)
            return node;
        node = node->parentId.empty() ? nullptr : Find(node->parentId);
    }
    return nullptr;
}

}  // namespace WORKBENCH
