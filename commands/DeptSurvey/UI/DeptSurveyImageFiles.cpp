/*
 * Sorts dropped files into uploads and refusals by their picture suffix, and later filters the
 * upload names by the server's clash answers. keptAfterClashes returns indexes rather than names,
 * so the caller can pick the matching entries of its own parallel lists.
 */
#include "DeptSurveyImageFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace DEPTSURVEYVM {

bool isPictureFileName(const std::wstring& name)
{
    // QFileInfo::suffix takes the text after the last dot, so "scan.v2.PNG" gives "png" and
    // passes, while a name without a dot gives an empty suffix and fails.
    const QString suffix = QFileInfo(QString::fromStdWString(name)).suffix().toLower();
    return suffix == QLatin1String("bmp") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ||
           suffix == QLatin1String("png");
}

DroppedFiles sortDroppedFiles(const QList<QUrl>& urls)
{
    DroppedFiles out;
    for (const QUrl& url : urls) {
        // A URL that is not a local file cannot be read from disk, so it is refused under its
        // display text rather than a file name.
        if (!url.isLocalFile()) {
            out.refused.push_back(url.toDisplayString().toStdWString());
            continue;
        }
        const QFileInfo info(url.toLocalFile());
        if (info.isDir()) {
            // QDir::Files lists only the files directly in the folder, so subfolders are neither
            // taken nor refused; the name sort ignores letter case.
            const QFileInfoList entries =
                QDir(info.absoluteFilePath()).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
            for (const QFileInfo& entry : entries) {
                if (isPictureFileName(entry.fileName().toStdWString()))
                    out.pictures.push_back(entry.absoluteFilePath().toStdWString());
                else
                    out.refused.push_back(entry.fileName().toStdWString());
            }
        } else if (info.isFile() && isPictureFileName(info.fileName().toStdWString())) {
            out.pictures.push_back(info.absoluteFilePath().toStdWString());
        } else {
            // A path that does not exist also lands here, since isFile is then false.
            out.refused.push_back(info.fileName().toStdWString());
        }
    }
    return out;
}

std::vector<std::size_t> keptAfterClashes(const std::vector<std::wstring>& names,
                                          const std::vector<std::wstring>& clashes,
                                          const std::vector<bool>& overwrite)
{
    // The server names each clashing name once: a name kept on the server keeps every chosen
    // file of that name from being sent, or the last of them would replace it all the same.
    std::vector<bool> kept(names.size(), true);
    // Example: names {a.png, b.png, a.png}, clashes {a.png}, overwrite {false} drops both a.png
    // entries and returns {1}; with overwrite {true} it returns {0, 1, 2}.
    for (std::size_t i = 0; i < clashes.size(); ++i) {
        if (i < overwrite.size() && overwrite[i])
            continue;
        for (std::size_t j = 0; j < names.size(); ++j) {
            if (names[j] == clashes[i])
                kept[j] = false;
        }
    }
    std::vector<std::size_t> indexes;
    for (std::size_t j = 0; j < names.size(); ++j) {
        if (kept[j])
            indexes.push_back(j);
    }
    return indexes;
}

}  // namespace DEPTSURVEYVM
