#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <string>
#include <vector>

namespace WORKBENCH {

// One node of the organisation tree.
struct OrgNode
{
    std::wstring id;
    std::wstring name;
    int type = 0;
    std::wstring parentId;
};

// The organisation tree as the server sends it (GET /rs/org/getOrgAndProjectTree): an array of
// {name, value (id), type, children}. Children keep the server's order.
class OrgTree
{
public:
    // Replaces the tree; false (tree left empty) for text that is not such an array.
    bool LoadJson(const QByteArray& json, QString* error = nullptr);
    void Clear();

    bool IsEmpty() const { return m_nodes.empty(); }
    const OrgNode* Find(const std::wstring& id) const;
    std::vector<OrgNode> Children(const std::wstring& parentId) const;
    // The node itself or its nearest ancestor of that type; null when there is none.
    const OrgNode* NearestOfType(const std::wstring& id, int type) const;
    std::size_t Size() const { return m_nodes.size(); }

private:
    std::map<std::wstring, OrgNode> m_nodes;
    std::map<std::wstring, std::vector<std::wstring>> m_children;  // "" holds the roots
};

}  // namespace WORKBENCH
