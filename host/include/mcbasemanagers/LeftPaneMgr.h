#pragma once

#include "basecore/HostFrameExport.h"
#include "basecore/ObserverList.h"

#include <string>
#include <vector>

namespace MCBASEMANAGERS {
namespace LEFTUI {

inline const wchar_t* const kLeftPaneMgrKey = L"VEL_MC_LEFTPANE_MGR";

// Org node types of the tree that plug-ins act on.
inline constexpr int kNodeTypeProjectDept = 3;
inline constexpr int kNodeTypeUnitProject = 6;

// A node of the organisation tree; empty texts and type 0 when nothing is selected.
struct StLeftNode
{
    std::wstring id;
    std::wstring name;
    int type = 0;
};

// Where the selected node belongs: the selected node's id, the id of the project department it
// belongs to (the node itself for a department) and that department's name.
struct StLeftNodeOwner
{
    std::wstring nodeId;
    std::wstring deptId;
    std::wstring deptName;
};

// Told about the tree. Every notification is empty by default.
class HOSTFRAME_EXPORT IDataObserver
{
public:
    virtual ~IDataObserver() = default;

    // The tree was (re)loaded.
    virtual void OnTreeLoaded() {}
    // A node was selected; nodeType is its type, nodeId its id.
    virtual void OnNodeSelected(int nodeType, const std::wstring& nodeId) { (void)nodeType; (void)nodeId; }
    // A node's name changed.
    virtual void OnNodeRenamed(const std::wstring& nodeId, const std::wstring& name) { (void)nodeId; (void)name; }
};

// The host's left pane with the organisation tree ("VEL_MC_LEFTPANE_MGR").
class HOSTFRAME_EXPORT ILeftPaneMgr : public BASECORE::IObserverSubject<IDataObserver>
{
public:
    virtual ~ILeftPaneMgr() = default;

    // (AddObserver and RemoveObserver come first, from the base.)
    virtual StLeftNode GetSelectedNode() const = 0;
    // Selects the node with that id (observers are told); false when there is none.
    virtual bool SelectNode(const std::wstring& nodeId) = 0;
    // The children of a node; the top level for an empty id.
    virtual std::vector<StLeftNode> GetChildNodes(const std::wstring& parentId) const = 0;
    // Where the selected node belongs (see StLeftNodeOwner).
    virtual StLeftNodeOwner GetSelectedNodeOwner() const = 0;
};

}  // namespace LEFTUI
}  // namespace MCBASEMANAGERS
