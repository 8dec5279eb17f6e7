#pragma once

#include "DeptSurveyData.h"

#include <boost/any.hpp>

#include <cstdint>

#include <string>
#include <vector>

namespace VERIZIRERUV {

// Manager key under which the host registers the overview data manager.
inline const wchar_t* const kDeptSurveyMgrKey = L"APP_DEPTSURVEY_MGR";

// Why the manager's last operation failed.
enum class FailureKind
{
    None,
    NoConnection,  // no answer: refused, unreachable, timed out, broken off
    ServerError,   // an HTTP error status
    LoginExpired,  // the server wants a login that the host did not make
    Refused,       // an envelope with a code other than 200; message holds its "msg"
    BrokenAnswer,  // an answer that could not be read
    Canceled       // "取消" ended it
};

struct StFailure
{
    FailureKind kind = FailureKind::None;
    int status = 0;        // HTTP status of a ServerError
    std::wstring message;  // the envelope's "msg" of a Refused

    // Failures of the way to the server, for which a stored copy may stand in.
    bool isTransport() const
    {
        return kind == FailureKind::NoConnection || kind == FailureKind::BrokenAnswer
               || (kind == FailureKind::ServerError && status >= 500);
    }
};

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

    // What went wrong in the last operation that returned a failure.
    virtual StFailure LastFailure() const { return {}; }
    // The last good answers of the reads, kept for an offline view; storedAt is in seconds since
    // the epoch. False when nothing usable is stored.
    virtual bool GetStoredDeptDetailInfo(const std::wstring& deptId, StDeptDetailData& out, std::int64_t& storedAt)
    {
        (void)deptId, (void)out, (void)storedAt;
        return false;
    }
    virtual bool GetStoredSummaryInfos(const StNodeInfo& node, ProjOverViewItems& out, std::int64_t& storedAt)
    {
        (void)node, (void)out, (void)storedAt;
        return false;
    }
    virtual bool GetStoredEffectImages(const std::wstring& orgId, std::vector<StEffectImageData>& out,
                                       std::int64_t& storedAt)
    {
        (void)orgId, (void)out, (void)storedAt;
        return false;
    }
    virtual bool GetStoredProvinceCityCounty(StRegionTree& out, std::int64_t& storedAt)
    {
        (void)out, (void)storedAt;
        return false;
    }
    // The picture's file in the cache when it is there already; never downloads.
    virtual std::wstring GetCachedEffectImageFile(const StEffectImageData& image, const std::wstring& subDir,
                                                  const std::wstring& cacheName)
    {
        (void)image, (void)subDir, (void)cacheName;
        return {};
    }

protected:
    // Callers never delete the manager through this interface: the host owns it.
    ~IDeptSurveyMgr() = default;
};

}  // namespace VERIZIRERUV
