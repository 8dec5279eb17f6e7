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
// and, off the network, where the manager's time goes: the parse, the models, the offline copy
// of the body that the manager writes for every answer, and one copy of the finished table (an
// answer handed on by value between the manager's steps costs that).
//
// Then the region picker (AddressModel): for every province and every city of it, the three
// combo-box levels built as the pop-up does (provinces, cities of the province, counties of
// the city); the slowest (province, city) is reported.
//
//   regions_bench [--ops N] [--rounds R]

#include "AddressModel.h"
#include "DeptSurveyMgr.h"
#include "OfflineStore.h"
#include "RawGet.h"

#include "basetools/BaseTools.h"

#include "model/ResponseResultProviceCityCounty.h"

#include <cpprest/json.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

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

int run(const perfkit::Options& o)
{
    perfkit::TempRoot root;
    perfkit::ServerHost host;
    perfkit::RawGet raw(host, "/rs/commondata/region/provice-city-county");
    const std::string& body = raw.body();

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
                 auto res = raw.viaHttplib();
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
                 auto res = raw.viaHttplib();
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
                 web::http::http_response res = raw.viaCpprest();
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

    // Where the manager's time goes, without the network: parse, models, the offline copy.
    const VERIZIRERUV::OfflineStore store(BASETOOLS::GetSysRoot(), host.server().baseUrl() + "/bench");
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
        {"offline copy", [&] {
             for (int i = 0; i < o.ops; ++i)
                 failures += !store.putBody("regions", L"all", body);
         }},
        {"one copy of the tree", [&] {
             for (int i = 0; i < o.ops; ++i) {
                 const VERIZIRERUV::StRegionTree copy = tree;
                 failures += copy.counties.size() != tree.counties.size();
             }
         }},
    };
    const std::vector<perfkit::Series> decode = perfkit::runRounds(steps, o.rounds, o.ops);
    if (failures != 0) {
        std::fprintf(stderr, "%d requests failed\n", failures);
        return 1;
    }

    perfkit::printHeader("region table, loopback");
    std::printf("GET %s: %zu bytes, %zu provinces, %zu cities, %zu counties (%zu entries)\n", raw.path().c_str(),
                body.size(), tree.provinces.size(), tree.cities.size(), tree.counties.size(), entries);
    std::printf("%d rounds of %d requests each, best round (least wall time)\n", o.rounds, o.ops);
    perfkit::printSeries(series, false);
    perfkit::printSeries(decode, false, "   (no network)");
    perfkit::printRatio("GetProvinceCityCounty / (raw GET + parse)", series.back().best(), series[0].best(), 1.5);

    runPicker(tree);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    return perfkit::benchMain(argc, argv, "regions_bench", 20, 7, run);
}
