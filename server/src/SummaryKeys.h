/*
 * Defines, as compile-time data, the summary items that a unit-project form binds. Each entry
 * carries a key, a display label, a value type from SummaryType and the key of the group item it
 * hangs under. The two group keys are separate constants that entries point to. The table keeps
 * the form's order rather than grouping by parent, so the last three entries return to the basic
 * group after the feature entries. Because the table is a std::array of fixed size 35, a shorter
 * initializer list would leave the trailing entries with null pointers instead of failing to
 * compile.
 */
#pragma once

#include <array>

namespace overview::server {

// Value types of summary items: how a client may edit them.
enum SummaryType { kSummaryGroup = 0, kSummaryText = 1, kSummaryNumber = 2, kSummaryDate = 3, kSummaryOption = 4 };

// All three string members point at string literals or at the group constants, which have static
// storage duration, so entries never own or free their text.
struct SummaryKey {
    const char *key;
    const char *label;
    // Holds a SummaryType value as a plain int, so the enumerators convert implicitly when entries
    // are built or compared.
    int type;
    const char *group; // parent item key
};

// Group items the unit-project entries hang under.
inline constexpr const char kGroupBasic[] = "b1f0c8a2d9e34f7a8c6d5e4b3a2f1e0d";
// Because it is declared inline, each group constant has a single address across every translation
// unit that includes this header.
inline constexpr const char kGroupFeatures[] = "c2e1d9b3a8f54e6b9d7c6f5a4b3e2d1c";

// The 35 entries the unit-project form binds, in the form's order.
inline constexpr std::array<SummaryKey, 35> kUnitSummaryKeys{{
    {"ec9752858ac54e89b1de2076e81ae60f", "工程编号", kSummaryText, kGroupBasic},
    {"87b4bfa9401049c4b3f3d9079597c041", "合同编号", kSummaryText, kGroupBasic},
    {"9787100f006349d1a22b9767fb7606e1", "设计单位", kSummaryText, kGroupBasic},
    {"fed3fcbfa69940d1ba4c9a5b1b648ba7", "施工单位", kSummaryText, kGroupBasic},
    {"5dd459991cfa49ea829365fcd3d48725", "监理单位", kSummaryText, kGroupBasic},
    {"9ca564611fa84b2e9b0815451ca1cde8", "单位工程名称", kSummaryText, kGroupBasic},
    {"5051d77b6a584664b3fd9ec0438fe77b", "编制人", kSummaryText, kGroupBasic},
    {"c26586b011c24481b74490fce67d338a", "编制日期", kSummaryDate, kGroupBasic},
    {"summary_unit_projpricebig", "造价大写", kSummaryText, kGroupBasic},
    {"summary_unit_projtarget", "造价指标", kSummaryNumber, kGroupBasic},
    {"35014c8f004644d0a31f663853fb3548", "审核人", kSummaryText, kGroupBasic},
    {"summary_unit_major", "专业类别", kSummaryOption, kGroupBasic},
    {"1049ff9a306e46599a937ad43f2c7883", "工程造价咨询人", kSummaryText, kGroupBasic},
    {"af723cc681a74eb89d20751ac8475f34", "招标代理机构", kSummaryText, kGroupBasic},
    {"84fa4fefac1046388d276c6a6554af06", "建筑特征", kSummaryText, kGroupFeatures},
    {"6f1366e3ed91482287928c4653d1e9a0", "建筑规模", kSummaryText, kGroupFeatures},
    {"summary_unit_structure", "结构类型", kSummaryOption, kGroupFeatures},
    {"summary_unit_basic", "基础形式", kSummaryOption, kGroupFeatures},
    {"summary_unit_buildingarea", "建筑面积(m2)", kSummaryNumber, kGroupFeatures},
    {"c84b76d5dd2e4af9b52893deef59ca1d", "地下室建筑面积(m2)", kSummaryNumber, kGroupFeatures},
    {"04e3f55777cc4ea7821163dcdd5cf1f1", "地上建筑高度(m)", kSummaryNumber, kGroupFeatures},
    {"7a586b7239964ce1b2847ef1bfc842c5", "地下室总高度(m)", kSummaryNumber, kGroupFeatures},
    {"e64619e6aaf64be78ad81d933613ca3b", "总层数", kSummaryNumber, kGroupFeatures},
    {"d2e842439ceb42539a29002d80bb7d3a", "地上建筑层数", kSummaryNumber, kGroupFeatures},
    {"3d7b8b6a1e274ad19b27232e4293c3f7", "地下室层数", kSummaryNumber, kGroupFeatures},
    {"0d819c08e21740778f00e3223dc7181c", "建筑物总高度(m)", kSummaryNumber, kGroupFeatures},
    {"ef8706aa89c145e79671c1d6a55f47b5", "其中主体高度(m)", kSummaryNumber, kGroupFeatures},
    {"52cc2b217c9c40d9a2fef0a0dc1161b7", "首层高度(m)", kSummaryNumber, kGroupFeatures},
    {"68d9d014b5de43ff8725a4433cc6eed2", "裙楼高度(m)", kSummaryNumber, kGroupFeatures},
    {"930fd7a2bbda4e2f9085acc5547b15c1", "标准层高度(m)", kSummaryNumber, kGroupFeatures},
    {"8ac9cdab044b45a5947036d6ab12e3d0", "最大跨度(m)", kSummaryNumber, kGroupFeatures},
    {"37132f2bff494f0e80a1b56a7476f531", "装饰要求", kSummaryText, kGroupFeatures},
    {"7703db1993c14e999af4f4a7e555790c", "开工日期", kSummaryDate, kGroupBasic},
    {"e05bfc7f0d854acb92ae96007ec71d04", "竣工日期", kSummaryDate, kGroupBasic},
    {"summary_unit_projprice", "工程造价", kSummaryNumber, kGroupBasic},
}};

} // namespace overview::server
