/*
 * Tests OfflineStore, which keeps the last JSON answer for each (kind, id) pair as one file in a
 * folder under the data root's single OfflineStore entry, with a separate folder for each server
 * URL. Records are written with put (a json value), putBody (raw text that must parse as a JSON
 * object or array) or putBodyLater (queued, visible to get at once, and flushed to disk by the
 * static waitForWrites). They are read back with get, which also returns the time the record was
 * stored. The helpers inspect files and permission bits directly, so the checks cover the on-disk
 * shape: folder and file modes, the exact framing of a stored body, no leftover temporary files,
 * and that an empty root stores nothing.
 */
#include "OfflineStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

namespace {

using VERIZIRERUV::OfflineStore;

// Builds the {code, data:{name}} answer shape that get must return unchanged; object(true) asks
// cpprestsdk to keep keys in insertion order.
web::json::value record(const std::string& name)
{
    web::json::value v = web::json::value::object(true);
    v["code"] = web::json::value::number(200);
    v["data"] = web::json::value::object();
    v["data"]["name"] = web::json::value::string(name);
    return v;
}

// Returns only the permission bits, or 0 when stat fails, so a missing path fails a 0600 or 0700
// expectation instead of matching it.
unsigned modeOf(const QString& path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 0777u;
}

// Used to build the second large body: 13 characters times 2000 gives about 26 KB.
std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Lists only regular files in the store's folder, so the count includes both records and any
// temporary file left behind.
QStringList storedFiles(const OfflineStore& store)
{
    return QDir(QString::fromStdWString(store.folder())).entryList(QDir::Files);
}

// root is declared before store, so it is constructed first and its path exists when store is
// built; store is also destroyed before root.
class OfflineStoreTest : public ::testing::Test
{
protected:
    QTemporaryDir root;
    OfflineStore store{root.path().toStdWString(), "http://127.0.0.1:8080/rs"};
};

TEST_F(OfflineStoreTest, KeepsTheLastAnswerPerRecordWithItsTime)
{
    ASSERT_TRUE(store.put("dept", L"P001", record("一号项目")));
    ASSERT_TRUE(store.put("dept", L"P001", record("一号项目（改）")));
    ASSERT_TRUE(store.put("dept", L"P002", record("二号项目")));

    web::json::value data;
    std::int64_t storedAt = 0;
    ASSERT_TRUE(store.get("dept", L"P001", data, storedAt));
    EXPECT_EQ(data.at("data").at("name").as_string(), "一号项目（改）");
    // storedAt is checked only against a lower bound, so the test does not depend on the exact
    // clock.
    EXPECT_GT(storedAt, 1700000000);
    ASSERT_TRUE(store.get("dept", L"P002", data, storedAt));
    EXPECT_EQ(data.at("data").at("name").as_string(), "二号项目");
    // The kind is part of the key, so the same id under another kind is not found.
    EXPECT_FALSE(store.get("images", L"P001", data, storedAt));
    // Two ids give two files; the second put of P001 replaced its file instead of adding one.
    EXPECT_EQ(storedFiles(store).size(), 2);
}

// Each write path gets a fresh root, so folders made by the first case cannot hide modes that the
// second case would set.
TEST(OfflineStoreModes, IsReadableOnlyByTheUserHoweverWritten)
{
    struct Case
    {
        const char* what;
        std::function<bool(const OfflineStore&)> write;
    };
    const Case cases[] = {
        {"put", [](const OfflineStore& s) { return s.put("dept", L"P001", record("一号项目")); }},
        {"putBody", [](const OfflineStore& s) { return s.putBody("dept", L"P001", R"({"code":200})"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        const OfflineStore store(root.path().toStdWString(), "http://127.0.0.1:8080/rs");
        ASSERT_TRUE(c.write(store));
        const QString folder = QString::fromStdWString(store.folder());
        EXPECT_EQ(modeOf(folder), 0700u);
        // The folder's parent, below the root, must also be private to the user.
        EXPECT_EQ(modeOf(QFileInfo(folder).path()), 0700u);
        const QStringList files = storedFiles(store);
        ASSERT_EQ(files.size(), 1);
        EXPECT_EQ(modeOf(folder + "/" + files[0]), 0600u);
    }
}

TEST_F(OfflineStoreTest, EachServerHasItsOwnRecords)
{
    // Uses the same root with a different URL, which must lead to a separate folder and no shared
    // records.
    OfflineStore other(root.path().toStdWString(), "https://other.example:8443/rs");
    ASSERT_TRUE(store.put("dept", L"P001", record("一号项目")));
    web::json::value data;
    std::int64_t storedAt = 0;
    EXPECT_FALSE(other.get("dept", L"P001", data, storedAt));
    EXPECT_NE(other.folder(), store.folder());
}

TEST_F(OfflineStoreTest, IdsFromTheServerNeverBecomePaths)
{
    // Includes an id with a NUL in the middle (the length argument keeps it), "..", and
    // separators.
    const std::wstring hostile[] = {L"../../../etc/passwd", L"/abs", L"a/b", std::wstring(L"nul\0x", 5), L".."};
    for (const auto& id : hostile)
        ASSERT_TRUE(store.put("dept", id, record("x")));
    const QStringList files = storedFiles(store);
    // Five different ids give five files, so hostile ids are neither merged into one name nor
    // dropped.
    EXPECT_EQ(files.size(), int(std::size(hostile)));
    for (const QString& f : files)
        EXPECT_TRUE(f.startsWith("dept-") && f.endsWith(".json")) << f.toStdString();
    // The root holds only the OfflineStore entry, so no id led a write outside it.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"OfflineStore"});
}

TEST_F(OfflineStoreTest, ABrokenFileIsIgnoredAndReplaced)
{
    ASSERT_TRUE(store.put("dept", L"P001", record("一号项目")));
    const QString path = QString::fromStdWString(store.folder()) + "/" + storedFiles(store)[0];
    // Reads the whole record once; the half-length copy below is cut from it.
    const QByteArray whole = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Each variant overwrites the record in place: truncated JSON, an empty file, bytes that are
    // not UTF-8, a storedAt that is not a number, and an array where the record object belongs.
    // get must answer false for each.
    for (const QByteArray& broken : {whole.left(whole.size() / 2), QByteArray(), QByteArray("\xff\xfe garbage"),
                                     QByteArray(R"({"storedAt":"x","data":{}})"), QByteArray("[1,2]")}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(broken);
        f.close();
        web::json::value data;
        std::int64_t storedAt = 0;
        EXPECT_FALSE(store.get("dept", L"P001", data, storedAt)) << broken.toStdString();
    }
    // A fresh put must overwrite the broken file and be readable again.
    ASSERT_TRUE(store.put("dept", L"P001", record("新的")));
    web::json::value data;
    std::int64_t storedAt = 0;
    ASSERT_TRUE(store.get("dept", L"P001", data, storedAt));
    EXPECT_EQ(data.at("data").at("name").as_string(), "新的");
}

TEST_F(OfflineStoreTest, AnswerBodiesAreKeptAsTheyCame)
{
    // Covers surrounding whitespace, escapes, unknown keys, arrays at top level and empty
    // containers; all of them are accepted.
    const std::string bodies[] = {
        R"({"code":200,"msg":"","data":{"name":"一号项目","area":1250.5}})",
        " \n{ \"msg\" : \"\\u597d\\n\\\"q\\\"\", \"unknown\":[1,2.50,null,true] }\r\n ",
        R"([{"name":"a","children":[]},{"name":"b"}])",
        "[]",
        "{}",
    };
    for (const std::string& body : bodies) {
        SCOPED_TRACE(body);
        ASSERT_TRUE(store.putBody("regions", L"all", body));
        web::json::value data;
        std::int64_t storedAt = 0;
        ASSERT_TRUE(store.get("regions", L"all", data, storedAt));
        // Compared as parsed values, because get returns the parsed body.
        EXPECT_EQ(data, web::json::value::parse(body));
        EXPECT_GT(storedAt, 1700000000);

        // Verbatim: the file is the body framed by the record, not the body written out again.
        const QStringList files = storedFiles(store);
        ASSERT_EQ(files.size(), 1);
        QFile file(QString::fromStdWString(store.folder()) + "/" + files[0]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const std::string text = file.readAll().toStdString();
        // For body "{}" stored at time 5, the file must read exactly {"storedAt":5,"data":{}},
        // with the body's own whitespace kept.
        EXPECT_EQ(text, "{\"storedAt\":" + std::to_string(storedAt) + ",\"data\":" + body + "}");
    }
}

TEST_F(OfflineStoreTest, PutAndPutBodyReplaceTheSameRecord)
{
    // putBody and put write the same file for one (kind, id), so whichever runs last wins.
    ASSERT_TRUE(store.putBody("dept", L"P001", R"({"data":{"name":"从服务器"}})"));
    ASSERT_TRUE(store.put("dept", L"P001", record("一号项目")));
    web::json::value data;
    std::int64_t storedAt = 0;
    ASSERT_TRUE(store.get("dept", L"P001", data, storedAt));
    EXPECT_EQ(data.at("data").at("name").as_string(), "一号项目");
    ASSERT_TRUE(store.putBody("dept", L"P001", R"({"data":{"name":"从服务器"}})"));
    ASSERT_TRUE(store.get("dept", L"P001", data, storedAt));
    EXPECT_EQ(data.at("data").at("name").as_string(), "从服务器");
    EXPECT_EQ(storedFiles(store).size(), 1);
}

TEST_F(OfflineStoreTest, ABodyThatIsNotJsonIsRefusedAndTheRecordKept)
{
    const std::string good = R"({"code":200,"data":{"name":"一号项目"}})";
    ASSERT_TRUE(store.putBody("dept", L"P001", good));
    // Refused: blank text, top-level scalars (null, a number, a string), HTML, cut or mismatched
    // brackets, and a BOM-prefixed object. Only an object or array parses as a record.
    const std::string refused[] = {
        "",
        " \r\n\t ",
        "null",
        "42",
        R"("text")",
        "<html>login</html>",
        "{",
        R"({"code":200,"data":{"name")",
        "[1,2",
        "{]",
        "\xef\xbb\xbf{}",
    };
    for (const std::string& body : refused) {
        SCOPED_TRACE(body);
        // A refused body must leave the earlier good record readable and unchanged.
        EXPECT_FALSE(store.putBody("dept", L"P001", body));
        web::json::value data;
        std::int64_t storedAt = 0;
        ASSERT_TRUE(store.get("dept", L"P001", data, storedAt));
        EXPECT_EQ(data, web::json::value::parse(good));
        EXPECT_EQ(storedFiles(store).size(), 1) << "a temporary file was left behind";
    }
}

TEST_F(OfflineStoreTest, WritersOfOneRecordOnTwoThreadsLeaveOneWholeRecord)
{
    // Two bodies of different sizes: a torn write would mix or cut them.
    const std::string bodies[2] = {
        R"({"code":200,"data":{"name":")" + std::string(20000, 'a') + R"("}})",
        "[" + repeated(R"({"name":"b"},)", 2000) + R"({"name":"b"}])",
    };
    std::vector<web::json::value> expected;
    for (const auto& body : bodies)
        expected.push_back(web::json::value::parse(body));
    // Seeded first, because the reader counts a missing record as a bad read, and it may run
    // before either writer.
    ASSERT_TRUE(store.putBody("regions", L"all", bodies[0]));

    constexpr int kWrites = 200;
    std::promise<void> start;
    // A shared future lets both writers and the reader start together, so their writes and reads
    // overlap.
    const std::shared_future<void> go = start.get_future().share();
    std::atomic<int> failedWrites{0};
    std::atomic<int> writersDone{0};
    std::vector<std::thread> writers;
    for (const std::string& body : bodies) {
        // go is captured by value, so each thread waits on its own copy of the shared future.
        writers.emplace_back([&, go] {
            go.wait();
            for (int i = 0; i < kWrites; ++i)
                failedWrites += !store.putBody("regions", L"all", body);
            ++writersDone;
        });
    }
    // A reader meanwhile: every read is one of the two records, whole.
    int reads = 0;
    int badReads = 0;
    start.set_value();
    // Reads on the main thread until both writers have finished their 200 writes each.
    while (writersDone.load() < 2) {
        web::json::value data;
        std::int64_t storedAt = 0;
        ++reads;
        // A read is bad if get fails or if the value equals neither whole body.
        badReads += !store.get("regions", L"all", data, storedAt) || (data != expected[0] && data != expected[1]);
    }
    for (auto& writer : writers)
        writer.join();

    EXPECT_EQ(failedWrites.load(), 0);
    EXPECT_EQ(badReads, 0) << "of " << reads << " reads";
    web::json::value data;
    std::int64_t storedAt = 0;
    ASSERT_TRUE(store.get("regions", L"all", data, storedAt));
    EXPECT_TRUE(data == expected[0] || data == expected[1]);
    // After 400 overlapping writes, exactly one file must remain.
    EXPECT_EQ(storedFiles(store).size(), 1) << "temporary files left behind";
}

TEST_F(OfflineStoreTest, QueuedAnswersReadBackAtOnceAndReachTheDiskAsTheLastOne)
{
    // Two records, each answered many times over: every read sees the answer last handed over,
    // whether or not the writer has got to it, and the disk ends with the last of each.
    const auto body = [](const char* record, int n) {
        return std::string(R"({"code":200,"data":{"name":")") + record + std::to_string(n) + R"("}})";
    };
    int staleReads = 0;
    for (int n = 0; n < 300; ++n) {
        // Both kinds are queued and not yet flushed; get must already return body n for each.
        ASSERT_TRUE(store.putBodyLater("dept", L"P001", body("a", n)));
        ASSERT_TRUE(store.putBodyLater("images", L"P001", body("b", n)));
        web::json::value data;
        std::int64_t storedAt = 0;
        staleReads += !store.get("dept", L"P001", data, storedAt) || data != web::json::value::parse(body("a", n));
        staleReads += !store.get("images", L"P001", data, storedAt) || data != web::json::value::parse(body("b", n));
    }
    EXPECT_EQ(staleReads, 0);

    // Static, so it waits for every queued write, not just this store's.
    OfflineStore::waitForWrites();
    const QStringList files = storedFiles(store);
    // 600 queued writes collapse into one file per record.
    EXPECT_EQ(files.size(), 2) << files.join(' ').toStdString();
    for (const QString& file : files)
        EXPECT_EQ(modeOf(QString::fromStdWString(store.folder()) + "/" + file), 0600u) << file.toStdString();
    // Read from disk by a store with nothing queued: a fresh process would see the same.
    OfflineStore reopened(root.path().toStdWString(), "http://127.0.0.1:8080/rs");
    web::json::value data;
    std::int64_t storedAt = 0;
    ASSERT_TRUE(reopened.get("dept", L"P001", data, storedAt));
    EXPECT_EQ(data, web::json::value::parse(body("a", 299)));
    ASSERT_TRUE(reopened.get("images", L"P001", data, storedAt));
    EXPECT_EQ(data, web::json::value::parse(body("b", 299)));
}

TEST_F(OfflineStoreTest, AWriteMadeNowIsNotReplacedByAnOlderQueuedOne)
{
    // The 200 KB body makes the queued write slow, so the direct put usually lands while it is
    // pending; after the flush, the put's value must still be on disk.
    const std::string big = R"({"data":{"name":")" + std::string(200000, 'q') + R"("}})";
    for (int n = 0; n < 20; ++n) {
        ASSERT_TRUE(store.putBodyLater("dept", L"P001", big));
        ASSERT_TRUE(store.put("dept", L"P001", record("现在")));
        OfflineStore::waitForWrites();
        web::json::value data;
        std::int64_t storedAt = 0;
        ASSERT_TRUE(store.get("dept", L"P001", data, storedAt));
        ASSERT_EQ(data.at("data").at("name").as_string(), "现在") << "round " << n;
    }
}

TEST_F(OfflineStoreTest, AQueuedBodyThatIsNotJsonIsRefused)
{
    ASSERT_TRUE(store.putBody("dept", L"P001", R"({"data":{"name":"好的"}})"));
    // putBodyLater checks the body when it is called, returning false and queuing nothing.
    EXPECT_FALSE(store.putBodyLater("dept", L"P001", "<html>login</html>"));
    // A store with an empty root refuses queued writes as well.
    EXPECT_FALSE(OfflineStore(L"", "http://127.0.0.1/rs").putBodyLater("dept", L"P001", "{}"));
    OfflineStore::waitForWrites();
    web::json::value data;
    std::int64_t storedAt = 0;
    ASSERT_TRUE(store.get("dept", L"P001", data, storedAt));
    EXPECT_EQ(data.at("data").at("name").as_string(), "好的");
}

TEST(OfflineStoreWithoutRoot, StoresNothing)
{
    // With an empty root, every write and read returns false.
    OfflineStore store(L"", "http://127.0.0.1/rs");
    web::json::value data;
    std::int64_t storedAt = 0;
    EXPECT_FALSE(store.put("dept", L"P001", record("x")));
    EXPECT_FALSE(store.putBody("dept", L"P001", "{}"));
    EXPECT_FALSE(store.get("dept", L"P001", data, storedAt));
}

}  // namespace
