/*
 * Exposes a QList of QVariants to QML as a one-column list model. Role 0 is named "item" and
 * returns the element itself. Roles 1 to n are named after the properties of the first element's
 * QObject, and data() reads property role − 1 from each row's own object. append, remove and clear
 * wrap every change in the begin/end row calls that views rely on. Each of them then emits
 * lengthChanged with the new size, even when remove gets an index out of range or clear finds the
 * list already empty.
 */
#pragma once

#include <QAbstractListModel>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

// Test stand-in for the module's observable list: the same QML surface (role "item", roles named after
// the first element's properties, at/size/append/clear/remove, length) without the module behind it.
class StandInCollection : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int length READ size NOTIFY lengthChanged)

public:
    explicit StandInCollection(QObject *parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_items.size();
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() < 0 || index.row() >= m_items.size())
            return {};
        const QVariant &element = m_items.at(index.row());
        if (role == 0)
            return element;
        QObject *object = element.value<QObject *>();
        if (!object)
            return {};
        // The role is turned back into a property index on this row's own meta-object, so it names
        // the same property as roleNames() only when the object has the same class layout as the
        // first element.
        const QMetaProperty property = object->metaObject()->property(role - 1);
        return property.isValid() ? property.read(object) : QVariant();
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names{{0, "item"}};
        // Names are taken from whatever sits at row 0 when they are asked for; while the list is
        // empty, or holds non-objects, only "item" exists.
        QObject *first = m_items.isEmpty() ? nullptr : m_items.first().value<QObject *>();
        if (!first)
            return names;
        const QMetaObject *meta = first->metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i)
            names.insert(i + 1, meta->property(i).name());
        return names;
    }

    Q_INVOKABLE bool isEmpty() const { return m_items.isEmpty(); }
    Q_INVOKABLE int size() const { return m_items.size(); }
    Q_INVOKABLE QVariant at(int idx) const
    {
        return idx >= 0 && idx < m_items.size() ? m_items.at(idx) : QVariant();
    }
    Q_INVOKABLE void append(const QVariant &value)
    {
        const int n = m_items.size();
        beginInsertRows(QModelIndex(), n, n);
        m_items.append(unwrap(value));
        endInsertRows();
        emit lengthChanged(m_items.size());
    }
    Q_INVOKABLE void remove(int index)
    {
        if (index >= 0 && index < m_items.size()) {
            beginRemoveRows(QModelIndex(), index, index);
            m_items.removeAt(index);
            endRemoveRows();
        }
        emit lengthChanged(m_items.size());
    }
    Q_INVOKABLE void clear()
    {
        if (!m_items.isEmpty()) {
            beginRemoveRows(QModelIndex(), 0, m_items.size() - 1);
            m_items.clear();
            endRemoveRows();
        }
        emit lengthChanged(m_items.size());
    }

signals:
    void lengthChanged(int length);

private:
    // QML hands objects over wrapped in a QJSValue; keep the object pointer itself, as the module does.
    static QVariant unwrap(const QVariant &value)
    {
        // A QVariant holding a QObject-derived pointer is stored as plain QObject*, so data() and
        // roleNames() can get it back with value<QObject *>().
        if (QObject *object = value.value<QObject *>())
            return QVariant::fromValue(object);
        return value;
    }

    QList<QVariant> m_items;
};
