/*
 * Does the overview page's server and file work: department details, effect images, region lists
 * and summary items. Each server operation has an asynchronous form that returns an Outcome and a
 * blocking form that records the last failure for the caller. Every asynchronous form goes through
 * RestCall: the request is sent on the HTTP library's threads, and the envelope checks and
 * conversion run through the given UI post. Good read answers are saved as raw bodies in an
 * offline store, keyed by kind and id, and the GetStored methods rebuild the same records from
 * them. Calls into host managers run inside Guarded, so an exception becomes a logged failure
 * value.
 */
#include "DeptSurveyMgr.h"

#include "CacheFileName.h"
#include "OfflineStore.h"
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

// Every failure in this file is logged through here, as "<operation> failed: <reason>" at error
// level.
void LogFailure(const wchar_t* operation, const std::wstring& reason)
{
    BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, std::wstring(operation) + L" failed: " + reason);
}

// A null what() is logged as an empty reason. Without that check, AnsiToUnicode would be given a
// null pointer.
void LogFailure(const wchar_t* operation, const char* what)
{
    LogFailure(operation, BASETOOLS::AnsiToUnicode(what ? what : ""));
}

// True only when the host says it has followed the redirect in the exception, and the caller then
// repeats the request. An exception thrown by the host while it follows the redirect is logged and
// counts as not followed, so the operation ends as a failure.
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

// What a REST operation does with its answer on the UI thread: envelope checks, host messages,
// conversion. Made on the HTTP library's thread with the decoded answer in it.
template <class T>
using Finish = std::function<Outcome<T>()>;

// One REST operation: the request goes out on the HTTP library's threads, everything else
// (client set-up from the host, the answer's checks, a redirect the host follows) runs through
// ui. A fresh client per attempt, and a repeat after a redirect the host has followed; the
// repeats are bounded so that a login that keeps redirecting cannot hold the page forever.
// Nothing escapes: network, URI and JSON errors give a failed outcome that says why.
template <class T>
class RestCall : public std::enable_shared_from_this<RestCall<T>>
{
public:
    using Start = std::function<pplx::task<Finish<T>>(const ClientPtr&)>;

    // operation must point to text that outlives the call, because only the pointer is kept and it
    // is used in every log line. Every caller passes a string literal.
    RestCall(const wchar_t* operation, UiPost ui, pplx::cancellation_token token, Start start)
        : m_operation(operation), m_ui(std::move(ui)), m_token(std::move(token)), m_start(std::move(start))
    {
    }

    // attempt may complete m_done before the task exists, for example when there is no client. A
    // task made from an event that has already been set completes at once with that value, so the
    // order of these two lines is harmless.
    pplx::task<Outcome<T>> run()
    {
        attempt(1);
        return pplx::create_task(m_done);
    }

private:
    // round counts from 1. Each redirect the host follows calls this again with round + 1, and the
    // limit is checked in answered.
    void attempt(int round)
    {
        // A token canceled before sending gives Canceled without touching the network.
        if (m_token.is_canceled()) {
            fail(StFailure{FailureKind::Canceled, 0, {}}, L"canceled");
            return;
        }
        pplx::task<Finish<T>> request;
        try {
            // A new client is fetched for every attempt. After a redirect the host has followed,
            // the repeat therefore runs with whatever the host has set up since.
            ClientPtr client = RestClientContext::instance().getApiClient();
            if (!client) {
                fail(StFailure{FailureKind::NoConnection, 0, {}}, L"no server connection configured");
                return;
            }
            // Putting the token on the configuration lets "取消" stop a request that is already on
            // the wire, and not only the handling of its answer.
            if (auto configuration = client->getConfiguration())
                configuration->setCancellationToken(m_token);
            request = m_start(client);
        } catch (...) {
            // An exception thrown while building or starting the request, including an
            // ApiException, goes through the same sorting as a failed answer. A synchronous
            // redirect can therefore still be followed.
            answered(round, nullptr, std::current_exception());
            return;
        }
        // The captured self keeps this object and m_done alive until the answer has been handled,
        // since RunRestAsync keeps no other reference.
        auto self = this->shared_from_this();
        // The answer is taken here, on the HTTP library's thread, so that it is looked at even
        // when the UI-thread part is dropped (the page gone): the library reports an exception
        // that nobody took.
        request.then([self, round](pplx::task<Finish<T>> done) {
            // Getting the task's result here turns any exception into a value that can be carried
            // to the UI thread. The finish function or the error is passed on, never both.
            Finish<T> finish;
            std::exception_ptr error;
            try {
                finish = done.get();
            } catch (...) {
                error = std::current_exception();
            }
            // Both values are captured by copy, because the posted job runs later on another
            // thread.
            self->m_ui([self, round, finish, error] { self->answered(round, finish, error); });
        });
    }

    // Every path through here sets m_done exactly once, either with the finish's outcome, with a
    // failure, or indirectly through a new attempt.
    void answered(int round, const Finish<T>& finish, const std::exception_ptr& error)
    {
        StFailure failure;
        try {
            // An answer that arrives after "取消" is not looked at: no message for a canceled job.
            if (m_token.is_canceled())
                throw pplx::task_canceled();
            // Rethrowing the carried error lets the catch clauses below sort it by type.
            if (error)
                std::rethrow_exception(error);
            // finish runs here, on the UI thread. It does the envelope check, tells the host about
            // refusals and converts the answer.
            m_done.set(finish());
            return;
        } catch (const ApiException& e) {
            // For an ApiException the error code holds the HTTP status. 302 is how an expired
            // login shows.
            const int code = e.error_code().value();
            // The limit is checked before the host is asked. With kMaxAttempts rounds used, a
            // further 302 ends as LoginExpired instead of starting round kMaxAttempts + 1.
            if (code == 302 && round >= CDeptSurveyMgr::kMaxAttempts) {
                LogFailure(m_operation, L"still redirected after " + std::to_wstring(round) + L" attempts");
                failure.kind = FailureKind::LoginExpired;
                m_done.set(Outcome<T>{false, T{}, failure});
                return;
            }
            // No redirect is followed once the job is canceled.
            if (!m_token.is_canceled() && AskHostToFollow(e, m_operation)) {
                attempt(round + 1);
                return;
            }
            LogFailure(m_operation, e.what());
            // A 302 that the host would not follow is reported as LoginExpired with no status. Any
            // other code is kept as the server's status, for example 500 gives ServerError with
            // status 500.
            failure.kind = code == 302 ? FailureKind::LoginExpired : FailureKind::ServerError;
            failure.status = code == 302 ? 0 : code;
            // A 200 in a type the operation cannot read is a broken answer, not the server's error.
            if (IsUnexpectedResponseType(e))
                failure = StFailure{FailureKind::BrokenAnswer, 0, {}};
        } catch (const pplx::task_canceled&) {
            LogFailure(m_operation, L"canceled");
            failure.kind = FailureKind::Canceled;
        } catch (const web::http::http_exception& e) {
            LogFailure(m_operation, e.what());
            failure.kind = FailureKind::NoConnection;
        } catch (const std::exception& e) {
            LogFailure(m_operation, e.what());
            failure.kind = FailureKind::BrokenAnswer;
        } catch (...) {
            LogFailure(m_operation, L"unknown error");
            failure.kind = FailureKind::BrokenAnswer;
        }
        // A request ended by "取消" may surface as any transport error.
        if (m_token.is_canceled())
            failure = StFailure{FailureKind::Canceled, 0, {}};
        m_done.set(Outcome<T>{false, T{}, failure});
    }

    // For failures found before any request is sent: there is no client, or the job was canceled
    // beforehand.
    void fail(const StFailure& failure, const wchar_t* reason)
    {
        LogFailure(m_operation, reason);
        m_done.set(Outcome<T>{false, T{}, failure});
    }

    // Kept only as a pointer; see the constructor.
    const wchar_t* m_operation;
    UiPost m_ui;
    pplx::cancellation_token m_token;
    Start m_start;
    // Shared with the task returned by run. It must be set exactly once.
    pplx::task_completion_event<Outcome<T>> m_done;
};

// The only way a RestCall is made. It has to live in a shared_ptr because attempt calls
// shared_from_this.
template <class T>
pplx::task<Outcome<T>> RunRestAsync(const wchar_t* operation, UiPost ui, pplx::cancellation_token token,
                                    typename RestCall<T>::Start start)
{
    return std::make_shared<RestCall<T>>(operation, std::move(ui), std::move(token), std::move(start))->run();
}

// The blocking form of an operation: its UI-thread part runs on the calling thread.
template <class T, class Async>
Outcome<T> Blocking(Async&& async)
{
    // The UiPost from post() sends the UI-thread part to this waiting object. wait() runs those
    // jobs on the calling thread until the outcome task ends.
    BlockingPost wait;
    return wait.wait(async(wait.post()));
}

// The outcome of an answer that the envelope check let through, or of one it refused.
template <class T>
Outcome<T> Succeeded(T value)
{
    return Outcome<T>{true, std::move(value), {}};
}

template <class T>
Outcome<T> Failed(const StFailure& failure)
{
    return Outcome<T>{false, T{}, failure};
}

// Envelope rule shared by the operations that get {"code", "msg", "data"} back: a missing
// envelope or a code other than 200 (reported to the host) is a failure, and so is a missing
// "data" where the caller reads it.
template <class Envelope>
bool EnvelopeOk(const std::shared_ptr<Envelope>& envelope, const wchar_t* operation, StFailure& failure,
                bool needsData = true)
{
    // A null envelope means the answer decoded to nothing.
    if (!envelope) {
        LogFailure(operation, L"no answer");
        failure.kind = FailureKind::BrokenAnswer;
        return false;
    }
    // The server's msg is converted once here. It is used both for the host's check and as the
    // text of a refusal.
    const std::wstring message = FromClientText(envelope->getMsg());
    // A true from checkResult means the host has dealt with a code other than 200. The server's
    // message goes into the failure so that the page can show it.
    if (RestClientContext::instance().checkResult(envelope->getCode(), message)) {
        failure = StFailure{FailureKind::Refused, 0, message};
        return false;
    }
    // Operations that only save or delete pass needsData false, so an answer with just code 200 is
    // a success.
    if (needsData && !envelope->dataIsSet()) {
        LogFailure(operation, L"answer without data");
        failure.kind = FailureKind::BrokenAnswer;
        return false;
    }
    return true;
}

// The outcome of an operation whose answer carries nothing the caller reads.
template <class Envelope>
Outcome<NoValue> EnvelopeOutcome(const std::shared_ptr<Envelope>& envelope, const wchar_t* operation)
{
    // Shared by the save, edit and delete operations, whose answers carry nothing the caller
    // reads.
    StFailure failure;
    if (!EnvelopeOk(envelope, operation, failure, false))
        return Failed<NoValue>(failure);
    return Succeeded(NoValue());
}

// The store is chosen by system root and server base URL. Answers from different servers therefore
// never mix.
OfflineStore CurrentStore()
{
    return OfflineStore(BASETOOLS::GetSysRoot(), RestClientContext::instance().baseUrl());
}

// The answer's body as it came, for the offline store.
std::shared_ptr<std::string> CaptureBody(const ClientPtr& client)
{
    // A separate buffer for each attempt. The observer is set on this attempt's client only, so a
    // repeated request fills its own buffer.
    auto body = std::make_shared<std::string>();
    // With no configuration the observer is never set, and the stored body stays empty.
    if (auto configuration = client->getConfiguration())
        configuration->setResponseBodyObserver([body](const utility::string_t& text) { *body = text; });
    return body;
}

// Keeps a good answer for the offline view, as the bytes that came. Which store is decided here,
// by the server asked; the store's writer puts it on disk, and a read that fails right after
// finds it all the same.
void KeepAnswer(const std::string& kind, const std::wstring& id, std::shared_ptr<std::string> body)
{
    // The body string is moved out, so this must run at most once per answer. Each finish calls it
    // once, and only after the answer has passed its checks.
    try {
        CurrentStore().putBodyLater(kind, id, std::move(*body));
    } catch (const std::exception& e) {
        LogFailure(L"OfflineStore", e.what());
    }
}

// Summary items are stored per node type as well as id. For example, type 6 with id "abc" gives
// "6:abc".
std::wstring NodeStoreId(const StNodeInfo& node)
{
    return std::to_wstring(node.type) + L":" + node.id;
}

// A field-by-field copy from the client model. Text goes through FromClientText, and numbers are
// copied as they are.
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

// Null items are skipped. localPath is not filled here; the cache methods below find the local
// copy.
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
        // The server gives creation time in milliseconds and the record keeps seconds. For
        // example, 5000 becomes 5, and any remainder is dropped.
        image.createTime = item->getCreateTime() / 1000;
        images.push_back(std::move(image));
    }
    return images;
}

// Items come out flat: children stays empty, and the hierarchy is only described by parentKey.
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

// Null entries are skipped in each list. A province keeps parent id 0, a city takes its province's
// id and a county its city's id.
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

// Moves the converted lists onto the ends of out's lists. An empty target list is swapped instead
// of copied, which leaves that part of regions empty. For example, 2 provinces in out and 3 in
// regions give 5 in out.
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

// Every path goes through here, so the cache methods build file system paths in one way.
std::filesystem::path FsPath(const std::wstring& path)
{
    return std::filesystem::u8path(ToClientText(path));
}

// An empty file is what an interrupted download leaves behind, never a picture.
bool IsNonEmptyFile(const std::wstring& path)
{
    // The error_code overloads make every check below report failure instead of throwing.
    std::error_code ec;
    const std::filesystem::path p = FsPath(path);
    // !ec must stay: when file_size fails it returns the largest unsigned value, which would pass
    // the size test on its own.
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
    // Unit projects send key type 1 with their id as unid. Every other node that reaches here is a
    // department, and sends type 2 with its id as deptId.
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

// Runs fn and turns any exception into a logged failure that returns the given value. The failure
// value must have exactly fn's return type, which is why the lambdas passed in state their return
// type.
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

// The key is passed unchanged to CMgrObject.
CDeptSurveyMgr::CDeptSurveyMgr(const std::wstring& key)
    : CMgrObject(key)
{
}

CDeptSurveyMgr::~CDeptSurveyMgr() = default;

// On success, the raw answer is saved under "dept" and the department id. GetStoredDeptDetailInfo
// reads it back with the same pair.
pplx::task<Outcome<StDeptDetailData>> CDeptSurveyMgr::GetDeptDetailInfoAsync(const std::wstring& deptId, UiPost ui,
                                                                              pplx::cancellation_token token)
{
    using T = StDeptDetailData;
    const wchar_t* op = L"GetDeptDetailInfo";
    // deptId and op are captured by copy, because this start function may run again on a repeated
    // attempt.
    return RunRestAsync<T>(op, std::move(ui), std::move(token), [deptId, op](const ClientPtr& client) {
        const auto body = CaptureBody(client);
        OrgRestServiceApi api(client);
        // Only the decoded envelope is captured here. Checking it and converting it are left to
        // the returned function, which runs on the UI thread.
        return api.getDeptDetailInfo(ToClientText(deptId)).then([deptId, op, body](std::shared_ptr<model::ResponseResultDeptDetailInfo> envelope) -> Finish<T> {
            return [deptId, op, envelope, body] {
                StFailure failure;
                if (!EnvelopeOk(envelope, op, failure))
                    return Failed<T>(failure);
                const auto info = envelope->getData();
                // The envelope check only asks whether data is set. This catches data that is set
                // but arrives empty.
                if (!info) {
                    LogFailure(op, L"answer without data");
                    return Failed<T>(StFailure{FailureKind::BrokenAnswer, 0, {}});
                }
                // Only an answer that passed every check is stored, so the offline copy always
                // holds usable details.
                KeepAnswer("dept", deptId, body);
                return Succeeded(DetailFromWire(*info));
            };
        });
    });
}

// Blocking form with no cancellation. Keep receives the outcome along with out.
bool CDeptSurveyMgr::GetDeptDetailInfo(const std::wstring& deptId, StDeptDetailData& out)
{
    return Keep(Blocking<StDeptDetailData>([&](UiPost ui) {
        return GetDeptDetailInfoAsync(deptId, ui, pplx::cancellation_token::none());
    }), out);
}

// Fills out from the last stored answer for this department. storedAt is set by the store's read;
// false when nothing is stored or it no longer parses.
bool CDeptSurveyMgr::GetStoredDeptDetailInfo(const std::wstring& deptId, StDeptDetailData& out, std::int64_t& storedAt)
{
    return Guarded(L"GetStoredDeptDetailInfo", [&] {
        const auto envelope = StoredModel<model::ResponseResultDeptDetailInfo>("dept", deptId, storedAt);
        // Both a missing store entry and an entry without data give false.
        const auto info = envelope ? envelope->getData() : nullptr;
        if (!info)
            return false;
        out = DetailFromWire(*info);
        return true;
    }, false);
}

// The edit parameter is rebuilt on every attempt from the copy of data captured in the start
// function.
pplx::task<Outcome<NoValue>> CDeptSurveyMgr::EditDeptInfoAsync(const std::wstring& deptId,
                                                              const StDeptDetailData& data, UiPost ui,
                                                              pplx::cancellation_token token)
{
    const wchar_t* op = L"EditDeptInfo";
    // deptId is sent separately from data, so the record itself carries no id.
    return RunRestAsync<NoValue>(op, std::move(ui), std::move(token), [deptId, data, op](const ClientPtr& client) {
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
        return api.editDeptInfo(param).then([op](std::shared_ptr<model::ResponseResultString> envelope) -> Finish<NoValue> {
            // Nothing reads the "data" of a save: code 200 is success.
            return [op, envelope] { return EnvelopeOutcome(envelope, op); };
        });
    });
}

// Blocking form with no cancellation. Only success or failure comes back.
bool CDeptSurveyMgr::EditDeptInfo(const std::wstring& deptId, const StDeptDetailData& data)
{
    return Keep(Blocking<NoValue>([&](UiPost ui) {
        return EditDeptInfoAsync(deptId, data, ui, pplx::cancellation_token::none());
    }));
}

// Reads an org node's effect images and saves the raw list under "images" and the org id.
pplx::task<Outcome<std::vector<StEffectImageData>>>
CDeptSurveyMgr::GetDeptEffectImageListAsync(const std::wstring& orgId, UiPost ui, pplx::cancellation_token token)
{
    using T = std::vector<StEffectImageData>;
    const wchar_t* op = L"GetDeptEffectImages";
    return RunRestAsync<T>(op, std::move(ui), std::move(token), [orgId, op](const ClientPtr& client) {
        const auto body = CaptureBody(client);
        DeptEffectImageRestServiceApi api(client);
        return api.getDeptEffectImages(ToClientText(orgId)).then([orgId, op, body](std::shared_ptr<model::ResponseResultListDeptEffectImageResult> envelope) -> Finish<T> {
            return [orgId, op, envelope, body] {
                StFailure failure;
                if (!EnvelopeOk(envelope, op, failure))
                    return Failed<T>(failure);
                // An empty list from the server is a success with no images.
                T images = ImagesFromWire(envelope->getData());
                KeepAnswer("images", orgId, body);
                return Succeeded(std::move(images));
            };
        });
    });
}

// Unlike a plain replace, this appends: images already in out stay in front of the new ones. On
// failure out is left as it was.
bool CDeptSurveyMgr::GetDeptEffectImages(const std::wstring& orgId, std::vector<StEffectImageData>& out)
{
    Outcome<std::vector<StEffectImageData>> outcome = Blocking<std::vector<StEffectImageData>>(
        [&](UiPost ui) { return GetDeptEffectImageListAsync(orgId, ui, pplx::cancellation_token::none()); });
    // The failure is recorded even on success, so a failure left from an earlier call is cleared.
    m_lastFailure = outcome.failure;
    if (outcome.ok)
        out.insert(out.end(), std::make_move_iterator(outcome.value.begin()), std::make_move_iterator(outcome.value.end()));
    return outcome.ok;
}

// Replaces out with the stored list instead of appending to it. false when nothing usable is
// stored.
bool CDeptSurveyMgr::GetStoredEffectImages(const std::wstring& orgId, std::vector<StEffectImageData>& out,
                                           std::int64_t& storedAt)
{
    return Guarded(L"GetStoredEffectImages", [&] {
        const auto envelope = StoredModel<model::ResponseResultListDeptEffectImageResult>("images", orgId, storedAt);
        if (!envelope)
            return false;
        // A stored envelope without data gives an empty list here, and still returns true.
        out = ImagesFromWire(envelope->getData());
        return true;
    }, false);
}

// Another name for GetDeptEffectImages, with the same append behaviour.
bool CDeptSurveyMgr::GetDeptEffectImageList(const std::wstring& orgId, std::vector<StEffectImageData>& out)
{
    return GetDeptEffectImages(orgId, out);
}

// Removes images by their server ids in one request. Nothing is read back apart from the
// envelope's code.
pplx::task<Outcome<NoValue>> CDeptSurveyMgr::DeleteDeptEffectImagesAsync(const std::vector<std::wstring>& imageIds,
                                                                        UiPost ui, pplx::cancellation_token token)
{
    const wchar_t* op = L"DeleteDeptEffectImages";
    return RunRestAsync<NoValue>(op, std::move(ui), std::move(token), [imageIds, op](const ClientPtr& client) {
        // The ids are converted on every attempt from the copy captured in the start function.
        std::vector<utility::string_t> ids;
        for (const auto& id : imageIds)
            ids.push_back(ToClientText(id));
        DeptEffectImageRestServiceApi api(client);
        return api.deleteDeptEffectImages(ids).then([op](std::shared_ptr<model::ResponseResultString> envelope) -> Finish<NoValue> {
            return [op, envelope] { return EnvelopeOutcome(envelope, op); };
        });
    });
}

// Blocking form with no cancellation.
bool CDeptSurveyMgr::DeleteDeptEffectImages(const std::vector<std::wstring>& imageIds)
{
    return Keep(Blocking<NoValue>([&](UiPost ui) {
        return DeleteDeptEffectImagesAsync(imageIds, ui, pplx::cancellation_token::none());
    }));
}

// Sends candidate file names for an org. The result is the list of names the server sends back,
// converted in the server's order; the blocking form passes it out as existing.
pplx::task<Outcome<std::vector<std::wstring>>>
CDeptSurveyMgr::CheckDeptEffectImageNamesAsync(const std::wstring& orgId, const std::vector<std::wstring>& names,
                                               UiPost ui, pplx::cancellation_token token)
{
    using T = std::vector<std::wstring>;
    const wchar_t* op = L"CheckDeptEffectImageNames";
    return RunRestAsync<T>(op, std::move(ui), std::move(token), [orgId, names, op](const ClientPtr& client) {
        // The parameter is rebuilt for every attempt, the same as the other save-type operations.
        auto param = std::make_shared<model::DeptEffectImageNameCheckParam>();
        param->setOrgId(ToClientText(orgId));
        std::vector<utility::string_t> wireNames;
        for (const auto& name : names)
            wireNames.push_back(ToClientText(name));
        param->setEffectImageNames(wireNames);
        DeptEffectImageRestServiceApi api(client);
        return api.checkDeptEffectImageNames(param).then([op](std::shared_ptr<model::ResponseResultListString> envelope) -> Finish<T> {
            return [op, envelope] {
                StFailure failure;
                if (!EnvelopeOk(envelope, op, failure))
                    return Failed<T>(failure);
                // An empty list from the server is a success with nothing found.
                T found;
                for (const auto& name : envelope->getData())
                    found.push_back(FromClientText(name));
                return Succeeded(std::move(found));
            };
        });
    });
}

// Blocking form with no cancellation. The names go into existing through Keep.
bool CDeptSurveyMgr::CheckDeptEffectImageNames(const std::wstring& orgId, const std::vector<std::wstring>& names,
                                               std::vector<std::wstring>& existing)
{
    return Keep(Blocking<std::vector<std::wstring>>([&](UiPost ui) {
        return CheckDeptEffectImageNamesAsync(orgId, names, ui, pplx::cancellation_token::none());
    }), existing);
}

// Records uploaded images against a department and an org node. Only name, uuid, MD5 and size are
// sent for each image, and the node's id and type give the org.
pplx::task<Outcome<NoValue>> CDeptSurveyMgr::SaveDeptEffectImagesAsync(const std::wstring& deptId,
                                                                      const StNodeInfo& node,
                                                                      const std::vector<StEffectImageData>& images,
                                                                      UiPost ui, pplx::cancellation_token token)
{
    const wchar_t* op = L"SaveDeptEffectImages";
    return RunRestAsync<NoValue>(op, std::move(ui), std::move(token), [deptId, node, images, op](const ClientPtr& client) {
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
            // Every saved image is sent as not the cover; the cover is set separately through
            // SetOrgEffectCover.
            info->setCover(false);
            infos.push_back(std::move(info));
        }
        param->setDeptEffectImageInfos(infos);
        DeptEffectImageRestServiceApi api(client);
        return api.saveDeptEffectImages(param).then([op](std::shared_ptr<model::ResponseResultString> envelope) -> Finish<NoValue> {
            return [op, envelope] { return EnvelopeOutcome(envelope, op); };
        });
    });
}

// Blocking form with no cancellation.
bool CDeptSurveyMgr::SaveDeptEffectImages(const std::wstring& deptId, const StNodeInfo& node,
                                          const std::vector<StEffectImageData>& images)
{
    return Keep(Blocking<NoValue>([&](UiPost ui) {
        return SaveDeptEffectImagesAsync(deptId, node, images, ui, pplx::cancellation_token::none());
    }));
}

// Reads the whole province, city and county table and saves it under "regions" with the id "all".
pplx::task<Outcome<StRegionTree>> CDeptSurveyMgr::GetProvinceCityCountyAsync(UiPost ui, pplx::cancellation_token token)
{
    using T = StRegionTree;
    const wchar_t* op = L"GetProvinceCityCounty";
    return RunRestAsync<T>(op, std::move(ui), std::move(token), [op](const ClientPtr& client) {
        const auto body = CaptureBody(client);
        CommonDataRestServiceApi api(client);
        return api.getProviceCityCountyInfo().then([op, body](std::shared_ptr<model::ResponseResultProviceCityCounty> envelope) -> Finish<T> {
            // The table is large: it is converted here, off the UI thread.
            const auto table = envelope && envelope->dataIsSet() ? envelope->getData() : nullptr;
            // The tree is held through a shared pointer, so copies of the finish function share
            // one converted tree instead of copying it. finish moves it out, which is safe because
            // finish runs once.
            auto regions = std::make_shared<StRegionTree>(table ? RegionsFromWire(*table) : StRegionTree());
            // Success here rests on the table being present. A null table is logged and reported
            // as a broken answer.
            return [op, table, regions, body] {
                if (!table) {
                    LogFailure(op, L"answer without data");
                    return Failed<T>(StFailure{FailureKind::BrokenAnswer, 0, {}});
                }
                // Only a usable table is stored.
                KeepAnswer("regions", L"all", body);
                return Succeeded(std::move(*regions));
            };
        });
    });
}

// Appends to out through AppendRegions. The last failure is recorded on success as well as on
// failure.
bool CDeptSurveyMgr::GetProvinceCityCounty(StRegionTree& out)
{
    Outcome<StRegionTree> outcome = Blocking<StRegionTree>(
        [&](UiPost ui) { return GetProvinceCityCountyAsync(ui, pplx::cancellation_token::none()); });
    m_lastFailure = outcome.failure;
    // out is left as it was when the read fails.
    if (outcome.ok)
        AppendRegions(out, outcome.value);
    return outcome.ok;
}

// Rebuilds the tree from the stored table and appends it to out, like the online form. false when
// nothing usable is stored.
bool CDeptSurveyMgr::GetStoredProvinceCityCounty(StRegionTree& out, std::int64_t& storedAt)
{
    return Guarded(L"GetStoredProvinceCityCounty", [&] {
        const auto envelope = StoredModel<model::ResponseResultProviceCityCounty>("regions", L"all", storedAt);
        const auto table = envelope ? envelope->getData() : nullptr;
        if (!table)
            return false;
        // Converted into a local tree first, so out is only changed once the conversion has not
        // thrown.
        StRegionTree regions = RegionsFromWire(*table);
        AppendRegions(out, regions);
        return true;
    }, false);
}

// Returns the path of a local copy of the image, downloading it into the cache folder if needed.
// Returns empty on any failure, including an exception from the download manager, which Guarded
// catches.
std::wstring CDeptSurveyMgr::GetEffectImageCacheFile(const StEffectImageData& image, const std::wstring& subDir,
                                                     const std::wstring& cacheName)
{
    const wchar_t* op = L"GetEffectImageCacheFile";
    return Guarded(op, [&]() -> std::wstring {
        // Both parts of the name come from the server; only a plain picture name may be built,
        // so nothing it sends can place a file outside the cache folder.
        const std::wstring fileName = CacheFileName(image.fileMd5, image.fileName);
        // An empty name means CacheFileName refused what the server sent. No file is then looked
        // up or written.
        if (fileName.empty()) {
            LogFailure(op, L"refused cache name for image " + image.imageId);
            return {};
        }
        // The cache folder is the system root plus subDir, with cacheName passed as well. An empty
        // result means no usable folder.
        const std::wstring dir = BASETOOLS::CheckDirPath(BASETOOLS::GetSysRoot() + subDir, cacheName);
        auto* download =
            BASECORE::FRAME::FindMgr<BASEPACKAGE::IVelFileDownloadMgr>(BASEPACKAGE::kVelFileDownloadMgrKey);
        // A missing download manager or folder is reported only by the empty result.
        if (!download || dir.empty())
            return {};
        const std::wstring path = dir + fileName;
        // A non-empty file at the path counts as cached, so it is not downloaded again.
        if (IsNonEmptyFile(path))
            return path;
        // A partial file would pass for a cached picture next time.
        const auto removePartial = [&path] {
            std::error_code ec;
            std::filesystem::remove(FsPath(path), ec);
        };
        // The download runs on the calling thread, and the call returns only when the download has
        // ended.
        bool downloaded = false;
        try {
            downloaded = download->DownloadFile(BASEPACKAGE::kDownloadStoreFile, image.fileUuid, path, 0);
        } catch (...) {
            // The partial file is removed before the exception goes on to Guarded, so a failed
            // download never leaves a file behind.
            removePartial();
            throw;
        }
        // A reported success still needs a non-empty file. For example, a download that ends with
        // zero bytes is removed and gives an empty path.
        if (downloaded && IsNonEmptyFile(path))
            return path;
        removePartial();
        LogFailure(op, L"download of image " + image.imageId + L" left no file");
        return {};
    }, std::wstring());
}

// Passes on what the download manager says about its last download. false when that manager is
// missing.
bool CDeptSurveyMgr::LastDownloadCanceled()
{
    return Guarded(L"LastDownloadCanceled", [] {
        auto* download =
            BASECORE::FRAME::FindMgr<BASEPACKAGE::IVelFileDownloadMgr>(BASEPACKAGE::kVelFileDownloadMgrKey);
        return download && download->LastDownloadCanceled();
    }, false);
}

// Looks only in the cache and never downloads. Returns empty when the name is refused, the folder
// is missing or the file is empty or absent.
std::wstring CDeptSurveyMgr::GetCachedEffectImageFile(const StEffectImageData& image, const std::wstring& subDir,
                                                      const std::wstring& cacheName)
{
    return Guarded(L"GetCachedEffectImageFile", [&]() -> std::wstring {
        const std::wstring fileName = CacheFileName(image.fileMd5, image.fileName);
        if (fileName.empty())
            return {};
        const std::wstring dir = BASETOOLS::CheckDirPath(BASETOOLS::GetSysRoot() + subDir, cacheName);
        // The same non-empty rule as the download path, so a partial file is never handed out.
        if (dir.empty() || !IsNonEmptyFile(dir + fileName))
            return {};
        return dir + fileName;
    }, std::wstring());
}

// Uploads a local file and returns the record to save with SaveDeptEffectImages. A record with
// empty fields comes back when the upload manager is missing or throws.
StEffectImageData CDeptSurveyMgr::UploadEffectImageFile(const std::wstring& localPath)
{
    return Guarded(L"UploadEffectImageFile", [&]() -> StEffectImageData {
        auto* upload = BASECORE::FRAME::FindMgr<BASEPACKAGE::IVelFileUploadMgr>(BASEPACKAGE::kVelFileUploadMgrKey);
        if (!upload)
            return {};
        BASEPACKAGE::StFileUploadRequest request;
        request.kind = BASEPACKAGE::kUploadStoreFile;
        request.localPath = localPath;
        // The file key, MD5 and size are read from the request after this call.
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

// The current project's org name, looked up by the current project id. Empty when either manager
// is missing.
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

// Writes a function-use log entry if a logger is available. Without one, or on an exception, the
// call is silently dropped.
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

// Forwards the document operation to the document manager. false when that manager is missing,
// refuses the operation or throws.
bool CDeptSurveyMgr::DocOperation(int operType, const std::wstring& param, boost::any& data)
{
    return Guarded(L"DocOperation", [&]() -> bool {
        auto* docMgr = BASECORE::FRAME::FindMgr<DOCUMENTPACKAGE::IVelDocOperMgr>(DOCUMENTPACKAGE::kVelDocOperMgrKey);
        return docMgr && docMgr->DocOperation(operType, param, data);
    }, false);
}

// Reads a node's summary items. For a node type without summaries, a default outcome is returned
// at once and no request is sent.
pplx::task<Outcome<ProjOverViewItems>> CDeptSurveyMgr::GetSummaryInfosAsync(const StNodeInfo& node, UiPost ui,
                                                                             pplx::cancellation_token token)
{
    using T = ProjOverViewItems;
    // The type check is made on the calling thread, before any client is built.
    if (!HasSummaries(node))
        return pplx::task_from_result(Outcome<T>());
    const wchar_t* op = L"GetSummaryInfos";
    return RunRestAsync<T>(op, std::move(ui), std::move(token), [node](const ClientPtr& client) {
        const auto body = CaptureBody(client);
        OrgRestServiceApi api(client);
        // This answer is a bare array with no envelope, so there is no code to check. Any decoded
        // array counts as success.
        return api.getSummaryInfos(SummaryKey(node)).then([node, body](std::vector<std::shared_ptr<model::ProjSummaryInfo>> infos) -> Finish<T> {
            return [node, infos, body] {
                // The node's store id includes its type, matching GetStoredSummaryInfos.
                KeepAnswer("summary", NodeStoreId(node), body);
                return Succeeded(SummaryFromWire(infos));
            };
        });
    });
}

// Appends the items to out. The shared item pointers are copied, not the items themselves. The
// last failure is recorded either way.
bool CDeptSurveyMgr::GetSummaryInfos(const StNodeInfo& node, ProjOverViewItems& out)
{
    Outcome<ProjOverViewItems> outcome = Blocking<ProjOverViewItems>(
        [&](UiPost ui) { return GetSummaryInfosAsync(node, ui, pplx::cancellation_token::none()); });
    m_lastFailure = outcome.failure;
    if (outcome.ok)
        out.insert(out.end(), outcome.value.begin(), outcome.value.end());
    return outcome.ok;
}

// Rebuilds the items from the stored array and replaces out with them. A stored value that is not
// an array gives false.
bool CDeptSurveyMgr::GetStoredSummaryInfos(const StNodeInfo& node, ProjOverViewItems& out, std::int64_t& storedAt)
{
    return Guarded(L"GetStoredSummaryInfos", [&] {
        web::json::value json;
        // storedAt is set by the store's read.
        if (!CurrentStore().get("summary", NodeStoreId(node), json, storedAt) || !json.is_array())
            return false;
        std::vector<std::shared_ptr<model::ProjSummaryInfo>> infos;
        for (const auto& element : json.as_array()) {
            auto info = std::make_shared<model::ProjSummaryInfo>();
            info->fromJson(element);
            infos.push_back(std::move(info));
        }
        // A model's fromJson that throws above ends in Guarded, which returns false and leaves out
        // untouched.
        out = SummaryFromWire(infos);
        return true;
    }, false);
}

// Saves new values for a node's summary items. Only each item's uuidKey and value are sent, and
// null items are skipped.
pplx::task<Outcome<NoValue>> CDeptSurveyMgr::SetSummaryInfosAsync(const StNodeInfo& node,
                                                                 const ProjOverViewItems& items, UiPost ui,
                                                                 pplx::cancellation_token token)
{
    if (!HasSummaries(node))
        return pplx::task_from_result(Outcome<NoValue>());
    // The parameter is built once on the calling thread, and every attempt sends the same shared
    // object.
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
    // The reply carries no envelope to read; success means only that the request finished without
    // an exception.
    return RunRestAsync<NoValue>(L"SetSummaryInfos", std::move(ui), std::move(token), [param](const ClientPtr& client) {
        OrgRestServiceApi api(client);
        // The empty finish still goes through the UI post, so a late cancellation is still
        // reported as Canceled.
        return api.setSummaryInfos(param).then([]() -> Finish<NoValue> { return [] { return Succeeded(NoValue()); }; });
    });
}

bool CDeptSurveyMgr::SetSummaryInfos(const StNodeInfo& node, const ProjOverViewItems& items)
{
    return Keep(Blocking<NoValue>([&](UiPost ui) {
        return SetSummaryInfosAsync(node, items, ui, pplx::cancellation_token::none());
    }));
}

// Makes one picture the cover for an org. Success means only that the request finished, because
// nothing in the reply is read.
pplx::task<Outcome<NoValue>> CDeptSurveyMgr::SetOrgEffectCoverAsync(const std::wstring& orgId,
                                                                   const std::wstring& pictureId, int orgType,
                                                                   UiPost ui, pplx::cancellation_token token)
{
    // The ids are converted on each attempt from the copies captured here.
    return RunRestAsync<NoValue>(L"SetOrgEffectCover", std::move(ui), std::move(token),
                                 [orgId, pictureId, orgType](const ClientPtr& client) {
                                     DeptEffectImageRestServiceApi api(client);
                                     return api.setOrgEffectCover(ToClientText(orgId), ToClientText(pictureId), orgType)
                                         .then([]() -> Finish<NoValue> { return [] { return Succeeded(NoValue()); }; });
                                 });
}

// Blocking form with no cancellation.
bool CDeptSurveyMgr::SetOrgEffectCover(const std::wstring& orgId, const std::wstring& pictureId, int orgType)
{
    return Keep(Blocking<NoValue>([&](UiPost ui) {
        return SetOrgEffectCoverAsync(orgId, pictureId, orgType, ui, pplx::cancellation_token::none());
    }));
}

// The current project id, taken through this manager's core data instead of FindMgr. Empty when
// the core data or the project manager is missing, or when the cast fails.
std::wstring CDeptSurveyMgr::GetCurProjectId()
{
    return Guarded(L"GetCurProjectId", [this]() -> std::wstring {
        // A null core data gives an empty id instead of a dereference.
        BASECORE::FRAME::IBaseCoreData* core = GetBaseCoreData();
        auto* project = core ? dynamic_cast<PROJECTPACKAGE::IVelCurProjectMgr*>(
                                   core->GetMgr(PROJECTPACKAGE::kVelCurProjectMgrKey))
                             : nullptr;
        return project ? project->GetCurProjectId() : std::wstring();
    }, std::wstring());
}

}  // namespace VERIZIRERUV
