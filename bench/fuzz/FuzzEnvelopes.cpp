// Response bodies as the REST client decodes them: each envelope, each bare array and the bare
// model, through the client's own decoding, then read the way the data manager reads them
// (every text through the manager's UTF-8 conversion).

#include "FuzzSupport.h"

#include "WideText.h"

#include "api/ApiOperation.h"
#include "model/DeptDetailInfo.h"
#include "model/DeptEffectImageResult.h"
#include "model/FileDownloadInfo.h"
#include "model/Node.h"
#include "model/ProjSummaryInfo.h"
#include "model/ProviceCityCounty.h"
#include "model/ResponseResultDeptDetailInfo.h"
#include "model/ResponseResultListDeptEffectImageResult.h"
#include "model/ResponseResultListString.h"
#include "model/ResponseResultProviceCityCounty.h"
#include "model/ResponseResultString.h"
#include "model/UsersOfRoleVo.h"

#include <functional>

namespace api = io::swagger::client::api;
namespace model = io::swagger::client::model;

namespace {

// Passed as the content type of every decode call below, so each body is read as JSON whatever
// bytes it holds.
const utility::string_t kJson = "application/json";

// The manager's conversion of a server text; it must not throw and must give Unicode scalar values.
void wide(const utility::string_t& text)
{
    // Anything this throws other than the JSON library's error escapes the fuzzer entry and counts
    // as a crash; the JSON error itself would be swallowed by decode, since wide is only called
    // inside its steps.
    const std::wstring w = VERIZIRERUV::FromClientText(text);
    for (const wchar_t c : w) {
        // Converted through an unsigned 32-bit value so that a negative wchar_t also fails the
        // check: -1 becomes 0xFFFFFFFF, which is above 0x10FFFF.
        const auto cp = static_cast<std::uint32_t>(c);
        // Scalar values run from 0 to 0x10FFFF, leaving out the surrogates 0xD800 to 0xDFFF;
        // 0xDC00 would fail here.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            fuzzsupport::fail("FromClientText gave a value that is no Unicode scalar value", text);
    }
}

// Decoding may refuse a body only the way the client documents: with the JSON library's error.
void decode(const std::function<void()>& step)
{
    // Only the JSON library's error ends a step quietly; any other exception leaves the fuzzer
    // entry, and libFuzzer keeps the input as a crash.
    try {
        step();
    } catch (const web::json::json_exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The same bytes are the body of every decode below, and each runs in its own decode call, so
    // one envelope refusing the body does not skip the rest.
    const utility::string_t text(reinterpret_cast<const char*>(data), size);
    decode([&] {
        const auto e = api::detail::decodeModel<model::ResponseResultDeptDetailInfo>(text, kJson, "getDeptDetailInfo");
        wide(e->getMsg());
        // A missing data object skips the field reads; the numeric fields are summed only so that
        // their getters are called.
        if (const auto d = e->getData()) {
            for (const auto& s : {d->getName(), d->getManagerName(), d->getMobile(), d->getStartDateStr(),
                                  d->getEndDateStr(), d->getMileage(), d->getBuildOrg(), d->getRemarks()})
                wide(s);
            (void)(d->getArea() + d->getTotalInvestment() + d->getProvinceId() + d->getTaxesChargeType());
        }
    });
    decode([&] {
        const auto e = api::detail::decodeModel<model::ResponseResultString>(text, kJson, "editDeptInfo");
        wide(e->getMsg());
        wide(e->getData());
    });
    decode([&] {
        const auto e = api::detail::decodeModel<model::ResponseResultListString>(text, kJson, "checkDeptEffectImageNames");
        for (const auto& s : e->getData())
            wide(s);
    });
    decode([&] {
        const auto e = api::detail::decodeModel<model::ResponseResultListDeptEffectImageResult>(text, kJson,
                                                                                               "getDeptEffectImages");
        // Null entries in the list are skipped before any getter is called on them.
        for (const auto& item : e->getData()) {
            if (!item)
                continue;
            for (const auto& s : {item->getFileName(), item->getFileUuid(), item->getFileMd5(), item->getId(),
                                  item->getCreateUser()})
                wide(s);
            (void)(static_cast<std::int32_t>(item->getFileSize()) + item->getCreateTime() / 1000 + item->getCover());
        }
    });
    decode([&] {
        const auto e = api::detail::decodeModel<model::ResponseResultProviceCityCounty>(text, kJson,
                                                                                       "getProviceCityCountyInfo");
        if (const auto t = e->getData()) {
            // Each of the three lists is walked the same way, skipping null entries.
            for (const auto& p : t->getProvices())
                if (p)
                    wide(p->getProvince());
            for (const auto& c : t->getCitys())
                if (c)
                    wide(c->getCity());
            for (const auto& c : t->getCountys())
                if (c)
                    wide(c->getCounty());
        }
    });
    decode([&] {
        // A bare array of models with no envelope around it; only its name and value texts are
        // converted.
        for (const auto& item : api::detail::decodeModelArray<model::ProjSummaryInfo>(text, kJson, "getSummaryInfos"))
            if (item) {
                wide(item->getName());
                wide(item->getValue());
            }
    });
    // These three are decoded only: the check is that they either refuse the body with the JSON
    // error or do not throw at all.
    decode([&] { api::detail::decodeModelArray<model::Node>(text, kJson, "getOrgList"); });
    decode([&] { api::detail::decodeModelArray<model::UsersOfRoleVo>(text, kJson, "searchUsersOfRole"); });
    decode([&] { api::detail::decodeModel<model::FileDownloadInfo>(text, kJson, "downloadPortrait"); });
    return 0;
}
