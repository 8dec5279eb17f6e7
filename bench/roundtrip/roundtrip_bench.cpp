// Round trip of one data-manager operation against raw HTTP GETs of the same bytes, all from
// this process against the reference server on loopback:
//
//   raw GET (httplib)      cpp-httplib client with keep-alive: socket, request, read the body
//   raw GET (cpprest)      one cpprestsdk http_client, reused: the HTTP library the module uses
//   cpprest, new client    a new http_client for every request, as the REST client makes one
//   API class              OrgRestServiceApi::getDeptDetailInfo on one ApiClient: request
//                          building, response checks, envelope and model decoding
//   GetDeptDetailInfo      CDeptSurveyMgr: host look-ups, REST client context, API class,
//                          envelope and model decoding, the offline copy, wide-text record; the
//                          blocking form, which waits on the asynchronous one
//
// and, to tell where the manager's time goes:
//
//   async, answer inline   GetDeptDetailInfoAsync with its UI-thread part run on the thread that
//                          read the answer, waited for with get(): no hand-over to the caller
//   offline copy alone     the offline store writing the same body, as each answer does
//
//   roundtrip_bench [--ops N] [--rounds R] [--dept ID]

#include "DeptSurveyMgr.h"
#include "OfflineStore.h"
#include "RawGet.h"

#include "basetools/BaseTools.h"

#include "api/ApiClient.h"
#include "api/OrgRestServiceApi.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

int run(const perfkit::Options& o)
{
    perfkit::TempRoot root;
    perfkit::ServerHost host;
    const std::string dept = o.text("dept", "P001");
    perfkit::RawGet raw(host, "/rs/org/dept/detail/" + dept);
    if (raw.body().find("\"code\":200") == std::string::npos)
        throw std::runtime_error("the server does not answer " + raw.path());
    const std::size_t bodyBytes = raw.body().size();

    auto configuration = std::make_shared<io::swagger::client::api::ApiConfiguration>();
    configuration->setBaseUrl(host.server().baseUrl());
    configuration->getDefaultHeaders()["Cookie"] = host.cookie();
    io::swagger::client::api::OrgRestServiceApi api(
        std::make_shared<io::swagger::client::api::ApiClient>(configuration));

    VERIZIRERUV::CDeptSurveyMgr mgr(L"APP_DEPTSURVEY_MGR");
    const std::wstring deptId = perfkit::wide(dept);
    VERIZIRERUV::StDeptDetailData record;
    if (!mgr.GetDeptDetailInfo(deptId, record) || record.name.empty())
        throw std::runtime_error("GetDeptDetailInfo fails against the server");

    const VERIZIRERUV::OfflineStore store(BASETOOLS::GetSysRoot(), host.server().baseUrl() + "/bench");
    int failures = 0;
    const std::vector<perfkit::Contender> contenders{
        {"raw GET (httplib)",
         [&] {
             for (int i = 0; i < o.ops; ++i) {
                 auto res = raw.viaHttplib();
                 failures += !res || res->status != 200 || res->body.size() != bodyBytes;
             }
         }},
        {"raw GET (cpprest)",
         [&] {
             for (int i = 0; i < o.ops; ++i) {
                 web::http::http_response res = raw.viaCpprest();
                 failures += res.status_code() != 200 || res.extract_vector().get().size() != bodyBytes;
             }
         }},
        {"cpprest, new client",
         [&] {
             for (int i = 0; i < o.ops; ++i) {
                 web::http::client::http_client fresh("http://" + host.server().address());
                 web::http::http_response res = fresh.request(raw.request()).get();
                 failures += res.status_code() != 200 || res.extract_vector().get().size() != bodyBytes;
             }
         }},
        {"API class",
         [&] {
             for (int i = 0; i < o.ops; ++i) {
                 const auto envelope = api.getDeptDetailInfo(dept).get();
                 failures += !envelope || envelope->getCode() != 200;
             }
         }},
        {"GetDeptDetailInfo",
         [&] {
             for (int i = 0; i < o.ops; ++i) {
                 VERIZIRERUV::StDeptDetailData out;
                 failures += !mgr.GetDeptDetailInfo(deptId, out);
             }
         }},
        {"async, answer inline",
         [&] {
             for (int i = 0; i < o.ops; ++i) {
                 const auto inline_ = [](std::function<void()> step) { step(); };
                 failures += !mgr.GetDeptDetailInfoAsync(deptId, inline_, pplx::cancellation_token::none()).get().ok;
             }
         }},
        {"offline copy alone",
         [&] {
             for (int i = 0; i < o.ops; ++i)
                 failures += !store.putBody("dept", deptId, raw.body());
         }},
    };
    const std::vector<perfkit::Series> series = perfkit::runRounds(contenders, o.rounds, o.ops);
    if (failures != 0) {
        std::fprintf(stderr, "%d requests failed\n", failures);
        return 1;
    }

    perfkit::printHeader("one round trip, loopback");
    std::printf("GET %s: %zu bytes; %d rounds of %d requests each, best round (least wall time)\n",
                raw.path().c_str(), bodyBytes, o.rounds, o.ops);
    perfkit::printSeries(series, true);
    const perfkit::Sample mgrBest = series[4].best();
    perfkit::printRatio("GetDeptDetailInfo / raw GET (cpprest)", mgrBest, series[1].best(), 1.2);
    perfkit::printRatio("GetDeptDetailInfo / raw GET (httplib)", mgrBest, series[0].best());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return perfkit::benchMain(argc, argv, "roundtrip_bench", 400, 7, run);
}
