#include "DeptSurveyImgModels.h"
#include "ObservableCollection.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the script body of a QML function against the collection published as "list".
QVariant runScript(ObservableCollectionMeta* list, const QString& body)
{
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("list", list);
    QQmlComponent component(&engine);
    component.setData(("import QtQml 2.15\nQtObject { function run() { " + body + " } }").toUtf8(), QUrl());
    std::unique_ptr<QObject> object(component.create());
    EXPECT_TRUE(object) << component.errorString().toStdString();
    if (!object)
        return {};
    QVariant result;
    QMetaObject::invokeMethod(object.get(), "run", Q_RETURN_ARG(QVariant, result));
    return result;
}

TEST(CollectionFromQml, ScriptsReachItemsAndTheContainerCalls)
{
    // Items have a parent, as in the page: parentless objects that a script receives from an
    // invokable would pass to the script engine's ownership.
    QObject owner;
    ObservableCollection<DeptSurveyImgModel*> list;
    auto* a = new DeptSurveyImgModel(&owner, {}, "a.png", "1", false, {});
    auto* b = new DeptSurveyImgModel(&owner, {}, "b.png", "2", true, {});
    list.append(a);
    list.append(b);

    EXPECT_EQ(runScript(&list, "return list.at(1).img_Name").toString(), "b.png");
    EXPECT_EQ(runScript(&list, "return list.length").toInt(), 2);
    EXPECT_EQ(runScript(&list, "return list.size()").toInt(), 2);
    EXPECT_EQ(runScript(&list, "return list.indexOf(list.at(1))").toInt(), 1);
    EXPECT_EQ(runScript(&list, "return list.at(5) === undefined").toBool(), true);
    runScript(&list, "list.remove(0)");
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.front().value<DeptSurveyImgModel*>(), b);
}

}  // namespace
