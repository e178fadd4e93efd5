// IMessageSource: looks up the text of a message key in a component's message file, for ErrorException.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::Support {

class orvex_wstring;

class IMessageSource {
public:
    virtual ~IMessageSource() = default;

    // locale is a name such as "en-US". Overwrites message; nativeErrorCode is -1 when the key has no
    // message, and message then says so. Placeholders ("%1%", "%2%" ...) are filled from parameters.
    virtual void LoadMessage(const std::string& locale, const orvex_wstring& messageKey, int32_t componentId,
                             const std::vector<orvex_wstring>& parameters, orvex_wstring& message,
                             int32_t& nativeErrorCode) = 0;
    void LoadMessage(const std::string& locale, const orvex_wstring& messageKey, int32_t componentId,
                     const std::vector<orvex_wstring>& parameters, orvex_wstring& message) {
        int32_t ignored = 0;
        LoadMessage(locale, messageKey, componentId, parameters, message, ignored);
    }
    virtual void LoadMessage(const std::string& locale, const orvex_wstring& messageKey, int32_t componentId,
                             orvex_wstring& message, int32_t& nativeErrorCode) = 0;
    void LoadMessage(const std::string& locale, const orvex_wstring& messageKey, int32_t componentId,
                     orvex_wstring& message) {
        int32_t ignored = 0;
        LoadMessage(locale, messageKey, componentId, message, ignored);
    }
};

}  // namespace Orvex::Support
