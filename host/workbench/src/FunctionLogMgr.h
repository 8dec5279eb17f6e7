#pragma once

#include "basecore/MgrObject.h"
#include "projectpackage/FunctionLogMgr.h"

#include <QObject>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace WORKBENCH {

// "AppFunctionLogMgr": each use of a function becomes a line of "Log/function.log" under the
// data root and an entry of the log panel.
class CFunctionLogMgr : public QObject, public BASECORE::FRAME::CMgrObject, public PROJECTPACKAGE::IFunctionLogMgr
{
    Q_OBJECT
public:
    CFunctionLogMgr();
    ~CFunctionLogMgr() override;

    PROJECTPACKAGE::IFunctionLogger* GetLogger() override;

    // (menu path, function name) of every use since start, oldest first.
    const std::vector<std::pair<QString, QString>>& Entries() const { return m_entries; }
    // The file of the current data root.
    static QString LogFilePath();

signals:
    void functionLogged(const QString& line);

private:
    class Logger;
    void record(const std::wstring& menuPath, const std::wstring& functionName);

    std::unique_ptr<Logger> m_logger;
    std::vector<std::pair<QString, QString>> m_entries;
};

}  // namespace WORKBENCH
