// The option lists of both forms exist once, in the C++ models: the combo boxes of the QML forms
// show exactly those entries, and the entry shown is the one the model stores.

#include "CUnitSurveyFromModel.h"
#include "DeptSurveyFromModel.h"
#include "DeptSurveyTypes.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The name is both the combo box's objectName in QML and the model property it stores.
struct Combo
{
    const char* name;
    QVariant stored;  // a value to store in the model
    int shownIndex;   // the entry the combo box must then show
};

// beginCreate/completeCreate sets model and nodeType before bindings and completion handlers run.
// On a load error the failure is recorded and null returned.
std::unique_ptr<QObject> loadForm(QQmlEngine& engine, const char* file, QObject* model)
{
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/commands/DeptSurvey/UI/Qml/") + file));
    std::unique_ptr<QObject> form(component.beginCreate(engine.rootContext()));
    EXPECT_TRUE(form) << component.errorString().toStdString();
    if (form) {
        form->setProperty("model", QVariant::fromValue(model));
        form->setProperty("nodeType", 3);
        component.completeCreate();
    }
    return form;
}

// For each combo, the entries must be non-empty and equal to the box's list. Storing the value in
// the model must move currentIndex and currentText to the expected entry.
void checkCombos(QObject* form, QObject* model, const std::vector<Combo>& combos,
                 const std::function<QStringList(const QString&)>& optionTexts)
{
    for (const Combo& c : combos) {
        SCOPED_TRACE(c.name);
        auto* box = form->findChild<QQuickItem*>(QString::fromLatin1(c.name));
        ASSERT_NE(box, nullptr);
        const QStringList entries = optionTexts(QString::fromLatin1(c.name));
        ASSERT_FALSE(entries.isEmpty());
        EXPECT_EQ(box->property("model").toStringList(), entries);
        model->setProperty(c.name, c.stored);
        EXPECT_EQ(box->property("currentIndex").toInt(), c.shownIndex);
        EXPECT_EQ(box->property("currentText").toString(), entries.at(c.shownIndex));
    }
}

TEST(FormOptions, ProjectFormCombosShowTheModelsEntries)
{
    registerDeptSurveyMetaTypes();
    QQmlEngine engine;
    DeptSurveyFromModel model;
    auto form = loadForm(engine, "DeptSurveyForm.qml", &model);
    ASSERT_TRUE(form);
    checkCombos(form.get(), &model,
                {{"contract_Type_Int", 3, 2}, {"_status", 4, 4}, {"proj_Type", 2, 1}, {"proj_Attribute", 1, 0},
                 {"pro_taxCategory", 2, 2}},
                [&model](const QString& name) { return model.optionTexts(name); });
}

TEST(FormOptions, UnitFormCombosShowTheModelsEntries)
{
    registerDeptSurveyMetaTypes();
    QQmlEngine engine;
    CUnitSurveyFromModel model;
    auto form = loadForm(engine, "UnitSurveyForm.qml", &model);
    ASSERT_TRUE(form);
    checkCombos(form.get(), &model,
                {{"profesType", QStringLiteral("3"), 3}, {"structureType", QStringLiteral("6"), 6},
                 {"basicsType", QStringLiteral("1"), 1}},
                [&model](const QString& name) { return model.optionTexts(name); });
}

}  // namespace
