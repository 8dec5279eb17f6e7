#pragma once

// Reads a PDF back with poppler's command-line tools, as a person's viewer would see it.

#include "OverviewReport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace pdftools {

// Standard output of tool with arguments; empty with a failure recorded when it does not run.
inline QString run(const QString& tool, const QStringList& arguments)
{
    if (tool.isEmpty()) {
        ADD_FAILURE() << "poppler-utils are missing (scripts/setup-deps installs them)";
        return QString();
    }
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QString text(const QString& pdf)
{
    return run(QStringLiteral(PDFTOTEXT), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                                           QStringLiteral("-")});
}

inline QString squeezed(QString text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.remove(space);
}

// Every label appears in order, and each value between its label and the next one. Line breaks
// and the column gaps of the layout are ignored.
inline void expectFieldsInOrder(const QString& pdfText, const QVector<OVERVIEWEXPORT::ReportField>& fields)
{
    const QString flat = squeezed(pdfText);
    QVector<int> starts;
    QVector<int> ends;
    int from = 0;
    for (const auto& field : fields) {
        const QString label = squeezed(field.label);
        const int at = flat.indexOf(label, from);
        ASSERT_GE(at, 0) << "label missing or out of order: " << field.label.toStdString();
        starts << at;
        ends << at + label.size();
        from = ends.last();
        const QString value = squeezed(field.value);
        if (!value.isEmpty()) {
            const int valueAt = flat.indexOf(value, from);
            ASSERT_GE(valueAt, 0) << "value missing after " << field.label.toStdString() << ": "
                                  << field.value.toStdString();
            from = valueAt + value.size();
        }
    }
    for (int i = 0; i + 1 < fields.size(); ++i) {
        const QString between = flat.mid(ends[i], starts[i + 1] - ends[i]);
        EXPECT_TRUE(between.contains(squeezed(fields[i].value)))
            << fields[i].label.toStdString() << " shows \"" << between.toStdString() << "\", expected "
            << fields[i].value.toStdString();
    }
}

struct FontRow
{
    QString name;
    bool embedded = false;
};

inline QVector<FontRow> fonts(const QString& pdf)
{
    QVector<FontRow> rows;
    const QStringList lines = run(QStringLiteral(PDFFONTS), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // name ... emb sub uni object ID
        if (cells.size() < 6)
            continue;
        rows.push_back({cells.first(), cells[cells.size() - 5] == QLatin1String("yes")});
    }
    return rows;
}

struct ImageRow
{
    int width = 0;
    int height = 0;
    int xPpi = 0;
    int yPpi = 0;
    QString type;
};

inline QVector<ImageRow> images(const QString& pdf)
{
    QVector<ImageRow> rows;
    const QStringList lines =
        run(QStringLiteral(PDFIMAGES), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int i = 2; i < lines.size(); ++i) {
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio
        const QStringList cells = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (cells.size() < 14)
            continue;
        rows.push_back({cells[3].toInt(), cells[4].toInt(), cells[12].toInt(), cells[13].toInt(), cells[2]});
    }
    return rows;
}

}  // namespace pdftools
