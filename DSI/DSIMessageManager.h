// DSIMessageManager: the store behind the message source: which file holds each component's
// messages, the readers of each locale, and the cache of texts found.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>

#include "DSI/DSIMessageCache.h"
#include "DSI/XmlMessageFile.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

class DSIMessageManager {
public:
    // The standard components 1 to 7 are registered; no file is opened.
    explicit DSIMessageManager(bool prefixWithVendor);

    // Under the manager lock: the vendor prefix becomes "[name]".
    void SetVendorName(const Support::orvex_wstring& name);
    // Unlocked: called while the driver is built, before the source is shared. An id that is
    // registered already keeps its file.
    void RegisterMessageFile(const std::string& fileName, int32_t componentId);
    // Creates the readers of the standard files for the locale.
    void AddLocale(const std::string& locale);

    // The whole lookup holds the manager lock; the cache takes its own lock inside it. nativeErrorCode
    // is -1 when nothing was found, and message then says why.
    void LoadMessage(const std::string& locale, const Support::orvex_wstring& key, int32_t componentId,
                     Support::orvex_wstring& message, int32_t& nativeErrorCode);

private:
    // Reports through fileName the component's file (empty when the id is not registered); true when
    // the locale has a reader for it, which then answered.
    bool FindMessageInLocale(const std::string& locale, const Support::orvex_wstring& key,
                             int32_t componentId, Support::orvex_wstring& message, int32_t& nativeErrorCode,
                             std::string& fileName);

    std::map<std::string, std::list<Support::AutoPtr<XmlMessageFile>>> m_readers;
    std::map<int32_t, std::string> m_componentFiles;
    DSIMessageCache m_cache;
    std::set<std::string> m_loadedLocales;
    Support::CriticalSection m_lock;
    Support::orvex_wstring m_vendorPrefix;
    const bool m_prefixWithVendor;
};

}  // namespace Orvex::DSI
