#pragma once

#include "DeptSurveyData.h"

#include <boost/any.hpp>

#include <string>
#include <vector>

namespace VERIZIRERUV {

// Manager key under which the host registers the overview data manager.
inline const wchar_t* const kDeptSurveyMgrKey = L"APP_DEPTSURVEY_MGR";

// The overview data manager: every server, file and host-manager call of the page goes through it.
// Each operation blocks until done and reports failure as false, an empty text or an empty record.
class IDeptSurveyMgr
{
public:
    virtual bool GetDeptDetailInfo(const std::wstring& deptId, StDeptDetailData& out) = 0;
    virtual bool EditDeptInfo(const std::wstring& deptId, const StDeptDetailData& data) = 0;
    virtual bool GetDeptEffectImages(const std::wstring& orgId, std::vector<StEffectImageData>& out) = 0;
    virtual bool GetDeptEffectImageList(const std::wstring& orgId, std::vector<StEffectImageData>& out) = 0;
    virtual bool DeleteDeptEffectImages(const std::vector<std::wstring>& imageIds) = 0;
    virtual bool CheckDeptEffectImageNames(const std::wstring& orgId, const std::vector<std::wstring>& names,
                                           std::vector<std::wstring>& existing) = 0;
    virtual bool SaveDeptEffectImages(const std::wstring& deptId, const StNodeInfo& node,
                                      const std::vector<StEffectImageData>& images) = 0;
    virtual bool GetProvinceCityCounty(StRegionTree& out) = 0;
    virtual std::wstring GetEffectImageCacheFile(const StEffectImageData& image, const std::wstring& subDir,
                                                 const std::wstring& cacheName) = 0;
    virtual StEffectImageData UploadEffectImageFile(const std::wstring& localPath) = 0;
    virtual std::wstring GetCurProjectOrgName() = 0;
    virtual void WriteFunctionLog(const std::wstring& menuPath, const std::wstring& operation) = 0;
    virtual bool DocOperation(int operType, const std::wstring& param, boost::any& data) = 0;
    virtual bool GetSummaryInfos(const StNodeInfo& node, ProjOverViewItems& out) = 0;
    virtual bool SetSummaryInfos(const StNodeInfo& node, const ProjOverViewItems& items) = 0;
    virtual bool SetOrgEffectCover(const std::wstring& orgId, const std::wstring& pictureId, int orgType) = 0;
    virtual std::wstring GetCurProjectId() = 0;

protected:
    // Callers never delete the manager through this interface: the host owns it.
    ~IDeptSurveyMgr() = default;
};

}  // namespace VERIZIRERUV
