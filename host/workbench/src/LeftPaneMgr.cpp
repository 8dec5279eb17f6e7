/*
 * Keeps the organisation tree shown in a QTreeWidget in step with the selected node and the
 * current project. Reload fetches the tree through the web-service manager and hands it to
 * LoadJson, which replaces the shared OrgTree, keeps the selection if its node survives and
 * rebuilds the view. A node chosen in the view or through SelectNode goes through applySelection,
 * which moves the view, makes the nearest project department current and notifies observers
 * between BeginChange and FinishChange. m_applying makes the view's currentItemChanged a no-op
 * while the code itself moves the current item.
 */
#include "LeftPaneMgr.h"

#include "CurProjectMgr.h"
#include "WebServiceMgr.h"

#include "basecore/BaseCoreData.h"
#include "basetools/BaseTools.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <functional>

namespace WORKBENCH {

using MCBASEMANAGERS::LEFTUI::IDataObserver;
using MCBASEMANAGERS::LEFTUI::StLeftNode;
using MCBASEMANAGERS::LEFTUI::StLeftNodeOwner;

namespace {

// Each item keeps its node id in column 0 under this role, which is how a view item leads back to
// the tree.
constexpr int kIdRole = Qt::UserRole;

StLeftNode toLeftNode(const OrgNode& node)
{
    return StLeftNode{node.id, node.name, node.type};
}

}  // namespace

QString NodeTypeName(int type)
{
    switch (type) {
    case 1: return QStringLiteral("公司");
    case 2: return QStringLiteral("分公司");
    case 3: return QStringLiteral("项目部");
    case 4: return QStringLiteral("部门");
    case 5: return QStringLiteral("标段");
    case 6: return QStringLiteral("单位工程");
    // Types without a name show their number instead.
    default: return QStringLiteral("类型 %1").arg(type);
    }
}

CLeftPaneMgr::CLeftPaneMgr(OrgTree& tree) : CMgrObject(MCBASEMANAGERS::LEFTUI::kLeftPaneMgrKey), m_tree(tree) {}

CLeftPaneMgr::~CLeftPaneMgr() = default;

bool CLeftPaneMgr::Reload(QString* error)
{
    auto* web = BASECORE::FRAME::FindMgr<CWebServiceMgr>(BASECORE::WEB::kWebMgrKey);
    // Without the manager or a server address no request is sent, and the tree and selection stay
    // as they are.
    if (!web || web->ServerAddress().isEmpty()) {
        if (error)
            *error = QStringLiteral("no server");
        return false;
    }
    const HttpReply reply = web->SendAuthorized("GET", "/rs/org/getOrgAndProjectTree");
    if (!reply.Arrived() || reply.status != 200 || reply.IsLoginPage()) {
        // A 200 that is the login page also lands here and reads e.g. "HTTP 200 (text/html)".
        const QString why = reply.Arrived() ? QStringLiteral("HTTP %1 (%2)").arg(reply.status).arg(QString::fromStdString(reply.contentType))
                                            : QString::fromStdString(reply.error);
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, (QStringLiteral("org tree not loaded: ") + why).toStdWString());
        if (error)
            *error = why;
        return false;
    }
    return LoadJson(QByteArray::fromStdString(reply.BodyText()), error);
}

bool CLeftPaneMgr::LoadJson(const QByteArray& json, QString* error)
{
    OrgTree fresh;
    // Parsing into a fresh tree first leaves m_tree untouched when the JSON is bad.
    if (!fresh.LoadJson(json, error))
        return false;
    m_tree = fresh;
    // The selection survives a reload when its node is still there.
    const OrgNode* kept = m_tree.Find(m_selected.id);
    // A node missing from the new tree clears the selection without telling observers of the
    // change.
    m_selected = kept ? toLeftNode(*kept) : StLeftNode();
    rebuildView();
    m_observers.ForEach([](IDataObserver* o) { o->OnTreeLoaded(); });
    emit treeLoaded();
    return true;
}

QTreeWidget* CLeftPaneMgr::CreateView(QWidget* parent)
{
    // A second call returns the first view, whatever parent it is given.
    if (m_view)
        return m_view;
    m_view = new QTreeWidget(parent);
    m_view->setObjectName(QStringLiteral("orgTree"));
    m_view->setColumnCount(2);
    m_view->setHeaderLabels({QStringLiteral("组织机构"), QStringLiteral("类型")});
    m_view->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_view->header()->setStretchLastSection(false);
    connect(m_view, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { onCurrentItemChanged(current); });
    rebuildView();
    return m_view;
}

void CLeftPaneMgr::rebuildView()
{
    if (!m_view)
        return;
    // Saved and restored rather than reset to false, so a rebuild nested inside another guarded
    // section leaves that section guarded.
    const bool wasApplying = m_applying;
    m_applying = true;
    // clear() and setCurrentItem fire currentItemChanged, which the flag turns into no-ops, so a
    // rebuild re-selects in the view without notifying anyone.
    m_view->clear();
    QTreeWidgetItem* selectedItem = nullptr;
    const std::function<void(QTreeWidgetItem*, const std::wstring&)> fill = [&](QTreeWidgetItem* parent,
                                                                                const std::wstring& parentId) {
        for (const OrgNode& node : m_tree.Children(parentId)) {
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_view);
            item->setText(0, QString::fromStdWString(node.name));
            item->setText(1, NodeTypeName(node.type));
            item->setData(0, kIdRole, QString::fromStdWString(node.id));
            if (node.id == m_selected.id)
                selectedItem = item;
            fill(item, node.id);
        }
    };
    fill(nullptr, std::wstring());
    m_view->expandToDepth(1);
    if (selectedItem)
        m_view->setCurrentItem(selectedItem);
    m_applying = wasApplying;
}

void CLeftPaneMgr::onCurrentItemChanged(QTreeWidgetItem* current)
{
    if (m_applying || !current)
        return;
    applySelection(current->data(0, kIdRole).toString().toStdWString());
}

bool CLeftPaneMgr::SelectNode(const std::wstring& nodeId)
{
    // Unknown ids change nothing; a known id notifies everyone again even when it is already
    // selected.
    if (!m_tree.Find(nodeId))
        return false;
    applySelection(nodeId);
    return true;
}

void CLeftPaneMgr::applySelection(const std::wstring& nodeId)
{
    const OrgNode* node = m_tree.Find(nodeId);
    if (!node)
        return;
    m_applying = true;
    m_selected = toLeftNode(*node);
    if (m_view) {
        // Every item is matched recursively and compared by id, because names may repeat across
        // nodes.
        const auto items = m_view->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem* item : items) {
            if (item->data(0, kIdRole).toString().toStdWString() == nodeId) {
                m_view->setCurrentItem(item);
                break;
            }
        }
    }
    m_applying = false;

    // The department is current before the observers hear of the node, and "loaded" after,
    // so that a page reloading on either sees the new selection and the new project.
    auto* project = BASECORE::FRAME::FindMgr<CCurProjectMgr>(PROJECTPACKAGE::kVelCurProjectMgrKey);
    const OrgNode* dept = m_tree.NearestOfType(nodeId, MCBASEMANAGERS::LEFTUI::kNodeTypeProjectDept);
    // With no department found BeginChange is skipped, yet FinishChange still runs after the
    // observers whenever the project manager exists.
    if (project && dept)
        project->BeginChange(dept->id);
    // A copy, so every observer hears the same node even if one of them changes the selection
    // meanwhile.
    const StLeftNode selected = m_selected;
    emit selectionChanged();
    m_observers.ForEach([&](IDataObserver* o) { o->OnNodeSelected(selected.type, selected.id); });
    if (project)
        project->FinishChange();
}

bool CLeftPaneMgr::AddObserver(IDataObserver* observer, int order)
{
    return m_observers.Add(observer, order);
}

bool CLeftPaneMgr::RemoveObserver(IDataObserver* observer)
{
    return m_observers.Remove(observer);
}

StLeftNode CLeftPaneMgr::GetSelectedNode() const
{
    return m_selected;
}

std::vector<StLeftNode> CLeftPaneMgr::GetChildNodes(const std::wstring& parentId) const
{
    std::vector<StLeftNode> out;
    for (const OrgNode& node : m_tree.Children(parentId))
        out.push_back(toLeftNode(node));
    return out;
}

StLeftNodeOwner CLeftPaneMgr::GetSelectedNodeOwner() const
{
    StLeftNodeOwner owner;
    owner.nodeId = m_selected.id;
    // deptId and deptName stay empty when nothing is selected or no department is found for the
    // node.
    if (const OrgNode* dept = m_tree.NearestOfType(m_selected.id, MCBASEMANAGERS::LEFTUI::kNodeTypeProjectDept)) {
        owner.deptId = dept->id;
        owner.deptName = dept->name;
    }
    return owner;
}

}  // namespace WORKBENCH
