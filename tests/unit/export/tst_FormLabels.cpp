// The report lists the fields with the labels the page shows; the tables behind it are checked
// against the forms' QML so that the two cannot drift apart.

#include "FormReport.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QVector>

#include <gtest/gtest.h>

using namespace OVERVIEWEXPORT;

namespace {

struct QmlRow
{
    QString label;
    QString objectName;  // of the field in the value cell; empty for a section row
};

// Each FormLabelCell's text, and the first object name up to the next label cell.
QVector<QmlRow> rowsOfForm(const QString& file)
{
    QFile qml(QStringLiteral(QML_FORM_DIR "/") + file);
    EXPECT_TRUE(qml.open(QIODevice::ReadOnly)) << file.toStdString();
    const QString source = QString::fromUtf8(qml.readAll());
    const QStringList chunks = source.split(QRegularExpression(QStringLiteral("\\bFormLabelCell\\s*\\{")));
    static const QRegularExpression text(QStringLiteral("\\btext:\\s*\"([^\"]*)\""));
    static const QRegularExpression objectName(QStringLiteral("\\bobjectName:\\s*\"([^\"]*)\""));
    QVector<QmlRow> rows;
    for (int i = 1; i < chunks.size(); ++i) {
        QmlRow row;
        row.label = text.match(chunks[i]).captured(1);
        row.objectName = objectName.match(chunks[i]).captured(1);
        rows.push_back(row);
    }
    return rows;
}

void expectSameRows(const QVector<FormRowSpec>& table, const QVector<QmlRow>& qml)
{
    ASSERT_EQ(table.size(), qml.size());
    for (int i = 0; i < table.size(); ++i) {
        EXPECT_EQ(QString::fromUtf8(table[i].label), qml[i].label) << "row " << i;
        EXPECT_EQ(QString::fromLatin1(table[i].property ? table[i].property : ""), qml[i].objectName)
            << "row " << i << " " << qml[i].label.toStdString();
    }
}

TEST(FormLabels, ProjectFormRowsMatchItsQml)
{
    const QVector<QmlRow> qml = rowsOfForm(QStringLiteral("DeptSurveyForm.qml"));
    EXPECT_EQ(qml.size(), 25);
    expectSameRows(DeptFormRows(), qml);
}

TEST(FormLabels, UnitFormRowsMatchItsQml)
{
    const QVector<QmlRow> qml = rowsOfForm(QStringLiteral("UnitSurveyForm.qml"));
    // 35 fields and two section rows.
    EXPECT_EQ(qml.size(), 37);
    expectSameRows(UnitFormRows(), qml);
}

}  // namespace
