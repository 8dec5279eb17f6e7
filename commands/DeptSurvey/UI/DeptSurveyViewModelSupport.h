#pragma once

// Host look-ups and the exception barrier shared by the view model's source files.

#include "DeptSurveyData.h"
#include "IDeptSurveyMgr.h"

#include "basecore/BaseCoreData.h"
#include "basetools/BaseTools.h"
#include "mcbasemanagers/LeftPaneMgr.h"

#include <QFileInfo>
#include <QString>

#include <exception>
#include <string>

namespace DEPTSURVEYVM {

inline VERIZIRERUV::IDeptSurveyMgr* surveyMgr()
{
    return BASECORE::FRAME::FindMgr<VERIZIRERUV::IDeptSurveyMgr>(VERIZIRERUV::kDeptSurveyMgrKey);
}

inline MCBASEMANAGERS::LEFTUI::ILeftPaneMgr* leftPaneMgr()
{
    return BASECORE::FRAME::FindMgr<MCBASEMANAGERS::LEFTUI::ILeftPaneMgr>(MCBASEMANAGERS::LEFTUI::kLeftPaneMgrKey);
}

// The node selected in the left pane; an empty node without the left pane.
inline VERIZIRERUV::StNodeInfo selectedNode()
{
    VERIZIRERUV::StNodeInfo node;
    if (auto* pane = leftPaneMgr()) {
        const MCBASEMANAGERS::LEFTUI::StLeftNode selected = pane->GetSelectedNode();
        node.id = selected.id;
        node.name = selected.name;
        node.type = selected.type;
    }
    return node;
}

// The picture cache under the host's data root: originals by hash and extension, thumbnails by hash.
inline const wchar_t* const kCacheFolder = L"CacheFile";
inline const wchar_t* const kCacheSubDir = L"CacheFile/";
inline const wchar_t* const kPictureCacheName = L"DeptServeyCache";
inline const wchar_t* const kThumbnailCacheName = L"DeptServeyCacheMin";

inline bool fileExists(const std::wstring& path)
{
    if (path.empty())
        return false;
    const QFileInfo info(QString::fromStdWString(path));
    return info.exists() && info.isFile();
}

// The MD5 text names the thumbnail file; anything that could leave the cache folder is refused.
inline bool isPlainFileName(const std::wstring& name)
{
    if (name.empty() || name == L"." || name == L"..")
        return false;
    return name.find_first_of(std::wstring(L"/\\:\0", 4)) == std::wstring::npos;
}

// Where the thumbnail of a picture goes; empty when its hash cannot name a file.
inline std::wstring thumbnailPathFor(const VERIZIRERUV::StEffectImageData& record)
{
    if (!isPlainFileName(record.fileMd5))
        return {};
    const std::wstring folder =
        BASETOOLS::CheckDirPath(BASETOOLS::CheckDirPath(BASETOOLS::GetSysRoot(), kCacheFolder), kThumbnailCacheName);
    return folder.empty() ? std::wstring() : folder + record.fileMd5;
}

// Runs fn and keeps any exception from reaching the caller (QML, the host or the event loop).
template <class Fn>
void guarded(const char* what, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, std::string("overview page: ") + what + " failed: " + e.what());
    } catch (...) {
        BASETOOLS::CLogMsg::LogMsg(BASETOOLS::LOG_ERROR, std::string("overview page: ") + what + " failed");
    }
}

}  // namespace DEPTSURVEYVM
