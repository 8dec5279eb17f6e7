#include "OfflineStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using VERIZIRERUV::OfflineStore;

web::json::value record(const std::string& name)
{
    web::json::value v = web::json::value::object(true);
    v["code"] = web::json::value::number(200);
    v["data"] = web::json::value::object();
    v["data"]["name"] = web::json::value::string(name);
    return v;
}

unsigned modeOf(const QString& path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 0777u;
}

QStringList storedFiles(const OfflineStore& store)
{
    return QDir(QString::fromStdWString(store.folder())).entryList(QDir::Files);
}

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
    EXPECT_GT(storedAt, 1700000000);
    ASSERT_TRUE(store.get("dept", L"P002", data, storedAt));
    EXPECT_EQ(data.at("data").at("name").as_string(), "二号项目");
    EXPECT_FALSE(store.get("images", L"P001", data, storedAt));
    EXPECT_EQ(storedFiles(store).size(), 2);
}

TEST_F(OfflineStoreTest, IsReadableOnlyByTheUser)
{
    ASSERT_TRUE(store.put("dept", L"P001", record("一号项目")));
    const QString folder = QString::fromStdWString(store.folder());
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(QFileInfo(folder).path()), 0700u);
    const QStringList files = storedFiles(store);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(modeOf(folder + "/" + files[0]), 0600u);
}

TEST_F(OfflineStoreTest, EachServerHasItsOwnRecords)
{
    OfflineStore other(root.path().toStdWString(), "https://other.example:8443/rs");
    ASSERT_TRUE(store.put("dept", L"P001", record("一号项目")));
    web::json::value data;
    std::int64_t storedAt = 0;
    EXPECT_FALSE(other.get("dept", L"P001", data, storedAt));
    EXPECT_NE(other.folder(), store.folder());
}

TEST_F(OfflineStoreTest, IdsFromTheServerNeverBecomePaths)
{
    const std::wstring hostile[] = {L"../../../etc/passwd", L"/abs", L"a/b", std::wstring(L"nul\0x", 5), L".."};
    for (const auto& id : hostile)
        ASSERT_TRUE(store.put("dept", id, record("x")));
    const QStringList files = storedFiles(store);
    EXPECT_EQ(files.size(), int(std::size(hostile)));
    for (const QString& f : files)
        EXPECT_TRUE(f.startsWith("dept-") && f.endsWith(".json")) << f.toStdString();
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"OfflineStore"});
}

TEST_F(OfflineStoreTest, ABrokenFileIsIgnoredAndReplaced)
{
    ASSERT_TRUE(store.put("dept", L"P001", record("一号项目")));
    const QString path = QString::fromStdWString(store.folder()) + "/" + storedFiles(store)[0];
    const QByteArray whole = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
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
    ASSERT_TRUE(store.put("dept", L"P001", record("新的")));
    web::json::value data;
    std::int64_t storedAt = 0;
    ASSERT_TRUE(store.get("dept", L"P001", data, storedAt));
    EXPECT_EQ(data.at("data").at("name").as_string(), "新的");
}

TEST(OfflineStoreWithoutRoot, StoresNothing)
{
    OfflineStore store(L"", "http://127.0.0.1/rs");
    web::json::value data;
    std::int64_t storedAt = 0;
    EXPECT_FALSE(store.put("dept", L"P001", record("x")));
    EXPECT_FALSE(store.get("dept", L"P001", data, storedAt));
}

}  // namespace
