#include "DriverSupport/DSConnectionUtils.h"

#include <algorithm>
#include <string>

#include "Support/AsciiCase.h"
#include "Support/ILogger.h"

namespace Orvex::DriverSupport {

namespace {

constexpr const char* NAMESPACE = "Orvex::DriverSupport";
constexpr const char* CLASS_NAME = "DSConnectionUtils";

// A custom HTTP header's connection key; the header's name says nothing about what its value carries.
constexpr const char* HTTP_HEADER_KEY_PREFIX = "http.header.";
constexpr size_t HTTP_HEADER_KEY_PREFIX_LENGTH = 12;
static_assert(std::char_traits<char>::length(HTTP_HEADER_KEY_PREFIX) == HTTP_HEADER_KEY_PREFIX_LENGTH);

// Lower case. "passw" covers password and passwd; "key" covers keytab, keystore and private keys.
constexpr const char* SECRET_WORDS[] = {"pwd",  "passw",      "secret",        "token", "key",
                                        "cert", "credential", "authorization", "cookie"};

const std::vector<std::string>& DefaultExclusions() {
    static const std::vector<std::string> s_keys = {
        "PWD", "Password", "EncryptedPWD", "ClientPrivateKeyPassword", "EncryptedClientPrivateKeyPWD"};
    return s_keys;
}

std::string AsciiLower(const std::string& text) {
    std::string lower(text);
    Support::ToLowerAsciiInPlace(lower);
    return lower;
}

bool IsExcluded(const std::string& name, const std::vector<std::string>& excluded) {
    const std::string lower = AsciiLower(name);
    return std::any_of(excluded.begin(), excluded.end(),
                       [&lower](const std::string& key) { return AsciiLower(key) == lower; });
}

}  // namespace

std::string DSConnectionUtils::RedactForLog(const std::string& name, const std::string& value) {
    const std::string lower = AsciiLower(name);
    if (lower.compare(0, HTTP_HEADER_KEY_PREFIX_LENGTH, HTTP_HEADER_KEY_PREFIX) == 0) {
        return REDACTED;
    }
    for (const char* word : SECRET_WORDS) {
        if (lower.find(word) != std::string::npos) {
            return REDACTED;
        }
    }
    return value;
}

void DSConnectionUtils::LogConnectionSettings(Support::ILogger& log,
                                              const Support::DSIConnSettingRequestMap& settings,
                                              const std::vector<std::string>* excluded) {
    if (log.GetLogLevel() < Support::LOG_DEBUG) {
        return;
    }
    const std::vector<std::string>& skip = excluded != nullptr ? *excluded : DefaultExclusions();
    for (const auto& [key, value] : settings) {
        const std::string name = key.GetAsEncodedString(Support::ENC_UTF8);
        if (IsExcluded(name, skip)) {
            continue;
        }
        const std::string shown = RedactForLog(name, value.GetStringValue());
        log.LogDebug(NAMESPACE, CLASS_NAME, "LogConnectionSettings", "%s: %s", name.c_str(), shown.c_str());
    }
}

}  // namespace Orvex::DriverSupport
