/*
 * Exercises ObservableCollection, a QVariant list model for QML. The fixture puts every change
 * under QAbstractItemModelTester and spies on row insertions, row removals and lengthChanged. Each
 * test therefore checks both the resulting contents and the exact order of signals. Later tests
 * cover role names taken from the first element's properties, the typed pointer variant and its
 * meta-type registration, and the invokable interface that script code calls by name.
 */
#include "DeptSurveyImgModels.h"
#include "DeptSurveyTypes.h"
#include "ObservableCollection.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<int, int>>;

// rowsRemoved carries (parent, first, last), so arguments 1 and 2 give each removal's range: a
// pair {0, 1} means rows 0 to 1 left in one signal.
Rows removedRows(const QSignalSpy& spy)
{
    Rows rows;
    for (const QList<QVariant>& args : spy)
        rows.emplace_back(args.at(1).toInt(), args.at(2).toInt());
    return rows;
}

// lengthChanged carries the new length as its only argument; the vector keeps the emission order.
std::vector<int> lengths(const QSignalSpy& spy)
{
    std::vector<int> values;
    for (const QList<QVariant>& args : spy)
        values.push_back(args.at(0).toInt());
    return values;
}

// Wraps a pointer as QObject*, the form in which these tests append object elements.
QVariant var(QObject* object)
{
    return QVariant::fromValue(object);
}

// The model tester wants a text for the display role of row 0, and role 0 is the element itself
// here: lists under the tester therefore start with a text element (objects may follow).
class CollectionTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so list exists before the tester and spies attach to
    // it and outlives them on destruction. Fatal mode makes any model inconsistency abort the
    // test.
    CollectionTest()
        : tester(&list, QAbstractItemModelTester::FailureReportingMode::Fatal)
        , removed(&list, &QAbstractItemModel::rowsRemoved)
        , inserted(&list, &QAbstractItemModel::rowsInserted)
        , length(&list, &ObservableCollectionMeta::lengthChanged)
    {
    }

    // Appends the values as setup, then clears the insertion and length spies so a test sees only
    // the signals of the call it checks.
    void fill(std::initializer_list<QVariant> values)
    {
        for (const QVariant& value : values)
            list.append(value);
        inserted.clear();
        length.clear();
    }

    const QVariant x{QStringLiteral("x")};
    const QVariant y{QStringLiteral("y")};
    const QVariant z{QStringLiteral("z")};
    ObservableCollectionMeta list;
    QAbstractItemModelTester tester;
    QSignalSpy removed;
    QSignalSpy inserted;
    QSignalSpy length;
};

// push_back is expected to behave like append. Each insertion reports the single new row i as both
// first and last, and lengthChanged follows with 1, 2, 3.
TEST_F(CollectionTest, AppendsSignalOneRowEachAndTheNewLength)
{
    list.append(x);
    list.push_back(y);
    list.append(z);

    ASSERT_EQ(inserted.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(inserted.at(i).at(1).toInt(), i);
        EXPECT_EQ(inserted.at(i).at(2).toInt(), i);
    }
    EXPECT_EQ(lengths(length), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(list.length(), 3);
    EXPECT_EQ(list.property("length").toInt(), 3);
    EXPECT_EQ(list.at(1), y);
    EXPECT_EQ(list.front(), x);
    EXPECT_EQ(list.back(), z);
    EXPECT_EQ(list.data(list.index(2), 0), z);
}

TEST_F(CollectionTest, RemoveAllSignalsEachRemovalAtItsCurrentRow)
{
    fill({x, x, y, x});

    list.removeAll(x);

    // Trace for x x y x: the first x is at row 0, then the second x has moved up to row 0, y now
    // sits at row 0 and the last x at row 1. That gives {0,0}, {0,0}, {1,1} and lengths 3, 2, 1.
    EXPECT_EQ(removedRows(removed), (Rows{{0, 0}, {0, 0}, {1, 1}}));
    EXPECT_EQ(lengths(length), (std::vector<int>{3, 2, 1}));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.at(0), y);
}

TEST_F(CollectionTest, RemoveAllWithoutMatchSignalsNothing)
{
    fill({x, y});
    list.removeAll(z);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(length.count(), 0);
}

// Removing at 5, 3 or -1 from three elements fires no row signal but still emits lengthChanged
// with the unchanged 3. The index 3 case shows the upper bound is exclusive.
TEST_F(CollectionTest, RemoveOutsideTheListOnlyReportsTheLength)
{
    fill({x, y, z});
    for (int index : {5, 3, -1}) {
        removed.clear();
        length.clear();
        list.remove(index);
        EXPECT_EQ(removed.count(), 0) << index;
        EXPECT_EQ(lengths(length), std::vector<int>{3}) << index;
    }
    // Removing row 1 drops y, so z moves up to index 1.
    list.remove(1);
    EXPECT_EQ(removedRows(removed), (Rows{{1, 1}}));
    EXPECT_EQ(list.indexOf(z), 1);
}

// An empty clear must not announce rows 0 to -1, an invalid range for a model. Yet
// lengthChanged(0) still fires.
TEST_F(CollectionTest, ClearOnEmptyReportsZeroWithoutRowSignals)
{
    QSignalSpy aboutToRemove(&list, &QAbstractItemModel::rowsAboutToBeRemoved);
    list.clear();
    EXPECT_EQ(aboutToRemove.count(), 0);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(lengths(length), std::vector<int>{0});
}

TEST_F(CollectionTest, ClearRemovesAllRowsAtOnceAndDeletesNothing)
{
    auto* item = new QObject;
    QPointer<QObject> guard(item);
    fill({x, var(item)});

    list.clear();
    // Delivers pending deferred deletes, so a deleteLater issued by clear would show as a null
    // guard below. The test expects the object to live and deletes it itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // All rows leave in one removal, 0 to 1, rather than one signal per element.
    EXPECT_EQ(removedRows(removed), (Rows{{0, 1}}));
    EXPECT_EQ(lengths(length), std::vector<int>{0});
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(guard.isNull());
    delete item;
}

TEST_F(CollectionTest, DestroyDeletesObjectsOnTheNextEventLoopTurn)
{
    auto* first = new QObject;
    auto* second = new QObject;
    QPointer<QObject> firstGuard(first), secondGuard(second);
    fill({x, var(first), QVariant(42), var(second)});

    // The four rows go in one removal, and only the two object elements are scheduled for
    // deletion; the string and the int are just dropped.
    list.destoryQObjectItems();

    EXPECT_EQ(removedRows(removed), (Rows{{0, 3}}));
    EXPECT_EQ(lengths(length), std::vector<int>{0});
    EXPECT_FALSE(firstGuard.isNull()) << "deleted before the event loop ran";
    // Only once deferred-delete events are delivered are both objects gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(firstGuard.isNull());
    EXPECT_TRUE(secondGuard.isNull());
}

TEST_F(CollectionTest, DestroyOnEmptyStillReportsTheLength)
{
    list.destoryQObjectItems();
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(lengths(length), std::vector<int>{0});
}

TEST_F(CollectionTest, PopOnEmptyDoesNothing)
{
    // Unlike remove out of range, pop on an empty list emits not even lengthChanged.
    list.pop_front();
    list.pop_back();
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(length.count(), 0);
}

TEST_F(CollectionTest, PopRemovesTheFirstOrLastRow)
{
    fill({x, y, z});
    list.pop_front();
    list.pop_back();
    // pop_front removes x at row 0, leaving y z, so pop_back then removes row 1.
    EXPECT_EQ(removedRows(removed), (Rows{{0, 0}, {1, 1}}));
    EXPECT_EQ(lengths(length), (std::vector<int>{2, 1}));
    EXPECT_EQ(list.front(), y);
}

TEST_F(CollectionTest, AccessOutsideTheListIsInvalid)
{
    EXPECT_FALSE(list.front().isValid());
    EXPECT_FALSE(list.back().isValid());
    EXPECT_FALSE(list.at(0).isValid());
    EXPECT_EQ(list.indexOf(x), -1);
    EXPECT_TRUE(list.isEmpty());

    fill({x, y});
    EXPECT_FALSE(list.at(-1).isValid());
    EXPECT_FALSE(list.at(2).isValid());
    // An index one past the end is invalid for data too, and a default QModelIndex gives no value.
    EXPECT_FALSE(list.data(list.index(2), 0).isValid());
    EXPECT_FALSE(list.data(QModelIndex(), 0).isValid());
    EXPECT_TRUE(list.contains(y));
    EXPECT_FALSE(list.contains(z));
    EXPECT_FALSE(list.isEmpty());
}

TEST(CollectionFilter, KeepsTheMatchingElementsInOrder)
{
    ObservableCollection<DeptSurveyImgFormModel*> rows;
    DeptSurveyImgFormModel a(nullptr, "a", {}, {}, {}, "1", false);
    DeptSurveyImgFormModel b(nullptr, "b", {}, {}, {}, "2", false);
    DeptSurveyImgFormModel c(nullptr, "c", {}, {}, {}, "3", false);
    for (DeptSurveyImgFormModel* row : {&a, &b, &c})
        rows.append(row);
    a.setSelected(true);
    c.setSelected(true);

    // filter returns a plain QList of the matching elements in list order: a and c are selected
    // and b is not, so the result is a then c.
    const QList<QVariant> ticked =
        rows.filter([](const QVariant& v) { return v.value<DeptSurveyImgFormModel*>()->selected(); });
    ASSERT_EQ(ticked.size(), 2);
    EXPECT_EQ(ticked.at(0).value<DeptSurveyImgFormModel*>(), &a);
    EXPECT_EQ(ticked.at(1).value<DeptSurveyImgFormModel*>(), &c);
}

TEST(CollectionRoles, EmptyListHasOnlyTheItemRole)
{
    ObservableCollectionMeta list;
    const QHash<int, QByteArray> expected{{0, "item"}};
    // Role 0, named item, returns the element itself. With no properties to read, any other role
    // gives an invalid QVariant, even after an element is added.
    EXPECT_EQ(list.roleNames(), expected);
    list.append(QVariant(7));
    EXPECT_EQ(list.roleNames(), expected);
    EXPECT_EQ(list.data(list.index(0), 0).toInt(), 7);
    EXPECT_FALSE(list.data(list.index(0), 1).isValid());
}

TEST(CollectionRoles, RolesFollowTheFirstElementsProperties)
{
    ObservableCollection<DeptSurveyImgModel*> list;
    DeptSurveyImgModel item(nullptr, QUrl("file:///a.png"), "a.png", "id-1", true, QUrl("file:///m.png"));
    list.append(&item);

    // Roles after 0 follow the first element's properties in meta-object order, starting with
    // objectName. Seven roles means six properties, so role 7 is past them.
    const QHash<int, QByteArray> roles = list.roleNames();
    EXPECT_EQ(roles.value(0), "item");
    EXPECT_EQ(roles.value(1), "objectName");
    EXPECT_EQ(roles.value(2), "img_Path");
    EXPECT_EQ(roles.value(3), "img_Name");
    EXPECT_EQ(roles.value(6), "minImg_Path");
    EXPECT_EQ(roles.size(), 7);
    EXPECT_EQ(list.data(list.index(0), 3).toString(), "a.png");
    EXPECT_EQ(list.data(list.index(0), 5).toBool(), true);
    EXPECT_FALSE(list.data(list.index(0), 7).isValid());
}

TEST(TypedCollection, StoresTheItemPointerTypeAndMatchesPlainObjectPointers)
{
    ObservableCollection<DeptSurveyImgModel*> list;
    DeptSurveyImgModel a(nullptr, {}, "a", "1", false, {});
    DeptSurveyImgModel b(nullptr, {}, "b", "2", false, {});
    list.append(&a);
    list.append(&b);

    // The element keeps its own pointer type, not QObject*.
    EXPECT_EQ(list.at(0).userType(), qMetaTypeId<DeptSurveyImgModel*>());
    // QML hands elements back as plain object pointers.
    EXPECT_EQ(list.indexOf(QVariant::fromValue<QObject*>(&b)), 1);
    // Matching compares the object, not the variant type, so a QObject* variant finds and removes
    // a.
    list.removeAll(QVariant::fromValue<QObject*>(&a));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.front().value<DeptSurveyImgModel*>(), &b);
}

TEST(CollectionMetaTypes, RegisteredUnderTheirPropertyTypeNames)
{
    registerDeptSurveyMetaTypes();
    // After registration, a lookup by the type name a property declares gives the same id as
    // qMetaTypeId. The two ids differ and are flagged as pointers to QObject.
    const int img = QMetaType::type("ObservableCollection<DeptSurveyImgModel*>*");
    const int form = QMetaType::type("ObservableCollection<DeptSurveyImgFormModel*>*");
    const int address = QMetaType::type("ObservableCollection<CAddressDetailsModel*>*");
    EXPECT_EQ(img, qMetaTypeId<ObservableCollection<DeptSurveyImgModel*>*>());
    EXPECT_EQ(form, qMetaTypeId<ObservableCollection<DeptSurveyImgFormModel*>*>());
    EXPECT_NE(address, QMetaType::UnknownType);
    EXPECT_NE(img, form);
    EXPECT_TRUE(QMetaType::typeFlags(img) & QMetaType::PointerToQObject);

    ObservableCollection<DeptSurveyImgModel*> list;
    // A collection held in a QVariant converts back to QObject*, which is what reading it through
    // a property needs.
    const QVariant asProperty = QVariant::fromValue(&list);
    EXPECT_EQ(asProperty.value<QObject*>(), &list);
}

TEST(CollectionScriptInterface, OffersEveryCallByName)
{
    const QMetaObject& meta = ObservableCollectionMeta::staticMetaObject;
    const char* signatures[] = {
        "isEmpty()",       "rowCount(QModelIndex)", "rowCount()",          "data(QModelIndex,int)",
        "push_back(QVariant)", "append(QVariant)",  "removeAll(QVariant)", "remove(int)",
        "size()",          "length()",              "contains(QVariant)",  "indexOf(QVariant)",
        "at(int)",         "front()",               "back()",              "destoryQObjectItems()",
        "clear()",         "pop_front()",           "pop_back()",          "lengthChanged(int)",
    };
    // Each signature must be in the meta-object as an invokable or a signal, so script code can
    // call it by name.
    for (const char* signature : signatures)
        EXPECT_GE(meta.indexOfMethod(signature), 0) << signature;
    const int length = meta.indexOfProperty("length");
    ASSERT_GE(length, 0);
    // length must be readable from QML but not writable.
    EXPECT_FALSE(meta.property(length).isWritable());
}

}  // namespace
