/*
 * Tests CPicChangeTool::PicSizeChange, which reads a source picture and writes a copy scaled to
 * fit a size limit at a target path given without extension. Each test writes its inputs into its
 * own QTemporaryDir. The results are read back with QImageReader, which detects the format from
 * the file content, to check format, size and aspect ratio. Other tests check that bad sources,
 * bad targets and bad sizes give false.
 */
#include "basetools/BaseTools.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using BASETOOLS::CPicChangeTool;

namespace {

class PicSizeTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Builds a path inside the temporary directory as a wide string, the form PicSizeChange takes.
    std::wstring path(const QString& name) const { return m_dir.filePath(name).toStdWString(); }

    // A picture with a gradient and some noise, so the encoder has real work to do.
    static QImage makePicture(int w, int h, QImage::Format format)
    {
        QImage image(w, h, format);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, w, h);
        gradient.setColorAt(0, QColor(200, 40, 40, 255));
        gradient.setColorAt(1, QColor(20, 90, 220, 128));
        // Only the top three quarters get the gradient; the rest keeps the transparent fill, which
        // carries alpha only in an ARGB format.
        painter.fillRect(0, 0, w, h / 2 + h / 4, gradient);
        painter.end();
        // A fixed seed gives the same noise in every run, one pixel per 50; for 4000x3000 that is
        // 240000 pixels.
        QRandomGenerator rng(7);
        for (int i = 0; i < w * h / 50; ++i)
            image.setPixelColor(rng.bounded(w), rng.bounded(h), QColor(rng.bounded(256), 0, 0));
        return image;
    }

    QTemporaryDir m_dir;
};

TEST_F(PicSizeTest, OutputFitsKeepsAspectAndIsReadableWithoutExtension)
{
    struct Case
    {
        const char* name;
        int w, h;
        QImage::Format format;
        const char* saveAs;
        QSize expected;
        const char* writtenFormat;
    };
    // The longer side is scaled to 720: 4000x3000 becomes 720x540 and 900x1500 becomes 432x720,
    // while 300x200 is already within the limit and stays. The opaque PNG is expected back as
    // JPEG, while the PNG with alpha stays PNG.
    const Case cases[] = {
        {"large.jpg", 4000, 3000, QImage::Format_RGB32, "JPG", QSize(720, 540), "jpeg"},
        {"portrait.png", 900, 1500, QImage::Format_ARGB32, "PNG", QSize(432, 720), "png"},
        {"opaque.png", 1440, 300, QImage::Format_RGB32, "PNG", QSize(720, 150), "jpeg"},
        {"small.jpg", 300, 200, QImage::Format_RGB32, "JPG", QSize(300, 200), "jpeg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring src = path(QString::fromLatin1(c.name));
        ASSERT_TRUE(makePicture(c.w, c.h, c.format).save(QString::fromStdWString(src), c.saveAs, 90));
        // The target has no extension, for example thumb-large, so the reader must tell the format
        // from the bytes.
        const std::wstring dst = path(QStringLiteral("thumb-") + QString::fromLatin1(c.name).section('.', 0, 0));

        std::wstring out;
        ASSERT_TRUE(CPicChangeTool::PicSizeChange(src, dst, 720, out));
        EXPECT_EQ(out, dst);

        QImageReader reader(QString::fromStdWString(dst));
        EXPECT_EQ(reader.format(), QByteArray(c.writtenFormat));
        const QImage thumb = reader.read();
        ASSERT_FALSE(thumb.isNull());
        EXPECT_EQ(thumb.size(), c.expected);
        // Rounding of the scaled size may shift the ratio slightly, and 0.01 allows for it.
        EXPECT_LE(std::abs(double(thumb.width()) / thumb.height() - double(c.w) / c.h), 0.01);
    }
}

TEST_F(PicSizeTest, BrokenOrMissingSourceGivesFalseAndNoFile)
{
    // Four bad sources follow: a file named broken.jpg with content that is not a full JPEG, text
    // under a .png name, a missing file and an empty path.
    QFile broken(m_dir.filePath(QStringLiteral("broken.jpg")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray("\xFF\xD8\xFF\xE0 this is not really a JPEG", 30));
    broken.close();
    QFile text(m_dir.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("plain text");
    text.close();

    const std::wstring sources[] = {broken.fileName().toStdWString(), text.fileName().toStdWString(),
                                    path(QStringLiteral("missing.jpg")), L""};
    for (const std::wstring& src : sources) {
        SCOPED_TRACE(QString::fromStdWString(src).toStdString());
        const std::wstring dst = path(QStringLiteral("thumb"));
        std::wstring out;
        EXPECT_FALSE(CPicChangeTool::PicSizeChange(src, dst, 720, out));
        // out is filled even on failure; the test asks only that it is non-empty, not that it
        // equals dst.
        EXPECT_FALSE(out.empty());
        EXPECT_FALSE(QFile::exists(QString::fromStdWString(dst)));
    }
}

TEST_F(PicSizeTest, UnwritableTargetOrBadSizeGivesFalse)
{
    const std::wstring src = path(QStringLiteral("ok.png"));
    ASSERT_TRUE(makePicture(100, 80, QImage::Format_RGB32).save(QString::fromStdWString(src)));
    std::wstring out;
    // A target inside a directory that does not exist, and a size limit of 0, both give false.
    EXPECT_FALSE(CPicChangeTool::PicSizeChange(src, path(QStringLiteral("no/such/dir/thumb")), 720, out));
    EXPECT_FALSE(CPicChangeTool::PicSizeChange(src, path(QStringLiteral("thumb")), 0, out));
}

}  // namespace
