/*
 * Renders the overview report as an A4 PDF. PrepareReport first decodes the cover and every
 * thumbnail in parallel, each shrunk to the pixel box its printed size needs. PaintReport then
 * passes the prepared content to Layout, which draws the title, note, cover, field table, picture
 * grid and footer from top to bottom and starts a new page when a block no longer fits.
 * WriteReportPdf runs this on a QPdfWriter over a QSaveFile, so the target file is replaced only
 * after the whole PDF has been written. SafeFileNameComponent and DefaultReportFileName build a
 * file name without the characters and device names that file systems refuse.
 */
#include "OverviewReport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSet>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <functional>

namespace OVERVIEWEXPORT {
namespace {

constexpr double kMmPerInch = 25.4;

// Page geometry in millimetres (A4 portrait).
constexpr double kMargin = 15.0;
// The cover comes from the gallery's cached thumbnail (at most 720 px), which this box prints
// at 150 dpi or better.
constexpr double kCoverMaxWidth = 120.0;
constexpr double kCoverMaxHeight = 90.0;
// Width of the label column; the value column takes the rest of the 180 mm content width, which
// leaves 132 mm.
constexpr double kLabelWidth = 48.0;
constexpr double kRowMinHeight = 7.5;
constexpr double kCellPadding = 1.8;
constexpr int kSheetColumns = 4;
constexpr double kSheetGap = 4.0;
constexpr double kSheetPictureRatio = 0.75;  // height / width of the picture box
// One caption line each for name, upload date, uploader and size, as drawn in contactSheet.
constexpr int kSheetCaptionLines = 4;

const char* const kFontFamily = "WenQuanYi Micro Hei";

QFont reportFont(double points, bool bold = false)
{
    QFont font(QString::fromLatin1(kFontFamily));
    // The style hint lets Qt fall back to another sans-serif face if the named family is not
    // installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

double contentWidthMm()
{
    // A4 is 210 mm wide, which leaves 180 mm of content between the two 15 mm margins.
    return QPageSize(QPageSize::A4).size(QPageSize::Millimeter).width() - 2 * kMargin;
}

double sheetCellWidthMm()
{
    // (180 - 3 × 4) / 4 = 42 mm for each of the four picture columns.
    return (contentWidthMm() - (kSheetColumns - 1) * kSheetGap) / kSheetColumns;
}

// Pixels that cover mm millimetres at dpi, never more.
int pixelsFor(double mm, int dpi)
{
    // Truncates instead of rounding and never goes below 1 px. Example: 42 mm at 300 dpi is 42 /
    // 25.4 × 300 = 496.06, so 496 px.
    return std::max(1, static_cast<int>(mm / kMmPerInch * dpi));
}

// Decodes path no larger than box (keeping the aspect ratio), without an alpha channel, so that
// the PDF carries each picture once, compressed, at no more than the resolution asked for.
QImage decodeForPrint(const QString& path, const QSize& box)
{
    if (path.isEmpty())
        return QImage();
    QImageReader reader(path);
    // Applies the orientation stored in the file, so rotated photos print upright.
    reader.setAutoTransform(true);
    // Below 50 the JPEG reader shrinks while decoding (DCT scaling) instead of decoding the
    // whole picture and scaling it afterwards.
    reader.setQuality(49);
    const QSize full = reader.size();
    // Only shrinks: a picture already inside the box is decoded at full size and never enlarged.
    // If the reader cannot report a size, this step is skipped and the scaling after read does the
    // work.
    if (full.isValid() && (full.width() > box.width() || full.height() > box.height()))
        reader.setScaledSize(full.scaled(box, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // A second pass for readers that ignore setScaledSize.
    if (image.width() > box.width() || image.height() > box.height())
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Transparent areas are painted over white, so they print white rather than black once the
    // alpha channel is dropped.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
        painter.end();
        return flat;
    }
    // Opaque pictures are converted as well, so every decoded picture ends up in RGB32.
    return image.convertToFormat(QImage::Format_RGB32);
}

QSize coverBox()
{
    return {pixelsFor(kCoverMaxWidth, kCoverDpi), pixelsFor(kCoverMaxHeight, kCoverDpi)};
}

QSize sheetBox()
{
    const double width = sheetCellWidthMm();
    // The height follows kSheetPictureRatio: a 42 mm cell gives a 31.5 mm picture box.
    return {pixelsFor(width, kSheetDpi), pixelsFor(width * kSheetPictureRatio, kSheetDpi)};
}

// Draws the report top to bottom, starting a new page where the next block does not fit.
class Layout
{
public:
    Layout(QPainter& painter, QPagedPaintDevice& device)
        : m_painter(painter), m_device(device)
    {
        // Device units per millimetre, taken from the logical horizontal dpi; every mm() call
        // depends on it. The page rectangle is the whole device, and the margins are applied here.
        m_unit = device.logicalDpiX() / kMmPerInch;
        const QRectF page(0, 0, device.width(), device.height());
        m_area = page.adjusted(mm(kMargin), mm(kMargin), -mm(kMargin), -mm(kMargin));
        m_y = m_area.top();
    }

    double mm(double value) const { return value * m_unit; }
    double width() const { return m_area.width(); }
    double left() const { return m_area.left(); }
    double y() const { return m_y; }
    void advance(double height) { m_y += height; }

    // Makes room for height on this page, or moves on to the next one.
    void reserve(double height)
    {
        // When m_y is already at the top of the page, no new page is started, so a block taller
        // than a page is drawn once and runs over instead of making empty pages forever.
        if (m_y + height <= m_area.bottom() || m_y <= m_area.top())
            return;
        m_device.newPage();
        m_y = m_area.top();
    }

    // Height of text wrapped into width.
    double textHeight(const QFont& font, const QString& text, double width) const
    {
        const QFontMetricsF metrics(font, &m_device);
        // The 1e6 height leaves the wrapping unbounded; empty text measures zero, so at least one
        // line height is returned.
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text);
        return std::max(bounds.height(), metrics.height());
    }

    void title(const QString& text)
    {
        const QFont font = reportFont(18, true);
        const double height = textHeight(font, text, width());
        reserve(height);
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        m_painter.drawText(QRectF(left(), m_y, width(), height), Qt::TextWordWrap, text);
        advance(height + mm(4));
    }

    // A line under the title, in a smaller dark red type.
    void note(const QString& text)
    {
        const QFont font = reportFont(10, true);
        const double height = textHeight(font, text, width());
        reserve(height);
        m_painter.setFont(font);
        m_painter.setPen(QColor(0xa8, 0x1f, 0x1f));
        m_painter.drawText(QRectF(left(), m_y, width(), height), Qt::TextWordWrap, text);
        m_painter.setPen(Qt::black);
        advance(height + mm(4));
    }

    // The picture fills its box, centred; it was decoded for that box, so it never prints finer
    // than the resolution it was decoded at.
    void picture(const QImage& image, double maxWidthMm, double maxHeightMm)
    {
        if (image.isNull())
            return;
        // The picture is scaled to fill its box while keeping its aspect ratio, so a small image
        // is enlarged; the box width is capped at the content width.
        const QSizeF size =
            QSizeF(image.size()).scaled(QSizeF(std::min(width(), mm(maxWidthMm)), mm(maxHeightMm)), Qt::KeepAspectRatio);
        reserve(size.height());
        const QRectF target(left() + (width() - size.width()) / 2, m_y, size.width(), size.height());
        m_painter.drawImage(target, image);
        advance(size.height() + mm(5));
    }

    void field(const ReportField& row)
    {
        const QFont labelFont = reportFont(10, row.heading);
        const QFont valueFont = reportFont(10);
        const double pad = mm(kCellPadding);
        // A heading spans the full width and gets no value cell.
        const double labelWidth = row.heading ? width() : mm(kLabelWidth);
        const double valueWidth = width() - labelWidth;
        double height = textHeight(labelFont, row.label, labelWidth - 2 * pad);
        if (!row.heading)
            height = std::max(height, textHeight(valueFont, row.value, valueWidth - 2 * pad));
        // Padding is added above and below, and no row is lower than 7.5 mm.
        height = std::max(height + 2 * pad, mm(kRowMinHeight));
        // The whole row is reserved at once, so a row is never split across two pages.
        reserve(height);

        const QRectF labelCell(left(), m_y, labelWidth, height);
        m_painter.setPen(QPen(QColor(0xd4, 0xd8, 0xdc), mm(0.2)));
        m_painter.setBrush(QColor(0xf2, 0xf4, 0xf6));
        m_painter.drawRect(labelCell);
        m_painter.setPen(Qt::black);
        m_painter.setFont(labelFont);
        m_painter.drawText(labelCell.adjusted(pad, pad, -pad, -pad), Qt::TextWordWrap | Qt::AlignTop, row.label);
        if (!row.heading) {
            const QRectF valueCell(left() + labelWidth, m_y, valueWidth, height);
            m_painter.setPen(QPen(QColor(0xd4, 0xd8, 0xdc), mm(0.2)));
            m_painter.setBrush(Qt::NoBrush);
            m_painter.drawRect(valueCell);
            m_painter.setPen(Qt::black);
            m_painter.setFont(valueFont);
            m_painter.drawText(valueCell.adjusted(pad, pad, -pad, -pad), Qt::TextWordWrap | Qt::AlignTop, row.value);
        }
        advance(height);
    }

    void heading(const QString& text)
    {
        const QFont font = reportFont(13, true);
        const double height = textHeight(font, text, width());
        // A heading never stays alone at the bottom of a page.
        reserve(height + mm(40));
        m_painter.setFont(font);
        m_painter.setPen(Qt::black);
        m_painter.drawText(QRectF(left(), m_y, width(), height), Qt::TextWordWrap, text);
        advance(height + mm(3));
    }

    void contactSheet(const QVector<ReportPicture>& pictures, const QVector<QImage>& thumbnails)
    {
        const double cellWidth = mm(sheetCellWidthMm());
        const double boxHeight = cellWidth * kSheetPictureRatio;
        const QFont nameFont = reportFont(8, true);
        const QFont captionFont = reportFont(7.5);
        const double lineHeight = QFontMetricsF(nameFont, &m_device).height();
        const double cellHeight = boxHeight + mm(1.5) + kSheetCaptionLines * lineHeight;

        for (int i = 0; i < pictures.size(); ++i) {
            const int column = i % kSheetColumns;
            // Rows advance lazily: y moves down only when the next row starts, and the last row's
            // height is added after the loop.
            if (column == 0) {
                if (i > 0)
                    advance(cellHeight + mm(kSheetGap));
                reserve(cellHeight);
            }
            const double x = left() + column * (cellWidth + mm(kSheetGap));
            const QRectF box(x, m_y, cellWidth, boxHeight);
            m_painter.setPen(QPen(QColor(0xd4, 0xd8, 0xdc), mm(0.2)));
            m_painter.setBrush(QColor(0xf7, 0xf7, 0xf7));
            m_painter.drawRect(box);
            // When there are fewer thumbnails than pictures, the box stays empty but the tile
            // still gets its captions.
            const QImage& image = i < thumbnails.size() ? thumbnails[i] : QImage();
            if (!image.isNull()) {
                const QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
                const QRectF target(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2,
                                    size.width(), size.height());
                m_painter.drawImage(target, image);
            }
            const ReportPicture& picture = pictures[i];
            const QStringList lines{picture.name, picture.uploadDate, picture.uploader, picture.sizeText};
            double lineY = box.bottom() + mm(1.5);
            for (int line = 0; line < lines.size(); ++line) {
                const QFont& font = line == 0 ? nameFont : captionFont;
                m_painter.setFont(font);
                m_painter.setPen(line == 0 ? Qt::black : QColor(0x55, 0x55, 0x55));
                // Middle elision keeps both the start and the end of each caption visible, so a
                // file name keeps its extension.
                const QString text = QFontMetricsF(font, &m_device).elidedText(lines[line], Qt::ElideMiddle, cellWidth);
                m_painter.drawText(QRectF(x, lineY, cellWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, text);
                lineY += lineHeight;
            }
        }
        // With no pictures nothing was drawn, so the position does not move.
        if (!pictures.isEmpty())
            advance(cellHeight + mm(5));
    }

    void footer(const QString& text)
    {
        const QFont font = reportFont(9);
        const double height = textHeight(font, text, width());
        // The 2 mm gap is reserved together with the text, so the gap and the footer land on the
        // same page.
        reserve(height + mm(2));
        advance(mm(2));
        m_painter.setFont(font);
        m_painter.setPen(QColor(0x55, 0x55, 0x55));
        m_painter.drawText(QRectF(left(), m_y, width(), height), Qt::TextWordWrap, text);
        advance(height);
    }

private:
    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    QRectF m_area;
    double m_unit = 1.0;
    double m_y = 0.0;
};

bool isRefusedCharacter(uint code)
{
    // C0 controls, DEL and C1 controls.
    if (code < 0x20 || code == 0x7f || (code >= 0x80 && code < 0xa0))
        return true;
    switch (code) {
    // Characters that Windows refuses in file names.
    case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
        return true;
    default:
        // Line separator, paragraph separator and byte-order mark.
        return code == 0x2028 || code == 0x2029 || code == 0xfeff;
    }
}

bool isReservedDeviceName(const QString& name)
{
    // Built on the first call: CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9.
    static const QSet<QString> reserved = [] {
        QSet<QString> names{QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"), QStringLiteral("NUL")};
        for (int i = 1; i <= 9; ++i) {
            names.insert(QStringLiteral("COM%1").arg(i));
            names.insert(QStringLiteral("LPT%1").arg(i));
        }
        return names;
    }();
    // Only the part before the first dot counts, trimmed and upper-cased: "con.txt" and " Nul "
    // match, while "console" does not.
    const QString base = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
    return reserved.contains(base);
}

QString trimDotsAndSpaces(const QString& text)
{
    int begin = 0;
    int end = text.size();
    auto trimmed = [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); };
    while (begin < end && trimmed(text[begin]))
        ++begin;
    while (end > begin && trimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// The longest prefix of text whose UTF-8 form fits maxBytes, cut between code points.
QString cutToBytes(const QString& text, int maxBytes)
{
    int bytes = 0;
    int i = 0;
    while (i < text.size()) {
        // A surrogate pair is measured as one code point, so it is never split; a lone surrogate
        // counts as one unit.
        const int width = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const int need = text.mid(i, width).toUtf8().size();
        if (bytes + need > maxBytes)
            break;
        bytes += need;
        i += width;
    }
    // Example: "ab汉字" with maxBytes 6 keeps a (1 byte), b (2) and 汉 (5); 字 would make 8, so the
    // result is "ab汉".
    return text.left(i);
}

}  // namespace

PreparedReport PrepareReport(const ReportContent& content)
{
    PreparedReport prepared;
    prepared.content = content;

    // The cover and every thumbnail are decoded in parallel on the global pool.
    struct Job
    {
        QString path;
        QSize box;
    };
    QVector<Job> jobs;
    jobs.reserve(content.pictures.size() + 1);
    // The cover goes first, so images[0] is the cover and the thumbnails line up with pictures by
    // index; an empty path decodes to a null image, which picture() then skips.
    jobs.push_back({content.coverPath, coverBox()});
    const QSize sheet = sheetBox();
    for (const ReportPicture& picture : content.pictures)
        jobs.push_back({picture.thumbnailPath, sheet});
    const std::function<QImage(const Job&)> decode = [](const Job& job) { return decodeForPrint(job.path, job.box); };
    // blockingMapped keeps the input order and blocks the caller until every decode has finished.
    const QVector<QImage> images = QtConcurrent::blockingMapped<QVector<QImage>>(jobs, decode);

    prepared.cover = images.value(0);
    prepared.thumbnails = images.mid(1);
    return prepared;
}

void PaintReport(QPainter& painter, QPagedPaintDevice& device, const PreparedReport& report)
{
    const ReportContent& content = report.content;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Layout layout(painter, device);

    layout.title(content.nodeName.isEmpty() ? content.title : content.title + QStringLiteral("：") + content.nodeName);
    if (!content.note.isEmpty())
        layout.note(content.note);
    layout.picture(report.cover, kCoverMaxWidth, kCoverMaxHeight);
    for (const ReportField& row : content.fields)
        layout.field(row);
    // Leaves a 6 mm gap between the field table and the picture section.
    layout.advance(layout.mm(6));

    if (!content.pictures.isEmpty()) {
        layout.heading(QStringLiteral("效果图（%1）").arg(content.pictures.size()));
        layout.contactSheet(content.pictures, report.thumbnails);
    }

    // An invalid export time prints as a blank.
    const QString when = content.exportTime.isValid()
                             ? content.exportTime.toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                             : QString();
    layout.footer(QStringLiteral("导出时间：%1    导出人：%2").arg(when, content.user));
}

bool WriteReportPdf(const PreparedReport& report, const QString& path, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return fail(QStringLiteral("没有文件名"));

    // QSaveFile writes to a temporary file and replaces path only on commit; cancelWriting
    // discards the temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        // Zero margins make the device cover the whole page, because Layout applies the 15 mm
        // margins itself.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // This sets the device units per inch, which Layout reads back through logicalDpiX.
        writer.setResolution(kCoverDpi);
        writer.setTitle(report.content.nodeName.isEmpty()
                            ? report.content.title
                            : report.content.title + QStringLiteral("：") + report.content.nodeName);
        writer.setCreator(QStringLiteral("项目概况"));
        QPainter painter;
        if (!painter.begin(&writer)) {
            file.cancelWriting();
            return fail(QStringLiteral("无法写入PDF"));
        }
        // The writer is passed as a QPagedPaintDevice, so that Layout can call newPage on it.
        PaintReport(painter, writer, report);
        if (!painter.end()) {
            file.cancelWriting();
            return fail(QStringLiteral("无法写入PDF"));
        }
    }
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

QString SafeFileNameComponent(const QString& name, int maxBytes, const QString& fallback)
{
    QString cleaned;
    cleaned.reserve(name.size());
    // Going through UCS-4 tests each code point whole, including characters outside the BMP.
    const QVector<uint> codes = name.toUcs4();
    for (uint code : codes) {
        if (isRefusedCharacter(code))
            cleaned += QLatin1Char('_');
        else
            cleaned += QString::fromUcs4(&code, 1);
    }
    // Leading and trailing dots and spaces are removed; Windows refuses names that end in either.
    cleaned = trimDotsAndSpaces(cleaned);
    if (cleaned.toUtf8().size() > maxBytes) {
        // A short extension survives the cut, so the file still opens with the right program.
        const int dot = cleaned.lastIndexOf(QLatin1Char('.'));
        // Example: "项目概况报告.pdf" is 22 bytes; with maxBytes 12, the 4-byte ".pdf" passes the test,
        // the stem is cut to 8 bytes ("项目") and the result is "项目.pdf".
        const QString extension = dot > 0 ? cleaned.mid(dot) : QString();
        const int extensionBytes = extension.toUtf8().size();
        // An extension longer than 16 bytes, or one that would take half the budget, is not kept,
        // and the whole name is cut instead.
        if (extensionBytes > 0 && extensionBytes <= 16 && extensionBytes < maxBytes / 2)
            cleaned = cutToBytes(cleaned.left(dot), maxBytes - extensionBytes) + extension;
        else
            cleaned = cutToBytes(cleaned, maxBytes);
        // The cut can leave a trailing dot or space, so the name is trimmed again.
        cleaned = trimDotsAndSpaces(cleaned);
    }
    // The fallback is used as given; it is not cleaned.
    if (cleaned.isEmpty())
        cleaned = fallback;
    // Checked after the fallback step, so "CON" or "con.pdf" becomes "_CON" or "_con.pdf".
    if (isReservedDeviceName(cleaned))
        cleaned.prepend(QLatin1Char('_'));
    return cleaned;
}

QString DefaultReportFileName(const QString& nodeName, const QDate& date)
{
    // 255 bytes is the common limit for one name; the fixed part takes 26 of them.
    const QString node = SafeFileNameComponent(nodeName, 200, QStringLiteral("项目"));
    // The date is always eight digits in yyyyMMdd order, followed by the .pdf extension.
    return node + QStringLiteral("-项目概况-") + date.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".pdf");
}

}  // namespace OVERVIEWEXPORT
