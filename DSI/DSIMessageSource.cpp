#include "DSI/DSIMessageSource.h"

#include <exception>

#include "DSI/DSIDriverSingleton.h"
#include "DSI/DSIMessageManager.h"
#include "DSI/DSISettings.h"
#include "DSI/IDriver.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::DSI {

using Support::orvex_wstring;

namespace {

constexpr const char* kNamespace = "Orvex::DSI";
constexpr const char* kClass = "DSIMessageSource";

// The process's driver log, or null: without a driver nothing is logged.
Support::ILogger* DriverLog() {
    IDriver* driver = GetDSIDriver();
    return driver != nullptr ? driver->GetDriverLog() : nullptr;
}

std::string Ansi(const orvex_wstring& text) {
    return text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding());
}

std::string JoinParameters(const std::vector<orvex_wstring>& parameters) {
    std::string joined;
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) {
            joined += ", ";
        }
        joined += Ansi(parameters[i]);
    }
    return joined;
}

// The number between two "%", as a zero-based parameter index; -1 when it is not a number or is 0.
int64_t PlaceholderIndex(const orvex_wstring& text) {
    try {
        const int64_t number = Support::NumberConverter::ConvertWStringToInt64(text, true);
        return number == 0 ? -1 : number - 1;
    } catch (const Support::ErrorException&) {
        return -1;
    }
}

orvex_wstring Substitute(const orvex_wstring& message, const std::vector<orvex_wstring>& parameters) {
    const orvex_wstring percent(u"%");
    const int32_t closing = message.Find(orvex_wstring(u")"));
    const std::string head = closing >= 0 ? Ansi(message.Substr(0, closing + 1)) : std::string();
    Support::ILogger* log = DriverLog();
    std::vector<bool> used(parameters.size(), false);
    orvex_wstring result(u"");
    int32_t position = 0;
    while (position != -1) {
        const int32_t first = message.Find(percent, position);
        const int32_t second = first == -1 ? -1 : message.Find(percent, first + 1);
        const int64_t index =
            second == -1 ? -1 : PlaceholderIndex(message.Substr(first + 1, second - first - 1));
        if (second == -1) {
            result += message.Substr(position);
            position = -1;
        } else if (index >= 0 && index < static_cast<int64_t>(parameters.size())) {
            result += message.Substr(position, first - position) + parameters[static_cast<size_t>(index)];
            if (used[static_cast<size_t>(index)] && log != nullptr) {
                log->LogWarning(kNamespace, kClass, "GetParmeterizedMessage",
                                "The parameter with index = %i has been used multiple times in error"
                                "                             message %s\n.",
                                static_cast<int>(index), head.c_str());
            }
            used[static_cast<size_t>(index)] = true;
            position = second + 1;
        } else if (index == -1) {
            // This "%" may open the next placeholder.
            result += message.Substr(position, second - position);
            position = second;
        } else {
            result += message.Substr(position, second + 1 - position);
            if (log != nullptr) {
                log->LogWarning(kNamespace, kClass, "GetParmeterizedMessage",
                                "The parameter with index = %i is out of range in error message %s\n.",
                                static_cast<int>(index), head.c_str());
            }
            position = second + 1;
        }
    }
    for (size_t i = 0; i < used.size(); ++i) {
        if (!used[i] && log != nullptr) {
            log->LogWarning(kNamespace, kClass, "GetParmeterizedMessage",
                            "The parameter with index = %i has not been used in error message %s\n.",
                            static_cast<int>(i), head.c_str());
        }
    }
    return result;
}

// Substitution never fails its caller; what went wrong goes to the driver log, and a failure of the
// log itself is ignored.
void LogSubstitutionFailure(const orvex_wstring& message, const std::vector<orvex_wstring>& parameters,
                            const char* what, bool fromErrorException) noexcept {
    try {
        Support::ILogger* log = DriverLog();
        if (log == nullptr) {
            return;
        }
        const char* function = "GetParameterizedMessage";
        if (what == nullptr) {
            log->LogError(kNamespace, kClass, function,
                          "Unknown error occurred while generating the parameterized error message for error "
                          "message \"%s\" with arguments [%s].",
                          Ansi(message).c_str(), JoinParameters(parameters).c_str());
            return;
        }
        if (fromErrorException) {
            log->LogError(kNamespace, kClass, function, "ErrorException thrown: \"%s\".", what);
        } else {
            log->LogError(kNamespace, kClass, function, "%s", what);
        }
        log->LogError(kNamespace, kClass, function,
                      "Previous error occurred while generating the parameterized error message for error "
                      "message \"%s\" with arguments [%s].",
                      Ansi(message).c_str(), JoinParameters(parameters).c_str());
    } catch (...) {
    }
}

}  // namespace

DSIMessageSource::DSIMessageSource(bool prefixWithVendor)
    : m_manager(new DSIMessageManager(prefixWithVendor)) {
    m_manager->AddLocale("en-US");
    m_manager->SetVendorName(orvex_wstring(u"Orvex"));
}

DSIMessageSource::~DSIMessageSource() = default;

void DSIMessageSource::SetVendorName(const orvex_wstring& name) {
    m_manager->SetVendorName(name);
}

void DSIMessageSource::RegisterMessageFile(const std::string& fileName, int32_t componentId) {
    m_manager->RegisterMessageFile(fileName, componentId);
}

void DSIMessageSource::RegisterMessageFile(const std::string& fileName,
                                           const std::vector<int32_t>& componentIds) {
    for (int32_t componentId : componentIds) {
        m_manager->RegisterMessageFile(fileName, componentId);
    }
}

void DSIMessageSource::LoadMessage(const std::string& locale, const orvex_wstring& messageKey,
                                   int32_t componentId, const std::vector<orvex_wstring>& parameters,
                                   orvex_wstring& message, int32_t& nativeErrorCode) {
    const std::string safeLocale = ValidLocaleOrDefault(locale);
    try {
        m_manager->LoadMessage(safeLocale, messageKey, componentId, message, nativeErrorCode);
        if (nativeErrorCode == -1) {
            return;
        }
        message = GetParmeterizedMessage(message, parameters);
    } catch (...) {
        if (Support::ILogger* log = DriverLog()) {
            log->LogError(
                kNamespace, kClass, "LoadMessage",
                "Error occurred while attempting to load message with key '%s' and arguments [%s] for "
                "locale '%s' in component %d.",
                Ansi(messageKey).c_str(), JoinParameters(parameters).c_str(), safeLocale.c_str(),
                componentId);
        }
        throw;
    }
}

void DSIMessageSource::LoadMessage(const std::string& locale, const orvex_wstring& messageKey,
                                   int32_t componentId, orvex_wstring& message, int32_t& nativeErrorCode) {
    const std::string safeLocale = ValidLocaleOrDefault(locale);
    try {
        m_manager->LoadMessage(safeLocale, messageKey, componentId, message, nativeErrorCode);
    } catch (...) {
        if (Support::ILogger* log = DriverLog()) {
            log->LogError(kNamespace, kClass, "LoadMessage",
                          "Error occurred while attempting to load message with key '%s' for locale '%s' in "
                          "component %d.",
                          Ansi(messageKey).c_str(), safeLocale.c_str(), componentId);
        }
        throw;
    }
}

orvex_wstring DSIMessageSource::GetParmeterizedMessage(const orvex_wstring& message,
                                                       const std::vector<orvex_wstring>& parameters) {
    try {
        return Substitute(message, parameters);
    } catch (const Support::ErrorException& e) {
        LogSubstitutionFailure(message, parameters, Ansi(e.GetMessageKeyOrText()).c_str(), true);
    } catch (const std::exception& e) {
        LogSubstitutionFailure(message, parameters, e.what(), false);
    } catch (...) {
        LogSubstitutionFailure(message, parameters, nullptr, false);
    }
    return message;
}

}  // namespace Orvex::DSI
