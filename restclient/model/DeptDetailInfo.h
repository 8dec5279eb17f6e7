#pragma once

#include "model/ModelBase.h"

#include <cpprest/details/basic_types.h>
#include <cpprest/json.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace io {
namespace swagger {
namespace client {
namespace model {

// The basic facts of a project department, as read.
class DeptDetailInfo : public ModelBase
{
public:
    DeptDetailInfo();
    ~DeptDetailInfo() override = default;

    void validate() override;

    web::json::value toJson() const override;
    void fromJson(const web::json::value& json) override;

    void toMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) const override;
    void fromMultipart(std::shared_ptr<MultipartFormData> multipart, const utility::string_t& namePrefix) override;

    utility::string_t getName() const;
    void setName(const utility::string_t& value);
    bool nameIsSet() const;
    void unsetName();

    utility::string_t getManagerName() const;
    void setManagerName(const utility::string_t& value);
    bool managerNameIsSet() const;
    void unsetManagerName();

    utility::string_t getMobile() const;
    void setMobile(const utility::string_t& value);
    bool mobileIsSet() const;
    void unsetMobile();

    utility::string_t getStartDateStr() const;
    void setStartDateStr(const utility::string_t& value);
    bool startDateStrIsSet() const;
    void unsetStartDateStr();

    utility::string_t getEndDateStr() const;
    void setEndDateStr(const utility::string_t& value);
    bool endDateStrIsSet() const;
    void unsetEndDateStr();

    int32_t getCountyId() const;
    void setCountyId(int32_t value);
    bool countyIdIsSet() const;
    void unsetCountyId();

    int32_t getCityId() const;
    void setCityId(int32_t value);
    bool cityIdIsSet() const;
    void unsetCityId();

    int32_t getProvinceId() const;
    void setProvinceId(int32_t value);
    bool provinceIdIsSet() const;
    void unsetProvinceId();

    double getArea() const;
    void setArea(double value);
    bool areaIsSet() const;
    void unsetArea();

    utility::string_t getMileage() const;
    void setMileage(const utility::string_t& value);
    bool mileageIsSet() const;
    void unsetMileage();

    int32_t getContractType() const;
    void setContractType(int32_t value);
    bool contractTypeIsSet() const;
    void unsetContractType();

    int32_t getStatus() const;
    void setStatus(int32_t value);
    bool statusIsSet() const;
    void unsetStatus();

    utility::string_t getBuildOrg() const;
    void setBuildOrg(const utility::string_t& value);
    bool buildOrgIsSet() const;
    void unsetBuildOrg();

    utility::string_t getProxyOrg() const;
    void setProxyOrg(const utility::string_t& value);
    bool proxyOrgIsSet() const;
    void unsetProxyOrg();

    utility::string_t getSurveyOrg() const;
    void setSurveyOrg(const utility::string_t& value);
    bool surveyOrgIsSet() const;
    void unsetSurveyOrg();

    utility::string_t getDesignOrg() const;
    void setDesignOrg(const utility::string_t& value);
    bool designOrgIsSet() const;
    void unsetDesignOrg();

    utility::string_t getSupervisorOrg() const;
    void setSupervisorOrg(const utility::string_t& value);
    bool supervisorOrgIsSet() const;
    void unsetSupervisorOrg();

    utility::string_t getConstructionOrg() const;
    void setConstructionOrg(const utility::string_t& value);
    bool constructionOrgIsSet() const;
    void unsetConstructionOrg();

    utility::string_t getCostConsultation() const;
    void setCostConsultation(const utility::string_t& value);
    bool costConsultationIsSet() const;
    void unsetCostConsultation();

    utility::string_t getBimConsultation() const;
    void setBimConsultation(const utility::string_t& value);
    bool bimConsultationIsSet() const;
    void unsetBimConsultation();

    int32_t getDeptType() const;
    void setDeptType(int32_t value);
    bool deptTypeIsSet() const;
    void unsetDeptType();

    int32_t getDeptProperties() const;
    void setDeptProperties(int32_t value);
    bool deptPropertiesIsSet() const;
    void unsetDeptProperties();

    utility::string_t getRemarks() const;
    void setRemarks(const utility::string_t& value);
    bool remarksIsSet() const;
    void unsetRemarks();

    utility::string_t getApprovalNum() const;
    void setApprovalNum(const utility::string_t& value);
    bool approvalNumIsSet() const;
    void unsetApprovalNum();

    utility::string_t getProjectNum() const;
    void setProjectNum(const utility::string_t& value);
    bool projectNumIsSet() const;
    void unsetProjectNum();

    double getTotalInvestment() const;
    void setTotalInvestment(double value);
    bool totalInvestmentIsSet() const;
    void unsetTotalInvestment();

    int32_t getTaxesChargeType() const;
    void setTaxesChargeType(int32_t value);
    bool taxesChargeTypeIsSet() const;
    void unsetTaxesChargeType();

protected:
    utility::string_t m_Name;
    bool m_NameIsSet;
    utility::string_t m_ManagerName;
    bool m_ManagerNameIsSet;
    utility::string_t m_Mobile;
    bool m_MobileIsSet;
    utility::string_t m_StartDateStr;
    bool m_StartDateStrIsSet;
    utility::string_t m_EndDateStr;
    bool m_EndDateStrIsSet;
    int32_t m_CountyId;
    bool m_CountyIdIsSet;
    int32_t m_CityId;
    bool m_CityIdIsSet;
    int32_t m_ProvinceId;
    bool m_ProvinceIdIsSet;
    double m_Area;
    bool m_AreaIsSet;
    utility::string_t m_Mileage;
    bool m_MileageIsSet;
    int32_t m_ContractType;
    bool m_ContractTypeIsSet;
    int32_t m_Status;
    bool m_StatusIsSet;
    utility::string_t m_BuildOrg;
    bool m_BuildOrgIsSet;
    utility::string_t m_ProxyOrg;
    bool m_ProxyOrgIsSet;
    utility::string_t m_SurveyOrg;
    bool m_SurveyOrgIsSet;
    utility::string_t m_DesignOrg;
    bool m_DesignOrgIsSet;
    utility::string_t m_SupervisorOrg;
    bool m_SupervisorOrgIsSet;
    utility::string_t m_ConstructionOrg;
    bool m_ConstructionOrgIsSet;
    utility::string_t m_CostConsultation;
    bool m_CostConsultationIsSet;
    utility::string_t m_BimConsultation;
    bool m_BimConsultationIsSet;
    int32_t m_DeptType;
    bool m_DeptTypeIsSet;
    int32_t m_DeptProperties;
    bool m_DeptPropertiesIsSet;
    utility::string_t m_Remarks;
    bool m_RemarksIsSet;
    utility::string_t m_ApprovalNum;
    bool m_ApprovalNumIsSet;
    utility::string_t m_ProjectNum;
    bool m_ProjectNumIsSet;
    double m_TotalInvestment;
    bool m_TotalInvestmentIsSet;
    int32_t m_TaxesChargeType;
    bool m_TaxesChargeTypeIsSet;
};

} // namespace model
} // namespace client
} // namespace swagger
} // namespace io
