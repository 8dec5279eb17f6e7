/*
 * Gathers the client's wire models into one translation unit. Each header above declares one model
 * type, and each OVERVIEW_WIRE_MODEL_DEFINE line below names one of them inside the model
 * namespace. Both lists name the same twenty-five types in the same alphabetical order. A type has
 * to be declared by an included header before its macro line can name it, so adding or dropping a
 * model means changing an include and a macro line together.
 */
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

// The conversions of every wire model, compiled once here from the field lists in the headers.
namespace io::swagger::client::model {

// Each name must match a class declared in one of the headers above. Listing a type twice would
// repeat whatever the macro expands to for it.
OVERVIEW_WIRE_MODEL_DEFINE(CityInfo)
OVERVIEW_WIRE_MODEL_DEFINE(CountyInfo)
OVERVIEW_WIRE_MODEL_DEFINE(DeptDetailInfo)
OVERVIEW_WIRE_MODEL_DEFINE(DeptEditParam)
OVERVIEW_WIRE_MODEL_DEFINE(DeptEffectImageInfo)
OVERVIEW_WIRE_MODEL_DEFINE(DeptEffectImageNameCheckParam)
OVERVIEW_WIRE_MODEL_DEFINE(DeptEffectImageResult)
OVERVIEW_WIRE_MODEL_DEFINE(DeptEffectImageSaveParam)
OVERVIEW_WIRE_MODEL_DEFINE(FileDownloadInfo)
OVERVIEW_WIRE_MODEL_DEFINE(Node)
OVERVIEW_WIRE_MODEL_DEFINE(OrgIdKeyParam)
OVERVIEW_WIRE_MODEL_DEFINE(ProjSummaryInfo)
OVERVIEW_WIRE_MODEL_DEFINE(ProjSummaryParam)
OVERVIEW_WIRE_MODEL_DEFINE(ProviceCityCounty)
OVERVIEW_WIRE_MODEL_DEFINE(ProviceInfo)
OVERVIEW_WIRE_MODEL_DEFINE(ResponseResultDeptDetailInfo)
OVERVIEW_WIRE_MODEL_DEFINE(ResponseResultListDeptEffectImageResult)
OVERVIEW_WIRE_MODEL_DEFINE(ResponseResultListString)
OVERVIEW_WIRE_MODEL_DEFINE(ResponseResultProviceCityCounty)
OVERVIEW_WIRE_MODEL_DEFINE(ResponseResultString)
OVERVIEW_WIRE_MODEL_DEFINE(SummaryInfoEditParam)
OVERVIEW_WIRE_MODEL_DEFINE(UserPortraitParam)
OVERVIEW_WIRE_MODEL_DEFINE(UserPortraitVo)
OVERVIEW_WIRE_MODEL_DEFINE(UsersOfRoleQueryParam)
OVERVIEW_WIRE_MODEL_DEFINE(UsersOfRoleVo)

} // namespace io::swagger::client::model
