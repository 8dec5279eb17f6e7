#include "DeptSurveyViewModel.h"

#include "DeptSurveyViewModelSupport.h"
#include "PageWait.h"

#include "basecore/BaseCoreData.h"
#include "baseui/BaseUI.h"

#include <QPointer>
#include <QWidget>

#include <utility>

using namespace VERIZIRERUV;
using DEPTSURVEYVM::guarded;
using DEPTSURVEYVM::selectedNode;
using DEPTSURVEYVM::surveyMgr;

namespace {

// Order number the host expects for the page's observers.
constexpr int kObserverOrder = 5;

const wchar_t* const kRequiredEmptyNotice = L"概况中有必填项为空，将恢复编辑前数据！";
const wchar_t* const kSaveQuestion = L"工程概况信息修改后是否保存？";
const wchar_t* const kLeaveSaveFailed = L"保存失败，修改未保存：";

BASECORE::CMD::ICmdMgr* cmdMgr()
{
    return BASECORE::FRAME::FindMgr<BASECORE::CMD::ICmdMgr>(BASECORE::CMD::kCmdMgrKey);
}

}  // namespace

DeptSurveyViewModel::DeptSurveyViewModel(QObject* parent)
    : QObject(parent)
{
    m_imgList = new ImgList(this);
    m_imgEditList = new ImgList(this);
    m_deptForm = new DeptSurveyFromModel(this);
    m_unitForm = new CUnitSurveyFromModel(this);
    m_imgFormList = new ImgFormList(this);
    m_deptLoad = new LoadState(this);
    m_unitLoad = new LoadState(this);
    m_imagesLoad = new LoadState(this);

    if (auto* pane = DEPTSURVEYVM::leftPaneMgr())
        pane->AddObserver(this, kObserverOrder);

    // Every user may edit; the page narrows this per node.
    m_deptForm->setAuthority(true);
    m_unitForm->setAuthority(true);

    connect(m_unitForm, &CUnitSurveyFromModel::onSurveyFromModelSave, this, &DeptSurveyViewModel::onUnitFormSave,
            Qt::DirectConnection);
    connect(m_deptForm, &DeptSurveyFromModel::onDeptFromModelSave, this, &DeptSurveyViewModel::onDeptFormSave,
            Qt::DirectConnection);
    // The check asks questions; it runs after the host has finished switching pages.
    connect(this, &DeptSurveyViewModel::onCheckSurveyModelSave, this, &DeptSurveyViewModel::checkUnsavedEdits,
            Qt::QueuedConnection);

    if (auto* cmds = cmdMgr())
        cmds->AddObserver(this, kObserverOrder);
}

DeptSurveyViewModel::~DeptSurveyViewModel()
{
    if (auto* pane = DEPTSURVEYVM::leftPaneMgr())
        pane->RemoveObserver(this);
    if (auto* cmds = cmdMgr())
        cmds->RemoveObserver(this);
    // Nothing that is still running may finish into a page that is gone.
    PageWait::cancel();
    // An edit window still open would call into this object; its modal loop ends here.
    if (m_editWindow)
        m_editWindow->close();
}

void DeptSurveyViewModel::setDeptSurveyForm(DeptSurveyFromModel* form)
{
    if (m_deptForm == form)
        return;
    m_deptForm = form;
    emit deptSurveyFormChanged();
}

void DeptSurveyViewModel::setUnitSurveyForm(CUnitSurveyFromModel* form)
{
    if (m_unitForm == form)
        return;
    m_unitForm = form;
    emit unitSurveyFormChanged();
}

namespace {

// A list handed in replaces the held one, which is deleted later; handing in the held list
// again must not schedule it for deletion.
template <class TList>
bool replaceList(QObject* owner, TList*& held, TList* list)
{
    if (!list)
        return false;
    if (held != list) {
        if (held)
            held->deleteLater();
        list->setParent(owner);
        held = list;
    }
    return true;
}

}  // namespace

void DeptSurveyViewModel::setImgList(ImgList* list)
{
    if (replaceList(this, m_imgList, list))
        emit imgListChanged();
}

void DeptSurveyViewModel::setImgEditList(ImgList* list)
{
    if (replaceList(this, m_imgEditList, list))
        emit imgEditListChanged();
}

void DeptSurveyViewModel::setImgFormList(ImgFormList* list)
{
    if (replaceList(this, m_imgFormList, list))
        emit imgFormListChanged();
}

void DeptSurveyViewModel::setSearchText(const QString& text)
{
    m_searchText = text;
    emit searchTextChanged(text);
    guarded("filtering the effect images", [this] {
        rebuildEditImageList();
        rebuildFormImageList();
    });
}

void DeptSurveyViewModel::setComboxIndex(int index)
{
    m_comboxIndex = index;
    emit comboxIndexChanged(index);
}

void DeptSurveyViewModel::setImgCurrentId(const QString& id)
{
    m_imgCurrentId = id;
    emit imgCurrentIdChanged(id);
}

void DeptSurveyViewModel::setDeptName(const QString& name)
{
    m_deptName = name;
    emit deptNameChanged(name);
}

void DeptSurveyViewModel::setOrgNodeType(int type)
{
    m_orgNodeType = type;
    emit orgNodeTypeChanged(type);
}

void DeptSurveyViewModel::setOrgModelEditor(bool editable)
{
    m_orgModelEditor = editable;
    emit onModelEditorChanged();
}

StNodeInfo DeptSurveyViewModel::currentProjectNode() const
{
    StNodeInfo project;
    if (IDeptSurveyMgr* mgr = surveyMgr()) {
        project.id = mgr->GetCurProjectId();
        project.name = mgr->GetCurProjectOrgName();
        project.type = kNodeTypeProjectDept;
    }
    return project;
}

bool DeptSurveyViewModel::deferWhileBusy(Pending what)
{
    if (!PageWait::busy())
        return false;
    // A newer selection makes what runs for the old node pointless.
    if (what == PendingSelection)
        PageWait::cancel();
    m_pending |= what;
    QPointer<DeptSurveyViewModel> self(this);
    PageWait::whenIdle([self] {
        if (self)
            self->runPending();
    });
    return true;
}

void DeptSurveyViewModel::runPending()
{
    const int pending = std::exchange(m_pending, static_cast<int>(PendingNone));
    // A selection reloads everything a reload or a command would.
    if (pending & PendingSelection) {
        const StNodeInfo selected = selectedNode();
        OnNodeSelected(selected.type, selected.id);
    } else if (pending & PendingReload) {
        reloadCurrentNode();
    } else if (pending & PendingCommand) {
        OnCmdExecuted(std::wstring());
    }
}

void DeptSurveyViewModel::OnNodeSelected(int nodeType, const std::wstring& nodeId)
{
    (void)nodeId;
    if (deferWhileBusy(PendingSelection))
        return;
    guarded("showing the selected node", [this, nodeType] {
        const StNodeInfo selected = selectedNode();
        checkUnsavedEditsNow();
        setOrgNodeType(nodeType);
        setOrgModelEditor(true);
        if (m_deptForm) {
            m_deptForm->setAuthority(true);
            m_deptForm->setReadOnly(true);
        }
        if (m_unitForm)
            m_unitForm->setReadOnly(true);
        showNode(selected, nodeType);
    });
}

void DeptSurveyViewModel::reloadCurrentNode()
{
    if (deferWhileBusy(PendingReload))
        return;
    guarded("reloading the shown node", [this] {
        const StNodeInfo selected = selectedNode();
        setOrgNodeType(selected.type);
        setOrgModelEditor(true);
        if (m_deptForm)
            m_deptForm->setAuthority(true);
        showNode(selected, selected.type);
    });
}

void DeptSurveyViewModel::retryLoad()
{
    reloadCurrentNode();
}

void DeptSurveyViewModel::showNode(const StNodeInfo& selected, int nodeType)
{
    if (nodeType == kNodeTypeProjectDept) {
        // Another department shows the current project's data, read-only.
        const StNodeInfo project = currentProjectNode();
        if (!project.isSameNode(selected)) {
            setOrgModelEditor(false);
            if (m_deptForm)
                m_deptForm->setAuthority(false);
        }
        loadProjectForm(project);
        loadImages(project);
    } else if (nodeType == kNodeTypeUnitProject) {
        loadUnitForm(selected);
        loadImages(selected);
    }
    m_currentNode = selected;
}

void DeptSurveyViewModel::checkUnsavedEdits()
{
    guarded("checking for unsaved edits", [this] { checkUnsavedEditsNow(); });
}

void DeptSurveyViewModel::checkUnsavedEditsNow()
{
    if (m_currentNode.type == kNodeTypeProjectDept) {
        if (!m_deptForm || m_deptForm->readOnly())
            return;
        m_deptForm->setReadOnly(true);
        if (m_deptForm->requiredFields()) {
            BASEUI::ShowMessageBox(kRequiredEmptyNotice, BASEUI::MSGBOX_NOTICE);
            return;
        }
        if (BASEUI::ShowMessageBox(kSaveQuestion, BASEUI::MSGBOX_QUESTION) == BASEUI::IDCANCEL)
            return;
        // Only what was loaded for this node may be written into it.
        IDeptSurveyMgr* mgr = surveyMgr();
        if (!mgr || !m_deptLoad->isLoadedFor(m_currentNode.id))
            return;
        StDeptDetailData record;
        m_deptForm->writeToRecord(record);
        if (!mgr->EditDeptInfo(m_currentNode.id, record))
            BASEUI::ShowMessageBox(kLeaveSaveFailed + LoadState::reasonText(mgr->LastFailure()).toStdWString(),
                                   BASEUI::MSGBOX_NOTICE);
    } else if (m_currentNode.type == kNodeTypeUnitProject) {
        if (!m_unitForm || m_unitForm->readOnly())
            return;
        m_unitForm->setReadOnly(true);
        // The unit form has no required items: every summary value may be blank.
        if (BASEUI::ShowMessageBox(kSaveQuestion, BASEUI::MSGBOX_QUESTION) == BASEUI::IDCANCEL)
            return;
        IDeptSurveyMgr* mgr = surveyMgr();
        if (!mgr || !m_unitLoad->isLoadedFor(m_currentNode.id) || !m_currentNode.isSameNode(m_unitForm->nodeKey()))
            return;
        ProjOverViewItems items;
        m_unitForm->getSummaryList(items);
        if (!mgr->SetSummaryInfos(m_currentNode, items))
            BASEUI::ShowMessageBox(kLeaveSaveFailed + LoadState::reasonText(mgr->LastFailure()).toStdWString(),
                                   BASEUI::MSGBOX_NOTICE);
    }
}

void DeptSurveyViewModel::onDeptFormSave(bool& saved)
{
    guarded("saving the project form", [this, &saved] {
        IDeptSurveyMgr* mgr = surveyMgr();
        if (!m_deptForm || !mgr)
            return;
        const StNodeInfo project = currentProjectNode();
        // A form that shows another node's data, a stored copy or nothing is never written.
        if (!m_deptLoad->isLoadedFor(project.id))
            return;
        StDeptDetailData record;
        m_deptForm->writeToRecord(record);
        saved = mgr->EditDeptInfo(project.id, record);
        const StFailure failure = mgr->LastFailure();
        mgr->WriteFunctionLog(L"项目→项目概况→编辑", L"编辑项目概况");
        // A failed save keeps what the user typed, still in edit mode.
        if (saved)
            loadProjectForm(project);
        else
            m_deptLoad->setSaveFailed(failure);
    });
}

void DeptSurveyViewModel::onUnitFormSave(bool& saved)
{
    guarded("saving the unit form", [this, &saved] {
        IDeptSurveyMgr* mgr = surveyMgr();
        if (!m_unitForm || !mgr)
            return;
        const StNodeInfo node = m_unitForm->nodeKey();
        if (!m_unitLoad->isLoadedFor(node.id))
            return;
        ProjOverViewItems items;
        m_unitForm->getSummaryList(items);
        saved = mgr->SetSummaryInfos(node, items);
        if (saved)
            loadUnitForm(node);
        else
            m_unitLoad->setSaveFailed(mgr->LastFailure());
    });
}

void DeptSurveyViewModel::loadProjectForm(const StNodeInfo& node)
{
    IDeptSurveyMgr* mgr = surveyMgr();
    PageWait::Scope wait;
    // The region table changes rarely; a stored copy stands in until a live one arrives.
    if (mgr && !m_regionsLive) {
        StRegionTree regions;
        if (mgr->GetProvinceCityCounty(regions)) {
            m_regionTree = std::move(regions);
            m_regionsLive = true;
        } else if (m_regionTree.provinces.empty() && m_regionTree.cities.empty() && m_regionTree.counties.empty()) {
            std::int64_t storedAt = 0;
            if (mgr->LastFailure().isTransport())
                mgr->GetStoredProvinceCityCounty(m_regionTree, storedAt);
        }
    }
    if (mgr && m_deptForm)
        m_deptForm->setRegionTree(m_regionTree);
    if (!m_deptForm || !mgr)
        return;
    StDeptDetailData record;
    if (mgr->GetDeptDetailInfo(node.id, record)) {
        m_deptForm->loadFromRecord(record);
        m_deptLoad->setLoaded(node.id);
        return;
    }
    const StFailure failure = mgr->LastFailure();
    std::int64_t storedAt = 0;
    StDeptDetailData stored;
    m_deptForm->setReadOnly(true);
    if (failure.isTransport() && mgr->GetStoredDeptDetailInfo(node.id, stored, storedAt)) {
        m_deptForm->loadFromRecord(stored);
        m_deptLoad->setOffline(node.id, storedAt);
        return;
    }
    // Nothing of the node shown before may stay under this node's name.
    m_deptForm->clearValues();
    m_deptLoad->setFailed(failure);
}

void DeptSurveyViewModel::loadUnitForm(const StNodeInfo& node)
{
    if (!m_unitForm)
        return;
    m_unitForm->setNodeKey(node);
    IDeptSurveyMgr* mgr = surveyMgr();
    if (!mgr)
        return;
    ProjOverViewItems items;
    if (mgr->GetSummaryInfos(node, items)) {
        m_unitForm->setSummaryList(items);
        m_unitLoad->setLoaded(node.id);
        return;
    }
    const StFailure failure = mgr->LastFailure();
    std::int64_t storedAt = 0;
    ProjOverViewItems stored;
    m_unitForm->setReadOnly(true);
    m_unitForm->clearValues();
    if (failure.isTransport() && mgr->GetStoredSummaryInfos(node, stored, storedAt)) {
        m_unitForm->setSummaryList(stored);
        m_unitLoad->setOffline(node.id, storedAt);
        return;
    }
    m_unitLoad->setFailed(failure);
}

void DeptSurveyViewModel::OnCmdExecuted(const std::wstring& cmdKey)
{
    (void)cmdKey;
    if (deferWhileBusy(PendingCommand))
        return;
    guarded("refreshing after a command", [this] {
        const StNodeInfo project = currentProjectNode();
        checkUnsavedEditsNow();
        loadProjectForm(project);
    });
}
