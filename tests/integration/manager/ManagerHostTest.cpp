// The operations that only talk to host managers: project, org names, uploads, the
// function-use log and document operations, with and without the managers present.

#include "ManagerTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

namespace {

using namespace mgrtest;
using VERIZIRERUV::CDeptSurveyMgr;
using VERIZIRERUV::kDeptSurveyMgrKey;
using VERIZIRERUV::StEffectImageData;

// No server here. Each test gets fresh host managers, and resetting one makes it absent to the
// manager.
class ManagerHostTest : public ::testing::Test
{
protected:
    TempRoot root;
    HostManagers host;
    CDeptSurveyMgr mgr{kDeptSurveyMgrKey};
};

TEST_F(ManagerHostTest, CurrentProjectAndItsOrgName)
{
    host.curProject->projectId = L"P002";
    // The org name is looked up by the current project id, and each id asked for is recorded in
    // asked.
    host.orgDept->names[L"P002"] = L"城东学校扩建项目部";
    EXPECT_EQ(mgr.GetCurProjectId(), L"P002");
    EXPECT_EQ(mgr.GetCurProjectOrgName(), L"城东学校扩建项目部");
    EXPECT_EQ(host.orgDept->asked, std::vector<std::wstring>{L"P002"});

    // Without the org manager only the name is lost; the project id still comes through.
    host.orgDept.reset();
    EXPECT_EQ(mgr.GetCurProjectOrgName(), L"");
    EXPECT_EQ(mgr.GetCurProjectId(), L"P002");

    host.orgDept.emplace();
    // Without a current project nothing is looked up: both results are empty and asked stays
    // empty.
    host.curProject.reset();
    EXPECT_EQ(mgr.GetCurProjectOrgName(), L"");
    EXPECT_EQ(mgr.GetCurProjectId(), L"");
    EXPECT_TRUE(host.orgDept->asked.empty());
}

TEST_F(ManagerHostTest, FunctionLogGetsMenuPathThenFunctionName)
{
    mgr.WriteFunctionLog(L"项目→项目概况→上传", L"上传效果图");
    ASSERT_EQ(host.functionLog->entries.size(), 1u);
    EXPECT_EQ(host.functionLog->entries[0].first, L"项目→项目概况→上传");
    EXPECT_EQ(host.functionLog->entries[0].second, L"上传效果图");

    // With loggerOn false the call is dropped, and the entry count stays 1.
    host.functionLog->loggerOn = false;
    mgr.WriteFunctionLog(L"a", L"b");
    EXPECT_EQ(host.functionLog->entries.size(), 1u);

    host.functionLog.reset();
    EXPECT_NO_THROW(mgr.WriteFunctionLog(L"a", L"b"));
}

TEST_F(ManagerHostTest, DocumentOperationIsPassedThrough)
{
    // The handler's return value and the data it writes must both reach the caller unchanged.
    host.docOper->handler = [](int type, const std::wstring& param, boost::any& data) {
        data = std::wstring(L"answer to ") + param;
        return type == 7;
    };
    boost::any data = 1;
    EXPECT_TRUE(mgr.DocOperation(7, L"doc-1", data));
    EXPECT_EQ(boost::any_cast<std::wstring>(data), L"answer to doc-1");
    EXPECT_FALSE(mgr.DocOperation(8, L"doc-2", data));
    ASSERT_EQ(host.docOper->calls.size(), 2u);
    EXPECT_EQ(host.docOper->calls[1], std::make_pair(8, std::wstring(L"doc-2")));

    host.docOper.reset();
    // With no document manager the operation returns false.
    EXPECT_FALSE(mgr.DocOperation(7, L"doc-1", data));
}

// A host manager that throws must not take the GUI thread down with it.
TEST_F(ManagerHostTest, ThrowingHostManagerGivesAFailure)
{
    // The exception's message must end up in the log, and the call returns false.
    host.docOper->handler = [](int, const std::wstring&, boost::any&) -> bool { throw std::runtime_error("host broke"); };
    boost::any data;
    bool result = true;
    EXPECT_NO_THROW(result = mgr.DocOperation(1, L"x", data));
    EXPECT_FALSE(result);
    EXPECT_NE(root.log().find("host broke"), std::string::npos);
}

TEST_F(ManagerHostTest, UploadReportsWhatTheUploadManagerSays)
{
    // Created here, so this test alone has an upload manager. It records each request it receives.
    fakehost::FakeVelFileUploadMgr upload;
    const auto dir = root.path() / "选中的";
    std::filesystem::create_directories(dir);
    // The file name holds a space and non-ASCII characters to test path conversion.
    std::ofstream(dir / "效果 图.png", std::ios::binary) << "abc";
    const std::wstring local = Wide((dir / "效果 图.png").string());

    const StEffectImageData image = mgr.UploadEffectImageFile(local);
    ASSERT_EQ(upload.requests.size(), 1u);
    EXPECT_EQ(upload.requests[0].kind, BASEPACKAGE::kUploadStoreFile);
    EXPECT_EQ(upload.requests[0].localPath, local);
    EXPECT_EQ(image.localPath, local);
    // fileName is the last component of the local path.
    EXPECT_EQ(image.fileName, L"效果 图.png");
    EXPECT_EQ(image.fileUuid, L"key-1");
    EXPECT_EQ(image.fileMd5, L"900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(image.fileSize, 3);
    EXPECT_FALSE(image.isCover);

    // A failed upload is not detected here: the server's fields stay empty.
    upload.fail = true;
    const StEffectImageData failed = mgr.UploadEffectImageFile(local);
    // The name still comes from the local path, even though the upload failed.
    EXPECT_EQ(failed.fileName, L"效果 图.png");
    EXPECT_TRUE(failed.fileUuid.empty());
    EXPECT_TRUE(failed.fileMd5.empty());
    EXPECT_EQ(failed.fileSize, 0);
}

TEST_F(ManagerHostTest, MissingFileManagersGiveEmptyResults)
{
    // With no upload manager, the result is an empty record; even localPath is empty.
    const StEffectImageData uploaded = mgr.UploadEffectImageFile(L"/nowhere/a.png");
    EXPECT_TRUE(uploaded.localPath.empty());
    EXPECT_TRUE(uploaded.fileName.empty());
    EXPECT_TRUE(uploaded.fileUuid.empty());

    StEffectImageData image;
    image.fileName = L"a.png";
    image.fileMd5 = L"0123456789abcdef0123456789abcdef";
    image.fileUuid = L"k";
    // With no download manager, the cache lookup returns "" and writes nothing under root.
    EXPECT_EQ(mgr.GetEffectImageCacheFile(image, L"CacheFile/", L"DeptServeyCache"), L"");
    EXPECT_TRUE(root.files().empty());
}

}  // namespace
