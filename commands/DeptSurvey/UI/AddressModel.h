#pragma once

#include "DeptSurveyData.h"
#include "ObservableCollection.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>

// A region as an object for QML (id and name); the picker itself works with string lists.
class CAddressDetailsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString id READ id WRITE setId NOTIFY idChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)

public:
    explicit CAddressDetailsModel(QObject* parent = nullptr, const QString& id = QString(),
                                  const QString& name = QString());

    QString id() const { return m_id; }
    QString name() const { return m_name; }
    void setId(const QString& value);
    void setName(const QString& value);

signals:
    void idChanged();
    void nameChanged();

private:
    QString m_id;
    QString m_name;
};

Q_DECLARE_METATYPE(ObservableCollection<CAddressDetailsModel*>*)

// Model of the province/city/county picker. Each level is a combo-box list whose entry 0 is blank;
// entry i >= 1 belongs to the region whose id sits at position i - 1 of that level's id list.
class AddressModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList vctProvices READ vctProvices WRITE setVctProvices NOTIFY onVctProvicesChanged)
    Q_PROPERTY(QStringList vctCitys READ vctCitys WRITE setVctCitys NOTIFY onVctCitysChanged)
    Q_PROPERTY(QStringList vctCountys READ vctCountys WRITE setVctCountys NOTIFY onVctCountysChanged)

public:
    explicit AddressModel(QObject* parent = nullptr);

    QStringList vctProvices() const { return m_vctProvices; }
    QStringList vctCitys() const { return m_vctCitys; }
    QStringList vctCountys() const { return m_vctCountys; }
    // These setters always emit: the combo boxes reset their index on every reassignment.
    void setVctProvices(const QStringList& value);
    void setVctCitys(const QStringList& value);
    void setVctCountys(const QStringList& value);

    // Called on every load of the project form, before the pop-up can call setProvince().
    void setRegionTree(const VERIZIRERUV::StRegionTree& tree);
    const VERIZIRERUV::StRegionTree& regionTree() const { return m_tree; }

    // Rebuilds the province level; called each time the pop-up opens.
    Q_INVOKABLE void setProvince();
    // The province box changed: rebuild the cities of that province. 0 (blank) or -1 (nothing
    // picked) leaves the city level holding the blank entry alone.
    Q_INVOKABLE void setProviceIndex(int index);
    // The city box changed: rebuild the counties of that city; 0 and -1 as for the province.
    Q_INVOKABLE void setCityIndex(int index);
    // Confirm: reports the region ids (not the indices). Ignored unless all three pick a real entry.
    Q_INVOKABLE void setAddressDetails(int provinceIndex, int cityIndex, int countyIndex);

signals:
    void onVctProvicesChanged();
    void onVctCitysChanged();
    void onVctCountysChanged();
    void onSetAddAddressDetails(int provinceId, int cityId, int countyId);

private:
    VERIZIRERUV::StRegionTree m_tree;
    QStringList m_vctProvices;
    QStringList m_vctCitys;
    QStringList m_vctCountys;
    QList<int> m_provinceIds;
    QList<int> m_cityIds;
    QList<int> m_countyIds;
};
