#pragma once

// Plain records that the overview data manager fills or reads; the UI side owns them.

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace VERIZIRERUV {

// Node types of the host's organisation tree that the page shows.
constexpr int kNodeTypeProjectDept = 3;
constexpr int kNodeTypeUnitProject = 6;

// An org node of the host's left-pane tree. Two nodes are the same node when their ids are equal.
struct StNodeInfo
{
    std::wstring id;
    std::wstring name;
    int type = 0;

    bool isSameNode(const StNodeInfo& other) const { return id == other.id; }
};

// A project department's basic facts; every field is named after its JSON key.
struct StDeptDetailData
{
    std::wstring name;
    std::wstring managerName;
    std::wstring mobile;
    std::wstring startDateStr;
    std::wstring endDateStr;
    int provinceId = 0;
    int cityId = 0;
    int countyId = 0;
    double area = 0.0;
    std::wstring mileage;
    int contractType = 0;
    int status = 0;
    std::wstring buildOrg;
    std::wstring proxyOrg;
    std::wstring surveyOrg;
    std::wstring designOrg;
    std::wstring supervisorOrg;
    std::wstring constructionOrg;
    std::wstring costConsultation;
    std::wstring bimConsultation;
    int deptType = 0;
    int deptProperties = 0;
    std::wstring approvalNum;
    std::wstring projectNum;
    double totalInvestment = 0.0;
    int taxesChargeType = 0;
    std::wstring remarks;
};

// One effect image (rendering) of an org node.
struct StEffectImageData
{
    std::wstring fileName;   // display name with extension
    std::wstring fileUuid;   // server file key
    std::wstring fileMd5;    // content MD5, also the cache file name
    std::wstring localPath;  // full path of the local copy
    std::wstring imageId;    // server id of the image record
    std::wstring createUser;
    std::int64_t createTime = 0;  // seconds since the Unix epoch
    std::int32_t fileSize = 0;    // bytes; set only by an upload
    std::wstring sizeText;
    bool isCover = false;
};

// One unit-summary item.
struct StProjOverViewData
{
    int type = 0;
    std::wstring name;
    std::wstring uuidKey;
    std::wstring value;
    std::wstring parentKey;
    std::wstring extra;
    std::vector<boost::shared_ptr<StProjOverViewData>> children;
};

using ProjOverViewItems = std::vector<boost::shared_ptr<StProjOverViewData>>;

struct StRegionEntry
{
    int id = 0;
    int parentId = 0;  // province id for a city, city id for a county; unused for a province
    std::wstring name;
};

// The province/city/county lists.
struct StRegionTree
{
    std::vector<StRegionEntry> provinces;
    std::vector<StRegionEntry> cities;
    std::vector<StRegionEntry> counties;
};

}  // namespace VERIZIRERUV
