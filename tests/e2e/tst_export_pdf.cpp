// The report as the workbench writes it for the seeded nodes (--export-pdf), read back with
// poppler: every field of the page in order with what the server holds, the node's name in the
// title, the Chinese font embedded, the pictures at print resolution. Page one joins the
// screenshots (build folder, screenshots/workbench-report-*.png).
#include "E2eHarness.h"
#include "OverviewServerProcess.h"

#include "basetools/BaseTools.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using overview::testing::OverviewServerProcess;

namespace {

// Runs a poppler command for at most 60 seconds and returns its standard output. On a timeout or a
// non-zero exit, it records a non-fatal failure and returns an empty string, so the callers'
// checks then fail on missing text.
QString tool(const QString& name, const QStringList& arguments)
{
    QProcess process;
    process.start(name, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << name.toStdString() << " failed (poppler-utils come with scripts/setup-deps): "
                      << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext -layout pads columns with spaces and breaks long values across lines. Removing all
// whitespace makes "项目 名称" and "项目名称" compare equal.
QString squeezed(QString text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return text.remove(space);
}

// A printed label and the value expected after it. An empty value checks only the label's place in
// the order, because contains("") always holds.
struct Row
{
    QString label;
    QString value;
};

// Each label in order, its value before the next label.
void expectRowsInOrder(const QString& text, const QVector<Row>& rows)
{
    // Each search starts after the previous label, so labels must appear in order. Each value must
    // lie between its own label and the next one. For example, with labels A and B in
    // "A12000.00B3", the value of A is looked for in "12000.00". The last row's span runs to the
    // end of the text. ASSERT only leaves this helper, not the calling test.
    const QString flat = squeezed(text);
    int from = 0;
    for (int i = 0; i < rows.size(); ++i) {
        const int at = flat.indexOf(squeezed(rows[i].label), from);
        ASSERT_GE(at, 0) << "label missing or out of order: " << rows[i].label.toStdString();
        from = at + squeezed(rows[i].label).size();
        const int next = i + 1 < rows.size() ? flat.indexOf(squeezed(rows[i + 1].label), from) : flat.size();
        // A negative index means the next label is missing, so the message names that label.
        ASSERT_GE(next, 0) << rows[i + 1].label.toStdString();
        EXPECT_TRUE(flat.mid(from, next - from).contains(squeezed(rows[i].value)))
            << rows[i].label.toStdString() << ": expected " << rows[i].value.toStdString() << ", report shows "
            << flat.mid(from, next - from).toStdString();
    }
}

// An index outside the list gives an empty text, which any report matches. A code of 0 with a list
// starting at code 1 therefore gives index -1 and an empty text.
QString option(const QStringList& texts, int index)
{
    return index >= 0 && index < texts.size() ? texts[index] : QString();
}

// Formats the expected number with BASETOOLS::PriceToStr to two decimals.
QString price(double value)
{
    return QString::fromStdWString(BASETOOLS::PriceToStr(value, 2));
}

// Each test gets its own server process and temporary folder. Members are built in declaration
// order, so server and dir exist before the constructor body writes the password file.
class ExportPdf : public ::testing::Test
{
protected:
    ExportPdf()
    {
        passwordFile = dir.filePath(QStringLiteral("demo-password"));
        QFile file(passwordFile);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is readable by its owner only, and the password is followed by a newline.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.write(QByteArray::fromStdString(server.demoPassword()) + '\n');
    }

    // Runs the workbench at node with --export-pdf; the report's path, empty when it failed.
    QString exportReport(const QString& node)
    {
        const QString output = dir.filePath(node + QStringLiteral(".pdf"));
        const RunResult result = runWorkbench(node, output);
        EXPECT_EQ(result.exitCode, 0) << result.errors.toStdString();
        // Success is judged by the exit code, by the message on standard error and by the file
        // existing.
        EXPECT_TRUE(result.errors.contains(QStringLiteral("report written"))) << result.errors.toStdString();
        return QFile::exists(output) ? output : QString();
    }

    struct RunResult
    {
        int exitCode = -1;
        QString errors;
    };

    RunResult runWorkbench(const QString& node, const QString& output)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Runs without a display, with the software scene-graph backend. OVERVIEW_PASSWORD is
        // removed so that the login must use --password-file.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        env.remove(QStringLiteral("OVERVIEW_PASSWORD"));
        QProcess workbench;
        workbench.setProcessEnvironment(env);
        workbench.start(QStringLiteral(WORKBENCH_EXECUTABLE),
                        {QStringLiteral("--server"), QString::fromStdString(server.address()), QStringLiteral("--user"),
                         QStringLiteral("demo"), QStringLiteral("--password-file"), passwordFile, QStringLiteral("--root"),
                         dir.filePath(QStringLiteral("root")), QStringLiteral("--plugin"), QStringLiteral(OVERVIEW_PLUGIN),
                         QStringLiteral("--select-node"), node, QStringLiteral("--open-overview"),
                         QStringLiteral("--export-pdf"), output});
        EXPECT_TRUE(workbench.waitForStarted(30000));
        // If the process does not end within two minutes, it is killed and reported with exit code
        // -1, because exitCode() is only meaningful after a normal finish.
        const bool finished = workbench.waitForFinished(120000);
        if (!finished)
            workbench.kill();
        const QString errors = QString::fromLocal8Bit(workbench.readAllStandardError());
        EXPECT_TRUE(finished) << errors.toStdString();
        return {finished ? workbench.exitCode() : -1, errors};
    }

    static void keepPageOne(const QString& pdf, const QString& name)
    {
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        const QString base = QStringLiteral(SCREENSHOT_DIR "/") + name;
        // Renders only page 1 at 80 dpi. With -singlefile, pdftoppm writes base.png with no page
        // number added.
        tool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf,
                                          base});
        EXPECT_FALSE(QImage(base + QStringLiteral(".png")).isNull());
        std::printf("report page for a person to look at: %s.png\n", qPrintable(base));
    }

    static void expectEmbeddedCjkFont(const QString& pdf)
    {
        // The first two lines of pdffonts output are the header and the dashes.
        const QStringList lines = tool(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_GT(lines.size(), 2);
        bool cjk = false;
        for (int i = 2; i < lines.size(); ++i) {
            const QStringList cells = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            ASSERT_GE(cells.size(), 6);
            // Counted from the end, because the type column can hold several words. The last five
            // tokens are emb, sub, uni and the two-part object ID, so size - 5 is the emb column.
            // Every font must be embedded, and at least one name must contain WenQuanYi.
            EXPECT_EQ(cells[cells.size() - 5], QStringLiteral("yes")) << lines[i].toStdString();
            cjk = cjk || cells[0].contains(QStringLiteral("WenQuanYi"));
        }
        EXPECT_TRUE(cjk);
    }

    OverviewServerProcess server;
    QTemporaryDir dir;
    QString passwordFile;
};

TEST_F(ExportPdf, SeededDepartmentReportCarriesEveryFieldTheFontAndThePictures)
{
    // Read through a separate server session, so the expectations come from the server and not
    // from the workbench.
    const QJsonObject detail = e2e::ServerView(server).DeptDetail(QStringLiteral("P001"));
    ASSERT_FALSE(detail.isEmpty());
    const int renderings = e2e::ServerView(server).EffectImages(QStringLiteral("P001")).size();
    // With no effect images, the picture checks below would prove nothing.
    ASSERT_GT(renderings, 0);
    const QString pdf = exportReport(QStringLiteral("P001"));
    ASSERT_FALSE(pdf.isEmpty());

    // A missing key gives an empty text or the code 0.
    auto text = [&detail](const char* key) { return detail.value(QLatin1String(key)).toString(); };
    auto code = [&detail](const char* key) { return detail.value(QLatin1String(key)).toInt(); };
    // The contract, project type and property codes start at 1, hence the minus one. For example,
    // contractType 2 gives "总价合同". Status is used as an index from 0. The tax list begins with a
    // blank, so code 0 expects nothing.
    const QVector<Row> rows{
        {QStringLiteral("项目名称"), text("name")},
        {QStringLiteral("项目经理"), text("managerName")},
        {QStringLiteral("手机号码"), text("mobile")},
        {QStringLiteral("项目开工日期"), text("startDateStr")},
        {QStringLiteral("项目竣工日期"), text("endDateStr")},
        {QStringLiteral("所在地"), QString()},
        {QStringLiteral("建筑面积(m2)"), price(detail.value(QStringLiteral("area")).toDouble())},
        {QStringLiteral("里程"), text("mileage")},
        {QStringLiteral("合同类型"), option({"单价合同", "总价合同", "成本加酬金合同"}, code("contractType") - 1)},
        {QStringLiteral("状态"), option({"未开工", "在建", "竣工", "待建", "代建"}, code("status"))},
        {QStringLiteral("建设单位"), text("buildOrg")},
        {QStringLiteral("代建单位"), text("proxyOrg")},
        {QStringLiteral("勘察单位"), text("surveyOrg")},
        {QStringLiteral("设计单位"), text("designOrg")},
        {QStringLiteral("监理单位"), text("supervisorOrg")},
        {QStringLiteral("施工单位"), text("constructionOrg")},
        {QStringLiteral("造价咨询"), text("costConsultation")},
        {QStringLiteral("BIM咨询"), text("bimConsultation")},
        {QStringLiteral("项目类型"), option({"房建项目", "基建项目"}, code("deptType") - 1)},
        {QStringLiteral("项目属性"), option({"一般项目", "重大项目", "高危项目"}, code("deptProperties") - 1)},
        {QStringLiteral("立项批准文号"), text("approvalNum")},
        {QStringLiteral("建设项目编号"), text("projectNum")},
        {QStringLiteral("总投资（万元）"), price(detail.value(QStringLiteral("totalInvestment")).toDouble())},
        {QStringLiteral("项目税金取费类别"), option({"", "市区", "县镇", "其他"}, code("taxesChargeType"))},
        {QStringLiteral("备注"), text("remarks")},
        {QStringLiteral("效果图"), QString()},
    };
    // The seed fills the facts; a report of blanks would prove little.
    EXPECT_FALSE(rows[0].value.isEmpty());
    // Row 8 is the contract type, so a non-empty value shows that the seeded code found a text.
    EXPECT_FALSE(rows[8].value.isEmpty());

    const QString content = tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The title with the node's name must be among the first three lines of the text.
    EXPECT_TRUE(squeezed(content.section(QLatin1Char('\n'), 0, 2)).contains(QStringLiteral("项目概况：滨江花园住宅项目部")))
        << content.left(300).toStdString();
    expectRowsInOrder(content, rows);
    // Each effect image's file name must appear somewhere in the report.
    for (const QJsonValue& image : e2e::ServerView(server).EffectImages(QStringLiteral("P001")))
        EXPECT_TRUE(squeezed(content).contains(squeezed(image.toObject().value(QStringLiteral("fileName")).toString())));
    EXPECT_TRUE(squeezed(content).contains(QStringLiteral("导出时间：")));
    expectEmbeddedCjkFont(pdf);

    // Cover and contact sheet, none finer than 300 dpi as printed.
    const QStringList images =
        tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // pdfimages -list starts with two header lines. The report must hold exactly one image more
    // than the server has effect images.
    EXPECT_EQ(images.size() - 2, 1 + renderings) << images.join(QLatin1Char('\n')).toStdString();
    for (int i = 2; i < images.size(); ++i) {
        const QStringList cells = images[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        ASSERT_GE(cells.size(), 14);
        // Columns 12 and 13 are x-ppi and y-ppi. The limit of 301 leaves room for rounding around
        // 300.
        EXPECT_LE(cells[12].toInt(), 301) << images[i].toStdString();
        EXPECT_LE(cells[13].toInt(), 301) << images[i].toStdString();
    }
    keepPageOne(pdf, QStringLiteral("workbench-report-department"));
}

TEST_F(ExportPdf, SeededUnitProjectReportShowsOptionTexts)
{
    const QMap<QString, QString> summary = e2e::ServerView(server).UnitSummary(QStringLiteral("U001"));
    ASSERT_FALSE(summary.isEmpty());
    const QString pdf = exportReport(QStringLiteral("U001"));
    ASSERT_FALSE(pdf.isEmpty());

    const QString content = tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // For a unit project the title comes first, with a different prefix than for a department.
    EXPECT_TRUE(squeezed(content).startsWith(QStringLiteral("工程概况：1#住宅楼"))) << content.left(200).toStdString();
    // Rows with an empty value have no server field to compare, so only their order is checked.
    const QVector<Row> rows{
        {QStringLiteral("工程造价"), price(summary.value(QStringLiteral("summary_unit_projprice")).toDouble())},
        {QStringLiteral("造价大写"), QString()},
        {QStringLiteral("专业类别"), summary.value(QStringLiteral("summary_unit_major"))},
        {QStringLiteral("工程造价咨询人"), QString()},
        {QStringLiteral("结构类型"), summary.value(QStringLiteral("summary_unit_structure"))},
        {QStringLiteral("基础形式"), summary.value(QStringLiteral("summary_unit_basic"))},
        {QStringLiteral("建筑面积(m2)"), summary.value(QStringLiteral("summary_unit_buildingarea"))},
    };
    // Texts such as "剪力墙结构", not the index the form keeps.
    EXPECT_FALSE(rows[4].value.isEmpty());
    // A leading digit would mean the stored index was printed instead of the option text.
    EXPECT_FALSE(rows[4].value.at(0).isDigit()) << rows[4].value.toStdString();
    expectRowsInOrder(content, rows);
    expectEmbeddedCjkFont(pdf);
    keepPageOne(pdf, QStringLiteral("workbench-report-unit"));
}

TEST_F(ExportPdf, AReportThatCannotBeWrittenEndsTheRunWithAnError)
{
    // The parent folder does not exist, so writing must fail.
    const QString output = dir.filePath(QStringLiteral("no-such-folder/P001.pdf"));
    const RunResult result = runWorkbench(QStringLiteral("P001"), output);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("cannot write the report"))) << result.errors.toStdString();
    // A failed run must not leave a partial file behind.
    EXPECT_FALSE(QFile::exists(output));
}

}  // namespace
