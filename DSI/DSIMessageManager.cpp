#include "DSI/DSIMessageManager.h"

#include "Support/CriticalSectionLock.h"

namespace Orvex::DSI {

using Support::CriticalSectionLock;
using Support::orvex_wstring;

namespace {

struct StandardComponent {
    int32_t id;
    const char* file;
};
constexpr StandardComponent kStandardComponents[] = {
    {1, "ODBCMessages"},     {2, "ODBCMessages"},     {3, "ODBCMessages"},   {4, "SQLEngineMessages"},
    {5, "CSCommonMessages"}, {6, "CSCommonMessages"}, {7, "ServerMessages"},
};
static_assert(sizeof(kStandardComponents) / sizeof(kStandardComponents[0]) == 7);

// The files every locale gets a reader for, in the order they are asked.
constexpr const char* kStandardFiles[] = {"ODBCMessages", "SQLEngineMessages", "CSCommonMessages",
                                          "ServerMessages"};

constexpr const char* kFallbackLocale = "en-US";

bool IsStandardComponent(int32_t componentId) {
    return componentId >= 1 && componentId <= 7;
}

bool EqualsIgnoringAsciiCase(const std::string& left, const std::string& right) {
    if (left.size() != right.size()) {
        return false;
    }
    for (size_t i = 0; i < left.size(); ++i) {
        char a = left[i];
        char b = right[i];
        a = (a >= 'A' && a <= 'Z') ? static_cast<char>(a - 'A' + 'a') : a;
        b = (b >= 'A' && b <= 'Z') ? static_cast<char>(b - 'A' + 'a') : b;
        if (a != b) {
            return false;
        }
    }
    return true;
}

}  // namespace

DSIMessageManager::DSIMessageManager(bool prefixWithVendor) : m_prefixWithVendor(prefixWithVendor) {
    for (const StandardComponent& component : kStandardComponents) {
        m_componentFiles.emplace(component.id, component.file);
    }
}

void DSIMessageManager::SetVendorName(const orvex_wstring& name) {
    CriticalSectionLock lock(m_lock);
    m_vendorPrefix = orvex_wstring(u"[") + name + orvex_wstring(u"]");
}

void DSIMessageManager::RegisterMessageFile(const std::string& fileName, int32_t componentId) {
    m_componentFiles.emplace(componentId, fileName);
}

void DSIMessageManager::AddLocale(const std::string& locale) {
    std::list<Support::AutoPtr<XmlMessageFile>>& readers = m_readers[locale];
    for (const char* file : kStandardFiles) {
        readers.emplace_back(new XmlMessageFile(file, locale));
    }
    m_loadedLocales.insert(locale);
}

bool DSIMessageManager::FindMessageInLocale(const std::string& locale, const orvex_wstring& key,
                                            int32_t componentId, orvex_wstring& message,
                                            int32_t& nativeErrorCode, std::string& fileName) {
    const auto component = m_componentFiles.find(componentId);
    if (component == m_componentFiles.end()) {
        message = orvex_wstring(u"[DSI] Invalid source component ID: ") +
                  orvex_wstring(std::to_string(componentId));
        nativeErrorCode = -1;
        return false;
    }
    fileName = component->second;
    if (m_loadedLocales.count(locale) == 0) {
        AddLocale(locale);
    }
    for (Support::AutoPtr<XmlMessageFile>& reader : m_readers[locale]) {
        if (EqualsIgnoringAsciiCase(reader->GetComponentFileName(), fileName)) {
            reader->FindMessage(locale, key, componentId, message, nativeErrorCode);
            return true;
        }
    }
    nativeErrorCode = -1;
    return false;
}

void DSIMessageManager::LoadMessage(const std::string& locale, const orvex_wstring& key, int32_t componentId,
                                    orvex_wstring& message, int32_t& nativeErrorCode) {
    CriticalSectionLock lock(m_lock);
    if (m_cache.GetMessage(locale, key, componentId, message, nativeErrorCode)) {
        return;
    }
    nativeErrorCode = -1;
    std::string fileName;
    const bool hasReader = FindMessageInLocale(locale, key, componentId, message, nativeErrorCode, fileName);
    if (nativeErrorCode == -1) {
        const bool registered = !IsStandardComponent(componentId) && !fileName.empty();
        if (registered && !hasReader) {
            // A data source's own files have no fallback locale: a reader is kept only once its file
            // opened, so that a file installed later is still found.
            Support::AutoPtr<XmlMessageFile> reader(new XmlMessageFile(fileName, locale));
            if (reader->FindMessage(locale, key, componentId, message, nativeErrorCode)) {
                m_readers[locale].push_back(std::move(reader));
            }
        } else if (!registered && (locale != kFallbackLocale || fileName.empty())) {
            FindMessageInLocale(kFallbackLocale, key, componentId, message, nativeErrorCode, fileName);
        }
    }
    if (nativeErrorCode == -1) {
        return;
    }
    if (m_prefixWithVendor) {
        message = m_vendorPrefix + message;
    }
    m_cache.AddMessage(locale, key, componentId, message, nativeErrorCode);
}

}  // namespace Orvex::DSI
