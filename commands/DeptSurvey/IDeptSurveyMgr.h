#pragma once

#include "DeptSurveyData.h"
#include "Jobs/UiPost.h"

#include <boost/any.hpp>

#include <pplx/pplxtasks.h>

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

// What an asynchronous operation gives: whether it succeeded, its result, and why it failed.
template <class T>
struct Outcome
{
    bool ok = false;
    T value{};
    StFailure failure;
};
// For operations without a result.
struct NoValue
{
};

// The overview data manager: every server, file and host-manager call of the page goes through it.
// Each operation blocks until done and reports failure as false, an empty text or an empty record.
//
// The REST operations also come in an asynchronous form for the page, which must never block:
// the request goes out at once and the rest (envelope checks, host messages and redirects, logs)
// runs through ui, which the page points at its own thread; token ends the request. They send
// the same requests and do the same checks, in the same order, as the blocking forms. Called on
// the UI thread. The defaults here answer from the blocking forms, for managers that have only those.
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

    virtual pplx::task<Outcome<StDeptDetailData>> GetDeptDetailInfoAsync(const std::wstring& deptId, UiPost ui,
                                                                         pplx::cancellation_token token)
    {
        (void)ui, (void)token;
        return Answer<StDeptDetailData>([&](StDeptDetailData& out) { return GetDeptDetailInfo(deptId, out); });
    }
    virtual pplx::task<Outcome<NoValue>> EditDeptInfoAsync(const std::wstring& deptId, const StDeptDetailData& data,
                                                           UiPost ui, pplx::cancellation_token token)
    {
        (void)ui, (void)token;
        return Answer<NoValue>([&](NoValue&) { return EditDeptInfo(deptId, data); });
    }
    virtual pplx::task<Outcome<std::vector<StEffectImageData>>>
    GetDeptEffectImageListAsync(const std::wstring& orgId, UiPost ui, pplx::cancellation_token token)
    {
        (void)ui, (void)token;
        return Answer<std::vector<StEffectImageData>>(
            [&](std::vector<StEffectImageData>& out) { return GetDeptEffectImageList(orgId, out); });
    }
    virtual pplx::task<Outcome<NoValue>> DeleteDeptEffectImagesAsync(const std::vector<std::wstring>& imageIds,
                                                                     UiPost ui, pplx::cancellation_token token)
    {
        (void)ui, (void)token;
        return Answer<NoValue>([&](NoValue&) { return DeleteDeptEffectImages(imageIds); });
    }
    virtual pplx::task<Outcome<std::vector<std::wstring>>>
    CheckDeptEffectImageNamesAsync(const std::wstring& orgId, const std::vector<std::wstring>& names, UiPost ui,
                                   pplx::cancellation_token token)
    {
        (void)ui, (void)token;
        return Answer<std::vector<std::wstring>>(
            [&](std::vector<std::wstring>& out) { return CheckDeptEffectImageNames(orgId, names, out); });
    }
    virtual pplx::task<Outcome<NoValue>> SaveDeptEffectImagesAsync(const std::wstring& deptId, const StNodeInfo& node,
                                                                   const std::vector<StEffectImageData>& images,
                                                                   UiPost ui, pplx::cancellation_token token)
    {
        (void)ui, (void)token;
        return Answer<NoValue>([&](NoValue&) { return SaveDeptEffectImages(deptId, node, images); });
    }
    virtual pplx::task<Outcome<StRegionTree>> GetProvinceCityCountyAsync(UiPost ui, pplx::cancellation_token token)
    {
        (void)ui, (void)token;
        return Answer<StRegionTree>([&](StRegionTree& out) { return GetProvinceCityCounty(out); });
    }
    virtual pplx::task<Outcome<ProjOverViewItems>> GetSummaryInfosAsync(const StNodeInfo& node, UiPost ui,
                                                                        pplx::cancellation_token token)
    {
        (void)ui, (void)token;
        return Answer<ProjOverViewItems>([&](ProjOverViewItems& out) { return GetSummaryInfos(node, out); });
    }
    virtual pplx::task<Outcome<NoValue>> SetSummaryInfosAsync(const StNodeInfo& node, const ProjOverViewItems& items,
                                                              UiPost ui, pplx::cancellation_token token)
    {
        (void)ui, (void)token;
        return Answer<NoValue>([&](NoValue&) { return SetSummaryInfos(node, items); });
    }
    virtual pplx::task<Outcome<NoValue>> SetOrgEffectCoverAsync(const std::wstring& orgId,
                                                                const std::wstring& pictureId, int orgType, UiPost ui,
                                                                pplx::cancellation_token token)
    {
        (void)ui, (void)token;
        return Answer<NoValue>([&](NoValue&) { return SetOrgEffectCover(orgId, pictureId, orgType); });
    }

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
    // Whether the last GetEffectImageCacheFile ended because the person canceled the host's download.
    virtual bool LastDownloadCanceled() { return false; }
    // The picture's file in the cache when it is there already; never downloads.
    virtual std::wstring GetCachedEffectImageFile(const StEffectImageData& image, const std::wstring& subDir,
                                                  const std::wstring& cacheName)
    {
        (void)image, (void)subDir, (void)cacheName;
        return {};
    }

protected:
    template <class T, class Call>
    pplx::task<Outcome<T>> Answer(Call&& call)
    {
        Outcome<T> outcome;
        outcome.ok = call(outcome.value);
        if (!outcome.ok)
            outcome.failure = LastFailure();
        return pplx::task_from_result(std::move(outcome));
    }

    // Callers never delete the manager through this interface: the host owns it.
    ~IDeptSurveyMgr() = default;
};

}  // namespace VERIZIRERUV
