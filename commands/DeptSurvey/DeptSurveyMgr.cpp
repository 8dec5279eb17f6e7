#include "DeptSurveyMgr.h"

#include "CacheFileName.h"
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
// GUI thread forever. Nothing escapes: network, URI and JSON errors give false.
template <class Attempt>
bool RunRest(const wchar_t* operation, Attempt&& attempt)
{
    for (int round = 1;; ++round) {
        try {
            ClientPtr client = RestClientContext::instance().getApiClient();
            if (!client) {
                LogFailure(operation, L"no server connection configured");
                return false;
            }
            return attempt(client);
        } catch (const ApiException& e) {
            if (e.error_code().value() == 302 && round >= CDeptSurveyMgr::kMaxAttempts) {
                LogFailure(operation, L"still redirected after " + std::to_wstring(round) + L" attempts");
                return false;
            }
            if (AskHostToFollow(e, operation))
                continue;
            LogFailure(operation, e.what());
            return false;
        } catch (const std::exception& e) {
            LogFailure(operation, e.what());
            return false;
        } catch (...) {
            LogFailure(operation, L"unknown error");
            return false;
        }
    }
}

// Envelope rule shared by the operations that get {"code", "msg", "data"} back: a missing
// envelope, a code other than 200 (reported to the host) or a missing "data" is a failure.
template <class Envelope>
bool EnvelopeOk(const std::shared_ptr<Envelope>& envelope, const wchar_t* operation)
{
    if (!envelope) {
        LogFailure(operation, L"no answer");
        return false;
    }
    if (RestClientContext::instance().checkResult(envelope->getCode(), FromClientText(envelope->getMsg())))
        return false;
    if (!envelope->dataIsSet()) {
        LogFailure(operation, L"answer without data");
        return false;
    }
    return true;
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
    return RunRest(op, [&](const ClientPtr& client) {
        OrgRestServiceApi api(client);
        const auto envelope = api.getDeptDetailInfo(ToClientText(deptId)).get();
        if (!EnvelopeOk(envelope, op))
            return false;
        const auto info = envelope->getData();
        if (!info) {
            LogFailure(op, L"answer without data");
            return false;
        }
        StDeptDetailData d;
        d.name = FromClientText(info->getName());
        d.managerName = FromClientText(info->getManagerName());
        d.mobile = FromClientText(info->getMobile());
        d.startDateStr = FromClientText(info->getStartDateStr());
        d.endDateStr = FromClientText(info->getEndDateStr());
        d.provinceId = info->getProvinceId();
        d.cityId = info->getCityId();
        d.countyId = info->getCountyId();
        d.area = info->getArea();
        d.mileage = FromClientText(info->getMileage());
        d.contractType = info->getContractType();
        d.status = info->getStatus();
        d.buildOrg = FromClientText(info->getBuildOrg());
        d.proxyOrg = FromClientText(info->getProxyOrg());
        d.surveyOrg = FromClientText(info->getSurveyOrg());
        d.designOrg = FromClientText(info->getDesignOrg());
        d.supervisorOrg = FromClientText(info->getSupervisorOrg());
        d.constructionOrg = FromClientText(info->getConstructionOrg());
        d.costConsultation = FromClientText(info->getCostConsultation());
        d.bimConsultation = FromClientText(info->getBimConsultation());
        d.deptType = info->getDeptType();
        d.deptProperties = info->getDeptProperties();
        d.approvalNum = FromClientText(info->getApprovalNum());
        d.projectNum = FromClientText(info->getProjectNum());
        d.totalInvestment = info->getTotalInvestment();
        d.taxesChargeType = info->getTaxesChargeType();
        d.remarks = FromClientText(info->getRemarks());
        out = std::move(d);
        return true;
    });
}

bool CDeptSurveyMgr::EditDeptInfo(const std::wstring& deptId, const StDeptDetailData& data)
{
    const wchar_t* op = L"EditDeptInfo";
    return RunRest(op, [&](const ClientPtr& client) {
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
        return EnvelopeOk(api.editDeptInfo(param).get(), op);
    });
}

bool CDeptSurveyMgr::GetDeptEffectImages(const std::wstring& orgId, std::vector<StEffectImageData>& out)
{
    const wchar_t* op = L"GetDeptEffectImages";
    return RunRest(op, [&](const ClientPtr& client) {
        DeptEffectImageRestServiceApi api(client);
        const auto envelope = api.getDeptEffectImages(ToClientText(orgId)).get();
        if (!EnvelopeOk(envelope, op))
            return false;
        std::vector<StEffectImageData> images;
        for (const auto& item : envelope->getData()) {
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
        out.insert(out.end(), std::make_move_iterator(images.begin()), std::make_move_iterator(images.end()));
        return true;
    });
}

bool CDeptSurveyMgr::GetDeptEffectImageList(const std::wstring& orgId, std::vector<StEffectImageData>& out)
{
    return GetDeptEffectImages(orgId, out);
}

bool CDeptSurveyMgr::DeleteDeptEffectImages(const std::vector<std::wstring>& imageIds)
{
    const wchar_t* op = L"DeleteDeptEffectImages";
    return RunRest(op, [&](const ClientPtr& client) {
        std::vector<utility::string_t> ids;
        for (const auto& id : imageIds)
            ids.push_back(ToClientText(id));
        DeptEffectImageRestServiceApi api(client);
        return EnvelopeOk(api.deleteDeptEffectImages(ids).get(), op);
    });
}

bool CDeptSurveyMgr::CheckDeptEffectImageNames(const std::wstring& orgId, const std::vector<std::wstring>& names,
                                               std::vector<std::wstring>& existing)
{
    const wchar_t* op = L"CheckDeptEffectImageNames";
    return RunRest(op, [&](const ClientPtr& client) {
        auto param = std::make_shared<model::DeptEffectImageNameCheckParam>();
        param->setOrgId(ToClientText(orgId));
        std::vector<utility::string_t> wireNames;
        for (const auto& name : names)
            wireNames.push_back(ToClientText(name));
        param->setEffectImageNames(wireNames);
        DeptEffectImageRestServiceApi api(client);
        const auto envelope = api.checkDeptEffectImageNames(param).get();
        if (!EnvelopeOk(envelope, op))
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
    return RunRest(op, [&](const ClientPtr& client) {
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
        return EnvelopeOk(api.saveDeptEffectImages(param).get(), op);
    });
}

bool CDeptSurveyMgr::GetProvinceCityCounty(StRegionTree& out)
{
    const wchar_t* op = L"GetProvinceCityCounty";
    return RunRest(op, [&](const ClientPtr& client) {
        CommonDataRestServiceApi api(client);
        const auto envelope = api.getProviceCityCountyInfo().get();
        const auto table = envelope && envelope->dataIsSet() ? envelope->getData() : nullptr;
        if (!table) {
            LogFailure(op, L"answer without data");
            return false;
        }
        StRegionTree regions;
        regions.provinces.reserve(table->getProvices().size());
        regions.cities.reserve(table->getCitys().size());
        regions.counties.reserve(table->getCountys().size());
        for (const auto& p : table->getProvices()) {
            if (p)
                regions.provinces.push_back(StRegionEntry{p->getProvinceId(), 0, FromClientText(p->getProvince())});
        }
        for (const auto& c : table->getCitys()) {
            if (c)
                regions.cities.push_back(StRegionEntry{c->getCityId(), c->getProviceId(), FromClientText(c->getCity())});
        }
        for (const auto& c : table->getCountys()) {
            if (c)
                regions.counties.push_back(StRegionEntry{c->getCountyId(), c->getCityId(), FromClientText(c->getCounty())});
        }
        auto append = [](std::vector<StRegionEntry>& to, std::vector<StRegionEntry>& from) {
            if (to.empty())
                to.swap(from);
            else
                to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
        };
        append(out.provinces, regions.provinces);
        append(out.cities, regions.cities);
        append(out.counties, regions.counties);
        return true;
    });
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
    if (!HasSummaries(node))
        return false;
    return RunRest(op, [&](const ClientPtr& client) {
        OrgRestServiceApi api(client);
        const auto infos = api.getSummaryInfos(SummaryKey(node)).get();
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
        out.insert(out.end(), items.begin(), items.end());
        return true;
    });
}

bool CDeptSurveyMgr::SetSummaryInfos(const StNodeInfo& node, const ProjOverViewItems& items)
{
    const wchar_t* op = L"SetSummaryInfos";
    if (!HasSummaries(node))
        return false;
    return RunRest(op, [&](const ClientPtr& client) {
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
        api.setSummaryInfos(param).get();
        return true;
    });
}

bool CDeptSurveyMgr::SetOrgEffectCover(const std::wstring& orgId, const std::wstring& pictureId, int orgType)
{
    return RunRest(L"SetOrgEffectCover", [&](const ClientPtr& client) {
        DeptEffectImageRestServiceApi api(client);
        api.setOrgEffectCover(ToClientText(orgId), ToClientText(pictureId), orgType).get();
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
