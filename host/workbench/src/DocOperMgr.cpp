/*
 * Opens local documents or their folders through a replaceable opener function. The default opener
 * answers true without starting anything on the offscreen or minimal platforms, and asks the
 * desktop to open the path everywhere else.
 */
#include "DocOperMgr.h"

#include "basetools/BaseTools.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace WORKBENCH {

CDocOperMgr::CDocOperMgr() : CMgrObject(DOCUMENTPACKAGE::kVelDocOperMgrKey)
{
    m_opener = [](const QString& path) {
        const QString platform = QGuiApplication::platformName();
        if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
            return true;
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };
}

bool CDocOperMgr::DocOperation(int operType, const std::wstring& param, boost::any& data)
{
    Q_UNUSED(data);
    const QFileInfo info(QString::fromStdWString(param));
    // Existence is checked first for every operation, so even an unsupported type with a missing
    // file is logged as "not found".
    if (!info.exists()) {
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING, L"document not found: " + param);
        return false;
    }
    switch (operType) {
    case kOpenDocument:
        // An empty opener, for example after SetOpener with an empty function, gives false.
        return m_opener && m_opener(info.absoluteFilePath());
    case kOpenFolder:
        // For /a/b/c.pdf the folder /a/b is opened; a directory given as param is opened itself.
        return m_opener && m_opener(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
    default:
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_WARNING,
                                   QStringLiteral("document operation %1 is not supported").arg(operType).toStdWString());
        return false;
    }
}

}  // namespace WORKBENCH
