/*
 * Keeps a process-wide, mutex-guarded table of display texts. GetString returns the stored text,
 * or the key itself when none was set; SetString adds or replaces an entry.
 */
#include "basetools/BaseTools.h"

namespace BASETOOLS {

CLanguagePack* CLanguagePack::GetInstance()
{
    static CLanguagePack* instance = new CLanguagePack;
    return instance;
}

std::wstring CLanguagePack::GetString(const std::wstring& key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_texts.find(key);
    return it == m_texts.end() ? key : it->second;
}

void CLanguagePack::SetString(const std::wstring& key, const std::wstring& text)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_texts[key] = text;
}

}  // namespace BASETOOLS
