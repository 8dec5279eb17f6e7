#pragma once

#include "CUnitSurveyFromModel.h"
#include "DeptSurveyData.h"
#include "DeptSurveyFromModel.h"
#include "DeptSurveyImgModels.h"
#include "JobRunner.h"
#include "LoadState.h"
#include "ObservableCollection.h"

#include "basecore/CmdMgr.h"
#include "mcbasemanagers/LeftPaneMgr.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QQuickView>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace VERIZIRERUV {
class IDeptSurveyMgr;
}

// What the overview page binds to: the two survey forms, the effect-image lists and the node
// shown. Follows the host's tree selection and command runs; all data goes through the data
// manager, fetched by key at each use. The effect-image operations live in
// DeptSurveyViewModelImages.cpp, the exports in DeptSurveyViewModelExport.cpp.
//
// Everything that waits for the server, a transfer or the pool runs as a job of one panel
// (JobRunner): its steps run on the UI thread with the application's loop turning between them,
// so a slow panel holds up only itself. A new node cancels the old node's jobs; the page's end
// cancels them all.
class DeptSurveyViewModel : public QObject,
                            public MCBASEMANAGERS::LEFTUI::IDataObserver,
                            public BASECORE::CMD::ICmdMgrObserver
{
    Q_OBJECT
    Q_PROPERTY(DeptSurveyFromModel* deptSurveyForm READ deptSurveyForm WRITE setDeptSurveyForm NOTIFY deptSurveyFormChanged)
    Q_PROPERTY(CUnitSurveyFromModel* unitSurveyForm READ unitSurveyForm WRITE setUnitSurveyForm NOTIFY unitSurveyFormChanged)
    Q_PROPERTY(ObservableCollection<DeptSurveyImgModel*>* img_list READ imgList WRITE setImgList NOTIFY imgListChanged)
    Q_PROPERTY(ObservableCollection<DeptSurveyImgModel*>* img_edit_list READ imgEditList WRITE setImgEditList NOTIFY imgEditListChanged)
    Q_PROPERTY(ObservableCollection<DeptSurveyImgFormModel*>* img_form_list READ imgFormList WRITE setImgFormList NOTIFY imgFormListChanged)
    Q_PROPERTY(QString search_text READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(int combox_index READ comboxIndex WRITE setComboxIndex NOTIFY comboxIndexChanged)
    Q_PROPERTY(QString imgcurrent_Id READ imgCurrentId WRITE setImgCurrentId NOTIFY imgCurrentIdChanged)
    Q_PROPERTY(QString dept_name READ deptName WRITE setDeptName NOTIFY deptNameChanged)
    Q_PROPERTY(int orgNodeType READ orgNodeType WRITE setOrgNodeType NOTIFY orgNodeTypeChanged)
    Q_PROPERTY(bool orgModelEditor READ orgModelEditor WRITE setOrgModelEditor NOTIFY onModelEditorChanged)
    Q_PROPERTY(LoadState* deptLoad READ deptLoad CONSTANT)
    Q_PROPERTY(LoadState* unitLoad READ unitLoad CONSTANT)
    Q_PROPERTY(LoadState* imagesLoad READ imagesLoad CONSTANT)
    Q_PROPERTY(PanelBusy* deptBusy READ deptBusy CONSTANT)
    Q_PROPERTY(PanelBusy* unitBusy READ unitBusy CONSTANT)
    Q_PROPERTY(PanelBusy* galleryBusy READ galleryBusy CONSTANT)
    Q_PROPERTY(PanelBusy* editBusy READ editBusy CONSTANT)
    Q_PROPERTY(PanelBusy* exportBusy READ exportBusy CONSTANT)
    // Whether any job of the page is still running.
    Q_PROPERTY(bool working READ working NOTIFY workingChanged)

public:
    using ImgList = ObservableCollection<DeptSurveyImgModel*>;
    using ImgFormList = ObservableCollection<DeptSurveyImgFormModel*>;

    explicit DeptSurveyViewModel(QObject* parent = nullptr);
    ~DeptSurveyViewModel() override;

    DeptSurveyViewModel(const DeptSurveyViewModel&) = delete;
    DeptSurveyViewModel& operator=(const DeptSurveyViewModel&) = delete;

    DeptSurveyFromModel* deptSurveyForm() const { return m_deptForm; }
    void setDeptSurveyForm(DeptSurveyFromModel* form);
    CUnitSurveyFromModel* unitSurveyForm() const { return m_unitForm; }
    void setUnitSurveyForm(CUnitSurveyFromModel* form);

    ImgList* imgList() const { return m_imgList; }
    void setImgList(ImgList* list);
    ImgList* imgEditList() const { return m_imgEditList; }
    void setImgEditList(ImgList* list);
    ImgFormList* imgFormList() const { return m_imgFormList; }
    void setImgFormList(ImgFormList* list);

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    int comboxIndex() const { return m_comboxIndex; }
    void setComboxIndex(int index);
    QString imgCurrentId() const { return m_imgCurrentId; }
    void setImgCurrentId(const QString& id);
    QString deptName() const { return m_deptName; }
    void setDeptName(const QString& name);
    int orgNodeType() const { return m_orgNodeType; }
    void setOrgNodeType(int type);
    bool orgModelEditor() const { return m_orgModelEditor; }
    void setOrgModelEditor(bool editable);

    // What the project form, the unit form and the gallery show: loaded, stored copy or failed.
    LoadState* deptLoad() const { return m_deptLoad; }
    LoadState* unitLoad() const { return m_unitLoad; }
    LoadState* imagesLoad() const { return m_imagesLoad; }

    // What each panel shows while a job works for it.
    PanelBusy* deptBusy() const { return m_jobs->panel(VERIZIRERUV::Panel::ProjectForm); }
    PanelBusy* unitBusy() const { return m_jobs->panel(VERIZIRERUV::Panel::UnitForm); }
    PanelBusy* galleryBusy() const { return m_jobs->panel(VERIZIRERUV::Panel::Gallery); }
    PanelBusy* editBusy() const { return m_jobs->panel(VERIZIRERUV::Panel::EditWindow); }
    PanelBusy* exportBusy() const { return m_jobs->panel(VERIZIRERUV::Panel::Export); }
    bool working() const { return !m_jobs->idle(); }
    VERIZIRERUV::JobRunner* jobs() const { return m_jobs; }
    // Ends every job; the page is going.
    void cancelWork();

    // The node whose data the page shows; empty until the first selection or reload.
    const VERIZIRERUV::StNodeInfo& currentNode() const { return m_currentNode; }
    // The effect images of the shown node as last fetched.
    const std::vector<VERIZIRERUV::StEffectImageData>& images() const { return m_images; }
    // The open edit window, or null.
    QWidget* editWindow() const { return m_editWindow.data(); }
    QQuickView* editView() const { return m_editView.data(); }

    // Loads the node selected in the left pane again (page opened, project loaded).
    void reloadCurrentNode();

    // Left pane: a node was selected.
    void OnNodeSelected(int nodeType, const std::wstring& nodeId) override;
    // Command manager: a command has run.
    void OnCmdExecuted(const std::wstring& cmdKey) override;

    Q_INVOKABLE void editImgClicked();
    Q_INVOKABLE void removeCheckImgClicked(const QVariantList& items);
    Q_INVOKABLE bool setOrgEffectCover(const QString& imageId);
    Q_INVOKABLE void onViewUpLoadClick();
    // "重试" on a status line: loads the selected node again.
    Q_INVOKABLE void retryLoad();

    // Taking the overview along (DeptSurveyViewModelExport.cpp). Each asks for its file or folder
    // through the host's dialogs; writeReport writes the shown node's report to path directly.
    // Each starts a job of the export panel and says whether it did; its end is signalled.
    Q_INVOKABLE bool exportPdf();
    Q_INVOKABLE bool printReport();
    Q_INVOKABLE bool exportRenderings();
    Q_INVOKABLE bool writeReport(const QString& path);
    // Files dropped on the gallery or the edit window: the pictures among them are uploaded as
    // if chosen in the file dialog; the rest are named in one notice.
    Q_INVOKABLE void dropImageFiles(const QVariantList& urls);
    // Opens the full-size viewer on the picture at index of one of the gallery lists.
    Q_INVOKABLE void openImageViewer(QObject* list, int index);

public slots:
    // Saves a form that is still in edit mode after asking; runs queued from onCheckSurveyModelSave.
    void checkUnsavedEdits();

    void onUpLoadClick();
    void slotToggleMaximized();
    void onTitlebarPressed();
    void onTitlebarPositionChanged();
    void onTitleBarDoubleClicked();

signals:
    void deptSurveyFormChanged();
    void unitSurveyFormChanged();
    void imgListChanged();
    void imgEditListChanged();
    void imgFormListChanged();
    void searchTextChanged(const QString& text);
    void comboxIndexChanged(int index);
    void imgCurrentIdChanged(const QString& id);
    void deptNameChanged(const QString& name);
    void orgNodeTypeChanged(int type);
    void onModelEditorChanged();
    void closeEditWnd();
    void onCheckSurveyModelSave();
    void workingChanged();
    // The end of an export job.
    void reportWritten(const QString& path, bool written);
    void reportPrinted(bool printed);
    void renderingsExported(int copied, int failed);

private:
    using JobPtr = VERIZIRERUV::JobPtr;
    using Then = std::function<void()>;

    void onDeptFormSave(bool& saved);
    void onUnitFormSave(bool& saved);

    // A form left in edit mode whose save the user has agreed to. It is sent as a job of its own,
    // which another node does not end; the next load of a form waits for it, so that it shows
    // what was saved.
    // How a save ends: its outcome, and whether the write was sent at all (a failed re-read or a
    // declined conflict question sends nothing).
    using SaveDone = std::function<void(const VERIZIRERUV::Outcome<VERIZIRERUV::NoValue>& outcome, bool sent)>;
    struct LeaveSave
    {
        // Runs the save as steps of job.
        std::function<void(const JobPtr& job, SaveDone done)> run;
        explicit operator bool() const { return static_cast<bool>(run); }
    };
    // Asks about a form still in edit mode; what the user agreed to save comes back.
    LeaveSave checkUnsavedEditsNow();
    void sendLeaveSave(const LeaveSave& save);
    // Writes mine into the department after reading it again: what someone else changed since
    // base was loaded, and this user did not, goes into the write; what both changed is asked
    // about. Nothing is sent when the re-read fails or the question is closed.
    void saveDeptSafely(const JobPtr& job, const std::wstring& deptId, const VERIZIRERUV::StDeptDetailData& base,
                        VERIZIRERUV::StDeptDetailData mine, SaveDone done);
    // Takes the other person's value where only they changed a field, and asks about fields both
    // changed. False when the save is not to be made: the question was closed (done is told) or
    // the job or the page ended meanwhile.
    bool settleConflicts(const JobPtr& job, const DEPTSURVEYVM::MergePlan& plan,
                         const std::function<void(const QString& key)>& takeTheirs, const SaveDone& done);
    // The same for a unit's summary, key by key; base and mine as the form shows them.
    void saveUnitSafely(const JobPtr& job, const VERIZIRERUV::StNodeInfo& node, const DEPTSURVEYVM::FormFields& base,
                        const DEPTSURVEYVM::FormFields& mine, VERIZIRERUV::ProjOverViewItems items, SaveDone done);
    // Goes on with next as a step of job once the last leave save has ended.
    void afterLeaveSave(const JobPtr& job, Then next);
    // Whether pictures may be added, removed or made the cover now.
    bool canChangeImages() const;
    // The panel whose job an image change is: the edit window while it is open.
    VERIZIRERUV::Panel imagePanel() const;

    // A form load that runs: a second load of the same node joins it, unless a save has been sent
    // since it started (the host reloads the page and the project in one go).
    struct RunningLoad
    {
        std::weak_ptr<VERIZIRERUV::Job> job;
        std::wstring nodeId;
        unsigned saves = 0;
    };
    bool joinsRunningLoad(const RunningLoad& load, const std::wstring& nodeId) const;

    void showNode(const VERIZIRERUV::StNodeInfo& selected, int nodeType);
    void loadProjectForm(const VERIZIRERUV::StNodeInfo& node);
    void readProjectDetail(const JobPtr& job, const VERIZIRERUV::StNodeInfo& node);
    void loadUnitForm(const VERIZIRERUV::StNodeInfo& node);
    VERIZIRERUV::StNodeInfo currentProjectNode() const;

    // Effect-image side.
    // The picture's local file: remembered, downloaded, or (offline) from the cache only.
    // False, with a warning logged, when there is none. The download is the host's transfer.
    bool fetchPicture(VERIZIRERUV::StEffectImageData& record);
    // After a picture that did not arrive: whether a person canceled its download, which ends
    // the job that asked for it as "取消" on its panel would.
    bool endedByCanceledDownload(const JobPtr& job);
    // The picture's local file when it is here already; never downloads.
    bool localPicture(VERIZIRERUV::StEffectImageData& record);
    void loadImages(const VERIZIRERUV::StNodeInfo& node);
    // The node's pictures as steps of job: the list, then each picture and its thumbnail.
    void loadImagesIn(const JobPtr& job, const VERIZIRERUV::StNodeInfo& node, Then next);
    void fillGallery(const JobPtr& job, unsigned generation, Then next);
    void reloadProjectImagesIn(const JobPtr& job, Then next);
    // Indexes into the images vector of the records whose name contains the search text.
    std::vector<std::size_t> filteredImages() const;
    void rebuildEditImageList();
    void rebuildFormImageList();
    // After an upload or a delete: the node's pictures again, both lists, and the cover rule.
    void refreshImagesAfterChange(const JobPtr& job, const VERIZIRERUV::StNodeInfo& node, Then next);
    void applyCoverRule(const JobPtr& job, const VERIZIRERUV::StNodeInfo& node, Then next);
    void uploadImages();
    // Upload from the limit check on: chosen holds existing local files in the order chosen.
    void uploadFiles(const std::vector<std::wstring>& chosen);
    // Asks about the names that exist already; returns the indexes into names that stay.
    std::vector<std::size_t> settleNameClashes(const std::vector<std::wstring>& names,
                                               const std::vector<std::wstring>& existing);
    void removeImages();
    bool setCover(const QString& imageId);
    void setCoverIn(const JobPtr& job, const QString& imageId, Then next);
    void toggleEditWindowMaximized();
    // The report job; onFailure runs when the report could not be written.
    bool startReport(const QString& path, Then onFailure);

    ImgList* m_imgList = nullptr;
    ImgList* m_imgEditList = nullptr;
    ImgFormList* m_imgFormList = nullptr;
    DeptSurveyFromModel* m_deptForm = nullptr;
    CUnitSurveyFromModel* m_unitForm = nullptr;
    QPointer<QWidget> m_editWindow;
    QPointer<QQuickView> m_editView;
    QPoint m_dragAnchor;
    QString m_searchText;
    std::vector<VERIZIRERUV::StEffectImageData> m_images;
    VERIZIRERUV::StRegionTree m_regionTree;
    int m_comboxIndex = 0;
    QString m_imgCurrentId;
    QString m_deptName;
    std::map<std::wstring, std::wstring> m_pathCache;
    int m_orgNodeType = 0;
    VERIZIRERUV::StNodeInfo m_currentNode;
    bool m_orgModelEditor = false;
    LoadState* m_deptLoad = nullptr;
    LoadState* m_unitLoad = nullptr;
    LoadState* m_imagesLoad = nullptr;
    bool m_regionsLive = false;
    // Bumped by every gallery load; work that finishes for an older one is dropped.
    unsigned m_imageGeneration = 0;
    // Bumped by every rebuild of the edit list; thumbnails made for an older one are dropped.
    unsigned m_editListGeneration = 0;
    // Bumped by every selection; a selection handled inside a question of an earlier one wins.
    unsigned m_selectionCount = 0;
    VERIZIRERUV::JobRunner* m_jobs = nullptr;
    // Done once the last leave save has ended, however it ended.
    pplx::task<bool> m_leaveSaved = pplx::task_from_result(true);
    unsigned m_leaveSaves = 0;
    RunningLoad m_deptLoading;
    RunningLoad m_unitLoading;
};
