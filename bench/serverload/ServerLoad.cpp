/*
 * Runs several REST clients at once against one department, one unit's summary and one
 * organisation's picture list, and counts torn reads, reads that go back in time, lost updates and
 * double covers. Every value written is a token naming its client and round, so a read shows whose
 * write it came from and how old it is. run first writes round -1 tokens for each client one after
 * another, then starts one thread per client; each thread loops over write, upload, save, set
 * cover and read-back checks. Shared holds the options, the field ownership, the uploaded pictures
 * and the tallies under one mutex. After all threads join, client 0 checks that the final stored
 * state holds every client's last write.
 */
#include "ServerLoad.h"

#include "api/ApiClient.h"
#include "api/ApiConfiguration.h"
#include "api/DeptEffectImageRestServiceApi.h"
#include "api/OrgRestServiceApi.h"
#include "model/DeptEditParam.h"
#include "model/DeptEffectImageInfo.h"
#include "model/DeptEffectImageSaveParam.h"
#include "model/OrgIdKeyParam.h"
#include "model/ProjSummaryParam.h"
#include "model/SummaryInfoEditParam.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <thread>

namespace serverload {

namespace {

namespace api = io::swagger::client::api;
namespace model = io::swagger::client::model;
using Clock = std::chrono::steady_clock;

// The department's text fields; each belongs to one client.
const std::vector<std::string> kDeptTextFields{
    "name",          "managerName",     "mobile",           "startDateStr",     "endDateStr", "mileage",
    "buildOrg",      "proxyOrg",        "surveyOrg",        "designOrg",        "supervisorOrg",
    "constructionOrg", "costConsultation", "bimConsultation", "remarks",        "approvalNum", "projectNum"};

// For example client 2 in round 5 gives "c2-r5"; the initial writes use round -1, giving "c2-r-1".
std::string token(int client, int round)
{
    return "c" + std::to_string(client) + "-r" + std::to_string(round);
}

// Client and round of a token; false for any other text.
bool parseToken(const std::string& text, int& client, int& round)
{
    int used = 0;
    // %n records how many characters were read, so the trailing check rejects any extra text:
    // "c1-r3x" parses two numbers but used is 5 against a size of 6. %n does not count towards the
    // return value of 2.
    return std::sscanf(text.c_str(), "c%d-r%d%n", &client, &round, &used) == 2 && used == int(text.size());
}

// For example "load-c1-r0.png"; checkPictures strips the 5-character prefix and 4-character suffix
// to get the token back.
std::string pictureName(int client, int round)
{
    return "load-" + token(client, round) + ".png";
}

// The key, MD5 and size the server reported for one upload, against which the listing is compared
// later.
struct Picture
{
    std::string key;
    std::string md5;
    std::int64_t size = 0;
};

// What all clients share: who owns what, the pictures recorded so far, the tallies.
struct Shared
{
    Options options;
    std::vector<std::string> summaryKeys;
    std::mutex mutex;
    // Filled by upload before the picture is saved, so a listed picture missing here was listed
    // before its upload finished.
    std::map<std::pair<int, int>, Picture> pictures; // (client, round) -> uploaded file
    Result result;
    // Request name to all latencies in ms, merged from every client at the end of its rounds.
    std::map<std::string, std::vector<double>> latencies;

    // -1: the field is everyone's.
    int ownerOfField(std::size_t index) const
    {
        // Fields are dealt out round-robin: with 3 clients, field 4 belongs to client 1. run keeps
        // clients no higher than the field and summary counts, so every client owns at least one
        // of each.
        return options.everyoneWritesEverything ? -1 : int(index % std::size_t(options.clients));
    }
    bool writes(int client, std::size_t index) const
    {
        const int owner = ownerOfField(index);
        return owner == -1 || owner == client;
    }

    void problem(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Only the first 20 problems are kept, so a broken server does not flood the result.
        if (result.problems.size() < 20)
            result.problems.push_back(text);
    }
};

// Each call builds a separate configuration and ApiClient with the session cookie and a 60-second
// timeout.
std::shared_ptr<api::ApiClient> makeClient(const Options& o)
{
    auto config = std::make_shared<api::ApiConfiguration>();
    config->setBaseUrl("http://" + o.host + ":" + std::to_string(o.port) + "/rs");
    config->getDefaultHeaders()["Cookie"] = "JSESSIONID=" + o.session;
    config->getHttpConfig().set_timeout(std::chrono::seconds(60));
    return std::make_shared<api::ApiClient>(config);
}

// Key of the unit whose summary entries are written and read.
std::shared_ptr<model::OrgIdKeyParam> unitKey(const Options& o)
{
    auto key = std::make_shared<model::OrgIdKeyParam>();
    key->setType(1);
    key->setUnid(o.unitId);
    return key;
}

// One client: writes, then reads back and checks, round after round.
class Client
{
public:
    // Both API classes share this client's one ApiClient; file uploads go through a separate
    // httplib client. The random seed depends only on the index (client 0 gets 17), so picture
    // sizes repeat from run to run.
    Client(Shared& shared, int index)
        : m_shared(shared)
        , m_index(index)
        , m_client(makeClient(shared.options))
        , m_org(m_client)
        , m_pictures(m_client)
        , m_files(shared.options.host, shared.options.port)
        , m_random(std::uint32_t(index) * 7919u + 17u)
    {
        m_files.set_read_timeout(60);
        m_files.set_write_timeout(60);
    }

    // The starting values every check relies on: the client's own fields and entries all carry
    // its round -1 token.
    void writeInitial()
    {
        writeDept(-1);
        writeSummary(-1);
    }

    // Saving and setting the cover are attempted only when the step before them succeeded. The
    // local tallies are merged into Shared once, under the mutex, after the last round.
    void runRounds()
    {
        for (int round = 0; round < m_shared.options.rounds; ++round) {
            timed("edit department", [&] { return writeDept(round); });
            timed("write summary", [&] { return writeSummary(round); });
            Picture picture;
            if (timed("upload file", [&] { return upload(round, picture); })) {
                std::string id;
                if (timed("save picture", [&] { return savePicture(round, picture, id); })) {
                    // Only saved rounds are remembered; checkPictures later requires each of them
                    // to be listed exactly once.
                    m_saved.push_back(round);
                    timed("set cover", [&] { return setCover(id); });
                }
            }
            timed("read department", [&] { return checkDept(false); });
            timed("read summary", [&] { return checkSummary(false); });
            timed("list pictures", [&] { return checkPictures(false); });
        }
        std::lock_guard<std::mutex> lock(m_shared.mutex);
        for (auto& entry : m_latencies) {
            auto& all = m_shared.latencies[entry.first];
            all.insert(all.end(), entry.second.begin(), entry.second.end());
        }
        m_shared.result.answers += m_answers;
        m_shared.result.failed += m_failed;
        m_shared.result.picturesSaved += std::int64_t(m_saved.size());
    }

    // After all clients are done: every client's last write must be what is stored.
    void checkFinal()
    {
        checkDept(true);
        checkSummary(true);
        checkPictures(true);
    }

private:
    // An exception counts as a failure and a problem instead of ending the thread; the latency and
    // the answer count are recorded either way.
    bool timed(const std::string& request, const std::function<bool()>& step)
    {
        const auto start = Clock::now();
        bool ok = false;
        try {
            ok = step();
        } catch (const std::exception& e) {
            m_shared.problem(request + ": " + e.what());
        }
        m_latencies[request].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        ++m_answers;
        if (!ok)
            ++m_failed;
        return ok;
    }

    bool writeDept(int round)
    {
        // The JSON holds the department id and only the fields this client owns, all set to the
        // same token, so a read mixing two tokens from one owner reveals a torn write.
        web::json::value fields = web::json::value::object();
        fields["deptId"] = web::json::value::string(m_shared.options.deptId);
        for (std::size_t i = 0; i < kDeptTextFields.size(); ++i)
            if (m_shared.writes(m_index, i))
                fields[kDeptTextFields[i]] = web::json::value::string(token(m_index, round));
        auto param = std::make_shared<model::DeptEditParam>();
        param->fromJson(fields);
        const auto answer = m_org.editDeptInfo(param).get();
        if (!answer || answer->getCode() != 200) {
            m_shared.problem("edit department: code " + std::to_string(answer ? answer->getCode() : -1) + " "
                             + (answer ? answer->getMsg() : ""));
            return false;
        }
        return true;
    }

    bool writeSummary(int round)
    {
        std::vector<std::shared_ptr<model::ProjSummaryParam>> values;
        for (std::size_t i = 0; i < m_shared.summaryKeys.size(); ++i) {
            if (!m_shared.writes(m_index, i))
                continue;
            auto value = std::make_shared<model::ProjSummaryParam>();
            value->setUuidKey(m_shared.summaryKeys[i]);
            value->setValue(token(m_index, round));
            values.push_back(value);
        }
        auto param = std::make_shared<model::SummaryInfoEditParam>();
        param->setKeyParam(unitKey(m_shared.options));
        param->setSummaryInfos(values);
        // The answer is not inspected; only an exception from get() makes this step fail.
        m_org.setSummaryInfos(param).get();
        return true;
    }

    bool upload(int round, Picture& picture)
    {
        // Different bytes for every picture, so that key, MD5 and size tell them apart.
        std::string bytes = "\x89PNG\r\n\x1a\n" + pictureName(m_index, round);
        std::uniform_int_distribution<int> byte(0, 255);
        // pictureBytes plus 0 to 511 extra bytes, filled with random bytes after a fixed header
        // and the picture name, so no two pictures share contents or, likely, size.
        const std::size_t size = m_shared.options.pictureBytes + std::size_t(m_random() % 512);
        while (bytes.size() < size)
            bytes.push_back(char(byte(m_random)));
        const httplib::Headers headers{{"Cookie", "JSESSIONID=" + m_shared.options.session}};
        const httplib::MultipartFormDataItems items{{"file", bytes, pictureName(m_index, round), "image/png"}};
        const auto res = m_files.Post("/rs/files", headers, items);
        if (!res || res->status != 200) {
            m_shared.problem("upload: " + (res ? std::to_string(res->status) : httplib::to_string(res.error())));
            return false;
        }
        const web::json::value answer = web::json::value::parse(res->body);
        if (answer.at("code").as_integer() != 200)
            return false;
        const web::json::value& data = answer.at("data");
        picture.key = data.at("fileUuid").as_string();
        picture.md5 = data.at("fileMd5").as_string();
        picture.size = data.at("fileSize").as_number().to_int64();
        std::lock_guard<std::mutex> lock(m_shared.mutex);
        // Recorded before the picture is saved, so any later listing can be matched to its upload.
        m_shared.pictures[{m_index, round}] = picture;
        return true;
    }

    bool savePicture(int round, const Picture& picture, std::string& id)
    {
        auto info = std::make_shared<model::DeptEffectImageInfo>();
        info->setFileName(pictureName(m_index, round));
        info->setFileUuid(picture.key);
        info->setFileMd5(picture.md5);
        info->setFileSize(picture.size);
        info->setCover(false);
        auto param = std::make_shared<model::DeptEffectImageSaveParam>();
        // The organisation id is passed both as the department id and as the org id.
        param->setDeptId(m_shared.options.pictureOrgId);
        param->setOrgId(m_shared.options.pictureOrgId);
        param->setOrgType(m_shared.options.pictureOrgType);
        param->setDeptEffectImageInfos({info});
        const auto answer = m_pictures.saveDeptEffectImages(param).get();
        if (!answer || answer->getCode() != 200) {
            m_shared.problem("save picture: code " + std::to_string(answer ? answer->getCode() : -1) + " "
                             + (answer ? answer->getMsg() : ""));
            return false;
        }
        // The saved picture's id, later used to make it the cover; an empty id counts as failure.
        id = answer->getData();
        return !id.empty();
    }

    bool setCover(const std::string& id)
    {
        m_pictures.setOrgEffectCover(m_shared.options.pictureOrgId, id, m_shared.options.pictureOrgType).get();
        return true;
    }

    // Checks that each client's values carry one token, not older than seen before, and at the
    // end the client's last one. values[i] belongs to the owner of index i.
    void checkTokens(const char* what, const std::vector<std::string>& values, std::map<int, int>& seen, bool final)
    {
        std::map<int, std::string> byOwner;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const int owner = m_shared.ownerOfField(i);
            auto it = byOwner.find(owner);
            if (it == byOwner.end()) {
                // The first value of each owner is the reference; any later field of the same
                // owner that differs is a torn read, reported once, ending the check.
                byOwner[owner] = values[i];
            } else if (it->second != values[i]) {
                ++m_torn;
                m_shared.problem(std::string(what) + ": torn read of client " + std::to_string(owner) + ": "
                                 + it->second + " and " + values[i]);
                report();
                return;
            }
        }
        for (const auto& entry : byOwner) {
            int client = -1;
            int round = -2;
            // Every value must parse as a token and, for owned fields, name its owner; "<missing>"
            // or blank text fails here.
            if (!parseToken(entry.second, client, round) || (entry.first != -1 && client != entry.first)) {
                ++m_torn;
                m_shared.problem(std::string(what) + ": unexpected value " + entry.second);
                continue;
            }
            // Shared fields are not tracked per client, since any client's write may win.
            if (entry.first == -1) {
                // Shared fields: any client's whole write, and at the end someone's last.
                if (final && round != m_shared.options.rounds - 1) {
                    ++m_lost;
                    m_shared.problem(std::string(what) + ": ends with " + entry.second);
                }
                continue;
            }
            // seen keeps the highest round read so far per client; reading a lower round
            // afterwards counts as going back in time, and the maximum is kept so one stale read
            // is not counted again.
            auto last = seen.find(client);
            if (last != seen.end() && round < last->second) {
                ++m_backInTime;
                m_shared.problem(std::string(what) + ": read " + entry.second + " after round " +
                                 std::to_string(last->second));
            }
            seen[client] = std::max(round, last == seen.end() ? round : last->second);
            // At the end every owner's value must carry the last round, rounds - 1.
            if (final && round != m_shared.options.rounds - 1) {
                ++m_lost;
                m_shared.problem(std::string(what) + ": client " + std::to_string(client) + " ends with " +
                                 entry.second);
            }
        }
        report();
    }

    // A field absent from the answer reads as blank text, which checkTokens reports as unexpected.
    bool checkDept(bool final)
    {
        const auto answer = m_org.getDeptDetailInfo(m_shared.options.deptId).get();
        if (!answer || answer->getCode() != 200 || !answer->getData())
            return false;
        const web::json::value json = answer->getData()->toJson();
        std::vector<std::string> values;
        for (const auto& key : kDeptTextFields)
            values.push_back(json.has_field(key) ? json.at(key).as_string() : std::string());
        checkTokens("department", values, m_deptSeen, final);
        return true;
    }

    // Reads the unit's summary in the order of summaryKeys so index i matches the owner used when
    // writing; an entry missing from the answer becomes "<missing>".
    bool checkSummary(bool final)
    {
        std::map<std::string, std::string> byKey;
        for (const auto& item : m_org.getSummaryInfos(unitKey(m_shared.options)).get())
            if (item)
                byKey[item->getUuidKey()] = item->getValue();
        std::vector<std::string> values;
        for (const auto& key : m_shared.summaryKeys)
            values.push_back(byKey.count(key) ? byKey[key] : std::string("<missing>"));
        checkTokens("summary", values, m_summarySeen, final);
        return true;
    }

    // A name that does not parse as a load picture is skipped, so pictures from elsewhere in the
    // list are ignored, though they still count towards covers.
    bool checkPictures(bool final)
    {
        const auto answer = m_pictures.getDeptEffectImages(m_shared.options.pictureOrgId).get();
        if (!answer || answer->getCode() != 200)
            return false;
        std::map<std::pair<int, int>, int> listed;
        int covers = 0;
        for (const auto& item : answer->getData()) {
            if (!item)
                continue;
            covers += item->getCover() ? 1 : 0;
            int client = -1;
            int round = -1;
            const std::string name = item->getFileName();
            // name.size() < 9 guards the substr, which takes everything between "load-" and
            // ".png".
            if (name.rfind("load-", 0) != 0 || name.size() < 9
                || !parseToken(name.substr(5, name.size() - 9), client, round))
                continue;
            ++listed[{client, round}];
            Picture expected;
            {
                // The lock is held only for the look-up; the expected picture is copied out before
                // comparing.
                std::lock_guard<std::mutex> lock(m_shared.mutex);
                auto it = m_shared.pictures.find({client, round});
                if (it == m_shared.pictures.end()) {
                    ++m_torn;
                    m_shared.problem("pictures: listed before it was uploaded: " + name);
                    continue;
                }
                expected = it->second;
            }
            if (item->getFileUuid() != expected.key || item->getFileMd5() != expected.md5
                || item->getFileSize() != expected.size) {
                ++m_torn;
                m_shared.problem("pictures: " + name + " listed with another file's key, MD5 or size");
            }
        }
        // More than one cover at any time is counted as a double cover.
        if (covers > 1) {
            ++m_doubleCovers;
            m_shared.problem("pictures: " + std::to_string(covers) + " covers");
        }
        // Own pictures must all be there; at the end, everyone's.
        std::vector<std::pair<int, int>> wanted;
        // During the rounds only this client's saved pictures must be present; at the end every
        // uploaded picture in the shared map must be listed exactly once.
        if (final) {
            std::lock_guard<std::mutex> lock(m_shared.mutex);
            for (const auto& entry : m_shared.pictures)
                wanted.push_back(entry.first);
        } else {
            for (const int round : m_saved)
                wanted.push_back({m_index, round});
        }
        for (const auto& w : wanted) {
            const int n = listed.count(w) ? listed[w] : 0;
            if (n != 1) {
                ++m_lost;
                m_shared.problem("pictures: " + pictureName(w.first, w.second) + " listed " + std::to_string(n) +
                                 " times");
            }
        }
        // At the end exactly one picture must be the cover.
        if (final && covers != 1) {
            ++m_lost;
            m_shared.problem("pictures: " + std::to_string(covers) + " covers at the end");
        }
        report();
        return true;
    }

    // Moves the local counters into Shared and zeroes them, so repeated calls never count a case
    // twice.
    void report()
    {
        std::lock_guard<std::mutex> lock(m_shared.mutex);
        m_shared.result.tornReads += m_torn;
        m_shared.result.backInTime += m_backInTime;
        m_shared.result.lostUpdates += m_lost;
        m_shared.result.doubleCovers += m_doubleCovers;
        m_torn = m_backInTime = m_lost = m_doubleCovers = 0;
    }

    Shared& m_shared;
    int m_index;
    std::shared_ptr<api::ApiClient> m_client;
    api::OrgRestServiceApi m_org;
    api::DeptEffectImageRestServiceApi m_pictures;
    httplib::Client m_files;
    std::mt19937 m_random;
    // Rounds whose picture was saved.
    std::vector<int> m_saved;
    // Client to highest round read per field group; kept across rounds and into checkFinal.
    std::map<int, int> m_deptSeen;
    std::map<int, int> m_summarySeen;
    std::map<std::string, std::vector<double>> m_latencies;
    std::int64_t m_answers = 0;
    std::int64_t m_failed = 0;
    std::int64_t m_torn = 0;
    std::int64_t m_backInTime = 0;
    std::int64_t m_lost = 0;
    std::int64_t m_doubleCovers = 0;
};

// Takes the latencies by value and sorts that copy. Median is the upper middle, ms[size/2]; p95 is
// clamped to the last element: with 10 samples both p95 and max are ms[9], and with 100 samples
// p95 is ms[95].
Latency summarize(const std::string& request, std::vector<double> ms)
{
    Latency l;
    l.request = request;
    l.count = ms.size();
    if (ms.empty())
        return l;
    std::sort(ms.begin(), ms.end());
    l.medianMs = ms[ms.size() / 2];
    l.p95Ms = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    l.maxMs = ms.back();
    return l;
}

} // namespace

Result run(const Options& options)
{
    // Each client must own at least one department field.
    if (options.clients < 1 || options.clients > int(kDeptTextFields.size()))
        throw std::runtime_error("clients must be between 1 and " + std::to_string(kDeptTextFields.size()));
    Shared shared;
    shared.options = options;

    api::OrgRestServiceApi org(makeClient(options));
    // The summary keys come from the server's current entries for the unit; entries with an empty
    // key are skipped.
    for (const auto& item : org.getSummaryInfos(unitKey(options)).get())
        if (item && !item->getUuidKey().empty())
            shared.summaryKeys.push_back(item->getUuidKey());
    // Needed so every client owns at least one summary entry under the round-robin ownership.
    if (shared.summaryKeys.size() < std::size_t(options.clients))
        throw std::runtime_error("unit " + options.unitId + " has too few summary entries");

    // Clients are held by pointer so each keeps one address while its thread uses it. The initial
    // writes run one client after another, before any thread starts.
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < options.clients; ++i) {
        clients.push_back(std::make_unique<Client>(shared, i));
        clients.back()->writeInitial();
    }

    // Timing starts after the initial writes, so seconds covers only the concurrent rounds.
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (auto& client : clients)
        threads.emplace_back([&client] { client->runRounds(); });
    for (auto& thread : threads)
        thread.join();
    shared.result.seconds = std::chrono::duration<double>(Clock::now() - start).count();

    // Run only once all threads have joined; client 0's check covers every client's fields and
    // pictures, since it reads the whole department, summary and picture list.
    clients.front()->checkFinal();
    for (auto& entry : shared.latencies)
        shared.result.latencies.push_back(summarize(entry.first, entry.second));
    return shared.result;
}

} // namespace serverload
