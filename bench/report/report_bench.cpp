// The overview report as a PDF, timed against the least its pictures can cost.
//
//   decode      a plain full decode of the fifty cached thumbnails, one after the other
//   department  the report of a project department: 25 fields, the cover and a contact sheet of
//               fifty renderings from their cached thumbnails (decoded and scaled on the thread
//               pool, written with the PDF writer)
//   unit        the report of a unit project: 35 fields and two section rows, no pictures
//
// The thumbnails are made from the photographs the other benchmarks use, by the host's own
// picture resizing (720 x 720 box), as the gallery makes them.
//
//   report_bench [--rounds R] [--pictures DIR]

#include "FormReport.h"
#include "OverviewReport.h"
#include "PerfKit.h"

#include "CUnitSurveyFromModel.h"
#include "DeptSurveyFromModel.h"

#include "basetools/BaseTools.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThreadPool>

#include <boost/make_shared.hpp>

#include <cstdio>
#include <stdexcept>

using namespace OVERVIEWEXPORT;

namespace {

// Run settings: five rounds and a default picture folder unless the command line gives others.
struct Options
{
    int rounds = 5;
    QString pictures = QStringLiteral("/tmp/report-bench-pictures");
};

// Reads the arguments as flag/value pairs, starting after the program name.
Options parse(const QStringList& args)
{
    Options o;
    // A trailing flag with no value is never looked at, and an unknown flag is skipped together
    // with the argument after it.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--rounds"))
            o.rounds = args.at(i + 1).toInt();
        else if (args.at(i) == QLatin1String("--pictures"))
            o.pictures = args.at(i + 1);
    }
    // A missing or non-numeric round count (toInt gives 0) is rejected here, so the timing loop
    // always runs at least once.
    if (o.rounds <= 0)
        throw std::invalid_argument("--rounds must be positive");
    return o;
}

// A department form with every field filled with fixed demo text, turned into report fields by
// DeptFormFields.
QVector<ReportField> departmentFields()
{
    DeptSurveyFromModel form;
    form.setProjName(QStringLiteral("滨江花园住宅项目"));
    form.setProjManager(QStringLiteral("陈建国"));
    form.setPhoneNumber(QStringLiteral("13800138001"));
    form.setProjBeginData(QStringLiteral("2025-04-01"));
    form.setProjEndData(QStringLiteral("2027-06-30"));
    form.setAddress(QStringLiteral("上海市-市辖区-浦东新区"));
    form.setBuildingSurface(QStringLiteral("58600.00"));
    form.setMeleage(QStringLiteral("K0+000~K1+250"));
    form.setContractType(1);
    form.setStatus(1);
    // The eight company fields all get the same text through a list of member-function pointers,
    // one call per setter.
    for (auto setter : {&DeptSurveyFromModel::setBuildingCompany, &DeptSurveyFromModel::setDaijianCompany,
                        &DeptSurveyFromModel::setSurveyCompany, &DeptSurveyFromModel::setDesignCompany,
                        &DeptSurveyFromModel::setSupervisorCompany, &DeptSurveyFromModel::setConstructionCompany,
                        &DeptSurveyFromModel::setCostConsultation, &DeptSurveyFromModel::setBimConsultation})
        (form.*setter)(QStringLiteral("示范建设集团有限公司"));
    form.setProjType(1);
    form.setProjAttribute(1);
    form.setItemBatchNO(QStringLiteral("发改投资[2025]BJHY-2025-001"));
    form.setProjectNo(QStringLiteral("BJHY-2025-001"));
    form.setTotalInvestment(96500);
    form.setTaxCategory(1);
    form.setRemark(QStringLiteral("演示数据"));
    return DeptFormFields(form);
}

// A unit form with six summary entries and the structure and decoration fields set, turned into
// report fields by UnitFormFields.
QVector<ReportField> unitFields()
{
    CUnitSurveyFromModel form;
    VERIZIRERUV::ProjOverViewItems items;
    int n = 0;
    for (const char* key : {"ec9752858ac54e89b1de2076e81ae60f", "9ca564611fa84b2e9b0815451ca1cde8", "summary_unit_projprice",
                            "summary_unit_buildingarea", "e64619e6aaf64be78ad81d933613ca3b", "37132f2bff494f0e80a1b56a7476f531"}) {
        auto item = boost::make_shared<VERIZIRERUV::StProjOverViewData>();
        item->uuidKey = QString::fromLatin1(key).toStdWString();
        // n is incremented before use, so the six values are 1001 to 1006, a distinct value per
        // entry.
        item->value = std::to_wstring(1000 + ++n);
        items.push_back(item);
    }
    form.setSummaryList(items);
    form.setStructureType(QStringLiteral("5"));
    form.setDecorationRequirement(QStringLiteral("外墙真石漆，公共区域精装修"));
    return UnitFormFields(form);
}

// Used only to report the sizes of the written PDFs.
qint64 fileSize(const QString& path)
{
    return QFileInfo(path).size();
}

}  // namespace

int main(int argc, char** argv)
{
    // Created first and kept alive for the whole run, since the image and PDF work below runs
    // inside this Qt application.
    QApplication app(argc, argv);
    try {
        const Options o = parse(app.arguments());
        perfkit::printHeader("overview report as PDF");
        const QStringList originals = perfkit::benchPictures(o.pictures, 50);

        // Thumbnails and both PDFs go in this folder, which is removed when main returns.
        QTemporaryDir work;
        QStringList thumbnails;
        for (int i = 0; i < originals.size(); ++i) {
            const QString thumb = QDir(work.path()).filePath(QStringLiteral("thumb%1").arg(i));
            std::wstring out;
            // Each thumbnail is scaled to fit a 720-pixel box, as the gallery does; the output
            // text in out is not used, and a failure stops the benchmark.
            if (!BASETOOLS::CPicChangeTool::PicSizeChange(originals[i].toStdWString(), thumb.toStdWString(), 720, out))
                throw std::runtime_error("making a thumbnail failed");
            thumbnails << thumb;
        }

        ReportContent department;
        department.title = QStringLiteral("项目概况");
        department.nodeName = QStringLiteral("滨江花园住宅项目部");
        department.fields = departmentFields();
        // The cover reuses the first thumbnail rather than an original photograph.
        department.coverPath = thumbnails.first();
        department.user = QStringLiteral("demo");
        department.exportTime = QDateTime::currentDateTime();
        for (int i = 0; i < thumbnails.size(); ++i) {
            ReportPicture picture;
            picture.name = QStringLiteral("效果图%1.jpg").arg(i + 1);
            picture.uploadDate = QStringLiteral("2026-11-20");
            picture.uploader = QStringLiteral("陈建国");
            picture.sizeText = QStringLiteral("3.7 MB");
            picture.thumbnailPath = thumbnails[i];
            department.pictures.push_back(picture);
        }
        ReportContent unit;
        unit.title = QStringLiteral("工程概况");
        unit.nodeName = QStringLiteral("1#住宅楼");
        unit.fields = unitFields();
        unit.user = QStringLiteral("demo");
        unit.exportTime = QDateTime::currentDateTime();

        const QString departmentPdf = QDir(work.path()).filePath(QStringLiteral("department.pdf"));
        const QString unitPdf = QDir(work.path()).filePath(QStringLiteral("unit.pdf"));
        bool ok = true;
        std::size_t decodedBytes = 0;
        // Prepared once up front so that "writing only" has a finished report to write even if it
        // runs before "pictures only".
        PreparedReport prepared = PrepareReport(department);
        // Each write is called before "&& ok", so every write still runs after an earlier failure,
        // while ok stays false once any write has failed.
        const std::vector<perfkit::Contender> contenders{
            {"decode 50 thumbnails",
             [&] {
                 // Reset on each run, so the check after the rounds sees the byte count of the
                 // last run only.
                 decodedBytes = 0;
                 for (const QString& path : thumbnails)
                     decodedBytes += static_cast<std::size_t>(QImageReader(path).read().sizeInBytes());
             }},
            {"department PDF",
             [&] { ok = WriteReportPdf(PrepareReport(department), departmentPdf) && ok; }},
            {"unit project PDF", [&] { ok = WriteReportPdf(PrepareReport(unit), unitPdf) && ok; }},
            // The department's two halves apart: pictures decoded and scaled, then the PDF written.
            {"  pictures only", [&] { prepared = PrepareReport(department); }},
            {"  writing only", [&] { ok = WriteReportPdf(prepared, departmentPdf) && ok; }},
        };
        // One operation per round: each contender call builds one whole report.
        const std::vector<perfkit::Series> series = perfkit::runRounds(contenders, o.rounds, 1);
        // decodedBytes of 0 means no thumbnail decoded to any pixels, which would make the decode
        // baseline meaningless.
        if (!ok || decodedBytes == 0)
            throw std::runtime_error("a report was not written");

        std::printf("50 renderings (thumbnails of 4000x3000 q90 photographs, at most 720 px), cover from its thumbnail;"
                    " %d rounds, pool of %d threads\n",
                    o.rounds, QThreadPool::globalInstance()->maxThreadCount());
        // Columns: best wall time, the CPU time of that same sample, and the median wall time over
        // the rounds.
        std::printf("%-24s %10s %10s %12s\n", "(ms)", "best", "best cpu", "median");
        for (const perfkit::Series& s : series) {
            const perfkit::Sample b = s.best();
            std::printf("%-24s %10.1f %10.1f %12.1f\n", s.name.c_str(), b.wallMs, b.cpuMs, s.median().wallMs);
        }
        // Indices follow the contender list: 0 is the decode, 1 the department PDF, 2 the unit
        // PDF.
        const double decode = series[0].best().wallMs;
        const double dept = series[1].best().wallMs;
        const double unitMs = series[2].best().wallMs;
        // The ratio compares the department PDF with a plain serial decode; for example 1200 ms
        // against 900 ms gives 1.33, within the 1.5 target.
        std::printf("department PDF: %.0f ms (target <= 2000), %.2f x the decode (target <= 1.5), median %.2f x\n", dept,
                    dept / decode, series[1].median().wallMs / series[0].median().wallMs);
        // Bytes divided by 1048576 give MB.
        std::printf("department PDF size: %.2f MB (target <= 8)\n", fileSize(departmentPdf) / 1048576.0);
        std::printf("unit project PDF: %.1f ms (target <= 300), %.1f KB\n", unitMs, fileSize(unitPdf) / 1024.0);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "report_bench: %s\n", e.what());
        return 1;
    }
}
