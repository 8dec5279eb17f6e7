#pragma once

#include "OrgTree.h"

#include "basecore/MgrObject.h"
#include "mcbasemanagers/LeftPaneMgr.h"

#include <QObject>
#include <QPointer>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace WORKBENCH {

// "VEL_MC_LEFTPANE_MGR": the organisation tree of the left dock. Selecting a node (by a person
// or through SelectNode) makes the project department it belongs to the current project and
// tells the observers.
class CLeftPaneMgr : public QObject, public BASECORE::FRAME::CMgrObject, public MCBASEMANAGERS::LEFTUI::ILeftPaneMgr
{
    Q_OBJECT
public:
    explicit CLeftPaneMgr(OrgTree& tree);
    ~CLeftPaneMgr() override;

    // Loads the tree from the server (through the web-service manager). False with a reason
    // when the server could not be asked or sent no tree; the old tree is then kept.
    bool Reload(QString* error = nullptr);
    // Shows the tree of json (the server's format); used by Reload.
    bool LoadJson(const QByteArray& json, QString* error = nullptr);
    // The tree view of the dock; made once, owned by parent.
    QTreeWidget* CreateView(QWidget* parent);

    bool AddObserver(MCBASEMANAGERS::LEFTUI::IDataObserver* observer, int order) override;
    bool RemoveObserver(MCBASEMANAGERS::LEFTUI::IDataObserver* observer) override;
    MCBASEMANAGERS::LEFTUI::StLeftNode GetSelectedNode() const override;
    bool SelectNode(const std::wstring& nodeId) override;
    std::vector<MCBASEMANAGERS::LEFTUI::StLeftNode> GetChildNodes(const std::wstring& parentId) const override;
    MCBASEMANAGERS::LEFTUI::StLeftNodeOwner GetSelectedNodeOwner() const override;

    const OrgTree& Tree() const { return m_tree; }

signals:
    void treeLoaded();
    void selectionChanged();

private:
    void rebuildView();
    void onCurrentItemChanged(QTreeWidgetItem* current);
    void applySelection(const std::wstring& nodeId);

    OrgTree& m_tree;
    BASECORE::CObserverList<MCBASEMANAGERS::LEFTUI::IDataObserver> m_observers;
    MCBASEMANAGERS::LEFTUI::StLeftNode m_selected;
    QPointer<QTreeWidget> m_view;
    bool m_applying = false;
};

// A short Chinese name of a node type ("项目部", "单位工程", ...).
QString NodeTypeName(int type);

}  // namespace WORKBENCH
