/*
 * Backs the QML list model with a QList of QVariants. Every change goes through appendValue,
 * removeRowAt or removeEverything, which wrap it in the model's begin/end calls so attached views
 * update, and then the new length is reported. Role 0 hands back the element itself. Every other
 * role reads a property of the element's QObject through its meta-object, with role numbers taken
 * from the first element's class.
 */
#include "ObservableCollection.h"

#include <QMetaProperty>

namespace {

QObject* toObject(const QVariant& value)
{
    // Only variants holding a pointer to a QObject type qualify; any other value gives null and so
    // has no property roles.
    if (!(QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject))
        return nullptr;
    return value.value<QObject*>();
}

const QHash<int, QByteArray>& itemOnlyRoles()
{
    static const QHash<int, QByteArray> roles{{0, QByteArrayLiteral("item")}};
    return roles;
}

}  // namespace

ObservableCollectionMeta::ObservableCollectionMeta(QObject* parent)
    : QAbstractListModel(parent)
{
}

int ObservableCollectionMeta::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

QVariant ObservableCollectionMeta::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const QVariant& element = m_items.at(index.row());
    if (role == 0)
        return element;
    QObject* object = toObject(element);
    if (!object)
        return {};
    // Example: role 1 reads property 0, which for every QObject is objectName. Roles come from the
    // first element's class, so an element of another class may answer with a different property
    // or none.
    const QMetaProperty property = object->metaObject()->property(role - 1);
    if (!property.isValid())
        return {};
    return property.read(object);
}

QHash<int, QByteArray> ObservableCollectionMeta::roleNames() const
{
    QObject* first = m_items.isEmpty() ? nullptr : toObject(m_items.front());
    if (!first)
        return itemOnlyRoles();
    // Roles follow the first element's class: role i + 1 reads its property i.
    QHash<int, QByteArray> roles;
    const QMetaObject* meta = first->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i)
        roles.insert(i + 1, meta->property(i).name());
    roles.insert(0, QByteArrayLiteral("item"));
    return roles;
}

bool ObservableCollectionMeta::isEmpty() const
{
    return m_items.isEmpty();
}

void ObservableCollectionMeta::push_back(const QVariant& value)
{
    appendValue(value);
}

void ObservableCollectionMeta::append(const QVariant& value)
{
    appendValue(value);
}

void ObservableCollectionMeta::appendValue(const QVariant& value)
{
    const int row = m_items.size();
    beginInsertRows(QModelIndex(), row, row);
    m_items.append(value);
    endInsertRows();
    emit lengthChanged(m_items.size());
}

void ObservableCollectionMeta::removeAll(const QVariant& value)
{
    int i = 0;
    // i only advances when nothing was removed, because a removal shifts the next element into
    // slot i; removing a from [a, a, b] removes at 0 twice, then keeps b.
    while (i < m_items.size()) {
        if (m_items.at(i) == value)
            remove(i);
        else
            ++i;
    }
}

void ObservableCollectionMeta::remove(int index)
{
    // An index out of range removes nothing but still emits lengthChanged with the unchanged size.
    if (index >= 0 && index < m_items.size())
        removeRowAt(index);
    emit lengthChanged(m_items.size());
}

void ObservableCollectionMeta::removeRowAt(int index)
{
    beginRemoveRows(QModelIndex(), index, index);
    m_items.removeAt(index);
    endRemoveRows();
}

int ObservableCollectionMeta::size() const
{
    return m_items.size();
}

int ObservableCollectionMeta::length() const
{
    return m_items.size();
}

bool ObservableCollectionMeta::contains(const QVariant& value) const
{
    return m_items.contains(value);
}

int ObservableCollectionMeta::indexOf(const QVariant& value) const
{
    return m_items.indexOf(value);
}

QVariant ObservableCollectionMeta::at(int idx) const
{
    if (idx < 0 || idx >= m_items.size())
        return {};
    return m_items.at(idx);
}

QVariant ObservableCollectionMeta::front() const
{
    return m_items.isEmpty() ? QVariant() : m_items.front();
}

QVariant ObservableCollectionMeta::back() const
{
    return m_items.isEmpty() ? QVariant() : m_items.back();
}

void ObservableCollectionMeta::destoryQObjectItems()
{
    removeEverything(true);
}

void ObservableCollectionMeta::clear()
{
    removeEverything(false);
}

void ObservableCollectionMeta::removeEverything(bool deleteObjects)
{
    if (!m_items.isEmpty()) {
        // One removal signal covers rows 0 to size-1. The objects are only scheduled with
        // deleteLater, so they stay valid until control returns to the event loop, after
        // endRemoveRows has run.
        beginRemoveRows(QModelIndex(), 0, m_items.size() - 1);
        if (deleteObjects) {
            for (const QVariant& element : qAsConst(m_items)) {
                if (QObject* object = toObject(element))
                    object->deleteLater();
            }
        }
        m_items.clear();
        endRemoveRows();
    }
    // Emitted even when the list was already empty.
    emit lengthChanged(0);
}

void ObservableCollectionMeta::pop_front()
{
    // Popping an empty list does nothing and emits nothing, unlike remove.
    if (m_items.isEmpty())
        return;
    removeRowAt(0);
    emit lengthChanged(m_items.size());
}

void ObservableCollectionMeta::pop_back()
{
    if (m_items.isEmpty())
        return;
    removeRowAt(m_items.size() - 1);
    emit lengthChanged(m_items.size());
}

QList<QVariant> ObservableCollectionMeta::filter(const std::function<bool(const QVariant&)>& pred) const
{
    QList<QVariant> result;
    // pred is called once per element, in order, on a const reference to the stored variant.
    for (const QVariant& element : m_items) {
        if (pred(element))
            result.append(element);
    }
    return result;
}
