#include "AddressModel.h"

namespace {

// Id list position of a combo-box index, or -1 for the blank entry, no selection or a stale index.
int idPosition(const QList<int>& ids, int index)
{
    if (index < 1 || index > ids.size())
        return -1;
    return index - 1;
}

// Lists the children of parentId in tree order after the blank entry; no parent lists nothing.
QStringList buildLevel(const std::vector<VERIZIRERUV::StRegionEntry>& entries, const int* parentId,
                       QList<int>& ids)
{
    ids.clear();
    QStringList names{QString()};
    if (!parentId)
        return names;
    for (const VERIZIRERUV::StRegionEntry& entry : entries) {
        if (entry.parentId != *parentId)
            continue;
        names.append(QString::fromStdWString(entry.name));
        ids.append(entry.id);
    }
    return names;
}

}  // namespace

CAddressDetailsModel::CAddressDetailsModel(QObject* parent, const QString& id, const QString& name)
    : QObject(parent)
    , m_id(id)
    , m_name(name)
{
}

void CAddressDetailsModel::setId(const QString& value)
{
    if (m_id == value)
        return;
    m_id = value;
    emit idChanged();
}

void CAddressDetailsModel::setName(const QString& value)
{
    if (m_name == value)
        return;
    m_name = value;
    emit nameChanged();
}

AddressModel::AddressModel(QObject* parent)
    : QObject(parent)
{
}

void AddressModel::setVctProvices(const QStringList& value)
{
    m_vctProvices = value;
    emit onVctProvicesChanged();
}

void AddressModel::setVctCitys(const QStringList& value)
{
    m_vctCitys = value;
    emit onVctCitysChanged();
}

void AddressModel::setVctCountys(const QStringList& value)
{
    m_vctCountys = value;
    emit onVctCountysChanged();
}

void AddressModel::setRegionTree(const VERIZIRERUV::StRegionTree& tree)
{
    m_tree = tree;
}

void AddressModel::setProvince()
{
    m_provinceIds.clear();
    QStringList names{QString()};
    for (const VERIZIRERUV::StRegionEntry& province : m_tree.provinces) {
        names.append(QString::fromStdWString(province.name));
        m_provinceIds.append(province.id);
    }
    setVctProvices(names);
}

void AddressModel::setProviceIndex(int index)
{
    const int pos = idPosition(m_provinceIds, index);
    const int provinceId = pos >= 0 ? m_provinceIds.at(pos) : 0;
    setVctCitys(buildLevel(m_tree.cities, pos >= 0 ? &provinceId : nullptr, m_cityIds));
}

void AddressModel::setCityIndex(int index)
{
    const int pos = idPosition(m_cityIds, index);
    const int cityId = pos >= 0 ? m_cityIds.at(pos) : 0;
    setVctCountys(buildLevel(m_tree.counties, pos >= 0 ? &cityId : nullptr, m_countyIds));
}

void AddressModel::setAddressDetails(int provinceIndex, int cityIndex, int countyIndex)
{
    const int p = idPosition(m_provinceIds, provinceIndex);
    const int c = idPosition(m_cityIds, cityIndex);
    const int k = idPosition(m_countyIds, countyIndex);
    if (p < 0 || c < 0 || k < 0)
        return;
    emit onSetAddAddressDetails(m_provinceIds.at(p), m_cityIds.at(c), m_countyIds.at(k));
}
