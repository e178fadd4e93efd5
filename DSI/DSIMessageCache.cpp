#include "DSI/DSIMessageCache.h"

#include "Support/CriticalSectionLock.h"

namespace Orvex::DSI {

using Support::orvex_wstring;

bool DSIMessageCache::GetMessage(const std::string& locale, const orvex_wstring& key, int32_t componentId,
                                 orvex_wstring& text, int32_t& nativeErrorCode) {
    Support::CriticalSectionLock lock(m_lock);
    const auto byLocale = m_messages.find(locale);
    if (byLocale == m_messages.end()) {
        return false;
    }
    const auto byComponent = byLocale->second.find(componentId);
    if (byComponent == byLocale->second.end()) {
        return false;
    }
    const auto entry = byComponent->second.find(key);
    if (entry == byComponent->second.end()) {
        return false;
    }
    text = entry->second.text;
    nativeErrorCode = entry->second.nativeErrorCode;
    return true;
}

void DSIMessageCache::AddMessage(const std::string& locale, const orvex_wstring& key, int32_t componentId,
                                 const orvex_wstring& text, int32_t nativeErrorCode) {
    Support::CriticalSectionLock lock(m_lock);
    m_messages[locale][componentId].emplace(key, Entry{text, nativeErrorCode});
}

}  // namespace Orvex::DSI
