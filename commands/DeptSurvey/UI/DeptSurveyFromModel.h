#pragma once

#include "AddressModel.h"
#include "DeptSurveyData.h"
#include "FormMerge.h"

#include <QObject>
#include <QString>
#include <QStringList>

// The project department form ("项目概况"): one property per field of StDeptDetailData, the region
// picker, and a save request that the view model answers through a by-reference flag.
// readOnly, authority and requiredFields always emit; every other setter emits only on change.
class DeptSurveyFromModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(bool authority READ authority WRITE setAuthority NOTIFY authorityChanged)
    Q_PROPERTY(bool requiredFields READ requiredFields WRITE setRequiredFields NOTIFY requiredFieldsChanged)
    Q_PROPERTY(QString proj_Name READ projName WRITE setProjName NOTIFY projNameChanged)
    Q_PROPERTY(QString proj_Manager READ projManager WRITE setProjManager NOTIFY projManagerChanged)
    Q_PROPERTY(QString phone_Number READ phoneNumber WRITE setPhoneNumber NOTIFY phoneNumberChanged)
    Q_PROPERTY(QString proj_BeginData READ projBeginData WRITE setProjBeginData NOTIFY projBeginDataChanged)
    Q_PROPERTY(QString proj_EndData READ projEndData WRITE setProjEndData NOTIFY projEndDataChanged)
    Q_PROPERTY(QString _address READ address WRITE setAddress NOTIFY AddressChanged)
    Q_PROPERTY(QString building_Surface READ buildingSurface WRITE setBuildingSurface NOTIFY BuildingSurfaceChanged)
    Q_PROPERTY(QString _meleage READ meleage WRITE setMeleage NOTIFY MeleageChanged)
    Q_PROPERTY(int contract_Type_Int READ contractType WRITE setContractType NOTIFY IntContractTypeChanged)
    Q_PROPERTY(int _status READ status WRITE setStatus NOTIFY StatussChanged)
    Q_PROPERTY(QString building_Company READ buildingCompany WRITE setBuildingCompany NOTIFY BuildingCompanyChanged)
    Q_PROPERTY(QString daijian_Company READ daijianCompany WRITE setDaijianCompany NOTIFY DaijianCompanyChanged)
    Q_PROPERTY(QString survey_Company READ surveyCompany WRITE setSurveyCompany NOTIFY SurveyCompanyChanged)
    Q_PROPERTY(QString design_Company READ designCompany WRITE setDesignCompany NOTIFY DesignCompanyChanged)
    Q_PROPERTY(QString supervisor_Company READ supervisorCompany WRITE setSupervisorCompany NOTIFY SupervisorCompanyChanged)
    Q_PROPERTY(QString construction_Company READ constructionCompany WRITE setConstructionCompany NOTIFY ConstructionCompanyChanged)
    Q_PROPERTY(QString cost_Consultation READ costConsultation WRITE setCostConsultation NOTIFY CostConsultationChanged)
    Q_PROPERTY(QString bim_Consultation READ bimConsultation WRITE setBimConsultation NOTIFY BimConsultationChanged)
    Q_PROPERTY(int proj_Type READ projType WRITE setProjType NOTIFY ProjTypeChanged)
    Q_PROPERTY(int proj_Attribute READ projAttribute WRITE setProjAttribute NOTIFY ProjAttributeChanged)
    Q_PROPERTY(QString pro_total READ proTotal WRITE setProTotal NOTIFY TotalChanged)
    Q_PROPERTY(QString pro_itemBatchNO READ itemBatchNO WRITE setItemBatchNO NOTIFY ItemBatchNOChanged)
    Q_PROPERTY(QString pro_projectNo READ projectNo WRITE setProjectNo NOTIFY ProjectNoChanged)
    Q_PROPERTY(int pro_taxCategory READ taxCategory WRITE setTaxCategory NOTIFY TaxCategoryChanged)
    Q_PROPERTY(QString _remark READ remark WRITE setRemark NOTIFY RemarkChanged)
    Q_PROPERTY(AddressModel* addressModel READ addressModel WRITE setAddressModel NOTIFY addressModelChanged)

public:
    explicit DeptSurveyFromModel(QObject* parent = nullptr);

    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool value);
    bool authority() const { return m_authority; }
    void setAuthority(bool value);
    bool requiredFields() const { return m_requiredFields; }
    void setRequiredFields(bool value);

    QString projName() const { return m_projName; }
    void setProjName(const QString& value);
    QString projManager() const { return m_projManager; }
    void setProjManager(const QString& value);
    QString phoneNumber() const { return m_phoneNumber; }
    void setPhoneNumber(const QString& value);
    QString projBeginData() const { return m_projBeginData; }
    void setProjBeginData(const QString& value);
    QString projEndData() const { return m_projEndData; }
    void setProjEndData(const QString& value);
    QString address() const { return m_address; }
    void setAddress(const QString& value);
    QString buildingSurface() const { return m_buildingSurface; }
    void setBuildingSurface(const QString& value);
    QString meleage() const { return m_meleage; }
    void setMeleage(const QString& value);
    int contractType() const { return m_contractType; }
    void setContractType(int value);
    int status() const { return m_status; }
    void setStatus(int value);
    QString buildingCompany() const { return m_buildingCompany; }
    void setBuildingCompany(const QString& value);
    QString daijianCompany() const { return m_daijianCompany; }
    void setDaijianCompany(const QString& value);
    QString surveyCompany() const { return m_surveyCompany; }
    void setSurveyCompany(const QString& value);
    QString designCompany() const { return m_designCompany; }
    void setDesignCompany(const QString& value);
    QString supervisorCompany() const { return m_supervisorCompany; }
    void setSupervisorCompany(const QString& value);
    QString constructionCompany() const { return m_constructionCompany; }
    void setConstructionCompany(const QString& value);
    QString costConsultation() const { return m_costConsultation; }
    void setCostConsultation(const QString& value);
    QString bimConsultation() const { return m_bimConsultation; }
    void setBimConsultation(const QString& value);
    int projType() const { return m_projType; }
    void setProjType(int value);
    int projAttribute() const { return m_projAttribute; }
    void setProjAttribute(int value);
    QString itemBatchNO() const { return m_itemBatchNO; }
    void setItemBatchNO(const QString& value);
    QString projectNo() const { return m_projectNo; }
    void setProjectNo(const QString& value);
    int taxCategory() const { return m_taxCategory; }
    void setTaxCategory(int value);
    QString remark() const { return m_remark; }
    void setRemark(const QString& value);

    // Total investment in 10,000 yuan, shown as a price text with 2 decimals.
    QString proTotal() const;
    // From QML: "," is dropped before parsing, an unparsable text stores 0; nothing is emitted.
    void setProTotal(const QString& text);
    double totalInvestment() const { return m_totalInvestment; }
    // From a record: stores and always emits TotalChanged.
    void setTotalInvestment(double value);

    AddressModel* addressModel() const { return m_addressModel; }
    void setAddressModel(AddressModel* model);

    // Region ids stored by the picker's confirmation or by a load; they never emit.
    int provinceId() const { return m_provinceId; }
    void setProvinceId(int id);
    int cityId() const { return m_cityId; }
    void setCityId(int id);
    int countyId() const { return m_countyId; }
    void setCountyId(int id);

    // Copies the tree here and into the picker; the view model hands it over on every load.
    void setRegionTree(const VERIZIRERUV::StRegionTree& tree);
    const VERIZIRERUV::StRegionTree& regionTree() const { return m_regionTree; }

    // Fills the form from a loaded record, the address text built from the ids against the
    // region tree last handed over, and keeps the record as what was loaded. The region ids are
    // the record's, whether the tree knows them or not. Signals fire as the setters decide.
    void loadFromRecord(const VERIZIRERUV::StDeptDetailData& record);
    // Empties every field (nothing was loaded); the form then shows blanks, not zeros.
    void clearValues();
    // Sets requiredFields from the five required texts on screen: true while one is empty.
    void updateRequiredFields();
    // Copies every saved field into record; the address text is not part of it.
    void writeToRecord(VERIZIRERUV::StDeptDetailData& record) const;

    // The record last loaded, before the user's edits; empty when nothing was loaded.
    const VERIZIRERUV::StDeptDetailData& loadedRecord() const { return m_loaded; }
    // Every saved field of record, labelled as the form labels it; the address (its three ids)
    // is one field.
    DEPTSURVEYVM::FormFields fieldsOf(const VERIZIRERUV::StDeptDetailData& record) const;
    // Copies the field key (as fieldsOf names it) from one record into another.
    static void copyField(const QString& key, const VERIZIRERUV::StDeptDetailData& from,
                          VERIZIRERUV::StDeptDetailData& to);

    // The option texts of an int property's combo box, in list order.
    Q_INVOKABLE QStringList optionTexts(const QString& property) const;
    // The combo-box index of the property's code: -1 when the code selects no entry.
    Q_INVOKABLE int optionIndex(const QString& property) const;
    // Stores the code of the picked combo-box index through the property's setter.
    Q_INVOKABLE void pickOption(const QString& property, int index);

    Q_INVOKABLE bool dataClicked();
    // Asks the receiver of onDeptFromModelSave (connected directly) to save; its answer is returned.
    Q_INVOKABLE bool onClickSave();

signals:
    void readOnlyChanged(bool value);
    void authorityChanged(bool value);
    void requiredFieldsChanged(bool value);
    void projNameChanged(const QString& value);
    void projManagerChanged(const QString& value);
    void phoneNumberChanged(const QString& value);
    void projBeginDataChanged(const QString& value);
    void projEndDataChanged(const QString& value);
    void AddressChanged(const QString& value);
    void BuildingSurfaceChanged(const QString& value);
    void MeleageChanged(const QString& value);
    void IntContractTypeChanged(int value);
    void StatussChanged(int value);
    void BuildingCompanyChanged(const QString& value);
    void DaijianCompanyChanged(const QString& value);
    void SurveyCompanyChanged(const QString& value);
    void DesignCompanyChanged(const QString& value);
    void SupervisorCompanyChanged(const QString& value);
    void ConstructionCompanyChanged(const QString& value);
    void CostConsultationChanged(const QString& value);
    void BimConsultationChanged(const QString& value);
    void ProjTypeChanged(int value);
    void ProjAttributeChanged(int value);
    void ItemBatchNOChanged(const QString& value);
    void ProjectNoChanged(const QString& value);
    void TaxCategoryChanged(int value);
    void RemarkChanged(const QString& value);
    void TotalChanged();
    void addressModelChanged();
    void ProvinceChanged(int id);
    void CityChanged(int id);
    void CountyChanged(int id);
    void onDeptFromModelSave(bool& saved);

private:
    void storeRegionIds(int provinceId, int cityId, int countyId);
    QString buildAddressText(const VERIZIRERUV::StDeptDetailData& record);
    QString addressTextOf(const VERIZIRERUV::StDeptDetailData& record) const;

    VERIZIRERUV::StDeptDetailData m_loaded;

    QString m_projName;
    QString m_projManager;
    QString m_phoneNumber;
    QString m_projBeginData;
    QString m_projEndData;
    QString m_address;
    int m_provinceId = 0;
    int m_cityId = 0;
    int m_countyId = 0;
    QString m_buildingSurface;
    QString m_meleage;
    int m_contractType = 0;
    int m_status = 0;
    QString m_buildingCompany;
    QString m_daijianCompany;
    QString m_surveyCompany;
    QString m_designCompany;
    QString m_supervisorCompany;
    QString m_constructionCompany;
    QString m_costConsultation;
    QString m_bimConsultation;
    int m_projType = 0;
    int m_projAttribute = 0;
    QString m_itemBatchNO;
    QString m_projectNo;
    double m_totalInvestment = 0.0;
    bool m_blank = false;
    int m_taxCategory = 0;
    QString m_remark;
    bool m_readOnly = true;
    bool m_authority = true;
    bool m_requiredFields = false;
    VERIZIRERUV::StRegionTree m_regionTree;
    AddressModel* m_addressModel = nullptr;
};
