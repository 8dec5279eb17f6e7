// Round trip of one data-manager operation against raw HTTP GETs of the same bytes, all from
// this process against the reference server on loopback:
//
//   raw GET (httplib)      cpp-httplib client with keep-alive: socket, request, read the body
//   raw GET (cpprest)      one cpprestsdk http_client, reused: the HTTP library the module uses
//   cpprest, new client    a new http_client for every request, as the REST client makes one
//   API class              OrgRestServiceApi::getDeptDetailInfo on one ApiClient: request
//                          building, response checks, envelope and model decoding
//   GetDeptDetailInfo      CDeptSurveyMgr: host look-ups, REST client context, API class,
//                          envelope and model decoding, wide-text record
//
//   roundtrip_bench [--ops N] [--rounds R] [--dept ID]

#include "DeptSurveyMgr.h"
#include "PerfKit.h"

#include "basetools/BaseTools.h"

#include <QCoreApplication>

#include "api/ApiClient.h"
#include "api/OrgRestServiceApi.h"

#include <cpprest/http_client.h>
#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

struct Options
{
    int ops = 400;
    int rounds = 7;
    std::string dept = "P001";
};

Options parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--ops")
            o.ops = std::atoi(argv[i + 1]);
        else if (a == "--rounds")
            o.rounds = std::atoi(argv[i + 1]);
        else if (a == "--dept")
            o.dept = argv[i + 1];
    }
    if (o.ops <= 0 || o.rounds <= 0)
        throw std::invalid_argument("--ops and --rounds must be positive");
    return o;
}

int run(const Options& o)
{
    perfkit::TempRoot root;
    perfkit::ServerHost host;
    const std::string path = "/rs/org/dept/detail/" + o.dept;
    // Plain bytes as the REST client gets them: cpp-httplib would otherwise ask for gzip.
    const httplib::Headers headers{{"Cookie", host.cookie()}, {"Accept-Encoding", "identity"}};

    httplib::Client raw("127.0.0.1", host.server().port());
    raw.set_keep_alive(true);
    std::size_t bodyBytes = 0;
    {
        auto res = raw.Get(path.c_str(), headers);
        if (!res || res->status != 200 || res->body.find("\"code\":200") == std::string::npos)
            throw std::runtime_error("the server does not answer " + path);
        if (res->has_header("Content-Encoding"))
            throw std::runtime_error("the raw answer came compressed");
        bodyBytes = res->body.size();
    }

    web::http::client::http_client cpprest("http://" + host.server().address());
    web::http::http_request request(web::http::methods::GET);
    request.set_request_uri(path);
    request.headers().add("Cookie", host.cookie());

    auto configuration = std::make_shared<io::swagger::client::api::ApiConfiguration>();
    configuration->setBaseUrl(host.server().baseUrl());
    configuration->getDefaultHeaders()["Cookie"] = host.cookie();
    io::swagger::client::api::OrgRestServiceApi api(
        std::make_shared<io::swagger::client::api::ApiClient>(configuration));

    VERIZIRERUV::CDeptSurveyMgr mgr(L"APP_DEPTSURVEY_MGR");
    const std::wstring deptId = perfkit::wide(o.dept);
    VERIZIRERUV::StDeptDetailData record;
    if (!mgr.GetDeptDetailInfo(deptId, record) || record.name.empty())
        throw std::runtime_error("GetDeptDetailInfo fails against the server");

    int failures = 0;
    const std::vector<perfkit::Contender> contenders{
        {"raw GET (httplib)",
         [&] {
             for (int i = 0; i < o.ops; ++i) {
                 auto res = raw.Get(path.c_str(), headers);
                 failures += !res || res->status != 200 || res->body.size() != bodyBytes;
             }
         }},
        {"raw GET (cpprest)",
         [&] {
             for (int i = 0; i < o.ops; ++i) {
                 web::http::http_response res = cpprest.request(request).get();
                 failures += res.status_code() != 200 || res.extract_vector().get().size() != bodyBytes;
             }
         }},
        {"cpprest, new client",
         [&] {
             for (int i = 0; i < o.ops; ++i) {
                 web::http::client::http_client fresh("http://" + host.server().address());
                 web::http::http_response res = fresh.request(request).get();
                 failures += res.status_code() != 200 || res.extract_vector().get().size() != bodyBytes;
             }
         }},
        {"API class",
         [&] {
             for (int i = 0; i < o.ops; ++i) {
                 const auto envelope = api.getDeptDetailInfo(o.dept).get();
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
    };
    const std::vector<perfkit::Series> series = perfkit::runRounds(contenders, o.rounds, o.ops);
    if (failures != 0) {
        std::fprintf(stderr, "%d requests failed\n", failures);
        return 1;
    }

    perfkit::printHeader("one round trip, loopback");
    std::printf("GET %s: %zu bytes; %d rounds of %d requests each, best round (least wall time)\n", path.c_str(),
                bodyBytes, o.rounds, o.ops);
    std::printf("%-20s %12s %12s %12s %14s\n", "", "wall us", "client cpu us", "requests/s", "median wall us");
    for (const perfkit::Series& s : series) {
        const perfkit::Sample b = s.best();
        std::printf("%-20s %12.1f %12.1f %12.0f %14.1f\n", s.name.c_str(), b.wallMs * 1e3, b.cpuMs * 1e3,
                    1e3 / b.wallMs, s.median().wallMs * 1e3);
    }
    const perfkit::Sample rawHttplib = series[0].best(), rawCpprest = series[1].best(), mgrBest = series.back().best();
    std::printf("GetDeptDetailInfo / raw GET (httplib): wall %.2f (target <= 2.00), client cpu %.2f\n",
                mgrBest.wallMs / rawHttplib.wallMs, mgrBest.cpuMs / rawHttplib.cpuMs);
    std::printf("GetDeptDetailInfo / raw GET (cpprest): wall %.2f, client cpu %.2f\n",
                mgrBest.wallMs / rawCpprest.wallMs, mgrBest.cpuMs / rawCpprest.cpuMs);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    BASETOOLS::CLogMsg::SetEchoToStderr(false);
    try {
        return run(parse(argc, argv));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "roundtrip_bench: %s\n", e.what());
        return 1;
    }
}
