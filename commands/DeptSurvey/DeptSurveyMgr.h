/*
 * Declares the overview data manager, which implements IDeptSurveyMgr and also acts as the host's
 * manager object through CMgrObject. Most server operations come in two forms: a blocking one that
 * answers with a bool or a value, and an asynchronous one that returns a pplx task of an Outcome
 * and takes a UiPost and a cancellation token. The blocking forms can pass their Outcome through
 * Keep, which copies its failure into m_lastFailure, so LastFailure reports the failure of the
 * latest such call whether it succeeded or not. The GetStored methods return their data together
 * with a storedAt time through out parameters.
 */
#pragma once

#include "IDeptSurveyMgr.h"

#include "basecore/MgrObject.h"

namespace VERIZIRERUV {

// The overview data manager: every server call of the page, plus the host's file, document,
// log and project managers. Registered by the plug-in under "APP_DEPTSURVEY_MGR"; the host
// owns it. The blocking operations wait on the calling thread until done (the page uses the
// asynchronous forms) and never throw: failures are logged and come back as false, an empty
// text or an empty record.
class CDeptSurveyMgr : public IDeptSurveyMgr, public BASECORE::FRAME::CMgrObject
{
public:
    // The key is the name the manager is registered under; the plug-in passes kDeptSurveyMgrKey.
    explicit CDeptSurveyMgr(const std::wstring& key);
    ~CDeptSurveyMgr() override;

    // The three lifecycle hooks are empty, so the host may call them in any order without effect.
    void OnInitialize() override {}
    void OnStartup() override {}
    void OnUninitialize() override {}

    bool GetDeptDetailInfo(const std::wstring& deptId, StDeptDetailData& out) override;
    bool EditDeptInfo(const std::wstring& deptId, const StDeptDetailData& data) override;
    bool GetDeptEffectImages(const std::wstring& orgId, std::vector<StEffectImageData>& out) override;
    bool GetDeptEffectImageList(const std::wstring& orgId, std::vector<StEffectImageData>& out) override;
    bool DeleteDeptEffectImages(const std::vector<std::wstring>& imageIds) override;
    bool CheckDeptEffectImageNames(const std::wstring& orgId, const std::vector<std::wstring>& names,
                                   std::vector<std::wstring>& existing) override;
    bool SaveDeptEffectImages(const std::wstring& deptId, const StNodeInfo& node,
                              const std::vector<StEffectImageData>& images) override;
    bool GetProvinceCityCounty(StRegionTree& out) override;
    std::wstring GetEffectImageCacheFile(const StEffectImageData& image, const std::wstring& subDir,
                                         const std::wstring& cacheName) override;
    StEffectImageData UploadEffectImageFile(const std::wstring& localPath) override;
    std::wstring GetCurProjectOrgName() override;
    void WriteFunctionLog(const std::wstring& menuPath, const std::wstring& operation) override;
    bool DocOperation(int operType, const std::wstring& param, boost::any& data) override;
    bool GetSummaryInfos(const StNodeInfo& node, ProjOverViewItems& out) override;
    bool SetSummaryInfos(const StNodeInfo& node, const ProjOverViewItems& items) override;
    bool SetOrgEffectCover(const std::wstring& orgId, const std::wstring& pictureId, int orgType) override;
    std::wstring GetCurProjectId() override;

    // Each asynchronous form takes a UiPost and a cancellation token and completes with an Outcome
    // that carries either the value or a failure, instead of a bool.
    pplx::task<Outcome<StDeptDetailData>> GetDeptDetailInfoAsync(const std::wstring& deptId, UiPost ui,
                                                                 pplx::cancellation_token token) override;
    pplx::task<Outcome<NoValue>> EditDeptInfoAsync(const std::wstring& deptId, const StDeptDetailData& data, UiPost ui,
                                                   pplx::cancellation_token token) override;
    pplx::task<Outcome<std::vector<StEffectImageData>>>
    GetDeptEffectImageListAsync(const std::wstring& orgId, UiPost ui, pplx::cancellation_token token) override;
    pplx::task<Outcome<NoValue>> DeleteDeptEffectImagesAsync(const std::vector<std::wstring>& imageIds, UiPost ui,
                                                             pplx::cancellation_token token) override;
    pplx::task<Outcome<std::vector<std::wstring>>>
    CheckDeptEffectImageNamesAsync(const std::wstring& orgId, const std::vector<std::wstring>& names, UiPost ui,
                                   pplx::cancellation_token token) override;
    pplx::task<Outcome<NoValue>> SaveDeptEffectImagesAsync(const std::wstring& deptId, const StNodeInfo& node,
                                                           const std::vector<StEffectImageData>& images, UiPost ui,
                                                           pplx::cancellation_token token) override;
    pplx::task<Outcome<StRegionTree>> GetProvinceCityCountyAsync(UiPost ui, pplx::cancellation_token token) override;
    pplx::task<Outcome<ProjOverViewItems>> GetSummaryInfosAsync(const StNodeInfo& node, UiPost ui,
                                                                pplx::cancellation_token token) override;
    pplx::task<Outcome<NoValue>> SetSummaryInfosAsync(const StNodeInfo& node, const ProjOverViewItems& items,
                                                      UiPost ui, pplx::cancellation_token token) override;
    pplx::task<Outcome<NoValue>> SetOrgEffectCoverAsync(const std::wstring& orgId, const std::wstring& pictureId,
                                                        int orgType, UiPost ui, pplx::cancellation_token token) override;

    // Returns a copy, so a later blocking call cannot change a failure that was already read.
    StFailure LastFailure() const override { return m_lastFailure; }
    // storedAt is an out parameter set alongside out; the bool says whether anything was returned.
    bool GetStoredDeptDetailInfo(const std::wstring& deptId, StDeptDetailData& out, std::int64_t& storedAt) override;
    bool GetStoredSummaryInfos(const StNodeInfo& node, ProjOverViewItems& out, std::int64_t& storedAt) override;
    bool GetStoredEffectImages(const std::wstring& orgId, std::vector<StEffectImageData>& out,
                               std::int64_t& storedAt) override;
    bool GetStoredProvinceCityCounty(StRegionTree& out, std::int64_t& storedAt) override;
    bool LastDownloadCanceled() override;
    std::wstring GetCachedEffectImageFile(const StEffectImageData& image, const std::wstring& subDir,
                                          const std::wstring& cacheName) override;

    // How often one operation is sent in all when every answer is a redirect the host follows.
    static constexpr int kMaxAttempts = 3;

private:
    // A blocking form's result: the failure is remembered for LastFailure.
    template <class T>
    bool Keep(Outcome<T>&& outcome, T& out)
    {
        // The failure is assigned before ok is tested, so every call replaces the previous
        // failure, successful calls included.
        m_lastFailure = outcome.failure;
        // On failure out keeps what it held before; on success the value is moved, which leaves
        // the outcome spent.
        if (outcome.ok)
            out = std::move(outcome.value);
        return outcome.ok;
    }
    // Overload for Outcome<NoValue>, where there is no value to copy out and only success is
    // reported.
    bool Keep(Outcome<NoValue>&& outcome)
    {
        m_lastFailure = outcome.failure;
        return outcome.ok;
    }

    // Default-constructed until the first call through Keep, and written only by Keep.
    StFailure m_lastFailure;
};

}  // namespace VERIZIRERUV
