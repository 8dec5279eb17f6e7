#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVariant>

#include <functional>

// List model handed to QML for every list of objects: views reach each element as model.item,
// scripts use the container calls. It never owns the objects it lists.
class ObservableCollectionMeta : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int length READ length NOTIFY lengthChanged)

public:
    explicit ObservableCollectionMeta(QObject* parent = nullptr);

    // A valid parent has no rows: this is a flat list.
    Q_INVOKABLE int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Q_INVOKABLE QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    Q_INVOKABLE bool isEmpty() const;
    Q_INVOKABLE void push_back(const QVariant& value);
    Q_INVOKABLE void append(const QVariant& value);
    Q_INVOKABLE void removeAll(const QVariant& value);
    Q_INVOKABLE void remove(int index);
    Q_INVOKABLE int size() const;
    Q_INVOKABLE int length() const;
    Q_INVOKABLE bool contains(const QVariant& value) const;
    Q_INVOKABLE int indexOf(const QVariant& value) const;
    Q_INVOKABLE QVariant at(int idx) const;
    Q_INVOKABLE QVariant front() const;
    Q_INVOKABLE QVariant back() const;
    // Empties the list and hands every QObject element to deleteLater().
    Q_INVOKABLE void destoryQObjectItems();
    // Empties the list; the elements stay alive.
    Q_INVOKABLE void clear();
    Q_INVOKABLE void pop_front();
    Q_INVOKABLE void pop_back();

    // The elements for which pred is true, in list order.
    QList<QVariant> filter(const std::function<bool(const QVariant&)>& pred) const;

signals:
    void lengthChanged(int length);

protected:
    void appendValue(const QVariant& value);

private:
    void removeRowAt(int index);
    void removeEverything(bool deleteObjects);

    QList<QVariant> m_items;
};

// Typed face of the collection for the module's own code; T is a pointer to a QObject subclass.
template <typename T>
class ObservableCollection : public ObservableCollectionMeta
{
public:
    explicit ObservableCollection(QObject* parent = nullptr)
        : ObservableCollectionMeta(parent)
    {
    }

    using ObservableCollectionMeta::append;
    void append(T item) { appendValue(QVariant::fromValue(item)); }
};
