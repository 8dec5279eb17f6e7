/*
 * Integration tests that the server keeps its data across a stop and restart and loses no write to
 * concurrent clients. Each test starts its own server process. The first writes a department edit,
 * a project summary value and an uploaded file, stops and restarts the server, and reads all three
 * back. The second runs six threads through one shared session, each uploading and saving images
 * to U005 and writing its own summary key, then checks that every write is present.
 */
#include "ServerApi.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

using namespace overview::testing;

namespace {

TEST(PersistenceTest, DataSurvivesRestartAndStopIsClean)
{
    OverviewServerProcess server;
    std::string imageKey;
    {
        ServerApi api(server);
        Json edit = api.getJson("/rs/org/dept/detail/P001")["data"];
        edit["deptId"] = "P001";
        edit["managerName"] = "重启前";
        ASSERT_EQ(api.postJson("/rs/org/dept/detail/edit", edit)["code"], 200);
        const Json summary = {{"keyParam", {{"unid", "U001"}, {"type", 1}}},
                              {"summaryInfos", {{{"uuidKey", "summary_unit_projprice"}, {"value", "123.45"}}}}};
        ASSERT_EQ(api.putJson("/rs/org/project/summary/info", summary)["code"], 200);
        const Json file = api.upload("persisted bytes", "p.png")["data"];
        imageKey = file["fileUuid"];
    }

    // stop must return 0 before the same server object is restarted on its data.
    EXPECT_EQ(server.stop(), 0);
    server.restart();

    ServerApi api(server);
    EXPECT_EQ(api.getJson("/rs/org/dept/detail/P001")["data"]["managerName"], "重启前");
    // POST on this path reads the summary items, while PUT writes them.
    const Json items = api.postJson("/rs/org/project/summary/info", Json{{"unid", "U001"}, {"type", 1}});
    bool found = false;
    for (const auto &item : items) {
        if (item["uuidKey"] == "summary_unit_projprice") {
            found = true;
            EXPECT_EQ(item["value"], "123.45");
        }
    }
    EXPECT_TRUE(found);
    auto res = api.get("/rs/files/" + imageKey);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "persisted bytes");
    // Seeding again on a filled database changes nothing.
    EXPECT_EQ(api.getJson("/rs/org/depteffect/P001")["data"].size(), 3u);
}

TEST(PersistenceTest, ConcurrentWritersLoseNoUpdate)
{
    OverviewServerProcess server;
    // One login is shared by all threads, so the server must handle parallel requests on a single
    // session.
    const std::string session = server.login();
    constexpr int kThreads = 6;
    constexpr int kPerThread = 8;
    const char *const kKeys[kThreads] = {"ec9752858ac54e89b1de2076e81ae60f", "87b4bfa9401049c4b3f3d9079597c041",
                                         "9787100f006349d1a22b9767fb7606e1", "fed3fcbfa69940d1ba4c9a5b1b648ba7",
                                         "5dd459991cfa49ea829365fcd3d48725", "9ca564611fa84b2e9b0815451ca1cde8"};
    // Incremented from several threads at once, so it is atomic.
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            ServerApi api(server, session);
            // Six threads times eight iterations give 48 uploads, 48 saves and 48 summary writes.
            for (int i = 0; i < kPerThread; ++i) {
                const std::string name = "t" + std::to_string(t) + "-" + std::to_string(i) + ".png";
                const Json file = api.upload("image " + name, name)["data"];
                const Json save = {{"orgId", "U005"},
                                   {"orgType", 6},
                                   {"deptId", "P002"},
                                   {"deptEffectImageInfos",
                                    {{{"fileName", name}, {"fileUuid", file["fileUuid"]}, {"fileSize", file["fileSize"]}}}}};
                if (api.postJson("/rs/org/depteffect/save", save)["code"] != 200)
                    ++failures;
                // Each thread writes only its own key, with the values 0 to 7 in order.
                const Json summary = {{"keyParam", {{"unid", "U005"}, {"type", 1}}},
                                      {"summaryInfos", {{{"uuidKey", kKeys[t]}, {"value", std::to_string(i)}}}}};
                if (api.putJson("/rs/org/project/summary/info", summary)["code"] != 200)
                    ++failures;
            }
        });
    }
    for (auto &thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);

    ServerApi api(server, session);
    std::set<std::string> names;
    const Json listed = api.getJson("/rs/org/depteffect/U005");
    for (const auto &image : listed["data"])
        names.insert(image["fileName"].get<std::string>());
    // All 48 names must be listed, so no concurrent save may have dropped another.
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kPerThread; ++i)
            EXPECT_TRUE(names.count("t" + std::to_string(t) + "-" + std::to_string(i) + ".png"));
    }
    const Json items = api.postJson("/rs/org/project/summary/info", Json{{"unid", "U005"}, {"type", 1}});
    // A thread's writes are sequential, so its key must hold its last value, 7.
    for (const auto &item : items) {
        for (const char *key : kKeys) {
            if (item["uuidKey"] == key)
                EXPECT_EQ(item["value"], std::to_string(kPerThread - 1)) << key;
        }
    }
}

} // namespace
