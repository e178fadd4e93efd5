#include "Driver/Core/QuarnUtils.h"

#include <openssl/crypto.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "DSI/DSIDataUtilities.h"
#include "DriverSupport/DSProductHelper.h"
#include "DriverSupport/StringCipher.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/NumberConversionException.h"
#include "Support/OrvexSettingReader.h"
#include "Support/RegistryReader.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::SparkODBC {

namespace {

using DriverSupport::StringCipher;

constexpr int32_t QUARN_UTILS_DRIVER_COMPONENT_ID = 100;
constexpr char STORED_MARKER = '_';

// Shared by the driver and every tool that writes stored passwords, so that each reads what another
// wrote. Changing either value makes every stored password already written unreadable.
constexpr char DEFAULT_PASS_PHRASE[] = "Orvex Spark ODBC stored password";
constexpr char SALT[] = "OrvexSlt";
static_assert(sizeof(DEFAULT_PASS_PHRASE) - 1 == StringCipher::PASS_PHRASE_LENGTH);
static_assert(sizeof(SALT) - 1 == StringCipher::SALT_LENGTH);

// Holds a plain password only as long as it is needed.
class ScrubbedString {
public:
    ~ScrubbedString() { OPENSSL_cleanse(value.data(), value.size()); }
    std::string value;
};

constexpr unsigned BINARY = 1u << TRANSPORT_BINARY;
constexpr unsigned SASL = 1u << TRANSPORT_SASL;
constexpr unsigned HTTP = 1u << TRANSPORT_HTTP;
constexpr unsigned ANY = BINARY | SASL | HTTP;
constexpr int8_t TLS_UNCHANGED = -1;
constexpr SOThriftTransport TRANSPORT_KEPT = static_cast<SOThriftTransport>(-1);

// Indexed by mechanism.
struct AuthRule {
    int8_t useTls;
    unsigned allowed;
    SOThriftTransport fallback;
    SOAuthMech mechanismAfter;
};
constexpr AuthRule AUTH_RULES[] = {
    {TLS_UNCHANGED, BINARY | HTTP, TRANSPORT_BINARY, AUTH_NONE},
    {TLS_UNCHANGED, SASL | HTTP, TRANSPORT_SASL, AUTH_KERBEROS},
    {0, SASL, TRANSPORT_SASL, AUTH_USER_NAME},
    {TLS_UNCHANGED, ANY, TRANSPORT_KEPT, AUTH_USER_NAME_PASSWORD},
    {1, SASL, TRANSPORT_SASL, AUTH_USER_NAME_PASSWORD},
    {0, HTTP, TRANSPORT_HTTP, AUTH_HDINSIGHT_EMULATOR},
    {1, HTTP, TRANSPORT_HTTP, AUTH_HDINSIGHT_SERVICE},
    {0, HTTP, TRANSPORT_HTTP, AUTH_USER_NAME_PASSWORD},
    {1, HTTP, TRANSPORT_HTTP, AUTH_USER_NAME_PASSWORD},
    {0, HTTP, TRANSPORT_HTTP, AUTH_KERBEROS},
    {1, HTTP, TRANSPORT_HTTP, AUTH_KERBEROS},
};
static_assert(sizeof(AUTH_RULES) / sizeof(AUTH_RULES[0]) == 11);

const AuthRule* FindAuthRule(int32_t authMech) {
    if (authMech < 0 || authMech >= static_cast<int32_t>(sizeof(AUTH_RULES) / sizeof(AUTH_RULES[0]))) {
        return nullptr;
    }
    return &AUTH_RULES[authMech];
}

// What fits in one log line besides the names and the label.
constexpr int LOG_LINE_BUDGET = 384;
constexpr int LOG_LABEL_LENGTH = 8;
constexpr size_t LOG_NUMBER_LIMIT = 999;

std::string PieceLabel(size_t number, size_t count) {
    char label[16];
    std::snprintf(label, sizeof(label), "%03zu/%03zu\t", std::min(number, LOG_NUMBER_LIMIT),
                  std::min(count, LOG_NUMBER_LIMIT));
    return label;
}

using DriverSupport::DSProductHelper;

// Absent (NULL) stays distinguishable from empty.
bool ReadProductSetting(const char* key, std::string& out) {
    const Support::orvex_wstring value = DSProductHelper::GetProductSetting(key);
    if (value.IsNull()) {
        return false;
    }
    out = value.GetAsEncodedString(Support::ENC_UTF8);
    return true;
}

bool IsProductSettingOne(const char* key) {
    std::string value;
    return ReadProductSetting(key, value) && value == "1";
}

// A value fixed at its first computation; the lock makes concurrent first calls compute it once.
template <typename T, typename Compute>
const T& CachedValue(Compute compute) {
    static std::once_flag s_once;
    static T s_value;
    std::call_once(s_once, [&compute]() { s_value = compute(); });
    return s_value;
}

}  // namespace

bool QuarnUtils::GetProductBoolSetting(const std::string& key, bool defaultValue) {
    std::string value;
    if (!ReadProductSetting(key.c_str(), value)) {
        return defaultValue;
    }
    return value == "1";
}

SOAuthMech QuarnUtils::GetDsnAuthMech() {
    std::string value;
    if (ReadProductSetting("dsn-auth-mech", value)) {
        try {
            const uint16_t mechanism = Support::NumberConverter::ConvertStringToUInt16(value, true);
            if (mechanism <= AUTH_HTTPS) {
                return static_cast<SOAuthMech>(mechanism);
            }
        } catch (const Support::NumberConversionException&) {
        }
    }
    return AUTH_USER_NAME;
}

std::string QuarnUtils::GetDsnAuthMechText() {
    return std::to_string(static_cast<int32_t>(GetDsnAuthMech()));
}

std::string QuarnUtils::GetDsnServerType() {
    return CachedValue<std::string>([]() -> std::string {
        std::string value;
        if (ReadProductSetting("dsn-hs-type", value)) {
            try {
                const uint16_t type = Support::NumberConverter::ConvertStringToUInt16(value, true);
                if (type >= SHARK_SERVER && type <= SPARK_THRIFT_SERVER) {
                    return std::to_string(type);
                }
            } catch (const Support::NumberConversionException&) {
            }
        }
        return "3";
    });
}

std::string QuarnUtils::GetDsnPort() {
    return CachedValue<std::string>([]() -> std::string {
        std::string value;
        if (ReadProductSetting("dsn-port", value)) {
            try {
                return std::to_string(Support::NumberConverter::ConvertStringToUInt16(value, true));
            } catch (const Support::NumberConversionException&) {
            }
        }
        return "10000";
    });
}

int32_t QuarnUtils::GetDefaultStringColumnLength() {
    return CachedValue<int32_t>([]() -> int32_t {
        std::string value;
        if (ReadProductSetting("default-string-column-length", value)) {
            try {
                return Support::NumberConverter::ConvertStringToInt32(value, true);
            } catch (const Support::NumberConversionException&) {
            }
        }
        return 255;
    });
}

bool QuarnUtils::IsVendorBrandedDriver() {
    std::string value;
    return ReadProductSetting("driver-name", value) && value == "Tarrow Hive ODBC Driver";
}

bool QuarnUtils::IsHDInsightSuppressed() {
    return IsProductSettingOne("supress-hdinsight");
}

bool QuarnUtils::IsServiceDiscoverySuppressed() {
    return IsProductSettingOne("supress-service-discovery");
}

bool QuarnUtils::ApplyServiceDiscoverySuppression(SOServiceDiscoveryMode& mode) {
    const bool suppressed = IsServiceDiscoverySuppressed();
    if (suppressed) {
        mode = DISCOVERY_NONE;
    }
    return suppressed;
}

Support::orvex_wstring QuarnUtils::GetVendorDriverKeyName() {
    return DSProductHelper::GetVendorName() + Support::orvex_wstring(u"\\") +
           DSProductHelper::GetDriverName();
}

Support::orvex_wstring QuarnUtils::GetDriverRegistryPath() {
    return CachedValue<Support::orvex_wstring>([]() { return DSProductHelper::GetDriverRegistryPath(); });
}

const Support::DSIConnSettingRequestMap& QuarnUtils::GetDriverRegistrySettings() {
    return CachedValue<Support::DSIConnSettingRequestMap>([]() {
        Support::DSIConnSettingRequestMap values;
        // Option 1 keeps the names as the store spells them; they are matched ignoring case anyway.
        Support::RegistryReader(1).ReadValues(values, Support::orvex_wstring(u"HKEY_LOCAL_MACHINE"),
                                              GetDriverRegistryPath(), Support::orvex_wstring(), true);
        return values;
    });
}

const Support::Variant* QuarnUtils::FindDriverRegistryValue(const std::string& name) {
    const Support::DSIConnSettingRequestMap& values = GetDriverRegistrySettings();
    auto found = values.find(
        Support::orvex_wstring(name.data(), static_cast<int32_t>(name.size()), Support::ENC_UTF8));
    return found == values.end() ? nullptr : &found->second;
}

bool QuarnUtils::GetDriverRegistryValue(const std::string& name, std::string& out) {
    const Support::Variant* value = FindDriverRegistryValue(name);
    if (value == nullptr) {
        return false;
    }
    out = value->GetStringValue();
    return true;
}

Support::orvex_wstring QuarnUtils::GetDriverRegistryWValue(const std::string& name) {
    const Support::Variant* value = FindDriverRegistryValue(name);
    return value == nullptr ? Support::orvex_wstring() : value->GetWStringValue();
}

void QuarnUtils::InitializeSettingReader() {
    CachedValue<bool>([]() {
        Support::OrvexSettingReader::Initialize(GetVendorDriverKeyName(), Support::orvex_wstring(u"Driver"));
        return true;
    });
}

std::string QuarnUtils::GetDefaultTrustedCertsPath() {
    return CachedValue<std::string>([]() { return DSProductHelper::GetDriverDirectory() + "cacerts.pem"; });
}

std::string QuarnUtils::GetBundledTrustedCertsPath() {
    const std::string path = GetDefaultTrustedCertsPath();
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? path : std::string();
}

std::string QuarnUtils::GetStoredPasswordPassPhrase() {
    std::string passPhrase = Support::OrvexSettingReader::ReadSetting(PASS_PHRASE_SETTING);
    if (passPhrase.empty()) {
        return DEFAULT_PASS_PHRASE;
    }
    if (passPhrase.size() != StringCipher::PASS_PHRASE_LENGTH) {
        throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, QUARN_UTILS_DRIVER_COMPONENT_ID,
                                      "QuarnStoredPasswordPassPhraseError");
    }
    return passPhrase;
}

void QuarnUtils::EncryptPassword(Support::orvex_wstring& password) {
    if (password.GetLength() == 0) {
        return;
    }
    ScrubbedString plain;
    plain.value = password.GetAsEncodedString(Support::ENC_UTF8);
    password = Support::orvex_wstring(
        STORED_MARKER + StringCipher::EncryptToHex(plain.value, GetStoredPasswordPassPhrase(), SALT));
}

bool QuarnUtils::DecryptPassword(std::string& value) {
    if (value.empty()) {
        return true;
    }
    if (value.front() != STORED_MARKER) {
        if (value.size() % 2 != 0) {
            return false;
        }
        std::string bytes(value.size() / 2, '\0');
        DSI::HexToBinary(value.data(), value.size(), reinterpret_cast<unsigned char*>(bytes.data()));
        value.swap(bytes);
        OPENSSL_cleanse(bytes.data(), bytes.size());
        return true;
    }
    if (value.size() == 1) {
        return false;
    }
    ScrubbedString plain;
    if (!StringCipher::DecryptFromHex(value.substr(1), GetStoredPasswordPassPhrase(), SALT, plain.value)) {
        return false;
    }
    value.swap(plain.value);
    return true;
}

bool QuarnUtils::DecryptPassword(Support::orvex_wstring& value) {
    if (value.GetLength() == 0) {
        return true;
    }
    ScrubbedString bytes;
    bytes.value = value.GetAsEncodedString(Support::ENC_UTF8);
    if (!DecryptPassword(bytes.value)) {
        return false;
    }
    value = Support::orvex_wstring(bytes.value.data(), static_cast<int32_t>(bytes.value.size()),
                                   Support::ENC_UTF8);
    return true;
}

bool QuarnUtils::IsTransportAllowedForAuthMech(SOAuthMech authMech, SOThriftTransport transport) {
    const AuthRule* rule = FindAuthRule(authMech);
    return rule != nullptr && transport >= TRANSPORT_BINARY && transport <= TRANSPORT_HTTP &&
           (rule->allowed & (1u << transport)) != 0;
}

void QuarnUtils::AdjustTransportForAuthMech(SOAuthMech authMech, SOThriftTransport& transport) {
    const AuthRule* rule = FindAuthRule(authMech);
    if (rule != nullptr && rule->fallback != TRANSPORT_KEPT &&
        !IsTransportAllowedForAuthMech(authMech, transport)) {
        transport = rule->fallback;
    }
}

void QuarnUtils::NormalizeAuthSettings(SOAuthMech& authMech, SOThriftTransport& transport, bool& useTls) {
    const AuthRule* rule = FindAuthRule(authMech);
    if (rule == nullptr) {
        return;
    }
    if (rule->useTls != TLS_UNCHANGED) {
        useTls = rule->useTls == 1;
    }
    AdjustTransportForAuthMech(authMech, transport);
    authMech = rule->mechanismAfter;
}

void QuarnUtils::MapHDInsightAuthMech(SOAuthMech& authMech) {
    if (authMech == AUTH_HDINSIGHT_EMULATOR || authMech == AUTH_HDINSIGHT_SERVICE) {
        authMech = AUTH_USER_NAME_PASSWORD;
    }
}

void QuarnUtils::MapHDInsightAuthMechIfSuppressed(SOAuthMech& authMech) {
    if (IsHDInsightSuppressed()) {
        MapHDInsightAuthMech(authMech);
    }
}

bool QuarnUtils::IsHS2ServerType(int32_t serverType) {
    return serverType == SHARK_SERVER2 || serverType == SPARK_THRIFT_SERVER;
}

bool QuarnUtils::IsHS2ServerTypeText(const std::string& text) {
    try {
        return IsHS2ServerType(Support::NumberConverter::ConvertCharsToUInt16(text.c_str(), true));
    } catch (const Support::NumberConversionException&) {
        return false;
    }
}

size_t QuarnUtils::NextToken(const char*& cursor, const char* last, const char*& tokenStart,
                             size_t& tokenLength, char delimiter) {
    if (cursor > last) {
        return 0;
    }
    tokenStart = cursor;
    const char* end = cursor;
    while (end <= last && *end != delimiter) {
        ++end;
    }
    tokenLength = static_cast<size_t>(end - cursor);
    cursor = end <= last ? end + 1 : end;
    return tokenLength;
}

void QuarnUtils::BinaryToHex(const std::string& bytes, std::string& out) {
    if (bytes.empty()) {
        return;
    }
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        hex += DIGITS[byte >> 4];
        hex += DIGITS[byte & 0x0F];
    }
    out.swap(hex);
}

void QuarnUtils::BacktickQuote(std::string& name) {
    if (name.find('\0') != std::string::npos) {
        throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, QUARN_UTILS_DRIVER_COMPONENT_ID,
                                      u"QuarnInvalidIdentifier");
    }
    std::string quoted = "`";
    for (const char c : name) {
        quoted += c;
        if (c == '`') {
            quoted += '`';
        }
    }
    quoted += '`';
    name.swap(quoted);
}

void QuarnUtils::AppendWithSeparator(std::string& path, const std::string& part, char separator) {
    if ((path.empty() || path.back() != separator) && (part.empty() || part.front() != separator)) {
        path += separator;
    }
    path += part;
}

bool QuarnUtils::IsEqualBuffer(const void* left, size_t leftLength, const void* right, size_t rightLength) {
    return left != nullptr && right != nullptr && leftLength != 0 && leftLength == rightLength &&
           std::memcmp(left, right, leftLength) == 0;
}

void QuarnUtils::LogAtLevel(Support::ILogger& log, const char* nameSpace, const char* className,
                            const char* functionName, const std::string& message, int level) {
    const char* text = message.c_str();
    switch (level) {
    case Support::LOG_FATAL:
        log.LogFatal(nameSpace, className, functionName, "%s", text);
        break;
    case Support::LOG_ERROR:
        log.LogError(nameSpace, className, functionName, "%s", text);
        break;
    case Support::LOG_WARNING:
        log.LogWarning(nameSpace, className, functionName, "%s", text);
        break;
    case Support::LOG_INFO:
        log.LogInfo(nameSpace, className, functionName, "%s", text);
        break;
    case Support::LOG_DEBUG:
        log.LogDebug(nameSpace, className, functionName, "%s", text);
        break;
    case Support::LOG_TRACE:
        log.LogTrace(nameSpace, className, functionName, "%s", text);
        break;
    default:
        break;
    }
}

void QuarnUtils::LogLongText(Support::ILogger& log, const char* nameSpace, const char* className,
                             const char* functionName, const std::string& text, int level, char split,
                             bool keepSplit) {
    if (text.empty()) {
        return;
    }
    const int budget = std::max(0, LOG_LINE_BUDGET - static_cast<int>(std::strlen(nameSpace)) -
                                       static_cast<int>(std::strlen(className)) -
                                       static_cast<int>(std::strlen(functionName)) - LOG_LABEL_LENGTH);
    if (budget < 2) {
        LogAtLevel(log, nameSpace, className, functionName, PieceLabel(1, 1) + text, level);
        return;
    }
    const auto limit = static_cast<size_t>(budget);
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        const size_t rest = text.size() - start;
        if (rest <= limit - 1) {
            pieces.push_back(text.substr(start));
            break;
        }
        size_t cut = 0;
        for (size_t k = limit - 1; k >= 1 && cut == 0; --k) {
            if (text[start + k] == split) {
                cut = k;
            }
        }
        if (cut == 0) {
            pieces.push_back(text.substr(start, limit));
            start += limit;
        } else {
            pieces.push_back(text.substr(start, cut));
            start += keepSplit ? cut : cut + 1;
        }
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
        LogAtLevel(log, nameSpace, className, functionName, PieceLabel(i + 1, pieces.size()) + pieces[i],
                   level);
    }
}

}  // namespace Orvex::SparkODBC
