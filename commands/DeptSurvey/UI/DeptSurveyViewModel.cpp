/*
 * Backs the survey page. It loads the project form, the unit form and the effect images for the
 * node chosen in the left pane, saves the forms when their buttons ask, and asks about unsaved
 * edits when a node is left or a command runs. Work runs as jobs on a JobRunner, one panel each,
 * with continuations attached through m_jobs->then. A load waits for any pending leave save,
 * tracked in m_leaveSaved and counted in m_leaveSaves, so it reads what was just written. Saves
 * re-read the server and merge three ways: values as loaded, as edited and as now stored, with
 * clashing keys put to the user. LoadState objects record each load's outcome and gate which node
 * a form may be written to.
 */
#include "DeptSurveyViewModel.h"

#include "DeptSurveyConflictDialog.h"
#include "DeptSurveyViewModelSupport.h"

#include "basecore/BaseCoreData.h"
#include "baseui/BaseUI.h"

#include <QPointer>
#include <QWidget>

#include <utility>

using namespace VERIZIRERUV;
using DEPTSURVEYVM::guarded;
using DEPTSURVEYVM::selectedNode;
using DEPTSURVEYVM::surveyMgr;
using VERIZIRERUV::JobRunner;
using VERIZIRERUV::Panel;
using VERIZIRERUV::UiPost;
using DEPTSURVEYVM::ConflictChoices;
using DEPTSURVEYVM::FormField;
using DEPTSURVEYVM::FormFields;
using DEPTSURVEYVM::MergePlan;
using DEPTSURVEYVM::askConflictChoices;
using DEPTSURVEYVM::planMerge;

namespace {

// What a save from the form's button has said, and whether it said it after the button's call.
struct SaveResult
{
    // Set once the save's done callback has run; read right after the save call returns to tell
    // whether the answer came before the handler finished.
    bool answered = false;
    bool ok = false;
    // True when the answer had not come when the handler returned. The failure path then puts the
    // form back into edit mode, because the form has left it meanwhile.
    bool late = false;
};

// Order number the host expects for the page's observers.
constexpr int kObserverOrder = 5;

const wchar_t* const kRequiredEmptyNotice = L"概况中有必填项为空，将恢复编辑前数据！";
const wchar_t* const kSaveQuestion = L"工程概况信息修改后是否保存？";
const wchar_t* const kLeaveSaveFailed = L"保存失败，修改未保存：";

// Looks the command manager up through the framework registry; every caller treats a null result
// as no manager.
BASECORE::CMD::ICmdMgr* cmdMgr()
{
    return BASECORE::FRAME::FindMgr<BASECORE::CMD::ICmdMgr>(BASECORE::CMD::kCmdMgrKey);
}

}  // namespace

DeptSurveyViewModel::DeptSurveyViewModel(QObject* parent)
    : QObject(parent)
{
    // Every object created here is parented to the view model, so it is deleted with it.
    m_jobs = new JobRunner(this);
    connect(m_jobs, &JobRunner::workingChanged, this, &DeptSurveyViewModel::workingChanged);
    m_imgList = new ImgList(this);
    m_imgEditList = new ImgList(this);
    m_deptForm = new DeptSurveyFromModel(this);
    m_unitForm = new CUnitSurveyFromModel(this);
    m_imgFormList = new ImgFormList(this);
    m_deptLoad = new LoadState(this);
    m_unitLoad = new LoadState(this);
    m_imagesLoad = new LoadState(this);

    // Subscribes to node selection in the left pane; the destructor unsubscribes.
    if (auto* pane = DEPTSURVEYVM::leftPaneMgr())
        pane->AddObserver(this, kObserverOrder);

    // Every user may edit; the page narrows this per node.
    m_deptForm->setAuthority(true);
    m_unitForm->setAuthority(true);

    // Direct, because the form reads the bool& saved argument as soon as the signal returns. A
    // queued call could not fill it in.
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
    // Observers go first, so no selection or command callback arrives while the rest is torn down.
    if (auto* pane = DEPTSURVEYVM::leftPaneMgr())
        pane->RemoveObserver(this);
    if (auto* cmds = cmdMgr())
        cmds->RemoveObserver(this);
    // Nothing that is still running may finish into a page that is gone.
    cancelWork();
    // An edit window still open would call into this object; its modal loop ends here.
    if (m_editWindow)
        m_editWindow->close();
}

void DeptSurveyViewModel::setDeptSurveyForm(DeptSurveyFromModel* form)
{
    if (m_deptForm == form)
        return;
    // Only the pointer changes. The form handed in is neither reparented nor deleted, unlike a
    // list handed to the list setters.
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
    // A null list is refused: the held list stays and no change signal is sent.
    if (!list)
        return false;
    if (held != list) {
        // deleteLater lets anything still using the old list in the current event finish with it
        // first.
        if (held)
            held->deleteLater();
        // Reparenting makes the view model own the new list, whoever created it. Handing in the
        // held list again skips all of this but still returns true, so the change signal is sent
        // anyway.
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
    // No equality check: setting the same text again still signals and refilters both image lists.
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
    // Without a survey manager the node stays default-constructed.
    StNodeInfo project;
    if (IDeptSurveyMgr* mgr = surveyMgr()) {
        project.id = mgr->GetCurProjectId();
        project.name = mgr->GetCurProjectOrgName();
        // The manager gives only an id and a name, so the type is fixed here as a project
        // department.
        project.type = kNodeTypeProjectDept;
    }
    return project;
}

void DeptSurveyViewModel::cancelWork()
{
    m_jobs->cancelAll();
}

void DeptSurveyViewModel::OnNodeSelected(int nodeType, const std::wstring& nodeId)
{
    (void)nodeId;
    // Counts selections because the leave questions run modal dialogs that can let another
    // selection in. For example, A is selected (count 1) and its question is open; B is selected
    // (count 2) and shown. When A's call resumes, 1 != 2, so it sends A's save and stops.
    const unsigned selection = ++m_selectionCount;
    QPointer<DeptSurveyViewModel> self(this);
    guarded("showing the selected node", [this, self, selection, nodeType] {
        // What still runs for the old node is of no use any more; a save on leaving it still is.
        m_jobs->cancelAllExcept(Panel::LeaveSave);
        const LeaveSave save = checkUnsavedEditsNow();
        // The questions run the host's dialogs: the page may be gone, or a newer selection shown.
        if (!self)
            return;
        // Sent even when a newer selection has arrived, so the edits of the node being left are
        // not dropped.
        sendLeaveSave(save);
        if (selection != m_selectionCount)
            return;
        const StNodeInfo selected = selectedNode();
        setOrgNodeType(nodeType);
        setOrgModelEditor(true);
        // A newly shown node starts read-only with edit rights restored; showNode takes them away
        // again for another department.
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
    // Skips the unsaved-edit check and cancels nothing. A form load already running for the same
    // node is joined, not started again.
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
    // Recorded before loading: checkUnsavedEditsNow decides which form to check from this node.
    m_currentNode = selected;
    if (nodeType == kNodeTypeProjectDept) {
        // Another department shows the current project's data, read-only.
        const StNodeInfo project = currentProjectNode();
        // Only a department other than the current project loses edit rights; the data loaded is
        // the current project's either way.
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
}

void DeptSurveyViewModel::checkUnsavedEdits()
{
    QPointer<DeptSurveyViewModel> self(this);
    // Reached through a queued connection, so the questions come after the host has finished
    // switching pages.
    guarded("checking for unsaved edits", [this, self] {
        const LeaveSave save = checkUnsavedEditsNow();
        if (self)
            sendLeaveSave(save);
    });
}

DeptSurveyViewModel::LeaveSave DeptSurveyViewModel::checkUnsavedEditsNow()
{
    // An empty LeaveSave means nothing to save. That is the case when the form is read-only, a
    // required field is empty, the user declines, the data was not loaded for this node, or the
    // page went away during a question.
    LeaveSave save;
    QPointer<DeptSurveyViewModel> self(this);
    if (m_currentNode.type == kNodeTypeProjectDept) {
        if (!m_deptForm || m_deptForm->readOnly())
            return save;
        // Set read-only before any question, so every way out of this branch leaves the form out
        // of edit mode.
        m_deptForm->setReadOnly(true);
        // From what the fields hold now, not from a flag the scene set on some earlier key.
        m_deptForm->updateRequiredFields();
        if (m_deptForm->requiredFields()) {
            // With a required field empty, nothing is saved and the save question is not asked.
            BASEUI::ShowMessageBox(kRequiredEmptyNotice, BASEUI::MSGBOX_NOTICE);
            return save;
        }
        // The message box turns a modal loop; self turns null if the page was deleted during it.
        if (BASEUI::ShowMessageBox(kSaveQuestion, BASEUI::MSGBOX_QUESTION) == BASEUI::IDCANCEL || !self)
            return save;
        // Only what was loaded for this node may be written into it.
        if (!surveyMgr() || !m_deptLoad->isLoadedFor(m_currentNode.id))
            return save;
        StDeptDetailData record;
        m_deptForm->writeToRecord(record);
        // The record as loaded becomes the merge base that the server's current values are
        // compared against.
        const StDeptDetailData base = m_deptForm->loadedRecord();
        const std::wstring nodeId = m_currentNode.id;
        // Copies nodeId, base and record, so a later reload of the form cannot change what this
        // save writes.
        save.run = [this, nodeId, base, record](const JobPtr& job, SaveDone done) {
            saveDeptSafely(job, nodeId, base, record, std::move(done));
        };
    } else if (m_currentNode.type == kNodeTypeUnitProject) {
        if (!m_unitForm || m_unitForm->readOnly())
            return save;
        m_unitForm->setReadOnly(true);
        // The unit form has no required items: every summary value may be blank.
        if (BASEUI::ShowMessageBox(kSaveQuestion, BASEUI::MSGBOX_QUESTION) == BASEUI::IDCANCEL || !self)
            return save;
        // The unit form's node key is set as soon as a load starts, before its data arrives, so it
        // must match the node being left as well.
        if (!surveyMgr() || !m_unitLoad->isLoadedFor(m_currentNode.id) ||
            !m_currentNode.isSameNode(m_unitForm->nodeKey()))
            return save;
        ProjOverViewItems items;
        m_unitForm->getSummaryList(items);
        const StNodeInfo node = m_currentNode;
        const FormFields base = m_unitForm->loadedFields();
        const FormFields mine = m_unitForm->currentFields();
        save.run = [this, node, base, mine, items](const JobPtr& job, SaveDone done) {
            saveUnitSafely(job, node, base, mine, items, std::move(done));
        };
    }
    return save;
}

void DeptSurveyViewModel::sendLeaveSave(const LeaveSave& save)
{
    if (!save)
        return;
    // Counting leave saves keeps joinsRunningLoad from joining a load started before this save,
    // since that load could read older data.
    ++m_leaveSaves;
    const JobPtr job = m_jobs->start(Panel::LeaveSave, QStringLiteral("正在保存…"));
    // m_leaveSaved completes when the job's atEnd callback fires. Loads started meanwhile wait on
    // it in afterLeaveSave.
    pplx::task_completion_event<bool> ended;
    job->atEnd([ended] { ended.set(true); });
    m_leaveSaved = pplx::create_task(ended);
    save.run(job, [this, job](const Outcome<NoValue>& outcome, bool sent) {
        // The job is finished before any message box, so its busy state clears first.
        m_jobs->finish(job);
        // A conflict question closed by the user is an answer, not a failure.
        if (!outcome.ok && (sent || outcome.failure.kind != FailureKind::Canceled))
            BASEUI::ShowMessageBox(kLeaveSaveFailed + LoadState::reasonText(outcome.failure).toStdWString(),
                                   BASEUI::MSGBOX_NOTICE);
    });
}

// Applies the server's values for keys only the server changed, then asks about the clashing keys.
// False tells the caller to stop. done has been called only when the user closed the question, not
// when the page or the job ended during it.
bool DeptSurveyViewModel::settleConflicts(const JobPtr& job, const MergePlan& plan,
                                          const std::function<void(const QString& key)>& takeTheirs,
                                          const SaveDone& done)
{
    for (const QString& key : plan.takeTheirs)
        takeTheirs(key);
    if (plan.conflicts.empty())
        return true;
    QPointer<DeptSurveyViewModel> self(this);
    const ConflictChoices choices = askConflictChoices(plan.conflicts, nullptr);
    // The question turns the dialog's loop: the page, or the job, may have ended meanwhile.
    if (!self || !JobRunner::live(job))
        return false;
    if (!choices) {
        // sent is false because nothing reached the server; the Canceled kind keeps sendLeaveSave
        // from reporting a failure.
        done(Outcome<NoValue>{false, {}, StFailure{FailureKind::Canceled, 0, {}}}, false);
        return false;
    }
    // choices runs in step with plan.conflicts, and true takes the server's value. With conflicts
    // [area, manager] and choices [true, false], area comes from the server and manager stays as
    // typed.
    for (std::size_t i = 0; i < plan.conflicts.size(); ++i) {
        if ((*choices)[i])
            takeTheirs(plan.conflicts[i].key);
    }
    return true;
}

void DeptSurveyViewModel::saveDeptSafely(const JobPtr& job, const std::wstring& deptId, const StDeptDetailData& base,
                                         StDeptDetailData mine, SaveDone done)
{
    // Re-reads the record, merges it into mine and writes mine. done is called with sent true only
    // once the write has been attempted.
    IDeptSurveyMgr* mgr = surveyMgr();
    if (!mgr || !m_deptForm) {
        done(Outcome<NoValue>{false, {}, StFailure{FailureKind::NoConnection, 0, {}}}, false);
        return;
    }
    m_jobs->then(job, mgr->GetDeptDetailInfoAsync(deptId, m_jobs->ui(), job->token()),
                 [this, job, deptId, base, mine, done](const Outcome<StDeptDetailData>& now) mutable {
        // The form is checked again because this runs when the read returns, later than the call.
        if (!now.ok || !m_deptForm) {
            done(Outcome<NoValue>{false, {}, now.failure}, false);
            return;
        }
        const MergePlan plan =
            planMerge(m_deptForm->fieldsOf(base), m_deptForm->fieldsOf(mine), m_deptForm->fieldsOf(now.value));
        const StDeptDetailData& theirs = now.value;
        // The lambda holds theirs and mine by reference; settleConflicts calls it before
        // returning, while both are still alive.
        if (!settleConflicts(job, plan, [&](const QString& key) { DeptSurveyFromModel::copyField(key, theirs, mine); },
                             done))
            return;
        // Fetched again, since the conflict question may have turned the event loop.
        IDeptSurveyMgr* m = surveyMgr();
        if (!m) {
            done(Outcome<NoValue>{false, {}, StFailure{FailureKind::NoConnection, 0, {}}}, false);
            return;
        }
        m_jobs->then(job, m->EditDeptInfoAsync(deptId, mine, m_jobs->ui(), job->token()),
                     [done](const Outcome<NoValue>& outcome) { done(outcome, true); });
    });
}

void DeptSurveyViewModel::saveUnitSafely(const JobPtr& job, const StNodeInfo& node, const FormFields& base,
                                         const FormFields& mine, ProjOverViewItems items, SaveDone done)
{
    IDeptSurveyMgr* mgr = surveyMgr();
    if (!mgr || !m_unitForm) {
        done(Outcome<NoValue>{false, {}, StFailure{FailureKind::NoConnection, 0, {}}}, false);
        return;
    }
    m_jobs->then(job, mgr->GetSummaryInfosAsync(node, m_jobs->ui(), job->token()),
                 [this, job, node, base, mine, items, done](const Outcome<ProjOverViewItems>& now) mutable {
        if (!now.ok || !m_unitForm) {
            done(Outcome<NoValue>{false, {}, now.failure}, false);
            return;
        }
        const FormFields theirs = m_unitForm->fieldsOf(now.value);
        // A key the server's list lacks yields an empty string.
        const auto theirValue = [&theirs](const QString& key) {
            for (const FormField& field : theirs) {
                if (field.key == key)
                    return field.value;
            }
            return QString();
        };
        // The server's value is written into every item whose uuidKey matches the key.
        const auto take = [&items, &theirValue](const QString& key) {
            const std::wstring wanted = key.toStdWString();
            for (const auto& item : items) {
                if (item && item->uuidKey == wanted)
                    item->value = theirValue(key).toStdWString();
            }
        };
        if (!settleConflicts(job, planMerge(base, mine, theirs), take, done))
            return;
        IDeptSurveyMgr* m = surveyMgr();
        if (!m) {
            done(Outcome<NoValue>{false, {}, StFailure{FailureKind::NoConnection, 0, {}}}, false);
            return;
        }
        m_jobs->then(job, m->SetSummaryInfosAsync(node, items, m_jobs->ui(), job->token()),
                     [done](const Outcome<NoValue>& outcome) { done(outcome, true); });
    });
}

void DeptSurveyViewModel::afterLeaveSave(const JobPtr& job, Then next)
{
    // With no leave save pending, the load goes on at once; otherwise the job shows a saving step
    // until the save ends, then a loading step.
    if (m_leaveSaved.is_done()) {
        next();
        return;
    }
    m_jobs->setStep(job, QStringLiteral("正在保存…"));
    m_jobs->then(job, m_leaveSaved, [this, job, next](bool) {
        m_jobs->setStep(job, QStringLiteral("正在加载，请稍候…"));
        next();
    });
}

void DeptSurveyViewModel::onDeptFormSave(bool& saved)
{
    guarded("saving the project form", [this, &saved] {
        IDeptSurveyMgr* mgr = surveyMgr();
        // A load or save already running for the project form refuses this one; saved keeps its
        // incoming value.
        if (!m_deptForm || !mgr || m_jobs->busy(Panel::ProjectForm))
            return;
        const StNodeInfo project = currentProjectNode();
        // A form that shows another node's data, a stored copy or nothing is never written.
        if (!m_deptLoad->isLoadedFor(project.id))
            return;
        // What the save button asks for, from the values as they are now, whatever the scene last
        // said: a name and a manager. The other required fields are the leave check's, and the
        // server's to refuse.
        if (m_deptForm->projName().isEmpty() || m_deptForm->projManager().isEmpty())
            return;
        StDeptDetailData record;
        m_deptForm->writeToRecord(record);
        const JobPtr job = m_jobs->start(Panel::ProjectForm, QStringLiteral("正在保存…"));
        // The form leaves edit mode when the save is taken; a failed save puts it back, with what
        // the user typed still in it.
        auto result = std::make_shared<SaveResult>();
        saveDeptSafely(job, project.id, m_deptForm->loadedRecord(), record,
                     [this, job, project, result](const Outcome<NoValue>& outcome, bool sent) {
                         result->answered = true;
                         result->ok = outcome.ok;
                         // The function log is written only when the edit was actually sent.
                         if (IDeptSurveyMgr* m = surveyMgr(); m && sent)
                             m->WriteFunctionLog(L"项目→项目概况→编辑", L"编辑项目概况");
                         m_jobs->finish(job);
                         if (outcome.ok) {
                             // Reloaded so the form shows what the server now holds after the
                             // merge.
                             loadProjectForm(project);
                             return;
                         }
                         // Told after the form left edit mode: it goes back into it.
                         if (m_deptForm && result->late)
                             m_deptForm->setReadOnly(false);
                         m_deptLoad->setSaveFailed(outcome.failure);
                     });
        // A user cancel puts the form back into edit mode and records the cancel as a failed save.
        job->onUserCancel([this] {
            if (m_deptForm)
                m_deptForm->setReadOnly(false);
            m_deptLoad->setSaveFailed(StFailure{FailureKind::Canceled, 0, {}});
        });
        // Still pending, the save counts as taken; what it says arrives after the form has left
        // edit mode.
        saved = !result->answered || result->ok;
        result->late = !result->answered;
    });
}

void DeptSurveyViewModel::onUnitFormSave(bool& saved)
{
    guarded("saving the unit form", [this, &saved] {
        IDeptSurveyMgr* mgr = surveyMgr();
        if (!m_unitForm || !mgr || m_jobs->busy(Panel::UnitForm))
            return;
        // The node comes from the form's own key, not m_currentNode.
        const StNodeInfo node = m_unitForm->nodeKey();
        if (!m_unitLoad->isLoadedFor(node.id))
            return;
        ProjOverViewItems items;
        m_unitForm->getSummaryList(items);
        const JobPtr job = m_jobs->start(Panel::UnitForm, QStringLiteral("正在保存…"));
        auto result = std::make_shared<SaveResult>();
        saveUnitSafely(job, node, m_unitForm->loadedFields(), m_unitForm->currentFields(), items,
                     [this, job, node, result](const Outcome<NoValue>& outcome, bool) {
                         result->answered = true;
                         result->ok = outcome.ok;
                         m_jobs->finish(job);
                         if (outcome.ok) {
                             loadUnitForm(node);
                             return;
                         }
                         // Told after the form left edit mode: it goes back into it.
                         if (m_unitForm && result->late)
                             m_unitForm->setReadOnly(false);
                         m_unitLoad->setSaveFailed(outcome.failure);
                     });
        job->onUserCancel([this] {
            if (m_unitForm)
                m_unitForm->setReadOnly(false);
            m_unitLoad->setSaveFailed(StFailure{FailureKind::Canceled, 0, {}});
        });
        // Still pending, the save counts as taken; what it says arrives after the form has left
        // edit mode.
        saved = !result->answered || result->ok;
        result->late = !result->answered;
    });
}

bool DeptSurveyViewModel::joinsRunningLoad(const RunningLoad& load, const std::wstring& nodeId) const
{
    // Joined only when the job is alive, is for the same node and started after the same number of
    // leave saves. A load for X started at count 2 is not joined once a leave save makes it 3; a
    // new load then waits for that save.
    return JobRunner::live(load.job.lock()) && load.nodeId == nodeId && load.saves == m_leaveSaves;
}

void DeptSurveyViewModel::loadProjectForm(const StNodeInfo& node)
{
    if (joinsRunningLoad(m_deptLoading, node.id))
        return;
    const JobPtr job = m_jobs->start(Panel::ProjectForm, QStringLiteral("正在加载，请稍候…"));
    m_deptLoading = RunningLoad{job, node.id, m_leaveSaves};
    // A user cancel clears the form so nothing of the previous node is shown under this one.
    job->onUserCancel([this] {
        // Nothing of the node shown before may stay under this node's name.
        if (m_deptForm) {
            m_deptForm->setReadOnly(true);
            m_deptForm->clearValues();
        }
        m_deptLoad->setFailed(StFailure{FailureKind::Canceled, 0, {}});
    });
    afterLeaveSave(job, [this, job, node] {
        IDeptSurveyMgr* mgr = surveyMgr();
        // The region table changes rarely; a stored copy stands in until a live one arrives.
        if (!mgr || m_regionsLive) {
            readProjectDetail(job, node);
            return;
        }
        m_jobs->then(job, mgr->GetProvinceCityCountyAsync(m_jobs->ui(), job->token()),
                     [this, job, node](Outcome<StRegionTree> regions) {
                         if (regions.ok) {
                             m_regionTree = std::move(regions.value);
                             m_regionsLive = true;
                         } else if (m_regionTree.provinces.empty() && m_regionTree.cities.empty() &&
                                    m_regionTree.counties.empty() && regions.failure.isTransport()) {
                             std::int64_t storedAt = 0;
                             if (IDeptSurveyMgr* m = surveyMgr())
                                 m->GetStoredProvinceCityCounty(m_regionTree, storedAt);
                         }
                         readProjectDetail(job, node);
                     });
    });
}

void DeptSurveyViewModel::readProjectDetail(const JobPtr& job, const StNodeInfo& node)
{
    IDeptSurveyMgr* mgr = surveyMgr();
    // The region tree is passed on even when the detail read that follows fails.
    if (mgr && m_deptForm)
        m_deptForm->setRegionTree(m_regionTree);
    if (!m_deptForm || !mgr) {
        m_jobs->finish(job);
        return;
    }
    m_jobs->then(job, mgr->GetDeptDetailInfoAsync(node.id, m_jobs->ui(), job->token()),
                 [this, job, node](const Outcome<StDeptDetailData>& detail) {
                     // Finished first, so the panel's busy state clears on every path below.
                     m_jobs->finish(job);
                     if (!m_deptForm)
                         return;
                     if (detail.ok) {
                         m_deptForm->loadFromRecord(detail.value);
                         m_deptLoad->setLoaded(node.id);
                         return;
                     }
                     std::int64_t storedAt = 0;
                     StDeptDetailData stored;
                     // Data shown after a failed read is read-only, whether a stored copy or
                     // nothing.
                     m_deptForm->setReadOnly(true);
                     IDeptSurveyMgr* m = surveyMgr();
                     // A stored copy stands in only for a transport failure; a refusal from the
                     // server clears the form instead.
                     if (m && detail.failure.isTransport() && m->GetStoredDeptDetailInfo(node.id, stored, storedAt)) {
                         m_deptForm->loadFromRecord(stored);
                         m_deptLoad->setOffline(node.id, storedAt);
                         return;
                     }
                     // Nothing of the node shown before may stay under this node's name.
                     m_deptForm->clearValues();
                     m_deptLoad->setFailed(detail.failure);
                 });
}

void DeptSurveyViewModel::loadUnitForm(const StNodeInfo& node)
{
    // Unlike the project form, a missing unit form starts no job at all.
    if (!m_unitForm || joinsRunningLoad(m_unitLoading, node.id))
        return;
    const JobPtr job = m_jobs->start(Panel::UnitForm, QStringLiteral("正在加载，请稍候…"));
    m_unitLoading = RunningLoad{job, node.id, m_leaveSaves};
    job->onUserCancel([this] {
        if (m_unitForm) {
            m_unitForm->setReadOnly(true);
            m_unitForm->clearValues();
        }
        m_unitLoad->setFailed(StFailure{FailureKind::Canceled, 0, {}});
    });
    afterLeaveSave(job, [this, job, node] {
        // The node key is set before data arrives; isLoadedFor still keeps a half-loaded form from
        // being saved.
        m_unitForm->setNodeKey(node);
        IDeptSurveyMgr* mgr = surveyMgr();
        if (!mgr) {
            m_jobs->finish(job);
            return;
        }
        m_jobs->then(job, mgr->GetSummaryInfosAsync(node, m_jobs->ui(), job->token()),
                     [this, job, node](const Outcome<ProjOverViewItems>& summary) {
                         m_jobs->finish(job);
                         if (!m_unitForm)
                             return;
                         if (summary.ok) {
                             m_unitForm->setSummaryList(summary.value);
                             m_unitLoad->setLoaded(node.id);
                             return;
                         }
                         std::int64_t storedAt = 0;
                         ProjOverViewItems stored;
                         m_unitForm->setReadOnly(true);
                         // Cleared before a stored copy is tried, so a failed attempt leaves
                         // nothing of the previous node.
                         m_unitForm->clearValues();
                         IDeptSurveyMgr* m = surveyMgr();
                         if (m && summary.failure.isTransport() && m->GetStoredSummaryInfos(node, stored, storedAt)) {
                             m_unitForm->setSummaryList(stored);
                             m_unitLoad->setOffline(node.id, storedAt);
                             return;
                         }
                         m_unitLoad->setFailed(summary.failure);
                     });
    });
}

void DeptSurveyViewModel::OnCmdExecuted(const std::wstring& cmdKey)
{
    (void)cmdKey;
    // cmdKey is not looked at, so every executed command checks for unsaved edits and reloads the
    // project form.
    QPointer<DeptSurveyViewModel> self(this);
    guarded("refreshing after a command", [this, self] {
        const StNodeInfo project = currentProjectNode();
        const LeaveSave save = checkUnsavedEditsNow();
        if (!self)
            return;
        sendLeaveSave(save);
        // Started after sendLeaveSave, so it waits for that save. The project node was read before
        // the questions.
        loadProjectForm(project);
    });
}
