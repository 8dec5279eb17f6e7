#pragma once

#include <QDate>
#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVector>

class QPagedPaintDevice;
class QPainter;

namespace OVERVIEWEXPORT {

// One line of the form as the page shows it; a heading row names a section and has no value.
struct ReportField
{
    QString label;
    QString value;
    bool heading = false;
};

// One rendering of the contact sheet; the thumbnail is the one already cached for the gallery.
struct ReportPicture
{
    QString name;
    QString uploadDate;
    QString uploader;
    QString sizeText;
    QString thumbnailPath;
};

// Everything the report shows, as plain values.
struct ReportContent
{
    QString title;      // "项目概况" or "工程概况"
    QString nodeName;
    QString note;       // under the title, e.g. that the data is a stored copy; empty: none
    QString coverPath;  // the cover's cached thumbnail; empty: no cover
    QVector<ReportField> fields;
    QVector<ReportPicture> pictures;
    QString user;
    QDateTime exportTime;
};

// The content with its pictures decoded and scaled to what print needs.
struct PreparedReport
{
    ReportContent content;
    QImage cover;
    QVector<QImage> thumbnails;  // one per picture; null where a file could not be read
};

// Print sizes and resolutions of the layout; the pictures are decoded no larger than this.
constexpr int kCoverDpi = 300;
constexpr int kSheetDpi = 200;

// Decodes the cover and the thumbnails on the global thread pool and waits for them. Meant for a
// worker thread or a caller that can block; the page runs it through its painting wait.
PreparedReport PrepareReport(const ReportContent& content);

// Lays the report out on device (A4 portrait expected), starting on its current page.
void PaintReport(QPainter& painter, QPagedPaintDevice& device, const PreparedReport& report);

// Writes the report as a PDF, atomically: an existing file at path is replaced only by a
// complete report. False with a short reason otherwise.
bool WriteReportPdf(const PreparedReport& report, const QString& path, QString* error = nullptr);

// "<node name>-项目概况-<yyyyMMdd>.pdf", with everything that is unsafe in a file name replaced,
// kept short enough for every common file system.
QString DefaultReportFileName(const QString& nodeName, const QDate& date);

// One path component made safe: no separators, control characters or characters Windows refuses,
// no "."/".." and no leading/trailing dots or spaces, at most maxBytes of UTF-8. Empty input
// gives fallback.
QString SafeFileNameComponent(const QString& name, int maxBytes, const QString& fallback);

}  // namespace OVERVIEWEXPORT
