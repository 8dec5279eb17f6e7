/*
 * Defines the department fact list once as an X-macro and builds the read-side department model
 * from it. Each entry names the wire field, its C++ type and its capitalised form; the same names
 * reappear in DeptEditParam.cpp's keys and accessors, such as "name" with getName.
 * OVERVIEW_DEPT_FACT_FIELDS is not undefined, so it stays available to any file that includes this
 * header. OVERVIEW_FIELDS is defined and undefined locally.
 */
#pragma once

#include "model/ModelBase.h"

// The department facts, read and written alike (DeptEditParam adds the department to edit).
#define OVERVIEW_DEPT_FACT_FIELDS(FIELD)                         \
    FIELD(name, utility::string_t, Name)                         \
    FIELD(managerName, utility::string_t, ManagerName)           \
    FIELD(mobile, utility::string_t, Mobile)                     \
    FIELD(startDateStr, utility::string_t, StartDateStr)         \
    FIELD(endDateStr, utility::string_t, EndDateStr)             \
    FIELD(countyId, int32_t, CountyId)                           \
    FIELD(cityId, int32_t, CityId)                               \
    FIELD(provinceId, int32_t, ProvinceId)                       \
    FIELD(area, double, Area)                                    \
    FIELD(mileage, utility::string_t, Mileage)                   \
    FIELD(contractType, int32_t, ContractType)                   \
    FIELD(status, int32_t, Status)                               \
    FIELD(buildOrg, utility::string_t, BuildOrg)                 \
    FIELD(proxyOrg, utility::string_t, ProxyOrg)                 \
    FIELD(surveyOrg, utility::string_t, SurveyOrg)               \
    FIELD(designOrg, utility::string_t, DesignOrg)               \
    FIELD(supervisorOrg, utility::string_t, SupervisorOrg)       \
    FIELD(constructionOrg, utility::string_t, ConstructionOrg)   \
    FIELD(costConsultation, utility::string_t, CostConsultation) \
    FIELD(bimConsultation, utility::string_t, BimConsultation)   \
    FIELD(deptType, int32_t, DeptType)                           \
    FIELD(deptProperties, int32_t, DeptProperties)               \
    FIELD(remarks, utility::string_t, Remarks)                   \
    FIELD(approvalNum, utility::string_t, ApprovalNum)           \
    FIELD(projectNum, utility::string_t, ProjectNum)             \
    FIELD(totalInvestment, double, TotalInvestment)              \
    FIELD(taxesChargeType, int32_t, TaxesChargeType)

namespace io::swagger::client::model {

// The basic facts of a project department, as read.
class DeptDetailInfo : public ModelBase
{
// Aliases the shared fact list under the local name the model macro is given. DeptDetailInfo then
// has exactly the 27 fact fields, with no department id.
#define OVERVIEW_FIELDS(FIELD) OVERVIEW_DEPT_FACT_FIELDS(FIELD)
    // The #undef that follows frees OVERVIEW_FIELDS for the next model header. CityInfo.h and
    // CountyInfo.h define the same name with different lists, and redefining a macro to a
    // different list is ill-formed.
    OVERVIEW_WIRE_MODEL(DeptDetailInfo, OVERVIEW_FIELDS)
#undef OVERVIEW_FIELDS
};

} // namespace io::swagger::client::model
