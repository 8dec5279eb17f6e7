#pragma once

#include "basecore/MgrObject.h"
#include "documentpackage/VelDocOperMgr.h"

#include <QString>

#include <functional>

namespace WORKBENCH {

// "VEL_DOCOPER_MGR": opens local documents. Operation 1 opens the file named by param with the
// desktop's default program; operation 2 opens the folder holding it. data is not used. False
// for another operation or a file that does not exist. Without a desktop (offscreen or minimal
// platform) the opener is not started and the check alone decides.
class CDocOperMgr : public BASECORE::FRAME::CMgrObject, public DOCUMENTPACKAGE::IVelDocOperMgr
{
public:
    static constexpr int kOpenDocument = 1;
    static constexpr int kOpenFolder = 2;

    CDocOperMgr();
    bool DocOperation(int operType, const std::wstring& param, boost::any& data) override;

    // Replaces the desktop opener (tests); it gets the URL and answers whether it opened it.
    void SetOpener(std::function<bool(const QString& localPath)> opener) { m_opener = std::move(opener); }

private:
    std::function<bool(const QString& localPath)> m_opener;
};

}  // namespace WORKBENCH
