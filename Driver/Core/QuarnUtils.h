// QuarnUtils: the driver's shared free functions: product settings, the driver-wide settings, stored
// passwords, authentication choices, HiveQL quoting, small text helpers and logging of long texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Driver/Core/SOConnectionSettings.h"
#include "Support/DSIConnSettingRequestMap.h"
#include "Support/Variant.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::SparkODBC {

// Stored passwords are "_" followed by the upper-case hexadecimal AES-256-CBC cipher text of the
// password's UTF-8 bytes; an older form, still read, is the bytes in plain hexadecimal. The key comes
// from a pass phrase that every installation shares by default, so the stored form hides a password
// from a casual look and protects it from nobody who can read the file: keep odbc.ini owner-only, or
// set "StoredPasswordPassPhrase" in the driver-wide settings (then every tool that writes stored
// passwords must use the same value).
class QuarnUtils {
public:
    // Product settings. Every getter falls back to its default on a missing or malformed value and
    // reports nothing. Values are compared case-sensitively.
    // The default when the setting is absent; otherwise true exactly for "1".
    static bool GetProductBoolSetting(const std::string& key, bool defaultValue);
    // "dsn-auth-mech" below 9, else 2; read anew on every call.
    static SOAuthMech GetDsnAuthMech();
    static std::string GetDsnAuthMechText();
    // "dsn-hs-type" when 1 to 3, else "3"; fixed at the first call, like the two below.
    static std::string GetDsnServerType();
    // "dsn-port" when an unsigned 16-bit number, else "10000".
    static std::string GetDsnPort();
    // "default-string-column-length" when a signed 32-bit number, else 255.
    static int32_t GetDefaultStringColumnLength();
    static bool IsVendorBrandedDriver();
    static bool IsHDInsightSuppressed();
    static bool IsServiceDiscoverySuppressed();
    // Forces the mode to no discovery when the product suppresses it; gives whether it does.
    static bool ApplyServiceDiscoverySuppression(SOServiceDiscoveryMode& mode);
    // Whether a connection below Hive 0.14 may read EnableTempTable and keep "#" tables through
    // WebHDFS: fixed when the library is built (ORVEX_TEMP_TABLE_FEATURE), off in the shipped one.
    static bool IsTempTableFeatureEnabled();

    // The driver-wide settings: the values of the store key GetDriverRegistryPath, read once per
    // process; a change made later in the process is not seen.
    // "<vendor>\<driver name>", the settings reader's vendor key.
    static Support::orvex_wstring GetVendorDriverKeyName();
    // "SOFTWARE\<vendor>\<driver name>\Driver".
    static Support::orvex_wstring GetDriverRegistryPath();
    // Names compared without regard to case; empty when the key is missing.
    static const Support::DSIConnSettingRequestMap& GetDriverRegistrySettings();
    // Borrowed from the cache, which lives as long as the process; null when absent.
    static const Support::Variant* FindDriverRegistryValue(const std::string& name);
    // The value as UTF-8; false, with out untouched, when absent.
    static bool GetDriverRegistryValue(const std::string& name, std::string& out);
    // The NULL string when absent.
    static Support::orvex_wstring GetDriverRegistryWValue(const std::string& name);
    // Once per process: the settings reader over GetVendorDriverKeyName and "Driver".
    static void InitializeSettingReader();
    // The driver's own "cacerts.pem", beside the driver library.
    static std::string GetDefaultTrustedCertsPath();
    // That file's path while it is there, else empty: an empty path means the system's trust store.
    static std::string GetBundledTrustedCertsPath();

    // Driver-wide setting naming the pass phrase; unset or empty gives the built-in one.
    static constexpr const char* PASS_PHRASE_SETTING = "StoredPasswordPassPhrase";

    // The pass phrase in use. Reads the driver-wide settings, so OrvexSettingReader must be
    // initialised. A value that is not exactly 32 bytes throws ErrorException
    // "QuarnStoredPasswordPassPhraseError" rather than quietly falling back to the built-in one.
    static std::string GetStoredPasswordPassPhrase();

    // Replaces a non-empty password by its stored form; an empty one stays empty.
    static void EncryptPassword(Support::orvex_wstring& password);

    // Replaces a stored value by the password's bytes and gives true; empty stays empty. Gives false,
    // with the value untouched, when it does not decode: "_" alone, an old-form value of odd length,
    // or cipher text that the pass phrase does not open. A caller must treat false as an error and
    // never use the value as typed. Malformed hexadecimal throws DSIException.
    static bool DecryptPassword(std::string& value);

    // The same for text: decoded bytes are read as UTF-8.
    static bool DecryptPassword(Support::orvex_wstring& value);

    // Mechanisms include the setup list's 9 and 10 (Kerberos over HTTP and over HTTPS). A mechanism
    // outside 0 to 10 allows nothing and changes nothing.
    static bool IsTransportAllowedForAuthMech(SOAuthMech authMech, SOThriftTransport transport);
    // Keeps an allowed transport, else sets the mechanism's own one.
    static void AdjustTransportForAuthMech(SOAuthMech authMech, SOThriftTransport& transport);
    // TLS flag, then transport (by the incoming mechanism), then mechanism: [8, binary, off] =>
    // [3, HTTP, on]; [0, SASL, any] => [0, binary, unchanged].
    static void NormalizeAuthSettings(SOAuthMech& authMech, SOThriftTransport& transport, bool& useTls);
    // The two HDInsight mechanisms become user name and password.
    static void MapHDInsightAuthMech(SOAuthMech& authMech);
    // The same, only when the product suppresses HDInsight.
    static void MapHDInsightAuthMechIfSuppressed(SOAuthMech& authMech);

    // The HiveServer2-protocol servers: 2 and 3.
    static bool IsHS2ServerType(int32_t serverType);
    // True for text that is strictly an unsigned 16-bit number and 2 or 3.
    static bool IsHS2ServerTypeText(const std::string& text);

    // Reads the token from cursor up to the next delimiter, or through last inclusive, moves cursor
    // past the delimiter or past last, and gives the token's length. A cursor already beyond last
    // gives 0 and leaves tokenStart and tokenLength as they were.
    static size_t NextToken(const char*& cursor, const char* last, const char*& tokenStart,
                            size_t& tokenLength, char delimiter);

    // Two lower-case digits per byte, high nibble first; an empty input leaves out as it was.
    static void BinaryToHex(const std::string& bytes, std::string& out);

    // a`b => `a``b`: one identifier in HiveQL whatever the name holds. A name holding NUL cannot be
    // written as one and throws "QuarnInvalidIdentifier".
    static void BacktickQuote(std::string& name);

    // [a, b] => a/b; [a/, /b] => a//b; [empty, b] => /b.
    static void AppendWithSeparator(std::string& path, const std::string& part, char separator);

    // False unless both buffers are set, non-empty, of one length and equal.
    static bool IsEqualBuffer(const void* left, size_t leftLength, const void* right, size_t rightLength);

    // Levels 1 fatal to 6 trace; any other level logs nothing. The message is data, never a format.
    static void LogAtLevel(Support::ILogger& log, const char* nameSpace, const char* className,
                           const char* functionName, const std::string& message, int level);

    // Logs a text too long for one log line as numbered pieces ("001/012" and a tab before each),
    // cut where possible just before a split character, which is dropped, or kept at the start of
    // the next piece. An empty text logs nothing.
    static void LogLongText(Support::ILogger& log, const char* nameSpace, const char* className,
                            const char* functionName, const std::string& text, int level, char split,
                            bool keepSplit);

    QuarnUtils() = delete;
};

}  // namespace Orvex::SparkODBC
