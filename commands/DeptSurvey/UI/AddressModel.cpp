/*
 * Backs a three-level region picker. setProvince fills the province list from the stored region
 * tree, and each index change rebuilds the level below from the entries whose parentId matches the
 * picked id. Confirming maps the three indices back to region ids. Each level keeps its own id
 * list, offset by one from the names because of the blank entry 0.
 */
#include "AddressModel.h"

#include <optional>

namespace {

// The id behind a combo-box index; none for the blank entry (0), no selection (-1) or a stale index.
std::optional<int> pickedId(const QList<int>& ids, int index)
{
    // Example: with ids {11, 12}, index 2 gives 12, while index 3 (past the end), 0 and -1 give
    // none.
    if (index < 1 || index > ids.size())
        return std::nullopt;
    return ids.at(index - 1);
}

// Lists the children of parentId in tree order after the blank entry; no parent lists nothing.
QStringList buildLevel(const std::vector<VERIZIRERUV::StRegionEntry>& entries, std::optional<int> parentId,
                       QList<int>& ids)
{
    // The id list is emptied even when no parent is picked, so pickedId on this level then finds
    // nothing but the blank entry.
    ids.clear();
    QStringList names{QString()};
    if (!parentId)
        return names;
    // Entries keep the order of the tree's vector; only those whose parentId equals the picked id
    // are listed.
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
    setVctCitys(buildLevel(m_tree.cities, pickedId(m_provinceIds, index), m_cityIds));
}

void AddressModel::setCityIndex(int index)
{
    setVctCountys(buildLevel(m_tree.counties, pickedId(m_cityIds, index), m_countyIds));
}

void AddressModel::setAddressDetails(int provinceIndex, int cityIndex, int countyIndex)
{
    const std::optional<int> province = pickedId(m_provinceIds, provinceIndex);
    const std::optional<int> city = pickedId(m_cityIds, cityIndex);
    const std::optional<int> county = pickedId(m_countyIds, countyIndex);
    // Nothing is emitted unless all three indices map to ids; a blank or out-of-range county drops
    // the whole confirm.
    if (!province || !city || !county)
        return;
    emit onSetAddAddressDetails(*province, *city, *county);
}
