// DSIMessageCache: every message text found, by locale, component id and key; it only grows.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Support/CriticalSection.h"
#include "Support/orvex_wstring.h"

namespace Orvex::DSI {

class DSIMessageCache {
public:
    // True on a hit, which copies the text and the native error code.
    bool GetMessage(const std::string& locale, const Support::orvex_wstring& key, int32_t componentId,
                    Support::orvex_wstring& text, int32_t& nativeErrorCode);
    // The first text stored under the three parts stays.
    void AddMessage(const std::string& locale, const Support::orvex_wstring& key, int32_t componentId,
                    const Support::orvex_wstring& text, int32_t nativeErrorCode);

private:
    struct Entry {
        Support::orvex_wstring text;
        int32_t nativeErrorCode;
    };
    // Keys compare code unit by code unit, so case matters.
    std::map<std::string, std::map<int32_t, std::map<Support::orvex_wstring, Entry>>> m_messages;
    Support::CriticalSection m_lock;
};

}  // namespace Orvex::DSI
