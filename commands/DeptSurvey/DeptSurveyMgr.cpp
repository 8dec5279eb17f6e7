#include "DeptSurveyMgr.h"

#include "CacheFileName.h"
#include "OfflineStore.h"
#include "PageWait.h"
#include "RestClientContext.h"
#include "SizeText.h"
#include "WideText.h"

#include "api/CommonDataRestServiceApi.h"
#include "api/DeptEffectImageRestServiceApi.h"
#include "api/OrgRestServiceApi.h"

#include "basecore/BaseCoreData.h"
#include "basepackage/OrgDeptMgr.h"
#include "basepackage/VelFileDownloadMgr.h"
#include "basepackage/VelFileUploadMgr.h"
#include "basetools/BaseTools.h"
#include "documentpackage/VelDocOperMgr.h"
#include "projectpackage/FunctionLogMgr.h"
#include "projectpackage/VelCurProjectMgr.h"

#include <boost/make_shared.hpp>

#include <cpprest/http_msg.h>
#include <cpprest/json.h>

#include <exception>
#include <filesystem>
#include <system_error>

namespace VERIZIRERUV {

using io::swagger::client::api::ApiClient;
using io::swagger::client::api::ApiException;
using io::swagger::client::api::CommonDataRestServiceApi;
using io::swagger::client::api::DeptEffectImageRestServiceApi;
using io::swagger::client::api::OrgRestServiceApi;
namespace model = io::swagger::client::model;

namespace {

using ClientPtr = std::shared_ptr<ApiClient>;

void LogFailure(const wchar_t* operation, const std::wstring& reason)
{
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, std::wstring(operation) + L" failed: " + reason);
}

void LogFailure(const wchar_t* operation, const char* what)
{
    LogFailure(operation, BASETOOLS::AnsiToUnicode(what ? what : ""));
}

bool AskHostToFollow(const ApiException& e, const wchar_t* operation)
{
    try {
        return RestClientContext::instance().handleRedirect(e);
    } catch (const std::exception& inner) {
        LogFailure(operation, inner.what());
    } catch (...) {
        LogFailure(operation, L"unknown error while following a redirect");
    }
    return false;
}

// One REST operation: a fresh client per attempt, and a repeat after a redirect the host has
// followed. The repeats are bounded so that a login that keeps redirecting cannot hold the
// page forever. Nothing escapes: network, URI and JSON errors give false, and failure says why.
template <class Attempt>
bool RunRest(const wchar_t* operation, StFailure& failure, Attempt&& attempt)
{
    failure = StFailure();
    // The request and its repeats are one wait for the page: one "取消" ends them.
    PageWait::Scope wait;
    for (int round = 1;; ++round) {
        try {
            ClientPtr client = RestClientContext::instance().getApiClient();
            if (!client) {
                LogFailure(operation, L"no server connection configured");
                failure.kind = FailureKind::NoConnection;
                return false;
            }
            // "取消" on the page's wait ends the request in flight.
            if (auto configuration = client->getConfiguration())
                configuration->setCancellationToken(PageWait::token());
            return attempt(client);
        } catch (const ApiException& e) {
            const int code = e.error_code().value();
            if (code == 302 && round >= CDeptSurveyMgr::kMaxAttempts) {
                LogFailure(operation, L"still redirected after " + std::to_wstring(round) + L" attempts");
                failure.kind = FailureKind::LoginExpired;
                return false;
            }
            if (!PageWait::canceled() && AskHostToFollow(e, operation))
                continue;
            LogFailure(operation, e.what());
            failure.kind = code == 302 ? FailureKind::LoginExpired : FailureKind::ServerError;
            failure.status = code == 302 ? 0 : code;
        } catch (const pplx::task_canceled&) {
            LogFailure(operation, L"canceled");
            failure.kind = FailureKind::Canceled;
        } catch (const web::http::http_exception& e) {
            LogFailure(operation, e.what());
            failure.kind = FailureKind::NoConnection;
        } catch (const std::exception& e) {
            LogFailure(operation, e.what());
            failure.kind = FailureKind::BrokenAnswer;
        } catch (...) {
            LogFailure(operation, L"unknown error");
            failure.kind = FailureKind::BrokenAnswer;
        }
        // A request ended by "取消" may surface as any transport error.
        if (PageWait::canceled())
            failure = StFailure{FailureKind::Canceled, 0, {}};
        return false;
    }
}

// Envelope rule shared by the operations that get {"code", "msg", "data"} back: a missing
// envelope or a code other than 200 (reported to the host) is a failure, and so is a missing
// "data" where the caller reads it.
template <class Envelope>
bool EnvelopeOk(const std::shared_ptr<Envelope>& envelope, const wchar_t* operation, StFailure& failure,
                bool needsData = true)
{
    if (!envelope) {
        LogFailure(operation, L"no answer");
        failure.kind = FailureKind::BrokenAnswer;
        return false;
    }
    const std::wstring message = FromClientText(envelope->getMsg());
    if (RestClientContext::instance().checkResult(envelope->getCode(), message)) {
        failure = StFailure{FailureKind::Refused, 0, message};
        return false;
    }
    if (needsData && !envelope->dataIsSet()) {
        LogFailure(operation, L"answer without data");
        failure.kind = FailureKind::BrokenAnswer;
        return false;
    }
    return true;
}

OfflineStore CurrentStore()
{
    return OfflineStore(BASETOOLS::GetSysRoot(), RestClientContext::instance().baseUrl());
}

std::wstring NodeStoreId(const StNodeInfo& node)
{
    return std::to_wstring(node.type) + L":" + node.id;
}

StDeptDetailData DetailFromWire(const model::DeptDetailInfo& info)
{
    StDeptDetailData d;
    d.name = FromClientText(info.getName());
    d.managerName = FromClientText(info.getManagerName());
    d.mobile = FromClientText(info.getMobile());
    d.startDateStr = FromClientText(info.getStartDateStr());
    d.endDateStr = FromClientText(info.getEndDateStr());
    d.provinceId = info.getProvinceId();
    d.cityId = info.getCityId();
    d.countyId = info.getCountyId();
    d.area = info.getArea();
    d.mileage = FromClientText(info.getMileage());
    d.contractType = info.getContractType();
    d.status = info.getStatus();
    d.buildOrg = FromClientText(info.getBuildOrg());
    d.proxyOrg = FromClientText(info.getProxyOrg());
    d.surveyOrg = FromClientText(info.getSurveyOrg());
    d.designOrg = FromClientText(info.getDesignOrg());
    d.supervisorOrg = FromClientText(info.getSupervisorOrg());
    d.constructionOrg = FromClientText(info.getConstructionOrg());
    d.costConsultation = FromClientText(info.getCostConsultation());
    d.bimConsultation = FromClientText(info.getBimConsultation());
    d.deptType = info.getDeptType();
    d.deptProperties = info.getDeptProperties();
    d.approvalNum = FromClientText(info.getApprovalNum());
    d.projectNum = FromClientText(info.getProjectNum());
    d.totalInvestment = info.getTotalInvestment();
    d.taxesChargeType = info.getTaxesChargeType();
    d.remarks = FromClientText(info.getRemarks());
    return d;
}

template <class Item>
std::vector<StEffectImageData> ImagesFromWire(const std::vector<std::shared_ptr<Item>>& items)
{
    std::vector<StEffectImageData> images;
    for (const auto& item : items) {
        if (!item)
            continue;
        StEffectImageData image;
        image.fileName = FromClientText(item->getFileName());
        image.fileUuid = FromClientText(item->getFileUuid());
        image.fileMd5 = FromClientText(item->getFileMd5());
        image.imageId = FromClientText(item->getId());
        image.createUser = FromClientText(item->getCreateUser());
        image.sizeText = SizeText(item->getFileSize());
        image.isCover = item->getCover();
        image.createTime = item->getCreateTime() / 1000;
        images.push_back(std::move(image));
    }
    return images;
}

template <class Info>
ProjOverViewItems SummaryFromWire(const std::vector<std::shared_ptr<Info>>& infos)
{
    ProjOverViewItems items;
    for (const auto& info : infos) {
        if (!info)
            continue;
        auto item = boost::make_shared<StProjOverViewData>();
        item->type = info->getType();
        item->name = FromClientText(info->getName());
        item->value = FromClientText(info->getValue());
        item->parentKey = FromClientText(info->getParentKey());
        item->uuidKey = FromClientText(info->getUuidKey());
        items.push_back(std::move(item));
    }
    return items;
}

template <class Table>
StRegionTree RegionsFromWire(const Table& table)
{
    StRegionTree regions;
    regions.provinces.reserve(table.getProvices().size());
    regions.cities.reserve(table.getCitys().size());
    regions.counties.reserve(table.getCountys().size());
    for (const auto& p : table.getProvices()) {
        if (p)
            regions.provinces.push_back(StRegionEntry{p->getProvinceId(), 0, FromClientText(p->getProvince())});
    }
    for (const auto& c : table.getCitys()) {
        if (c)
            regions.cities.push_back(StRegionEntry{c->getCityId(), c->getProviceId(), FromClientText(c->getCity())});
    }
    for (const auto& c : table.getCountys()) {
        if (c)
            regions.counties.push_back(StRegionEntry{c->getCountyId(), c->getCityId(), FromClientText(c->getCounty())});
    }
    return regions;
}

void AppendRegions(StRegionTree& out, StRegionTree& regions)
{
    auto append = [](std::vector<StRegionEntry>& to, std::vector<StRegionEntry>& from) {
        if (to.empty())
            to.swap(from);
        else
            to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
    };
    append(out.provinces, regions.provinces);
    append(out.cities, regions.cities);
    append(out.counties, regions.counties);
}

// Reads a stored envelope-shaped answer back into its model; false for anything unusable.
template <class Model>
std::shared_ptr<Model> StoredModel(const std::string& kind, const std::wstring& id, std::int64_t& storedAt)
{
    web::json::value json;
    if (!CurrentStore().get(kind, id, json, storedAt))
        return nullptr;
    try {
        auto model = std::make_shared<Model>();
        model->fromJson(json);
        return model;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::filesystem::path FsPath(const std::wstring& path)
{
    return std::filesystem::u8path(ToClientText(path));
}

// An empty file is what an interrupted download leaves behind, never a picture.
bool IsNonEmptyFile(const std::wstring& path)
{
    std::error_code ec;
    const std::filesystem::path p = FsPath(path);
    return std::filesystem::is_regular_file(p, ec) && std::filesystem::file_size(p, ec) > 0 && !ec;
}

// Only unit projects and project departments have summary items; any other node is refused
// before a request is made.
bool HasSummaries(const StNodeInfo& node)
{
    if (node.type == kNodeTypeUnitProject || node.type == kNodeTypeProjectDept)
        return true;
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, std::wstring(L"查询工程概况，类型为空！"));
    return false;
}

// The key of a node's summary items: a unit project by its unique id, a department by its id.
std::shared_ptr<model::OrgIdKeyParam> SummaryKey(const StNodeInfo& node)
{
    auto key = std::make_shared<model::OrgIdKeyParam>();
    if (node.type == kNodeTypeUnitProject) {
        key->setType(1);
        key->setUnid(ToClientText(node.id));
    } else {
        key->setType(2);
        key->setDeptId(ToClientText(node.id));
    }
    return key;
}

template <class Fn>
auto Guarded(const wchar_t* operation, Fn&& fn, decltype(fn()) failure) -> decltype(fn())
{
    try {
        return fn();
    } catch (const std::exception& e) {
        LogFailure(operation, e.what());
    } catch (...) {
        LogFailure(operation, L"unknown error");
    }
    return failure;
}

}  // namespace

CDeptSurveyMgr::CDeptSurveyMgr(const std::wstring& key)
    : CMgrObject(key)
{
}

CDeptSurveyMgr::~CDeptSurveyMgr() = default;

bool CDeptSurveyMgr::GetDeptDetailInfo(const std::wstring& deptId, StDeptDetailData& out)
{
    const wchar_t* op = L"GetDeptDetailInfo";
    return RunRest(op, m_lastFailure, [&](const ClientPtr& client) {
        OrgRestServiceApi api(client);
        const auto envelope = PageWait::await(api.getDeptDetailInfo(ToClientText(deptId)));
        if (!EnvelopeOk(envelope, op, m_lastFailure))
            return false;
        const auto info = envelope->getData();
        if (!info) {
            LogFailure(op, L"answer without data");
            m_lastFailure.kind = FailureKind::BrokenAnswer;
            return false;
        }
        out = DetailFromWire(*info);
        CurrentStore().put("dept", deptId, envelope->toJson());
        return true;
    });
}

bool CDeptSurveyMgr::GetStoredDeptDetailInfo(const std::wstring& deptId, StDeptDetailData& out, std::int64_t& storedAt)
{
    return Guarded(L"GetStoredDeptDetailInfo", [&] {
        const auto envelope = StoredModel<model::ResponseResultDeptDetailInfo>("dept", deptId, storedAt);
        const auto info = envelope ? envelope->getData() : nullptr;
        if (!info)
            return false;
        out = DetailFromWire(*info);
        return true;
    }, false);
}

bool CDeptSurveyMgr::EditDeptInfo(const std::wstring& deptId, const StDeptDetailData& data)
{
    const wchar_t* op = L"EditDeptInfo";
    return RunRest(op, m_lastFailure, [&](const ClientPtr& client) {
        auto param = std::make_shared<model::DeptEditParam>();
        param->setDeptId(ToClientText(deptId));
        param->setName(ToClientText(data.name));
        param->setManagerName(ToClientText(data.managerName));
        param->setMobile(ToClientText(data.mobile));
        param->setStartDateStr(ToClientText(data.startDateStr));
        param->setEndDateStr(ToClientText(data.endDateStr));
        param->setProvinceId(data.provinceId);
        param->setCityId(data.cityId);
        param->setCountyId(data.countyId);
        param->setArea(data.area);
        param->setMileage(ToClientText(data.mileage));
        param->setContractType(data.contractType);
        param->setStatus(data.status);
        param->setBuildOrg(ToClientText(data.buildOrg));
        param->setProxyOrg(ToClientText(data.proxyOrg));
        param->setSurveyOrg(ToClientText(data.surveyOrg));
        param->setDesignOrg(ToClientText(data.designOrg));
        param->setSupervisorOrg(ToClientText(data.supervisorOrg));
        param->setConstructionOrg(ToClientText(data.constructionOrg));
        param->setCostConsultation(ToClientText(data.costConsultation));
        param->setBimConsultation(ToClientText(data.bimConsultation));
        param->setDeptType(data.deptType);
        param->setDeptProperties(data.deptProperties);
        param->setApprovalNum(ToClientText(data.approvalNum));
        param->setProjectNum(ToClientText(data.projectNum));
        param->setTotalInvestment(data.totalInvestment);
        param->setTaxesChargeType(data.taxesChargeType);
        param->setRemarks(ToClientText(data.remarks));
        OrgRestServiceApi api(client);
        // Nothing reads the "data" of a save: code 200 is success.
        return EnvelopeOk(PageWait::await(api.editDeptInfo(param)), op, m_lastFailure, false);
    });
}

bool CDeptSurveyMgr::GetDeptEffectImages(const std::wstring& orgId, std::vector<StEffectImageData>& out)
{
    const wchar_t* op = L"GetDeptEffectImages";
    return RunRest(op, m_lastFailure, [&](const ClientPtr& client) {
        DeptEffectImageRestServiceApi api(client);
        const auto envelope = PageWait::await(api.getDeptEffectImages(ToClientText(orgId)));
        if (!EnvelopeOk(envelope, op, m_lastFailure))
            return false;
        std::vector<StEffectImageData> images = ImagesFromWire(envelope->getData());
        out.insert(out.end(), std::make_move_iterator(images.begin()), std::make_move_iterator(images.end()));
        CurrentStore().put("images", orgId, envelope->toJson());
        return true;
    });
}

bool CDeptSurveyMgr::GetStoredEffectImages(const std::wstring& orgId, std::vector<StEffectImageData>& out,
                                           std::int64_t& storedAt)
{
    return Guarded(L"GetStoredEffectImages", [&] {
        const auto envelope = StoredModel<model::ResponseResultListDeptEffectImageResult>("images", orgId, storedAt);
        if (!envelope)
            return false;
        out = ImagesFromWire(envelope->getData());
        return true;
    }, false);
}

bool CDeptSurveyMgr::GetDeptEffectImageList(const std::wstring& orgId, std::vector<StEffectImageData>& out)
{
    return GetDeptEffectImages(orgId, out);
}

bool CDeptSurveyMgr::DeleteDeptEffectImages(const std::vector<std::wstring>& imageIds)
{
    const wchar_t* op = L"DeleteDeptEffectImages";
    return RunRest(op, m_lastFailure, [&](const ClientPtr& client) {
        std::vector<utility::string_t> ids;
        for (const auto& id : imageIds)
            ids.push_back(ToClientText(id));
        DeptEffectImageRestServiceApi api(client);
        return EnvelopeOk(PageWait::await(api.deleteDeptEffectImages(ids)), op, m_lastFailure, false);
    });
}

bool CDeptSurveyMgr::CheckDeptEffectImageNames(const std::wstring& orgId, const std::vector<std::wstring>& names,
                                               std::vector<std::wstring>& existing)
{
    const wchar_t* op = L"CheckDeptEffectImageNames";
    return RunRest(op, m_lastFailure, [&](const ClientPtr& client) {
        auto param = std::make_shared<model::DeptEffectImageNameCheckParam>();
        param->setOrgId(ToClientText(orgId));
        std::vector<utility::string_t> wireNames;
        for (const auto& name : names)
            wireNames.push_back(ToClientText(name));
        param->setEffectImageNames(wireNames);
        DeptEffectImageRestServiceApi api(client);
        const auto envelope = PageWait::await(api.checkDeptEffectImageNames(param));
        if (!EnvelopeOk(envelope, op, m_lastFailure))
            return false;
        std::vector<std::wstring> found;
        for (const auto& name : envelope->getData())
            found.push_back(FromClientText(name));
        existing = std::move(found);
        return true;
    });
}

bool CDeptSurveyMgr::SaveDeptEffectImages(const std::wstring& deptId, const StNodeInfo& node,
                                          const std::vector<StEffectImageData>& images)
{
    const wchar_t* op = L"SaveDeptEffectImages";
    return RunRest(op, m_lastFailure, [&](const ClientPtr& client) {
        auto param = std::make_shared<model::DeptEffectImageSaveParam>();
        param->setDeptId(ToClientText(deptId));
        param->setOrgId(ToClientText(node.id));
        param->setOrgType(node.type);
        std::vector<std::shared_ptr<model::DeptEffectImageInfo>> infos;
        for (const auto& image : images) {
            auto info = std::make_shared<model::DeptEffectImageInfo>();
            info->setFileName(ToClientText(image.fileName));
            info->setFileUuid(ToClientText(image.fileUuid));
            info->setFileMd5(ToClientText(image.fileMd5));
            info->setFileSize(static_cast<std::int64_t>(image.fileSize));
            info->setCover(false);
            infos.push_back(std::move(info));
        }
        param->setDeptEffectImageInfos(infos);
        DeptEffectImageRestServiceApi api(client);
        return EnvelopeOk(PageWait::await(api.saveDeptEffectImages(param)), op, m_lastFailure, false);
    });
}

bool CDeptSurveyMgr::GetProvinceCityCounty(StRegionTree& out)
{
    const wchar_t* op = L"GetProvinceCityCounty";
    return RunRest(op, m_lastFailure, [&](const ClientPtr& client) {
        CommonDataRestServiceApi api(client);
        const auto envelope = PageWait::await(api.getProviceCityCountyInfo());
        const auto table = envelope && envelope->dataIsSet() ? envelope->getData() : nullptr;
        if (!table) {
            LogFailure(op, L"answer without data");
            m_lastFailure.kind = FailureKind::BrokenAnswer;
            return false;
        }
        StRegionTree regions = RegionsFromWire(*table);
        AppendRegions(out, regions);
        CurrentStore().put("regions", L"all", envelope->toJson());
        return true;
    });
}

bool CDeptSurveyMgr::GetStoredProvinceCityCounty(StRegionTree& out, std::int64_t& storedAt)
{
    return Guarded(L"GetStoredProvinceCityCounty", [&] {
        const auto envelope = StoredModel<model::ResponseResultProviceCityCounty>("regions", L"all", storedAt);
        const auto table = envelope ? envelope->getData() : nullptr;
        if (!table)
            return false;
        StRegionTree regions = RegionsFromWire(*table);
        AppendRegions(out, regions);
        return true;
    }, false);
}

std::wstring CDeptSurveyMgr::GetEffectImageCacheFile(const StEffectImageData& image, const std::wstring& subDir,
                                                     const std::wstring& cacheName)
{
    const wchar_t* op = L"GetEffectImageCacheFile";
    return Guarded(op, [&]() -> std::wstring {
        // Both parts of the name come from the server; only a plain picture name may be built,
        // so nothing it sends can place a file outside the cache folder.
        const std::wstring fileName = CacheFileName(image.fileMd5, image.fileName);
        if (fileName.empty()) {
            LogFailure(op, L"refused cache name for image " + image.imageId);
            return {};
        }
        const std::wstring dir = BASETOOLS::CheckDirPath(BASETOOLS::GetSysRoot() + subDir, cacheName);
        auto* download =
            BASECORE::FRAME::FindMgr<BASEPACKAGE::IVelFileDownloadMgr>(BASEPACKAGE::kVelFileDownloadMgrKey);
        if (!download || dir.empty())
            return {};
        const std::wstring path = dir + fileName;
        if (IsNonEmptyFile(path))
            return path;
        // A partial file would pass for a cached picture next time.
        const auto removePartial = [&path] {
            std::error_code ec;
            std::filesystem::remove(FsPath(path), ec);
        };
        bool downloaded = false;
        try {
            downloaded = download->DownloadFile(BASEPACKAGE::kDownloadStoreFile, image.fileUuid, path, 0);
        } catch (...) {
            removePartial();
            throw;
        }
        if (downloaded && IsNonEmptyFile(path))
            return path;
        removePartial();
        LogFailure(op, L"download of image " + image.imageId + L" left no file");
        return {};
    }, std::wstring());
}

std::wstring CDeptSurveyMgr::GetCachedEffectImageFile(const StEffectImageData& image, const std::wstring& subDir,
                                                      const std::wstring& cacheName)
{
    return Guarded(L"GetCachedEffectImageFile", [&]() -> std::wstring {
        const std::wstring fileName = CacheFileName(image.fileMd5, image.fileName);
        if (fileName.empty())
            return {};
        const std::wstring dir = BASETOOLS::CheckDirPath(BASETOOLS::GetSysRoot() + subDir, cacheName);
        if (dir.empty() || !IsNonEmptyFile(dir + fileName))
            return {};
        return dir + fileName;
    }, std::wstring());
}

StEffectImageData CDeptSurveyMgr::UploadEffectImageFile(const std::wstring& localPath)
{
    return Guarded(L"UploadEffectImageFile", [&]() -> StEffectImageData {
        auto* upload = BASECORE::FRAME::FindMgr<BASEPACKAGE::IVelFileUploadMgr>(BASEPACKAGE::kVelFileUploadMgrKey);
        if (!upload)
            return {};
        BASEPACKAGE::StFileUploadRequest request;
        request.kind = BASEPACKAGE::kUploadStoreFile;
        request.localPath = localPath;
        upload->UploadFile(request);
        StEffectImageData image;
        image.localPath = localPath;
        image.fileName = BASETOOLS::StringReplace(localPath, BASETOOLS::GetFileDir(localPath), L"");
        image.fileUuid = request.fileKey;
        image.fileMd5 = request.fileMd5;
        image.fileSize = static_cast<std::int32_t>(request.fileSize);
        return image;
    }, StEffectImageData());
}

std::wstring CDeptSurveyMgr::GetCurProjectOrgName()
{
    return Guarded(L"GetCurProjectOrgName", []() -> std::wstring {
        auto* project =
            BASECORE::FRAME::FindMgr<PROJECTPACKAGE::IVelCurProjectMgr>(PROJECTPACKAGE::kVelCurProjectMgrKey);
        auto* orgs = BASECORE::FRAME::FindMgr<BASEPACKAGE::IOrgDeptMgr>(BASEPACKAGE::kOrgDeptMgrKey);
        if (!project || !orgs)
            return {};
        return orgs->GetOrgName(project->GetCurProjectId());
    }, std::wstring());
}

void CDeptSurveyMgr::WriteFunctionLog(const std::wstring& menuPath, const std::wstring& operation)
{
    Guarded(L"WriteFunctionLog", [&]() -> bool {
        auto* logMgr = BASECORE::FRAME::FindMgr<PROJECTPACKAGE::IFunctionLogMgr>(PROJECTPACKAGE::kFunctionLogMgrKey);
        PROJECTPACKAGE::IFunctionLogger* logger = logMgr ? logMgr->GetLogger() : nullptr;
        if (logger)
            logger->LogFunction(menuPath, operation);
        return true;
    }, false);
}

bool CDeptSurveyMgr::DocOperation(int operType, const std::wstring& param, boost::any& data)
{
    return Guarded(L"DocOperation", [&]() -> bool {
        auto* docMgr = BASECORE::FRAME::FindMgr<DOCUMENTPACKAGE::IVelDocOperMgr>(DOCUMENTPACKAGE::kVelDocOperMgrKey);
        return docMgr && docMgr->DocOperation(operType, param, data);
    }, false);
}

bool CDeptSurveyMgr::GetSummaryInfos(const StNodeInfo& node, ProjOverViewItems& out)
{
    const wchar_t* op = L"GetSummaryInfos";
    m_lastFailure = StFailure();
    if (!HasSummaries(node))
        return false;
    return RunRest(op, m_lastFailure, [&](const ClientPtr& client) {
        OrgRestServiceApi api(client);
        const auto infos = PageWait::await(api.getSummaryInfos(SummaryKey(node)));
        ProjOverViewItems items = SummaryFromWire(infos);
        out.insert(out.end(), items.begin(), items.end());
        web::json::value stored = web::json::value::array(infos.size());
        for (std::size_t i = 0; i < infos.size(); ++i)
            stored[i] = infos[i] ? infos[i]->toJson() : web::json::value::null();
        CurrentStore().put("summary", NodeStoreId(node), stored);
        return true;
    });
}

bool CDeptSurveyMgr::GetStoredSummaryInfos(const StNodeInfo& node, ProjOverViewItems& out, std::int64_t& storedAt)
{
    return Guarded(L"GetStoredSummaryInfos", [&] {
        web::json::value json;
        if (!CurrentStore().get("summary", NodeStoreId(node), json, storedAt) || !json.is_array())
            return false;
        std::vector<std::shared_ptr<model::ProjSummaryInfo>> infos;
        for (const auto& element : json.as_array()) {
            auto info = std::make_shared<model::ProjSummaryInfo>();
            info->fromJson(element);
            infos.push_back(std::move(info));
        }
        out = SummaryFromWire(infos);
        return true;
    }, false);
}

bool CDeptSurveyMgr::SetSummaryInfos(const StNodeInfo& node, const ProjOverViewItems& items)
{
    const wchar_t* op = L"SetSummaryInfos";
    m_lastFailure = StFailure();
    if (!HasSummaries(node))
        return false;
    return RunRest(op, m_lastFailure, [&](const ClientPtr& client) {
        auto param = std::make_shared<model::SummaryInfoEditParam>();
        param->setKeyParam(SummaryKey(node));
        std::vector<std::shared_ptr<model::ProjSummaryParam>> values;
        for (const auto& item : items) {
            if (!item)
                continue;
            auto value = std::make_shared<model::ProjSummaryParam>();
            value->setUuidKey(ToClientText(item->uuidKey));
            value->setValue(ToClientText(item->value));
            values.push_back(std::move(value));
        }
        param->setSummaryInfos(values);
        OrgRestServiceApi api(client);
        PageWait::await(api.setSummaryInfos(param));
        return true;
    });
}

bool CDeptSurveyMgr::SetOrgEffectCover(const std::wstring& orgId, const std::wstring& pictureId, int orgType)
{
    return RunRest(L"SetOrgEffectCover", m_lastFailure, [&](const ClientPtr& client) {
        DeptEffectImageRestServiceApi api(client);
        PageWait::await(api.setOrgEffectCover(ToClientText(orgId), ToClientText(pictureId), orgType));
        return true;
    });
}

std::wstring CDeptSurveyMgr::GetCurProjectId()
{
    return Guarded(L"GetCurProjectId", [this]() -> std::wstring {
        BASECORE::FRAME::IBaseCoreData* core = GetBaseCoreData();
        auto* project = core ? dynamic_cast<PROJECTPACKAGE::IVelCurProjectMgr*>(
                                   core->GetMgr(PROJECTPACKAGE::kVelCurProjectMgrKey))
                             : nullptr;
        return project ? project->GetCurProjectId() : std::wstring();
    }, std::wstring());
}

}  // namespace VERIZIRERUV
