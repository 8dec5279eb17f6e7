#pragma once

#include "IDeptSurveyMgr.h"

#include "basecore/MgrObject.h"

namespace VERIZIRERUV {

// The overview data manager: every server call of the page, plus the host's file, document,
// log and project managers. Registered by the plug-in under "APP_DEPTSURVEY_MGR"; the host
// owns it. Operations block the calling (GUI) thread until done and never throw: failures
// are logged and come back as false, an empty text or an empty record.
class CDeptSurveyMgr : public IDeptSurveyMgr, public BASECORE::FRAME::CMgrObject
{
public:
    explicit CDeptSurveyMgr(const std::wstring& key);
    ~CDeptSurveyMgr() override;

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

    StFailure LastFailure() const override { return m_lastFailure; }
    bool GetStoredDeptDetailInfo(const std::wstring& deptId, StDeptDetailData& out, std::int64_t& storedAt) override;
    bool GetStoredSummaryInfos(const StNodeInfo& node, ProjOverViewItems& out, std::int64_t& storedAt) override;
    bool GetStoredEffectImages(const std::wstring& orgId, std::vector<StEffectImageData>& out,
                               std::int64_t& storedAt) override;
    bool GetStoredProvinceCityCounty(StRegionTree& out, std::int64_t& storedAt) override;
    std::wstring GetCachedEffectImageFile(const StEffectImageData& image, const std::wstring& subDir,
                                          const std::wstring& cacheName) override;

    // How often one operation is sent in all when every answer is a redirect the host follows.
    static constexpr int kMaxAttempts = 3;

private:
    StFailure m_lastFailure;
};

}  // namespace VERIZIRERUV
