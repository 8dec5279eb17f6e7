/*
 * Holds a unit's project summary as QString properties for a QML form, together with the readOnly
 * and authority flags and an engineering cost that QML can read but not write. Server summary
 * items come in through setSummaryList and go back out through getSummaryList, and the private
 * key-to-setter, key-to-getter and key-to-name maps tie each summary key to a property. One
 * FormFields shape describes three states: the snapshot from the last load, the values now in the
 * form, and the values a given item list would produce, so they can be compared field by field.
 * Saving is delegated: onClickSave raises onSurveyFromModelSave and returns the flag its receiver
 * writes.
 */
#pragma once

#include "DeptSurveyData.h"
#include "FormMerge.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <string>

// The unit project form ("工程概况"). Its fields are summary items on the server; two tables bind
// 35 summary keys to the properties. Every setter emits, also for an unchanged value.
class CUnitSurveyFromModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString projectNo READ projectNo WRITE setProjectNo NOTIFY projectNoChanged)
    Q_PROPERTY(QString contractNo READ contractNo WRITE setContractNo NOTIFY contractNoChanged)
    Q_PROPERTY(QString designCompany READ designCompany WRITE setDesignCompany NOTIFY designCompanyChanged)
    Q_PROPERTY(QString constructionCompany READ constructionCompany WRITE setConstructionCompany NOTIFY constructionCompanyChanged)
    Q_PROPERTY(QString supervisorCompany READ supervisorCompany WRITE setSupervisorCompany NOTIFY supervisorCompanyChanged)
    Q_PROPERTY(QString projectName READ projectName WRITE setProjectName NOTIFY projectNameChanged)
    Q_PROPERTY(QString compilinger READ compilinger WRITE setCompilinger NOTIFY compilingerChanged)
    Q_PROPERTY(QString editDate READ editDate WRITE setEditDate NOTIFY editDateChanged)
    Q_PROPERTY(QString capitalization READ capitalization WRITE setCapitalization NOTIFY capitalizationChanged)
    Q_PROPERTY(QString target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(QString auditor READ auditor WRITE setAuditor NOTIFY auditorChanged)
    Q_PROPERTY(QString profesType READ profesType WRITE setProfesType NOTIFY profesTypeChanged)
    Q_PROPERTY(QString costConsultation READ costConsultation WRITE setCostConsultation NOTIFY costConsultationChanged)
    Q_PROPERTY(QString agency READ agency WRITE setAgency NOTIFY agencyChanged)
    Q_PROPERTY(QString architectureCharacter READ architectureCharacter WRITE setArchitectureCharacter NOTIFY architectureCharacterChanged)
    Q_PROPERTY(QString buildingScale READ buildingScale WRITE setBuildingScale NOTIFY buildingScaleChanged)
    Q_PROPERTY(QString structureType READ structureType WRITE setStructureType NOTIFY structureTypeChanged)
    Q_PROPERTY(QString basicsType READ basicsType WRITE setBasicsType NOTIFY basicsTypeChanged)
    Q_PROPERTY(QString buildArea READ buildArea WRITE setBuildArea NOTIFY buildAreaChanged)
    Q_PROPERTY(QString undergroundArea READ undergroundArea WRITE setUndergroundArea NOTIFY undergroundAreaChanged)
    Q_PROPERTY(QString buildingHeight READ buildingHeight WRITE setBuildingHeight NOTIFY buildingHeightChanged)
    Q_PROPERTY(QString basementHeight READ basementHeight WRITE setBasementHeight NOTIFY basementHeightChanged)
    Q_PROPERTY(QString floors READ floors WRITE setFloors NOTIFY floorsChanged)
    Q_PROPERTY(QString abovegroundFloors READ abovegroundFloors WRITE setAbovegroundFloors NOTIFY abovegroundFloorsChanged)
    Q_PROPERTY(QString undergroundFloors READ undergroundFloors WRITE setUndergroundFloors NOTIFY undergroundFloorsChanged)
    Q_PROPERTY(QString totalBuildingHeight READ totalBuildingHeight WRITE setTotalBuildingHeight NOTIFY totalBuildingHeightChanged)
    Q_PROPERTY(QString bodyHeight READ bodyHeight WRITE setBodyHeight NOTIFY bodyHeightChanged)
    Q_PROPERTY(QString firstFloorHeight READ firstFloorHeight WRITE setFirstFloorHeight NOTIFY firstFloorHeightChanged)
    Q_PROPERTY(QString podiumHeight READ podiumHeight WRITE setPodiumHeight NOTIFY podiumHeightChanged)
    Q_PROPERTY(QString standardHeight READ standardHeight WRITE setStandardHeight NOTIFY standardHeightChanged)
    Q_PROPERTY(QString maxSpan READ maxSpan WRITE setMaxSpan NOTIFY maxSpanChanged)
    Q_PROPERTY(QString decorationRequirement READ decorationRequirement WRITE setDecorationRequirement NOTIFY decorationRequirementChanged)
    Q_PROPERTY(QString projBeginData READ projBeginData WRITE setProjBeginData NOTIFY projBeginDataChanged)
    Q_PROPERTY(QString projEndData READ projEndData WRITE setProjEndData NOTIFY projEndDataChanged)
    Q_PROPERTY(bool readOnly READ readOnly WRITE setReadOnly NOTIFY readOnlyChanged)
    Q_PROPERTY(bool authority READ authority WRITE setAuthority NOTIFY authorityChanged)
    Q_PROPERTY(QString engineeringCost READ engineeringCost NOTIFY engineeringCostChanged)

public:
    explicit CUnitSurveyFromModel(QObject* parent = nullptr);

    QString projectNo() const { return m_projectNo; }
    void setProjectNo(const QString& value);
    QString contractNo() const { return m_contractNo; }
    void setContractNo(const QString& value);
    QString designCompany() const { return m_designCompany; }
    void setDesignCompany(const QString& value);
    QString constructionCompany() const { return m_constructionCompany; }
    void setConstructionCompany(const QString& value);
    QString supervisorCompany() const { return m_supervisorCompany; }
    void setSupervisorCompany(const QString& value);
    QString projectName() const { return m_projectName; }
    void setProjectName(const QString& value);
    QString compilinger() const { return m_compilinger; }
    void setCompilinger(const QString& value);
    QString editDate() const { return m_editDate; }
    void setEditDate(const QString& value);
    QString capitalization() const { return m_capitalization; }
    void setCapitalization(const QString& value);
    QString target() const { return m_target; }
    void setTarget(const QString& value);
    QString auditor() const { return m_auditor; }
    void setAuditor(const QString& value);
    QString profesType() const { return m_profesType; }
    void setProfesType(const QString& value);
    QString costConsultation() const { return m_costConsultation; }
    void setCostConsultation(const QString& value);
    QString agency() const { return m_agency; }
    void setAgency(const QString& value);
    QString architectureCharacter() const { return m_architectureCharacter; }
    void setArchitectureCharacter(const QString& value);
    QString buildingScale() const { return m_buildingScale; }
    void setBuildingScale(const QString& value);
    QString structureType() const { return m_structureType; }
    void setStructureType(const QString& value);
    QString basicsType() const { return m_basicsType; }
    void setBasicsType(const QString& value);
    QString buildArea() const { return m_buildArea; }
    void setBuildArea(const QString& value);
    QString undergroundArea() const { return m_undergroundArea; }
    void setUndergroundArea(const QString& value);
    QString buildingHeight() const { return m_buildingHeight; }
    void setBuildingHeight(const QString& value);
    QString basementHeight() const { return m_basementHeight; }
    void setBasementHeight(const QString& value);
    QString floors() const { return m_floors; }
    void setFloors(const QString& value);
    QString abovegroundFloors() const { return m_abovegroundFloors; }
    void setAbovegroundFloors(const QString& value);
    QString undergroundFloors() const { return m_undergroundFloors; }
    void setUndergroundFloors(const QString& value);
    QString totalBuildingHeight() const { return m_totalBuildingHeight; }
    void setTotalBuildingHeight(const QString& value);
    QString bodyHeight() const { return m_bodyHeight; }
    void setBodyHeight(const QString& value);
    QString firstFloorHeight() const { return m_firstFloorHeight; }
    void setFirstFloorHeight(const QString& value);
    QString podiumHeight() const { return m_podiumHeight; }
    void setPodiumHeight(const QString& value);
    QString standardHeight() const { return m_standardHeight; }
    void setStandardHeight(const QString& value);
    QString maxSpan() const { return m_maxSpan; }
    void setMaxSpan(const QString& value);
    QString decorationRequirement() const { return m_decorationRequirement; }
    void setDecorationRequirement(const QString& value);
    QString projBeginData() const { return m_projBeginData; }
    void setProjBeginData(const QString& value);
    QString projEndData() const { return m_projEndData; }
    void setProjEndData(const QString& value);
    bool readOnly() const { return m_readOnly; }
    // Takes a bool, so it cannot be tied to a summary key through bind, which only accepts the
    // QString Setter shape.
    void setReadOnly(bool value);
    bool authority() const { return m_authority; }
    void setAuthority(bool value);
    // The stored engineering cost as a price text with 2 decimals.
    QString engineeringCost() const;

    // The node whose summary the form shows; load and save address it.
    void setNodeKey(const VERIZIRERUV::StNodeInfo& node);
    // Returns a copy of the node last given to setNodeKey, so changing the returned value does not
    // reach the model.
    VERIZIRERUV::StNodeInfo nodeKey() const { return m_nodeKey; }

    // Shows the items as the form's whole content: a bound key the items leave out is empty.
    // Option texts become their index. What it shows then is kept as what was loaded.
    void setSummaryList(const VERIZIRERUV::ProjOverViewItems& items);
    // What the form showed when loaded, what it holds now, and what items would show, one field
    // per bound key, labelled with the item names.
    DEPTSURVEYVM::FormFields loadedFields() const { return m_loaded; }
    // Declared const like fieldsOf, so building either set of fields leaves the model's members as
    // they were.
    DEPTSURVEYVM::FormFields currentFields() const;
    // Takes any item list rather than the form's state, for example a fresh server copy, and gives
    // it the same shape as loadedFields so the two can be set side by side.
    DEPTSURVEYVM::FormFields fieldsOf(const VERIZIRERUV::ProjOverViewItems& items) const;
    // Replaces out by one item per bound key, in key order, carrying only key and value.
    void getSummaryList(VERIZIRERUV::ProjOverViewItems& out) const;
    // Empties every bound value (nothing was loaded for the node).
    void clearValues();

    // Combo-box entries of the three list-valued properties; entry 0 is blank.
    static QStringList profesTypeOptions();
    static QStringList structureTypeOptions();
    static QStringList basicsTypeOptions();
    // The entries of a list-valued property by its QML name (profesType, structureType,
    // basicsType); empty for any other. The form's combo boxes take their entries from here.
    Q_INVOKABLE QStringList optionTexts(const QString& property) const;

    Q_INVOKABLE bool dataClicked();
    // Asks the receiver of onSurveyFromModelSave (connected directly) to save; its answer is returned.
    Q_INVOKABLE bool onClickSave();

signals:
    // Change signals carry no value: QML bindings re-read the matching getter when one fires, so
    // the getter decides the text shown.
    void projectNoChanged();
    void contractNoChanged();
    void designCompanyChanged();
    void constructionCompanyChanged();
    void supervisorCompanyChanged();
    void projectNameChanged();
    void compilingerChanged();
    void editDateChanged();
    void capitalizationChanged();
    void targetChanged();
    void auditorChanged();
    void profesTypeChanged();
    void costConsultationChanged();
    void agencyChanged();
    void architectureCharacterChanged();
    void buildingScaleChanged();
    void structureTypeChanged();
    void basicsTypeChanged();
    void buildAreaChanged();
    void undergroundAreaChanged();
    void buildingHeightChanged();
    void basementHeightChanged();
    void floorsChanged();
    void abovegroundFloorsChanged();
    void undergroundFloorsChanged();
    void totalBuildingHeightChanged();
    void bodyHeightChanged();
    void firstFloorHeightChanged();
    void podiumHeightChanged();
    void standardHeightChanged();
    void maxSpanChanged();
    void decorationRequirementChanged();
    void projBeginDataChanged();
    void projEndDataChanged();
    void readOnlyChanged();
    void authorityChanged();
    // engineeringCost has no WRITE, so QML can only watch this signal; inside the class the value
    // changes through the private setEngineeringCost.
    void engineeringCostChanged();
    // saved is passed by reference, so only a receiver that runs in the emitting thread during the
    // emit can write the answer that onClickSave returns.
    void onSurveyFromModelSave(bool& saved);

private:
    using Setter = void (CUnitSurveyFromModel::*)(const QString&);
    using Getter = QString (CUnitSurveyFromModel::*)() const;

    // Accepts only member functions of this class with the Setter and Getter shapes, so a summary
    // key can be tied to a QString property but not to the bool flags; the std::function maps
    // below use the same wide-string keys.
    void bind(const std::wstring& key, Setter setter, Getter getter);
    // Private and taking a QString, so QML and other classes cannot set the cost; only members of
    // this class reach it.
    void setEngineeringCost(const QString& value);
    // Returns the stored text unformatted, while the public engineeringCost gives it as a
    // 2-decimal price. Together with setEngineeringCost it fits the Getter and Setter shapes, so
    // the cost can be bound to a summary key like the writable properties.
    QString engineeringCostText() const { return m_engineeringCost; }
    void updateTarget();

    // Backing values for the string properties; the inline getters return them exactly as stored.
    QString m_projectNo;
    QString m_contractNo;
    QString m_designCompany;
    QString m_constructionCompany;
    QString m_supervisorCompany;
    QString m_projectName;
    QString m_compilinger;
    QString m_editDate;
    QString m_capitalization;
    QString m_target;
    QString m_auditor;
    QString m_profesType;
    QString m_costConsultation;
    QString m_agency;
    QString m_architectureCharacter;
    QString m_buildingScale;
    QString m_structureType;
    QString m_basicsType;
    QString m_buildArea;
    QString m_undergroundArea;
    QString m_buildingHeight;
    QString m_basementHeight;
    QString m_floors;
    QString m_abovegroundFloors;
    QString m_undergroundFloors;
    QString m_totalBuildingHeight;
    QString m_bodyHeight;
    QString m_firstFloorHeight;
    QString m_podiumHeight;
    QString m_standardHeight;
    QString m_maxSpan;
    QString m_decorationRequirement;
    QString m_projBeginData;
    QString m_projEndData;
    // Both flags start true through their default member initializers, so before any setter runs
    // the model reports itself read-only and with authority.
    bool m_readOnly = true;
    bool m_authority = true;
    // Shapes one key and value as a FormField; because it is const, the const field builders above
    // can call it.
    DEPTSURVEYVM::FormField fieldFor(const std::wstring& key, const QString& value) const;

    // The FormFields snapshot that loadedFields hands out by value.
    DEPTSURVEYVM::FormFields m_loaded;
    std::map<std::wstring, std::wstring> m_names;  // item names by key, as last loaded
    // Callables keyed by summary key; std::map keeps the keys sorted by wide-string comparison.
    std::map<std::wstring, std::function<void(const QString&)>> m_setters;
    // Read-side twin of m_setters under the same keys.
    std::map<std::wstring, std::function<QString()>> m_getters;
    VERIZIRERUV::StNodeInfo m_nodeKey;
    // Raw engineering cost text, apart from the property storage block above; engineeringCostText
    // returns it as stored.
    QString m_engineeringCost;
};
