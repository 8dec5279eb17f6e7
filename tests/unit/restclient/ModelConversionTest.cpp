/*
 * Checks how the generated models convert to and from JSON and multipart form parts, together with
 * the ModelBase helpers for scalar parts, file parts and Base64. A table of model cases pairs each
 * type with round-trip template instantiations and a JSON text that sets every field, so one loop
 * per format covers all models. The remaining tests each pin one rule: which fields are written,
 * how mismatched JSON values are read, the exact multipart bytes, and Base64 output and errors.
 * Results are compared as serialized strings, so key order and number formatting are part of what
 * is checked.
 */
#include "RestTestSupport.h"

#include "model/CityInfo.h"
#include "model/CountyInfo.h"
#include "model/DeptDetailInfo.h"
#include "model/DeptEditParam.h"
#include "model/DeptEffectImageInfo.h"
#include "model/DeptEffectImageNameCheckParam.h"
#include "model/DeptEffectImageResult.h"
#include "model/DeptEffectImageSaveParam.h"
#include "model/FileDownloadInfo.h"
#include "model/Node.h"
#include "model/Object.h"
#include "model/OrgIdKeyParam.h"
#include "model/ProjSummaryInfo.h"
#include "model/ProjSummaryParam.h"
#include "model/ProviceCityCounty.h"
#include "model/ProviceInfo.h"
#include "model/ResponseResultDeptDetailInfo.h"
#include "model/ResponseResultListDeptEffectImageResult.h"
#include "model/ResponseResultListString.h"
#include "model/ResponseResultProviceCityCounty.h"
#include "model/ResponseResultString.h"
#include "model/SummaryInfoEditParam.h"
#include "model/UserPortraitParam.h"
#include "model/UserPortraitVo.h"
#include "model/UsersOfRoleQueryParam.h"
#include "model/UsersOfRoleVo.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace io::swagger::client::model;

namespace {

// Parses text into a fresh T and serializes it again. The result equals text only if every key is
// read, kept set and written back in the same order and format.
template <class T>
std::string roundTripJson(const std::string& text)
{
    T model;
    model.fromJson(web::json::value::parse(text));
    return model.toJson().serialize();
}

// Sends the model through a form with the fixed boundary "B" under the prefix "p", then reads it
// into a second T. Only what survives the parts reaches the JSON the caller compares.
template <class T>
std::string roundTripMultipart(const std::string& text)
{
    T source;
    source.fromJson(web::json::value::parse(text));
    auto multipart = std::make_shared<MultipartFormData>("B");
    source.toMultipart(multipart, "p");
    T copy;
    copy.fromMultipart(multipart, "p");
    return copy.toJson().serialize();
}

// One row per model: the type name for SCOPED_TRACE, the two round-trip functions instantiated for
// that type, and the full JSON text.
struct ModelCase
{
    const char* model;
    std::string (*json)(const std::string&);
    std::string (*multipart)(const std::string&);
    std::string text; // every field set, keys in declaration order
};

// #T turns the type into its name for the trace. text may be any expression giving std::string, as
// the concatenations with kDept and kImage are.
#define MODEL_CASE(T, text) {#T, &roundTripJson<T>, &roundTripMultipart<T>, text}

// Shared by DeptDetailInfo and DeptEditParam. DeptEditParam appends deptId after these keys, so
// its declared order must put deptId last.
const std::string kDept =
    R"("name":"项目","managerName":"m","mobile":"138","startDateStr":"2024-01-01","endDateStr":"2025-01-01",)"
    R"("countyId":3,"cityId":2,"provinceId":1,"area":12.5,"mileage":"K1+200","contractType":4,"status":5,)"
    R"("buildOrg":"b","proxyOrg":"p","surveyOrg":"s","designOrg":"d","supervisorOrg":"v","constructionOrg":"c",)"
    R"("costConsultation":"cc","bimConsultation":"bc","deptType":6,"deptProperties":7,"remarks":"r",)"
    R"("approvalNum":"an","projectNum":"pn","totalInvestment":1000000.25,"taxesChargeType":8)";
// fileSize 5000000000 is above the int32 range, so its exact round trip also checks that the field
// is not narrowed to 32 bits.
const std::string kImage = R"("fileName":"a.jpg","fileUuid":"u","fileMd5":"m","fileSize":5000000000,"cover":true)";

// The nested cases check that models inside models and lists keep their own key order too. These
// are Node children two levels deep, lists inside params and the data of ResponseResult envelopes.
const ModelCase kModelCases[] = {
    MODEL_CASE(DeptDetailInfo, "{" + kDept + "}"),
    MODEL_CASE(DeptEditParam, "{" + kDept + R"(,"deptId":"D1"})"),
    MODEL_CASE(OrgIdKeyParam, R"({"unid":"u","deptId":"d","type":6})"),
    MODEL_CASE(ProjSummaryInfo, R"({"uuidKey":"k","parentKey":"p","type":1,"name":"n","value":"v"})"),
    MODEL_CASE(ProjSummaryParam, R"({"uuidKey":"k","value":"v"})"),
    MODEL_CASE(SummaryInfoEditParam,
               R"({"keyParam":{"unid":"u","deptId":"d","type":6},"summaryInfos":[{"uuidKey":"k","value":"v"}]})"),
    MODEL_CASE(Node, R"({"name":"n","value":"v","type":3,"parId":"p","children":[{"name":"c","children":[{"type":6}]}]})"),
    MODEL_CASE(DeptEffectImageInfo, "{" + kImage + "}"),
    MODEL_CASE(DeptEffectImageResult, "{" + kImage
                   + R"(,"id":"i","createUser":"cu","createTime":1700000000000,"updateUser":"uu","updateTime":1700000000001})"),
    MODEL_CASE(DeptEffectImageSaveParam,
               R"({"deptId":"d","orgId":"o","orgType":3,"deptEffectImageInfos":[{)" + kImage + "}]}"),
    MODEL_CASE(DeptEffectImageNameCheckParam, R"({"orgId":"o","effectImageNames":["a.jpg","b.jpg"]})"),
    MODEL_CASE(FileDownloadInfo,
               R"({"downloadUrls":["http://x/1"],"fileName":"f","fileMD5":"m","fileSize":7,"fileUUID":"u","fileType":2})"),
    MODEL_CASE(ProviceCityCounty, R"({"provices":[{"provinceId":11,"province":"北京"}],)"
                                  R"("citys":[{"cityId":1101,"city":"市辖区","proviceId":11}],)"
                                  R"("countys":[{"countyId":110101,"cityId":1101,"county":"东城区"}]})"),
    MODEL_CASE(ProviceInfo, R"({"provinceId":11,"province":"p"})"),
    MODEL_CASE(CityInfo, R"({"cityId":1,"city":"c","proviceId":11})"),
    MODEL_CASE(CountyInfo, R"({"countyId":1,"cityId":2,"county":"c"})"),
    MODEL_CASE(UserPortraitParam, R"({"username":"u","fileUUID":"f","fileName":"n","fileSize":12,"md5":"m"})"),
    MODEL_CASE(UserPortraitVo, R"({"userName":"u","realName":"r","portraitUuid":"p"})"),
    MODEL_CASE(UsersOfRoleQueryParam, R"({"deptId":"d","searchKey":"s"})"),
    MODEL_CASE(UsersOfRoleVo, R"({"role":"r","users":[{"userName":"u"}]})"),
    MODEL_CASE(ResponseResultDeptDetailInfo, R"({"code":200,"msg":"ok","data":{"name":"n","area":1.5}})"),
    MODEL_CASE(ResponseResultString, R"({"code":500,"msg":"bad","data":"x"})"),
    MODEL_CASE(ResponseResultListString, R"({"code":200,"msg":"","data":["a","b"]})"),
    MODEL_CASE(ResponseResultListDeptEffectImageResult, R"({"code":200,"msg":"m","data":[{"cover":false,"id":"i"}]})"),
    MODEL_CASE(ResponseResultProviceCityCounty, R"({"code":200,"msg":"m","data":{"provices":[{"provinceId":1}]}})"),
};

} // namespace

// Compares the whole serialized string with the input, so a missing key, a reordered key or a
// reformatted number each fails the case.
TEST(ModelJson, EveryModelRoundTripsWithKeysInDeclarationOrder)
{
    for (const auto& c : kModelCases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(c.json(c.text), c.text);
    }
}

TEST(ModelMultipart, EveryModelRoundTripsThroughParts)
{
    for (const auto& c : kModelCases) {
        SCOPED_TRACE(c.model);
        EXPECT_EQ(c.multipart(c.text), c.text);
    }
}

// deptId is set before name, yet name is written first, so the order is the declaration order, not
// the order of the setter calls. unsetName removes name again. A fresh model writes {} while its
// getters return zero values, for example 0.0 from getArea().
TEST(ModelJson, OnlySetFieldsAreWrittenInDeclarationOrder)
{
    DeptEditParam param;
    param.setDeptId("D1");
    param.setName("N");
    EXPECT_EQ(param.toJson().serialize(), R"({"name":"N","deptId":"D1"})");

    param.unsetName();
    EXPECT_FALSE(param.nameIsSet());
    EXPECT_EQ(param.toJson().serialize(), R"({"deptId":"D1"})");

    DeptDetailInfo empty;
    EXPECT_EQ(empty.toJson().serialize(), "{}");
    EXPECT_FALSE(empty.areaIsSet());
    EXPECT_EQ(empty.getArea(), 0.0);
}

TEST(ModelJson, EmptyArraysAreOmittedAndNullModelsWrittenAsNull)
{
    DeptEffectImageSaveParam save;
    // A list that is set but empty is left out entirely rather than written as [].
    save.setDeptEffectImageInfos({});
    EXPECT_EQ(save.toJson().serialize(), "{}");

    SummaryInfoEditParam edit;
    auto key = std::make_shared<OrgIdKeyParam>();
    key->setUnid("u");
    edit.setKeyParam(key);
    EXPECT_EQ(edit.toJson().serialize(), R"({"keyParam":{"unid":"u"}})");

    edit.setKeyParam(nullptr);
    // A model field set to nullptr is still written, as an explicit null.
    EXPECT_EQ(edit.toJson().serialize(), R"({"keyParam":null})");
}

TEST(ModelJson, ReadingConvertsOrZeroesEachValue)
{
    struct Case
    {
        const char* what;
        std::string json;
        void (*check)(const std::string&);
    };
    const Case cases[] = {
        {"null code is zero and set", R"({"code":null,"data":null})",
         [](const std::string& text) {
             ResponseResultDeptDetailInfo envelope;
             envelope.fromJson(web::json::value::parse(text));
             // A JSON null for an int field reads as 0 and counts as set. A null model field
             // leaves data unset and nullptr, and the absent msg stays unset.
             EXPECT_TRUE(envelope.codeIsSet());
             EXPECT_EQ(envelope.getCode(), 0);
             EXPECT_FALSE(envelope.dataIsSet());
             EXPECT_EQ(envelope.getData(), nullptr);
             EXPECT_FALSE(envelope.msgIsSet());
         }},
        {"int32 given 2.5, double given 100", R"({"countyId":2.5,"area":100,"totalInvestment":100.5,"name":7})",
         [](const std::string& text) {
             DeptDetailInfo info;
             info.fromJson(web::json::value::parse(text));
             // 2.5 given to an int32 field becomes 0, not 2, and is still set. The integer 100
             // converts for a double, and the number 7 given to a string field yields an empty but
             // set string.
             EXPECT_TRUE(info.countyIdIsSet());
             EXPECT_EQ(info.getCountyId(), 0);
             EXPECT_DOUBLE_EQ(info.getArea(), 100.0);
             EXPECT_DOUBLE_EQ(info.getTotalInvestment(), 100.5);
             EXPECT_TRUE(info.nameIsSet());
             EXPECT_EQ(info.getName(), "");
         }},
        {"int64 and absent bool", R"({"fileSize":1048576,"createTime":1.7e12})",
         [](const std::string& text) {
             DeptEffectImageResult image;
             image.fromJson(web::json::value::parse(text));
             // 1.7e12 is a JSON double, yet it reads as the int64 1700000000000. The absent cover
             // stays unset and false.
             EXPECT_EQ(image.getFileSize(), int64_t(1048576));
             EXPECT_EQ(image.getCreateTime(), int64_t(1700000000000));
             EXPECT_FALSE(image.coverIsSet());
             EXPECT_FALSE(image.getCover());
         }},
        {"int64 outside its range reads as 0", R"([{"fileSize":1e20,"createTime":-1e300},{"fileSize":18446744073709551615,"createTime":-2.9}])",
         [](const std::string& text) {
             const auto images = web::json::value::parse(text).as_array();
             DeptEffectImageResult huge, unsignedMax;
             huge.fromJson(images.at(0));
             unsignedMax.fromJson(images.at(1));
             // 1e20, -1e300 and 18446744073709551615 all lie outside int64 and read as 0. -2.9 is
             // in range and truncates toward zero to -2.
             EXPECT_EQ(huge.getFileSize(), 0);
             EXPECT_EQ(huge.getCreateTime(), 0);
             EXPECT_EQ(unsignedMax.getFileSize(), 0);
             EXPECT_EQ(unsignedMax.getCreateTime(), -2);
         }},
        {"null and absent children", R"([{"name":"a"},{"children":[null,{"name":"b"}]},{"children":null}])",
         [](const std::string& text) {
             const auto nodes = web::json::value::parse(text).as_array();
             Node leaf, parent, nullChildren;
             leaf.fromJson(nodes.at(0));
             parent.fromJson(nodes.at(1));
             nullChildren.fromJson(nodes.at(2));
             // Absent children give an empty, unset list. A null element is kept as nullptr, so
             // the list still has size 2. A null list reads as empty.
             EXPECT_TRUE(leaf.getChildren().empty());
             EXPECT_FALSE(leaf.childrenIsSet());
             ASSERT_EQ(parent.getChildren().size(), 2u);
             EXPECT_EQ(parent.getChildren()[0], nullptr);
             ASSERT_NE(parent.getChildren()[1], nullptr);
             EXPECT_EQ(parent.getChildren()[1]->getName(), "b");
             EXPECT_TRUE(nullChildren.getChildren().empty());
         }},
        {"city names its province by proviceId only", R"({"cityId":5,"provinceId":99,"proviceId":11})",
         [](const std::string& text) {
             CityInfo city;
             city.fromJson(web::json::value::parse(text));
             // The provinceId key is ignored; only proviceId feeds getProviceId, so 11 is read,
             // not 99.
             EXPECT_EQ(city.getProviceId(), 11);
         }},
        {"a second read replaces lists", R"({"effectImageNames":["a",null,3]})",
         [](const std::string& text) {
             DeptEffectImageNameCheckParam check;
             check.fromJson(web::json::value::parse(text));
             // The same text read twice yields three names, not six, so a read replaces the list.
             // The non-string elements null and 3 become empty strings.
             check.fromJson(web::json::value::parse(text));
             EXPECT_EQ(check.getEffectImageNames(), (std::vector<utility::string_t>{"a", "", ""}));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(c.json);
    }
}

TEST(ModelJson, FreeFormObjectKeepsOnlyObjects)
{
    // Object keeps a JSON object as given and falls back to {} when handed a non-object such as
    // [1,2].
    Object object;
    EXPECT_EQ(object.toJson().serialize(), "{}");
    object.fromJson(web::json::value::parse(R"([1,2])"));
    EXPECT_EQ(object.toJson().serialize(), "{}");
    object.fromJson(web::json::value::parse(R"({"a":1})"));
    EXPECT_EQ(object.toJson().serialize(), R"({"a":1})");

    auto multipart = std::make_shared<MultipartFormData>("B");
    // Written under the prefix "p" it lands in the part p.object with JSON content type. It is
    // read back with "p." including the dot, unlike the table's round trip, which passes "p" both
    // ways.
    object.toMultipart(multipart, "p");
    ASSERT_TRUE(multipart->hasContent("p.object"));
    EXPECT_EQ(multipart->getContent("p.object")->getContentType(), "application/json");
    Object copy;
    copy.fromMultipart(multipart, "p.");
    EXPECT_EQ(copy.toJson().serialize(), R"({"a":1})");
}

TEST(ModelMultipart, PartsCarryPrefixedNamesAndTexts)
{
    DeptEffectImageSaveParam save;
    save.setOrgId("o");
    save.setOrgType(3);
    auto image = std::make_shared<DeptEffectImageInfo>();
    image->setCover(true);
    save.setDeptEffectImageInfos({image});
    SummaryInfoEditParam edit;
    auto key = std::make_shared<OrgIdKeyParam>();
    key->setType(6);
    edit.setKeyParam(key);

    auto multipart = std::make_shared<MultipartFormData>("B");
    save.toMultipart(multipart, "save");
    edit.toMultipart(multipart, "edit.");

    // Returns the part's text, or "<missing>" when no part has that name, so an absent part fails
    // the comparison with a readable value.
    auto text = [&](const std::string& name) {
        auto part = multipart->getContent(name);
        return part ? ModelBase::stringFromHttpContent(part) : std::string("<missing>");
    };
    EXPECT_EQ(text("save.orgId"), "o");
    // Numbers become their decimal text, so 3 is stored as "3", and the unset deptId gets no part
    // at all.
    EXPECT_EQ(text("save.orgType"), "3");
    EXPECT_FALSE(multipart->hasContent("save.deptId"));
    // A list of models travels as one JSON part holding the array, not as one part per element.
    EXPECT_EQ(text("save.deptEffectImageInfos"), R"([{"cover":true}])");
    EXPECT_EQ(multipart->getContent("save.deptEffectImageInfos")->getContentType(), "application/json");
    // A nested model is written under its own key, without the outer prefix.
    EXPECT_EQ(text("keyParam.type"), "6");
    EXPECT_EQ(multipart->getContent("save.orgId")->getContentDisposition(), "form-data");
}

// Pins the exact bytes. Output starts with a CRLF. Each part gets the delimiter --B, a
// Content-Disposition with its name and, for a file, its filename. A Content-Type line appears
// only when one is set, then a blank line and the data. The form ends with --B-- and a CRLF.
TEST(ModelMultipart, BodyBytesAreExact)
{
    MultipartFormData multipart("B");
    auto part = ModelBase::toHttpContent("a", utility::string_t("x"));
    multipart.add(part);
    std::ostringstream out;
    multipart.writeTo(out);
    EXPECT_EQ(out.str(), "\r\n--B\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nx\r\n--B--\r\n");

    // Written twice, the part's data is still complete: each write starts from the stream's start.
    std::ostringstream again;
    multipart.writeTo(again);
    EXPECT_EQ(again.str(), out.str());

    auto file = std::make_shared<HttpContent>();
    file->setContentDisposition("form-data");
    file->setName("a");
    file->setFileName("f.txt");
    file->setContentType("text/plain");
    file->setData(std::make_shared<std::stringstream>("y"));
    multipart.add(file);
    std::ostringstream both;
    multipart.writeTo(both);
    EXPECT_EQ(both.str(), "\r\n--B\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nx"
                          "\r\n--B\r\nContent-Disposition: form-data; name=\"a\"; filename=\"f.txt\"\r\n"
                          "Content-Type: text/plain\r\n\r\ny\r\n--B--\r\n");
    // With two parts named "a", getContent returns the one added later, file. An unknown name
    // gives false and nullptr.
    EXPECT_EQ(multipart.getContent("a"), file);
    EXPECT_FALSE(multipart.hasContent("b"));
    EXPECT_EQ(multipart.getContent("b"), nullptr);
}

TEST(ModelMultipart, DefaultBoundaryIsAFreshVersion4Uuid)
{
    // Only the default constructor draws a boundary; the others here pass "B".
    MultipartFormData first;
    MultipartFormData second;
    const std::string boundary = first.getBoundary();
    // 36 characters, lower-case hex with dashes at 8, 13, 18 and 23, and the version digit 4 at
    // index 14.
    ASSERT_EQ(boundary.size(), 36u);
    for (size_t i = 0; i < boundary.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23)
            EXPECT_EQ(boundary[i], '-');
        else
            EXPECT_TRUE(std::isdigit(boundary[i]) || (boundary[i] >= 'a' && boundary[i] <= 'f')) << boundary;
    }
    EXPECT_EQ(boundary[14], '4');
    EXPECT_NE(first.getBoundary(), second.getBoundary());
}

TEST(ModelMultipart, ScalarPartsReadBack)
{
    // Each scalar written to a part reads back equal: int64 beyond the int32 range, a double with
    // no exact binary form, and a date through ISO 8601 text. A bool read accepts the part written
    // from int32 1.
    EXPECT_EQ(ModelBase::int64_tFromHttpContent(ModelBase::toHttpContent("n", int64_t(-5000000000))), -5000000000);
    EXPECT_EQ(ModelBase::int32_tFromHttpContent(ModelBase::toHttpContent("n", int32_t(42))), 42);
    EXPECT_DOUBLE_EQ(ModelBase::doubleFromHttpContent(ModelBase::toHttpContent("n", 0.1)), 0.1);
    EXPECT_TRUE(ModelBase::boolFromHttpContent(ModelBase::toHttpContent("n", int32_t(1))));
    const auto when = utility::datetime::from_string("2024-03-05T06:07:08Z", utility::datetime::ISO_8601);
    EXPECT_EQ(ModelBase::dateFromHttpContent(ModelBase::toHttpContent("n", when)).to_string(utility::datetime::ISO_8601),
              "2024-03-05T06:07:08Z");
    const auto json = ModelBase::valueFromHttpContent(ModelBase::toHttpContent("n", web::json::value::parse(R"([1,"a"])")));
    EXPECT_EQ(json.serialize(), R"([1,"a"])");
}

TEST(Base64, EncodesBytesAsUnsignedAndDecodesBack)
{
    // The input bytes 00, 80 and ff must encode as AID/, which holds only if bytes are handled as
    // unsigned. Inputs of 3, 2, 1 and 0 bytes give no padding, one '=', two '=' and empty output.
    EXPECT_EQ(ModelBase::toBase64(std::make_shared<std::stringstream>(std::string("\x00\x80\xff", 3))), "AID/");
    EXPECT_EQ(ModelBase::toBase64(utility::string_t("abc")), "YWJj");
    EXPECT_EQ(ModelBase::toBase64(utility::string_t("ab")), "YWI=");
    EXPECT_EQ(ModelBase::toBase64(utility::string_t("a")), "YQ==");
    EXPECT_EQ(ModelBase::toBase64(utility::string_t("")), "");

    struct Case
    {
        std::string encoded;
        std::string bytes;
    };
    // Decoding also takes unpadded input, so YWI gives ab, and several groups in a row such as
    // YWJjYQ==.
    const Case cases[] = {{"AID/", std::string("\x00\x80\xff", 3)}, {"YWJj", "abc"}, {"YWI=", "ab"},
                          {"YQ==", "a"}, {"", ""}, {"YWJjYQ==", "abca"}, {"YWI", "ab"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(resttest::readAll(*ModelBase::fromBase64(c.encoded)), c.bytes);
    }
}

TEST(Base64, RejectsBadInputWithTheLibraryError)
{
    struct Case
    {
        std::string encoded;
        std::string message;
    };
    // Each bad input must throw json_exception with this exact text. The causes are a character
    // outside the alphabet, a space included, padding in the wrong place or number, and a single
    // leftover character as in YWJjY.
    const Case cases[] = {
        {"YW*j", "Non-Valid Character in Base 64!"},
        {"YW J", "Non-Valid Character in Base 64!"},
        {"Y===", "Invalid Padding in Base 64!"},
        {"YQ==YWJj", "Invalid Padding in Base 64!"},
        {"YQ=x", "Invalid Padding in Base 64!"},
        {"YWJjY", "Invalid Padding in Base 64!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        try {
            ModelBase::fromBase64(c.encoded);
            ADD_FAILURE() << "accepted";
        } catch (const web::json::json_exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(Base64, PythonDecodesWhatWeEncode)
{
    // Encodes all 256 byte values at lengths 256, 255 and 254, one line each. Python's strict
    // b64decode then reads the lines from a temporary file, and its hex output is compared with
    // hex built here.
    std::string bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(char(i));
    std::string encoded;
    // Three lengths cover the two padded endings and the unpadded one.
    for (size_t length : {bytes.size(), bytes.size() - 1, bytes.size() - 2})
        encoded += ModelBase::toBase64(std::make_shared<std::stringstream>(bytes.substr(0, length))) + "\n";

    const std::string file = resttest::writeTempFile(encoded);
    const std::string script = R"PY(
import sys, base64
for line in open(sys.argv[1]).read().split():
    print(base64.b64decode(line, validate=True).hex())
)PY";
    const std::string decoded = resttest::runPython(script, file);
    std::remove(file.c_str());

    std::string expected;
    // High nibble first, in lower case, matching what Python's hex() prints.
    static const char hex[] = "0123456789abcdef";
    for (size_t length : {bytes.size(), bytes.size() - 1, bytes.size() - 2}) {
        for (size_t i = 0; i < length; ++i) {
            expected.push_back(hex[uint8_t(bytes[i]) >> 4]);
            expected.push_back(hex[uint8_t(bytes[i]) & 15]);
        }
        expected.push_back('\n');
    }
    EXPECT_EQ(decoded, expected);
}

TEST(ModelJson, FilePartsTravelAsBase64)
{
    auto part = std::make_shared<HttpContent>();
    part->setContentDisposition("form-data");
    part->setContentType("image/png");
    part->setFileName("a.png");
    part->setData(std::make_shared<std::stringstream>(std::string("\x00\x80\xff", 3)));

    // A file part becomes a JSON object with four keys, its data as Base64. fileFromJson restores
    // the name, the type and the exact bytes.
    const auto json = ModelBase::toJson(part);
    EXPECT_EQ(json.serialize(),
              R"({"ContentDisposition":"form-data","ContentType":"image/png","FileName":"a.png","InputStream":"AID/"})");
    const auto back = ModelBase::fileFromJson(json);
    EXPECT_EQ(back->getFileName(), "a.png");
    EXPECT_EQ(back->getContentType(), "image/png");
    EXPECT_EQ(resttest::readAll(*back->getData()), std::string("\x00\x80\xff", 3));

    const auto copy = ModelBase::toHttpContent("upload", part);
    EXPECT_EQ(copy->getName(), "upload");
    EXPECT_EQ(copy->getFileName(), "a.png");
    // toHttpContent with a file part renames it but shares the same data stream, as the pointer
    // comparison shows.
    EXPECT_EQ(copy->getData(), part->getData());
}
