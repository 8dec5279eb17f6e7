/*
 * Integration tests for the file store behind /rs/files: uploading, downloading, metadata, key
 * checks and the upload size limit. One server is started for the suite with a 1 MiB upload limit,
 * and each test gets its own ServerApi client. An upload answers with a 32-character key, an MD5
 * and a size, and the bytes are stored in the data directory's files folder under that key. The
 * tests check that neither client file names nor request paths can reach any file outside that
 * folder.
 */
#include "ServerApi.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

using namespace overview::testing;

namespace {

class FileStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ServerProcessOptions options;
        // Sets the limit that the size tests rely on: 1 MiB, that is 1024 * 1024 bytes.
        options.extraArgs = {"--max-upload-mb", "1"};
        server = std::make_unique<OverviewServerProcess>(options);
    }
    static void TearDownTestSuite() { server.reset(); }
    void SetUp() override { api = std::make_unique<ServerApi>(*server); }

    static std::unique_ptr<OverviewServerProcess> server;
    std::unique_ptr<ServerApi> api;
};
std::unique_ptr<OverviewServerProcess> FileStoreTest::server;

// 3000 bytes cycling through all 256 byte values, so every value, NUL included, must survive the
// round trip.
std::string allBytes()
{
    std::string bytes;
    for (int i = 0; i < 3000; ++i)
        bytes += static_cast<char>(i % 256);
    return bytes;
}

TEST_F(FileStoreTest, UploadReturnsKeyMd5AndSizeAndDownloadGivesSameBytes)
{
    // Four JPEG-start bytes are put in front, giving 3004 bytes in all, and the download is
    // expected back as image/jpeg.
    const std::string bytes = "\xff\xd8\xff\xe0" + allBytes();
    const Json answer = api->upload(bytes, "照片.jpg");
    ASSERT_EQ(answer["code"], 200);
    const Json &data = answer["data"];
    const std::string key = data["fileUuid"];
    EXPECT_EQ(key.size(), 32u);
    EXPECT_EQ(data["fileSize"], bytes.size());
    EXPECT_EQ(data["fileName"], "照片.jpg");
    EXPECT_EQ(data["fileMd5"].get<std::string>().size(), 32u);

    auto res = api->get("/rs/files/" + key);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, bytes);
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/jpeg");

    const Json info = api->getJson("/rs/files/" + key + "/info");
    EXPECT_EQ(info["data"]["fileMd5"], data["fileMd5"]);
}

TEST_F(FileStoreTest, KnownMd5OfUpload)
{
    const Json data = api->upload("abc", "a.txt")["data"];
    // The well-known MD5 of "abc" pins down the digest format: lowercase hex over the file bytes.
    EXPECT_EQ(data["fileMd5"], "900150983cd24fb0d6963f7d28e17f72");
    auto res = api->get("/rs/files/" + data["fileUuid"].get<std::string>());
    ASSERT_TRUE(res);
    // A .txt upload of plain bytes downloads as application/octet-stream.
    EXPECT_EQ(res->get_header_value("Content-Type"), "application/octet-stream");
}

TEST_F(FileStoreTest, ClientFileNameNeverBecomesAPath)
{
    const Json data = api->upload("payload", "../../escape.png")["data"];
    // Directory parts of the client name are dropped; only the key decides where the bytes are
    // stored.
    EXPECT_EQ(data["fileName"], "escape.png");
    const std::filesystem::path files = std::filesystem::path(server->dataDir()) / "files";
    EXPECT_TRUE(std::filesystem::exists(files / data["fileUuid"].get<std::string>()));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(server->dataDir()).parent_path() / "escape.png"));
}

TEST_F(FileStoreTest, PathTraversalAndBadKeysAreRefused)
{
    // A file beside the store that a traversal would reach.
    std::ofstream(std::filesystem::path(server->dataDir()) / "secret.txt") << "secret";
    // Plain, percent-encoded and backslash traversals, an uppercase key, a 31-character key and
    // the database file name must all fail with a status of 400 or above.
    const char *paths[] = {
        "/rs/files/..",
        "/rs/files/..%2Fsecret.txt",
        "/rs/files/%2e%2e%2fsecret.txt",
        "/rs/files/../secret.txt",
        "/rs/files/..%2F..%2F..%2Fetc%2Fpasswd",
        "/rs/files/%2Fetc%2Fpasswd",
        "/rs/files/0123456789ABCDEF0123456789ABCDEF",
        "/rs/files/0123456789abcdef0123456789abcde",
        "/rs/files/overview.db",
        "/rs/files/..%5Coverview.db",
    };
    for (const char *path : paths) {
        SCOPED_TRACE(path);
        auto res = api->get(path);
        ASSERT_TRUE(res);
        EXPECT_GE(res->status, 400);
        EXPECT_EQ(res->body.find("secret"), std::string::npos);
        // Neither the planted file's text nor the SQLite database header may appear in any error
        // body.
        EXPECT_EQ(res->body.find("SQLite"), std::string::npos);
    }
    // A key in the valid 32-character lowercase form that names no stored file gives 404.
    auto missing = api->get("/rs/files/0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
}

TEST_F(FileStoreTest, UploadErrors)
{
    httplib::Client http("127.0.0.1", server->port());
    http.set_read_timeout(30);
    // Wrong field name.
    httplib::MultipartFormDataItems wrongField = {{"upload", "x", "x.png", "image/png"}};
    // The multipart part is named "upload" rather than "file", and the server refuses it with code
    // 400.
    auto res = http.Post("/rs/files", api->headers(), wrongField);
    ASSERT_TRUE(res);
    EXPECT_EQ(Json::parse(res->body)["code"], 400);
    // Not multipart at all.
    res = api->post("/rs/files", "{}");
    ASSERT_TRUE(res);
    EXPECT_EQ(Json::parse(res->body)["code"], 400);
}

TEST_F(FileStoreTest, UploadOverTheLimitIsRefused)
{
    // One byte over the 1 MiB limit; both refused uploads exceed 1 MiB, so the final directory
    // scan counts any stored file that large as a leftover.
    const std::string tooBig(1024 * 1024 + 1, 'x');
    httplib::Client http("127.0.0.1", server->port());
    http.set_read_timeout(30);
    httplib::MultipartFormDataItems items = {{"file", tooBig, "big.bin", "application/octet-stream"}};
    auto res = http.Post("/rs/files", api->headers(), items);
    ASSERT_TRUE(res);
    // allow_exceptions is false, so a non-JSON answer becomes a discarded value and fails the
    // check instead of throwing.
    const Json body = Json::parse(res->body, nullptr, false);
    EXPECT_EQ(body["code"], 413);

    // Three times the limit, large enough that the server may stop reading before the end.
    const std::string wayTooBig(3 * 1024 * 1024, 'y');
    httplib::MultipartFormDataItems huge = {{"file", wayTooBig, "huge.bin", "application/octet-stream"}};
    res = http.Post("/rs/files", api->headers(), huge);
    // The server may answer 413 or close the connection before reading it all.
    EXPECT_TRUE(!res || res->status == 413);

    // Only the files of the other tests are in the store: no refused upload left a file behind.
    for (const auto &entry : std::filesystem::directory_iterator(std::filesystem::path(server->dataDir()) / "files"))
        EXPECT_LT(entry.file_size(), 1024u * 1024u) << entry.path();
}

} // namespace
