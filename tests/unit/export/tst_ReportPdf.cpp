// The report as a PDF, read back as a person's viewer reads it: the fields of the shown form in
// order with the labels of the page, real (searchable) Chinese text in an embedded font, and
// pictures no finer than print needs.

#include "FormReport.h"
#include "OverviewReport.h"
#include "PdfTools.h"

#include "CUnitSurveyFromModel.h"
#include "DeptSurveyFromModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <boost/make_shared.hpp>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace OVERVIEWEXPORT;

namespace {

// A picture with detail in it (a flat one would compress to nothing and prove little).
QString writePicture(const QString& path, int width, int height, int hue)
{
    // A gradient crossed by white lines every 37 pixels gives the JPEG encoder real detail to
    // keep, so sizes and resolutions mean something.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    // Taking the hue modulo 360 keeps fromHsv within 0 to 359 for large offsets such as 40 * i +
    // 120.
    gradient.setColorAt(0, QColor::fromHsv(hue % 360, 160, 230));
    gradient.setColorAt(1, QColor::fromHsv((hue + 120) % 360, 200, 90));
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    for (int x = 0; x < width; x += 37)
        painter.drawLine(x, 0, width - x, height);
    painter.end();
    EXPECT_TRUE(image.save(path, "JPG", 90)) << path.toStdString();
    return path;
}

class ReportPdf : public ::testing::Test
{
protected:
    // Every file lives in the fixture's temporary folder, which is removed after each test.
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // Adds a 3000×2000 cover and count thumbnails of 720×540; picture i is named 效果图(i+1).jpg with
    // date 2026-11-(i+10) and size (100+i) KB, so the sixth picture carries 105 KB.
    ReportContent withPictures(ReportContent content, int count)
    {
        content.coverPath = writePicture(path(QStringLiteral("cover.jpg")), 3000, 2000, 10);
        for (int i = 0; i < count; ++i) {
            ReportPicture picture;
            picture.name = QStringLiteral("效果图%1.jpg").arg(i + 1);
            picture.uploadDate = QStringLiteral("2026-11-%1").arg(i + 10);
            picture.uploader = QStringLiteral("李四");
            picture.sizeText = QStringLiteral("%1 KB").arg(100 + i);
            picture.thumbnailPath = writePicture(path(QStringLiteral("thumb%1.jpg").arg(i)), 720, 540, 40 * i);
            content.pictures.push_back(picture);
        }
        return content;
    }

    QString write(const ReportContent& content, const QString& name)
    {
        const QString file = path(name);
        QString error;
        // The report goes through PrepareReport and then WriteReportPdf, as the application does;
        // the path is returned even on failure, so later reads fail visibly.
        EXPECT_TRUE(WriteReportPdf(PrepareReport(content), file, &error)) << error.toStdString();
        return file;
    }

    // Page one as a picture beside the other screenshots, for a person to look at.
    static void keepPageOne(const QString& pdf, const QString& name)
    {
        // Keeps the PDF and a 60-dpi PNG of page one under SCREENSHOT_DIR; the old copy is removed
        // first because QFile::copy does not overwrite.
        QDir().mkpath(QStringLiteral(SCREENSHOT_DIR));
        const QString copy = QStringLiteral(SCREENSHOT_DIR "/") + name + QStringLiteral(".pdf");
        QFile::remove(copy);
        QFile::copy(pdf, copy);
        pdftools::run(QStringLiteral(PDFTOPPM), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                 QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                                 pdf, QStringLiteral(SCREENSHOT_DIR "/") + name});
        // Only the PNG is checked, to catch a pdftoppm run that produced nothing.
        EXPECT_FALSE(QImage(QStringLiteral(SCREENSHOT_DIR "/") + name + QStringLiteral(".png")).isNull());
    }

    QTemporaryDir dir;
};

TEST_F(ReportPdf, ProjectFormFieldsInFormOrderWithOptionTextsAndEmbeddedFont)
{
    DeptSurveyFromModel form;
    form.setProjName(QStringLiteral("滨江花园二期"));
    form.setProjManager(QStringLiteral("张三"));
    form.setPhoneNumber(QStringLiteral("13800138000"));
    form.setProjBeginData(QStringLiteral("2025-03-01"));
    form.setProjEndData(QStringLiteral("2027-06-30"));
    form.setAddress(QStringLiteral("浙江省杭州市西湖区"));
    form.setBuildingSurface(QStringLiteral("12000.50"));
    form.setMeleage(QStringLiteral("K12+300"));
    // Option codes are set as integers; the checks below expect them back as combo-box texts, e.g.
    // contract type 2 as 总价合同.
    form.setContractType(2);
    form.setStatus(1);
    form.setBuildingCompany(QStringLiteral("杭州城建集团"));
    form.setDesignCompany(QStringLiteral("华东建筑设计研究院"));
    form.setProjType(1);
    form.setProjAttribute(3);
    form.setTotalInvestment(123456.7);
    form.setTaxCategory(2);
    // The long remark forces line wrapping; expectFieldsInOrder ignores line breaks, so the
    // wrapped text must still sit between the remark label and the next label.
    form.setRemark(QStringLiteral("这是一段很长的备注，用来检查换行之后的文字仍然完整地出现在报告中，") +
                   QStringLiteral("并且位于备注这一行，而不是跑到别的地方去。"));

    const QVector<ReportField> fields = DeptFormFields(form);
    // Option codes appear as the texts of their combo boxes.
    auto valueOf = [&fields](const QString& label) {
        for (const ReportField& f : fields) {
            if (f.label == label)
                return f.value;
        }
        // A sentinel value, so that a missing label fails with a readable comparison instead of
        // matching an empty value.
        return QStringLiteral("<missing>");
    };
    EXPECT_EQ(valueOf(QStringLiteral("合同类型")), QStringLiteral("总价合同"));
    EXPECT_EQ(valueOf(QStringLiteral("状态")), QStringLiteral("在建"));
    EXPECT_EQ(valueOf(QStringLiteral("项目类型")), QStringLiteral("房建项目"));
    EXPECT_EQ(valueOf(QStringLiteral("项目属性")), QStringLiteral("高危项目"));
    EXPECT_EQ(valueOf(QStringLiteral("项目税金取费类别")), QStringLiteral("县镇"));
    // The expected value is the form's own proTotal() text, so the test does not fix how 123456.7
    // is formatted.
    EXPECT_EQ(valueOf(QStringLiteral("总投资（万元）")), form.proTotal());
    EXPECT_EQ(valueOf(QStringLiteral("所在地")), QStringLiteral("浙江省杭州市西湖区"));

    ReportContent content;
    content.title = QStringLiteral("项目概况");
    content.nodeName = QStringLiteral("滨江花园项目部");
    content.fields = fields;
    content.user = QStringLiteral("demo");
    content.exportTime = QDateTime(QDate(2026, 12, 13), QTime(9, 30));
    const int pictures = 6;
    const QString pdf = write(withPictures(content, pictures), QStringLiteral("dept.pdf"));

    const QString text = pdftools::text(pdf);
    // The title with the node's name comes first.
    EXPECT_TRUE(pdftools::squeezed(text.section(QLatin1Char('\n'), 0, 2)).contains(QStringLiteral("项目概况：滨江花园项目部")))
        << text.left(200).toStdString();
    keepPageOne(pdf, QStringLiteral("report-department-page1"));
    pdftools::expectFieldsInOrder(text, fields);
    // The contact sheet and the closing line.
    const QString flat = pdftools::squeezed(text);
    for (int i = 1; i <= pictures; ++i)
        EXPECT_TRUE(flat.contains(QStringLiteral("效果图%1.jpg").arg(i))) << i;
    EXPECT_TRUE(flat.contains(QStringLiteral("李四")));
    EXPECT_TRUE(flat.contains(QStringLiteral("2026-11-10")));
    // The squeeze drops whitespace, so 105 KB from the sixth picture reads as 105KB, and the
    // export time runs its date and time together.
    EXPECT_TRUE(flat.contains(QStringLiteral("105KB")));
    EXPECT_TRUE(flat.contains(QStringLiteral("导出时间：2026-12-1309:30")));
    EXPECT_TRUE(flat.contains(QStringLiteral("导出人：demo")));

    const QVector<pdftools::FontRow> fonts = pdftools::fonts(pdf);
    ASSERT_FALSE(fonts.isEmpty());
    bool cjk = false;
    for (const pdftools::FontRow& font : fonts) {
        // Every font must be embedded, and at least one must be a WenQuanYi font carrying the
        // Chinese text.
        EXPECT_TRUE(font.embedded) << font.name.toStdString();
        cjk = cjk || font.name.contains(QStringLiteral("WenQuanYi"));
    }
    EXPECT_TRUE(cjk);

    // The cover and one picture per rendering, each at no more than 300 dpi as printed.
    const QVector<pdftools::ImageRow> images = pdftools::images(pdf);
    // One cover plus six thumbnails gives seven images.
    ASSERT_EQ(images.size(), 1 + pictures);
    for (const pdftools::ImageRow& image : images) {
        EXPECT_EQ(image.type, QStringLiteral("image"));
        // The one ppi of slack covers rounding in the pdfimages listing.
        EXPECT_LE(image.xPpi, kCoverDpi + 1);
        EXPECT_LE(image.yPpi, kCoverDpi + 1);
    }
    // The big cover was scaled down to print size, not embedded whole.
    EXPECT_LT(images.first().width, 3000);
    EXPECT_GE(images.first().xPpi, kCoverDpi - 5);
    for (int i = 1; i < images.size(); ++i)
        EXPECT_LE(images[i].xPpi, kSheetDpi + 1) << i;
}

TEST_F(ReportPdf, UnitFormShowsOptionTextsNotIndices)
{
    CUnitSurveyFromModel form;
    VERIZIRERUV::ProjOverViewItems items;
    // Each call adds one StProjOverViewData entry; the name defaults to empty for fields that
    // carry no option text.
    auto add = [&items](const wchar_t* key, const wchar_t* value, const wchar_t* name = L"") {
        auto item = boost::make_shared<VERIZIRERUV::StProjOverViewData>();
        item->uuidKey = key;
        item->value = value;
        item->name = name;
        items.push_back(item);
    };
    add(L"ec9752858ac54e89b1de2076e81ae60f", L"GC-2026-017");
    add(L"9ca564611fa84b2e9b0815451ca1cde8", L"一号住宅楼");
    add(L"summary_unit_projprice", L"1234567.8");
    // Option texts arrive from the server and are held as indices by the form.
    add(L"summary_unit_major", L"装饰工程", L"专业类别");
    add(L"summary_unit_structure", L"框架结构", L"结构类型");
    add(L"summary_unit_basic", L"5", L"基础形式");
    add(L"summary_unit_buildingarea", L"8800.00");
    add(L"e64619e6aaf64be78ad81d933613ca3b", L"18");
    form.setSummaryList(items);

    // 框架结构 must have become index 2 before the report is built; otherwise the later text check
    // would prove nothing.
    ASSERT_EQ(form.structureType(), QStringLiteral("2"));
    const QVector<ReportField> fields = UnitFormFields(form);
    ASSERT_EQ(fields.size(), UnitFormRows().size());
    ReportContent content;
    content.title = QStringLiteral("工程概况");
    content.nodeName = QStringLiteral("一号楼");
    content.fields = fields;
    content.user = QStringLiteral("demo");
    // The current time is used here because the closing line is not checked in this test.
    content.exportTime = QDateTime::currentDateTime();
    const QString pdf = write(content, QStringLiteral("unit.pdf"));

    const QString text = pdftools::text(pdf);
    pdftools::expectFieldsInOrder(text, fields);
    const QString flat = pdftools::squeezed(text);
    EXPECT_TRUE(flat.contains(QStringLiteral("工程概况：一号楼")));
    // Squeezing puts each label directly against its value; the index 5 given for 基础形式 must come
    // out as the text 桩基础.
    for (const QString& option : {QStringLiteral("专业类别装饰工程"), QStringLiteral("结构类型框架结构"),
                                  QStringLiteral("基础形式桩基础")})
        EXPECT_TRUE(flat.contains(option)) << option.toStdString();
    EXPECT_TRUE(flat.contains(QStringLiteral("工程造价") + pdftools::squeezed(form.engineeringCost())));
    // Guards the line above: an empty cost would make that check pass on the label alone.
    EXPECT_FALSE(form.engineeringCost().isEmpty());
    // No cover and no pictures were given, so the PDF must hold no images at all.
    EXPECT_TRUE(pdftools::images(pdf).isEmpty());

    keepPageOne(pdf, QStringLiteral("report-unit-page1"));
}

// Printing paints the same layout on the printer; a printer at its own resolution that writes a
// PDF shows the same rows in the same order.
TEST_F(ReportPdf, PrinterGetsTheSameLayout)
{
    ReportContent content;
    content.title = QStringLiteral("项目概况");
    content.nodeName = QStringLiteral("打印项目部");
    // Forty fields named 字段i with the value 值(7i), e.g. 字段3 with 值21, enough to run past one page.
    for (int i = 0; i < 40; ++i)
        content.fields.push_back({QStringLiteral("字段%1").arg(i), QStringLiteral("值%1").arg(i * 7)});
    content = withPictures(content, 2);

    // A HighResolution printer differs from kCoverDpi (asserted below), so the layout is checked
    // at a resolution other than the one the PDF writer uses.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("printed.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Full-page mode lets painting start at the corner of the paper instead of inside the printer
    // margins.
    printer.setFullPage(true);
    ASSERT_NE(printer.resolution(), kCoverDpi);
    QPainter painter;
    ASSERT_TRUE(painter.begin(&printer));
    PaintReport(painter, printer, PrepareReport(content));
    ASSERT_TRUE(painter.end());

    const QString text = pdftools::text(path(QStringLiteral("printed.pdf")));
    EXPECT_TRUE(pdftools::squeezed(text).startsWith(QStringLiteral("项目概况：打印项目部")));
    pdftools::expectFieldsInOrder(text, content.fields);
    // Forty rows and the pictures do not fit on one page.
    EXPECT_TRUE(text.contains(QLatin1Char('\f')));
    // Three images: the cover and the two thumbnails.
    EXPECT_EQ(pdftools::images(path(QStringLiteral("printed.pdf"))).size(), 3);
}

TEST_F(ReportPdf, AFailedWriteLeavesTheOldFileAlone)
{
    ReportContent content;
    content.title = QStringLiteral("项目概况");
    content.fields = {{QStringLiteral("项目名称"), QStringLiteral("甲")}};

    QString error;
    // A folder that does not exist must give false together with an error text.
    EXPECT_FALSE(WriteReportPdf(PrepareReport(content), path(QStringLiteral("no-such-folder/r.pdf")), &error));
    EXPECT_FALSE(error.isEmpty());

    // A read-only folder: the existing report stays as it was, no temporary file is left.
    const QString folder = path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString existing = QDir(folder).filePath(QStringLiteral("r.pdf"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old report");
    }
    // The folder is made read-only for the write and made writable again right after, so that
    // QTemporaryDir can still delete it if later checks fail.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    const bool written = WriteReportPdf(PrepareReport(content), existing, &error);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Root ignores permission bits, so for root the write may succeed and only the first half of
    // the test holds.
    if (::geteuid() == 0)
        GTEST_SUCCEED() << "root writes into read-only folders; only the first half applies";
    else
        EXPECT_FALSE(written);
    if (!written) {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("old report"));
        // Exactly one file, the old report, shows that no temporary file was left behind.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
    }
}

}  // namespace
