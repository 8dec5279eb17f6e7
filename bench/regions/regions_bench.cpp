// The full province/city/county table through the data manager against what it costs at
// least, from this process against the reference server on loopback:
//
//   raw GET + parse        cpp-httplib GET with keep-alive and cpprestsdk's JSON parser (the
//                          parser the REST client uses) on the same bytes
//   raw GET + nlohmann     the same GET parsed by nlohmann-json, for comparison
//   cpprest GET + parse    one reused cpprestsdk http_client (the REST client's HTTP library)
//                          and the same parser: what is left when the layers above are gone
//   GetProvinceCityCounty  CDeptSurveyMgr: client context, API class, envelope and models,
//                          then the StRegionTree of wide texts the page keeps
//
// Then the region picker (AddressModel): for every province and every city of it, the three
// combo-box levels built as the pop-up does (provinces, cities of the province, counties of
// the city); the slowest (province, city) is reported.
//
//   regions_bench [--ops N] [--rounds R]

#include "AddressModel.h"
#include "DeptSurveyMgr.h"
#include "PerfKit.h"

#include "basetools/BaseTools.h"

#include "model/ResponseResultProviceCityCounty.h"

#include <QCoreApplication>

#include <cpprest/http_client.h>
#include <cpprest/json.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

struct Options
{
    int ops = 20;
    int rounds = 7;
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
    }
    if (o.ops <= 0 || o.rounds <= 0)
        throw std::invalid_argument("--ops and --rounds must be positive");
    return o;
}

// The picker for one (province, city) pair, as the pop-up builds it.
void buildLevels(AddressModel& model, int provinceIndex, int cityIndex)
{
    model.setProvince();
    model.setProviceIndex(provinceIndex);
    model.setCityIndex(cityIndex);
}

void runPicker(const VERIZIRERUV::StRegionTree& tree)
{
    AddressModel model;
    model.setRegionTree(tree);
    struct Worst
    {
        double ms = 0;
        int province = 0;
        int city = 0;
        int cities = 0;
        int counties = 0;
    } worst;
    double total = 0;
    int pairs = 0;
    const int provinces = static_cast<int>(tree.provinces.size());
    for (int p = 1; p <= provinces; ++p) {
        model.setProvince();
        model.setProviceIndex(p);
        const int cities = model.vctCitys().size() - 1;
        // A province without cities still shows its (blank) city and county levels.
        for (int c = cities > 0 ? 1 : 0; c <= cities; ++c) {
            double best = std::numeric_limits<double>::max();
            for (int repeat = 0; repeat < 5; ++repeat) {
                perfkit::Stopwatch watch;
                buildLevels(model, p, c);
                best = std::min(best, watch.wallMs());
            }
            total += best;
            ++pairs;
            if (best > worst.ms)
                worst = Worst{best, p, c, cities, static_cast<int>(model.vctCountys().size()) - 1};
        }
    }
    std::printf("picker: %d provinces, %d (province, city) pairs; three levels built in %.3f ms on average, "
                "%.3f ms at most (target < 5 ms)\n",
                provinces, pairs, total / pairs, worst.ms);
    std::printf("        slowest: %s (%d cities), city %d (%d counties)\n",
                QString::fromStdWString(tree.provinces.at(worst.province - 1).name).toUtf8().constData(),
                worst.cities, worst.city, worst.counties);
}

int run(const Options& o)
{
    perfkit::TempRoot root;
    perfkit::ServerHost host;
    const std::string path = "/rs/commondata/region/provice-city-county";
    // Plain bytes as the REST client gets them: cpp-httplib would otherwise ask for gzip.
    const httplib::Headers headers{{"Cookie", host.cookie()}, {"Accept-Encoding", "identity"}};
    httplib::Client raw("127.0.0.1", host.server().port());
    raw.set_keep_alive(true);

    std::string body;
    if (auto res = raw.Get(path.c_str(), headers); res && res->status == 200 && !res->has_header("Content-Encoding"))
        body = res->body;
    else
        throw std::runtime_error("the server does not answer " + path);

    web::http::client::http_client cpprest("http://" + host.server().address());
    web::http::http_request request(web::http::methods::GET);
    request.set_request_uri(path);
    request.headers().add("Cookie", host.cookie());

    VERIZIRERUV::CDeptSurveyMgr mgr(L"APP_DEPTSURVEY_MGR");
    VERIZIRERUV::StRegionTree tree;
    if (!mgr.GetProvinceCityCounty(tree))
        throw std::runtime_error("GetProvinceCityCounty fails against the server");
    const std::size_t entries = tree.provinces.size() + tree.cities.size() + tree.counties.size();

    int failures = 0;
    const std::vector<perfkit::Contender> contenders{
        {"raw GET + parse",
         [&] {
             for (int i = 0; i < o.ops; ++i) {
                 auto res = raw.Get(path.c_str(), headers);
                 if (!res || res->status != 200) {
                     ++failures;
                     continue;
                 }
                 const web::json::value json = web::json::value::parse(res->body);
                 failures += !json.has_field("data");
             }
         }},
        {"raw GET + nlohmann",
         [&] {
             for (int i = 0; i < o.ops; ++i) {
                 auto res = raw.Get(path.c_str(), headers);
                 if (!res || res->status != 200) {
                     ++failures;
                     continue;
                 }
                 const nlohmann::json json = nlohmann::json::parse(res->body);
                 failures += !json.contains("data");
             }
         }},
        {"cpprest GET + parse",
         [&] {
             for (int i = 0; i < o.ops; ++i) {
                 web::http::http_response res = cpprest.request(request).get();
                 const web::json::value json = web::json::value::parse(res.extract_string().get());
                 failures += res.status_code() != 200 || !json.has_field("data");
             }
         }},
        {"GetProvinceCityCounty",
         [&] {
             for (int i = 0; i < o.ops; ++i) {
                 VERIZIRERUV::StRegionTree out;
                 failures += !mgr.GetProvinceCityCounty(out) || out.counties.size() != tree.counties.size();
             }
         }},
    };
    const std::vector<perfkit::Series> series = perfkit::runRounds(contenders, o.rounds, o.ops);

    // Where the manager's time goes, without the network: parse, models, and the rest.
    const std::vector<perfkit::Contender> steps{
        {"parse (cpprest)", [&] {
             for (int i = 0; i < o.ops; ++i)
                 failures += web::json::value::parse(body).is_null();
         }},
        {"parse + models", [&] {
             for (int i = 0; i < o.ops; ++i) {
                 io::swagger::client::model::ResponseResultProviceCityCounty envelope;
                 envelope.fromJson(web::json::value::parse(body));
                 failures += !envelope.dataIsSet();
             }
         }},
    };
    const std::vector<perfkit::Series> decode = perfkit::runRounds(steps, o.rounds, o.ops);
    if (failures != 0) {
        std::fprintf(stderr, "%d requests failed\n", failures);
        return 1;
    }

    perfkit::printHeader("region table, loopback");
    std::printf("GET %s: %zu bytes, %zu provinces, %zu cities, %zu counties (%zu entries)\n", path.c_str(),
                body.size(), tree.provinces.size(), tree.cities.size(), tree.counties.size(), entries);
    std::printf("%d rounds of %d requests each, best round (least wall time)\n", o.rounds, o.ops);
    std::printf("%-24s %10s %14s %14s\n", "", "wall ms", "client cpu ms", "median wall ms");
    for (const perfkit::Series& s : series) {
        const perfkit::Sample b = s.best();
        std::printf("%-24s %10.2f %14.2f %14.2f\n", s.name.c_str(), b.wallMs, b.cpuMs, s.median().wallMs);
    }
    for (const perfkit::Series& s : decode) {
        const perfkit::Sample b = s.best();
        std::printf("%-24s %10.2f %14.2f %14.2f   (no network)\n", s.name.c_str(), b.wallMs, b.cpuMs,
                    s.median().wallMs);
    }
    const perfkit::Sample base = series[0].best(), mgrBest = series.back().best();
    std::printf("GetProvinceCityCounty / (raw GET + parse): wall %.2f (target <= 1.50), client cpu %.2f\n",
                mgrBest.wallMs / base.wallMs, mgrBest.cpuMs / base.cpuMs);

    runPicker(tree);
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
        std::fprintf(stderr, "regions_bench: %s\n", e.what());
        return 1;
    }
}
