// Every wire model's fromJson on whatever JSON the input is, then a round trip: the JSON a model
// writes must read back into a model that writes the same JSON again.

#include "FuzzSupport.h"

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

namespace model = io::swagger::client::model;

namespace {

// Reads json into a T, writes it back out, reads that output into a fresh T and compares the two
// written texts; the input itself is never compared, so members the model does not carry do not
// count against it.
template <class T>
void roundTrip(const web::json::value& json)
{
    T first;
    // A refusal of the fuzzer's JSON is accepted and ends the check for this model only.
    try {
        first.fromJson(json);
    } catch (const web::json::json_exception&) {
        // The documented refusal, e.g. an array field that is no array.
        return;
    }
    const web::json::value written = first.toJson();
    // A new object rather than first again, so values left over from the first read cannot hide a
    // field that is missing from the written JSON.
    T second;
    // Outside the try: a model refusing the JSON it wrote itself throws out of the fuzzer entry
    // and counts as a crash.
    second.fromJson(written);
    const std::string again = second.toJson().serialize();
    // Compared as text, so any change in a member's value or type between the two writes fails.
    if (written.serialize() != again)
        fuzzsupport::fail("a model's JSON does not read back the same", again);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    web::json::value json;
    // Input that is not JSON at all reaches no model.
    if (!fuzzsupport::parse(data, size, json))
        return 0;
    // Every model gets the same parsed value; each call catches its own refusal, so one model
    // refusing does not keep the next from running.
    roundTrip<model::CityInfo>(json);
    roundTrip<model::CountyInfo>(json);
    roundTrip<model::DeptDetailInfo>(json);
    roundTrip<model::DeptEditParam>(json);
    roundTrip<model::DeptEffectImageInfo>(json);
    roundTrip<model::DeptEffectImageNameCheckParam>(json);
    roundTrip<model::DeptEffectImageResult>(json);
    roundTrip<model::DeptEffectImageSaveParam>(json);
    roundTrip<model::FileDownloadInfo>(json);
    roundTrip<model::Node>(json);
    roundTrip<model::Object>(json);
    roundTrip<model::OrgIdKeyParam>(json);
    roundTrip<model::ProjSummaryInfo>(json);
    roundTrip<model::ProjSummaryParam>(json);
    roundTrip<model::ProviceCityCounty>(json);
    roundTrip<model::ProviceInfo>(json);
    roundTrip<model::ResponseResultDeptDetailInfo>(json);
    roundTrip<model::ResponseResultListDeptEffectImageResult>(json);
    roundTrip<model::ResponseResultListString>(json);
    roundTrip<model::ResponseResultProviceCityCounty>(json);
    roundTrip<model::ResponseResultString>(json);
    roundTrip<model::SummaryInfoEditParam>(json);
    roundTrip<model::UserPortraitParam>(json);
    roundTrip<model::UserPortraitVo>(json);
    roundTrip<model::UsersOfRoleQueryParam>(json);
    roundTrip<model::UsersOfRoleVo>(json);
    return 0;
}
