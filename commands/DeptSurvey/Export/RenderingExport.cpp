/*
 * Copies a file into a chosen folder under a sanitized name without overwriting anything. It tries
 * the plain name first, then " (2)", " (3)" and so on, creating each target exclusively. The
 * content is copied in 1 MiB chunks, and a failed copy removes the partial target.
 */
#include "RenderingExport.h"

#include "OverviewReport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace OVERVIEWEXPORT {
namespace {

// Room for " (9999)" and a long extension within the 255 bytes of one name.
constexpr int kMaxNameBytes = 200;
// Upper bound on names tried; past it the copy fails with "同名文件过多".
constexpr int kMaxAttempts = 10000;

// Reads until an empty chunk. That counts as success only without a read error. A short write
// fails at once.
bool copyContent(QFile& source, QFile& target)
{
    QByteArray buffer;
    for (;;) {
        buffer = source.read(1 << 20);
        if (buffer.isEmpty())
            return source.error() == QFileDevice::NoError || source.atEnd();
        if (target.write(buffer) != buffer.size())
            return false;
    }
}

}  // namespace

QString NumberedFileName(const QString& candidate, int n)
{
    const int dot = candidate.lastIndexOf(QLatin1Char('.'));
    const QString suffix = QStringLiteral(" (%1)").arg(n);
    // A dot at index 0 or none at all means no extension. For example, "plan.png" with n 2 gives
    // "plan (2).png", and ".hidden" gives ".hidden (2)".
    if (dot <= 0)
        return candidate + suffix;
    return candidate.left(dot) + suffix + candidate.mid(dot);
}

QString CopyIntoFolder(const QString& sourcePath, const QString& folder, const QString& displayName, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return QString();
    };
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir())
        return fail(QStringLiteral("文件夹不存在"));
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly))
        return fail(source.errorString());

    // The fallback keeps the source's extension, so an unnamed picture still opens as one.
    const QString suffix = QFileInfo(sourcePath).suffix();
    const QString fallback = suffix.isEmpty() ? QStringLiteral("效果图") : QStringLiteral("效果图.") + suffix;
    const QString safeName = SafeFileNameComponent(displayName, kMaxNameBytes, fallback);
    // The absolute folder path keeps every candidate inside the folder whatever the working
    // directory is.
    const QDir dir(folderInfo.absoluteFilePath());

    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const QString name = attempt == 1 ? safeName : NumberedFileName(safeName, attempt);
        const QString targetPath = dir.filePath(name);
        QFile target(targetPath);
        // NewOnly creates exclusively: a name that exists, also as a dangling link, is skipped.
        if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // A taken name moves on to the next number. Any other open failure is reported.
            if (QFileInfo::exists(targetPath) || QFileInfo(targetPath).isSymLink())
                continue;
            return fail(target.errorString());
        }
        // The flush makes a late write error show before success is returned; on failure the
        // half-written target is deleted.
        if (!copyContent(source, target) || !target.flush()) {
            const QString why = target.errorString();
            target.close();
            target.remove();
            return fail(why);
        }
        target.close();
        return targetPath;
    }
    return fail(QStringLiteral("同名文件过多"));
}

}  // namespace OVERVIEWEXPORT
