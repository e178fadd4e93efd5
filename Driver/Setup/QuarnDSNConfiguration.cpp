#include "Driver/Setup/QuarnDSNConfiguration.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "DSI/DSIException.h"
#include "Driver/Core/QuarnUtils.h"
#include "Driver/Setup/QuarnSetupException.h"
#include "DriverSupport/DSSetupException.h"
#include "Platform/EqualsNoCase.h"
#include "Platform/Installer.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"
#include "Support/RegistryReader.h"
#include "Support/SettingValueText.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/Variant.h"

namespace Orvex::Quarn {

namespace {

using Platform::Installer;
using SparkODBC::QuarnUtils;

constexpr const char* QUARN_ODBC_INI = "odbc.ini";
constexpr const char* QUARN_SETUP_NAMESPACE = "Orvex::Quarn";
constexpr const char* QUARN_DSN_CLASS = "QuarnDSNConfiguration";

enum class QuarnDefault : uint8_t {
    EMPTY,
    TEXT,
    STRING_COLUMN_LENGTH,
    TRUSTED_CERTS,
    HOST_VALUE,
    TABLES_WITH_QUERY,
    NOT_READ,
};

// What a stored text must be for the connection to read it, as the connection reads the key: any
// other text is no value, and the next source (the driver-wide settings, the default) decides.
enum class QuarnRead : uint8_t {
    TEXT,
    FLAG,
    PORT,
    INT32,
    UINT32,
    SERVER_TYPE,
    AUTH_MECH,
    TRANSPORT,
    DISCOVERY,
};

struct QuarnNumberRange {
    QuarnRead read;
    int64_t min;
    int64_t max;
};
constexpr QuarnNumberRange QUARN_NUMBER_RANGES[] = {
    {QuarnRead::PORT, 0, UINT16_MAX},
    {QuarnRead::INT32, INT32_MIN, INT32_MAX},
    {QuarnRead::UINT32, 0, UINT32_MAX},
    {QuarnRead::SERVER_TYPE, SparkODBC::SHARK_SERVER, SparkODBC::SPARK_THRIFT_SERVER},
    {QuarnRead::AUTH_MECH, SparkODBC::AUTH_NONE, SparkODBC::AUTH_HTTPS},
    {QuarnRead::TRANSPORT, SparkODBC::TRANSPORT_BINARY, SparkODBC::TRANSPORT_HTTP},
    {QuarnRead::DISCOVERY, SparkODBC::DISCOVERY_NONE, SparkODBC::DISCOVERY_ZOOKEEPER},
};
static_assert(sizeof(QUARN_NUMBER_RANGES) / sizeof(QUARN_NUMBER_RANGES[0]) == 7);

// A setting's odbc.ini key, its product default, which applies when neither the data source nor the
// driver-wide settings give it, and how the connection reads it.
struct QuarnSettingSpec {
    const char* key;
    QuarnDefault kind;
    const char16_t* text;
    QuarnRead read;
};

// Indexed by QuarnDSNConfiguration::Setting, in the order Load reads them.
constexpr QuarnSettingSpec QUARN_SETTINGS[] = {
    {"DESCRIPTION", QuarnDefault::EMPTY, nullptr, QuarnRead::TEXT},
    {"Host", QuarnDefault::EMPTY, nullptr, QuarnRead::TEXT},
    {"Port", QuarnDefault::EMPTY, nullptr, QuarnRead::PORT},
    {"Schema", QuarnDefault::TEXT, u"default", QuarnRead::TEXT},
    {"DefaultStringColumnLength", QuarnDefault::STRING_COLUMN_LENGTH, nullptr, QuarnRead::INT32},
    {"BinaryColumnLength", QuarnDefault::TEXT, u"32767", QuarnRead::INT32},
    {"DecimalColumnScale", QuarnDefault::TEXT, u"10", QuarnRead::INT32},
    {"FastSQLPrepare", QuarnDefault::TEXT, u"0", QuarnRead::FLAG},
    {"RowsFetchedPerBlock", QuarnDefault::TEXT, u"10000", QuarnRead::INT32},
    {"UseNativeQuery", QuarnDefault::TEXT, u"0", QuarnRead::FLAG},
    {"UseOnlySSPI", QuarnDefault::TEXT, u"0", QuarnRead::FLAG},
    {"ShowSystemTable", QuarnDefault::TEXT, u"0", QuarnRead::FLAG},
    {"UseUnicodeSqlCharacterTypes", QuarnDefault::TEXT, u"0", QuarnRead::FLAG},
    {"FixUnquotedDefaultSchemaNameInQuery", QuarnDefault::TEXT, u"1", QuarnRead::FLAG},
    {"SparkServerType", QuarnDefault::TEXT, u"3", QuarnRead::SERVER_TYPE},
    {"UID", QuarnDefault::EMPTY, nullptr, QuarnRead::TEXT},
    {"DelegationUID", QuarnDefault::EMPTY, nullptr, QuarnRead::TEXT},
    {"EncryptedPWD", QuarnDefault::EMPTY, nullptr, QuarnRead::TEXT},
    {"AuthMech", QuarnDefault::TEXT, u"2", QuarnRead::AUTH_MECH},
    {"KrbHostFQDN", QuarnDefault::EMPTY, nullptr, QuarnRead::TEXT},
    {"KrbRealm", QuarnDefault::EMPTY, nullptr, QuarnRead::TEXT},
    {"KrbServiceName", QuarnDefault::EMPTY, nullptr, QuarnRead::TEXT},
    {"SocketTimeout", QuarnDefault::TEXT, u"30", QuarnRead::INT32},
    {"CAIssuedCertNamesMismatch", QuarnDefault::TEXT, u"0", QuarnRead::FLAG},
    {"TrustedCerts", QuarnDefault::TRUSTED_CERTS, nullptr, QuarnRead::TEXT},
    {"AsyncExecPollInterval", QuarnDefault::TEXT, u"100", QuarnRead::UINT32},
    {"EnableTempTable", QuarnDefault::TEXT, u"0", QuarnRead::FLAG},
    {"WebHDFSHost", QuarnDefault::HOST_VALUE, nullptr, QuarnRead::TEXT},
    {"WebHDFSPort", QuarnDefault::TEXT, u"50070", QuarnRead::PORT},
    {"HDFSUser", QuarnDefault::TEXT, u"hdfs", QuarnRead::TEXT},
    {"HDFSTempTableDir", QuarnDefault::TEXT, u"/tmp/orvex", QuarnRead::TEXT},
    {"TempTableTTL", QuarnDefault::TEXT, u"10", QuarnRead::UINT32},
    {"DriverConfigTakePrecedence", QuarnDefault::TEXT, u"0", QuarnRead::FLAG},
    {"EnableAsyncExec", QuarnDefault::TEXT, u"0", QuarnRead::FLAG},
    {"GetTablesWithQuery", QuarnDefault::TABLES_WITH_QUERY, nullptr, QuarnRead::FLAG},
    {"ZKNamespace", QuarnDefault::EMPTY, nullptr, QuarnRead::TEXT},
    {"ThriftTransport", QuarnDefault::EMPTY, nullptr, QuarnRead::TRANSPORT},
    {"SSL", QuarnDefault::EMPTY, nullptr, QuarnRead::FLAG},
    {"AllowSelfSignedServerCert", QuarnDefault::EMPTY, nullptr, QuarnRead::FLAG},
    {"TwoWaySSL", QuarnDefault::EMPTY, nullptr, QuarnRead::FLAG},
    {"ClientCert", QuarnDefault::EMPTY, nullptr, QuarnRead::TEXT},
    {"ClientPrivateKey", QuarnDefault::EMPTY, nullptr, QuarnRead::TEXT},
    {"EncryptedClientPrivateKeyPWD", QuarnDefault::EMPTY, nullptr, QuarnRead::TEXT},
    {"ServiceDiscoveryMode", QuarnDefault::EMPTY, nullptr, QuarnRead::DISCOVERY},
    {"HTTPPath", QuarnDefault::EMPTY, nullptr, QuarnRead::TEXT},
    {"LCaseSspKeyName", QuarnDefault::TEXT, u"1", QuarnRead::FLAG},
    {"ApplySSPWithQueries", QuarnDefault::TEXT, u"1", QuarnRead::FLAG},
    {"Driver", QuarnDefault::NOT_READ, nullptr, QuarnRead::TEXT},
    {"DSN", QuarnDefault::NOT_READ, nullptr, QuarnRead::TEXT},
};
static_assert(sizeof(QUARN_SETTINGS) / sizeof(QUARN_SETTINGS[0]) == QuarnDSNConfiguration::SETTING_COUNT);

// The connection-setting keys of the two passwords in clear.
constexpr const char* QUARN_CLEAR_PASSWORD_KEY = "PWD";
constexpr const char* QUARN_CLEAR_CLIENT_KEY_PASSWORD_KEY = "ClientPrivateKeyPassword";

// Each password's setting and its key in clear.
struct QuarnSecretKeys {
    QuarnDSNConfiguration::Setting setting;
    const char* clearKey;
};
constexpr QuarnSecretKeys QUARN_SECRETS[] = {
    {QuarnDSNConfiguration::PASSWORD, QUARN_CLEAR_PASSWORD_KEY},
    {QuarnDSNConfiguration::CLIENT_PRIVATE_KEY_PASSWORD, QUARN_CLEAR_CLIENT_KEY_PASSWORD_KEY}};

// The HiveServer2 servers and HTTP, by their stored numbers.
constexpr int32_t QUARN_SHARK_SERVER = 1;
constexpr int32_t QUARN_SPARK_THRIFT_SERVER = 3;
constexpr int32_t QUARN_TRANSPORT_HTTP = 2;
constexpr int32_t QUARN_NOT_A_NUMBER = -1;

std::string QuarnSetupUtf8(const Support::orvex_wstring& text) {
    return text.GetAsEncodedString(Support::ENC_UTF8);
}

Support::orvex_wstring QuarnSetupWide(const std::string& text) {
    return Support::orvex_wstring(text.data(), static_cast<int32_t>(text.size()), Support::ENC_UTF8);
}

bool IsOne(const Support::orvex_wstring& flag) {
    bool set = false;
    Support::SettingValueText::ReadFlag(flag, set);
    return set;
}

bool IsReadable(int index, const Support::orvex_wstring& text) {
    if (!Support::SettingValueText::HasValue(text)) {
        return false;
    }
    const QuarnRead read = QUARN_SETTINGS[index].read;
    if (read == QuarnRead::TEXT) {
        return true;
    }
    bool flag = false;
    if (read == QuarnRead::FLAG) {
        return Support::SettingValueText::ReadFlag(text, flag);
    }
    int64_t number = 0;
    try {
        number = Support::NumberConverter::ConvertStringToInt64(
            Support::SettingValueText::TrimBlanks(QuarnSetupUtf8(text)), true);
    } catch (const Support::ErrorException&) {
        return false;
    }
    for (const QuarnNumberRange& range : QUARN_NUMBER_RANGES) {
        if (range.read == read) {
            return number >= range.min && number <= range.max;
        }
    }
    return false;
}

// A readable number or flag as the connection reads it, without the blanks an unbraced connection-string
// value keeps before its ";"; any other text as it is.
Support::orvex_wstring AsRead(int index, const Support::orvex_wstring& text) {
    if (QUARN_SETTINGS[index].read == QuarnRead::TEXT || text.IsNull()) {
        return text;
    }
    return QuarnSetupWide(Support::SettingValueText::TrimBlanks(QuarnSetupUtf8(text)));
}

bool IsEmpty(const Support::orvex_wstring& text) {
    return text.GetLength() == 0;
}

// A stored secret that does not decipher is dropped rather than used as typed.
const Support::Variant* FindSetting(const Support::DSIConnSettingRequestMap& settings, const char* key) {
    auto found = settings.find(QuarnSetupWide(key));
    return found == settings.end() ? nullptr : &found->second;
}

void PutSetting(Support::DSIConnSettingRequestMap& settings, const char* key,
                const Support::orvex_wstring& value) {
    if (!value.IsNull()) {
        settings[QuarnSetupWide(key)] = Support::Variant(value);
    }
}

}  // namespace

// One step of Save, planned and checked before anything is written.
struct QuarnDSNConfiguration::SaveStep {
    enum Kind { WRITE, REMOVE, REMOVE_CLEAR_SECRET, SERVER_SIDE_SET, HTTP_SET };
    Kind kind;
    std::string key;
    Support::orvex_wstring value;
    // After a WRITE, the setting that takes the written value (a password's stored form); -1 for none.
    int storeInto = -1;
};

QuarnDSNConfiguration::QuarnDSNConfiguration(const Support::orvex_wstring& driverDescription,
                                             Support::ILogger& log,
                                             SparkODBC::QuarnSspSettingList* serverSideProperties,
                                             SparkODBC::QuarnHttpSettingList* httpProperties)
    : QuarnDSNConfiguration(log, serverSideProperties, httpProperties) {
    m_values[DRIVER] = driverDescription;
    m_values[SPARK_SERVER_TYPE] = Support::orvex_wstring(u"3");
}

QuarnDSNConfiguration::QuarnDSNConfiguration(Support::ILogger& log,
                                             SparkODBC::QuarnSspSettingList* serverSideProperties,
                                             SparkODBC::QuarnHttpSettingList* httpProperties)
    : m_log(log),
      m_store(log),
      m_serverSideProperties(serverSideProperties != nullptr ? serverSideProperties
                                                             : &m_ownServerSideProperties),
      m_httpProperties(httpProperties != nullptr ? httpProperties : &m_ownHttpProperties) {}

QuarnDSNConfiguration::~QuarnDSNConfiguration() = default;

const char* QuarnDSNConfiguration::GetSettingKey(Setting setting) {
    return QUARN_SETTINGS[setting].key;
}

Support::orvex_wstring QuarnDSNConfiguration::GetDefault(int index) {
    const QuarnSettingSpec& spec = QUARN_SETTINGS[index];
    m_fromDriverWide[index] = false;
    // The driver-wide store's secrets stay there: a data source shows and saves only its own.
    if (spec.kind != QuarnDefault::NOT_READ && index != PASSWORD && index != CLIENT_PRIVATE_KEY_PASSWORD &&
        index != DESCRIPTION) {
        const Support::Variant* value = FindSetting(m_driverWide, spec.key);
        if (value != nullptr && IsReadable(index, value->GetWStringValue())) {
            m_fromDriverWide[index] = true;
            return AsRead(index, value->GetWStringValue());
        }
    }
    switch (spec.kind) {
    case QuarnDefault::TEXT:
        return Support::orvex_wstring(spec.text);
    case QuarnDefault::STRING_COLUMN_LENGTH:
        return Support::NumberConverter::ConvertInt32ToWString(QuarnUtils::GetDefaultStringColumnLength());
    case QuarnDefault::TRUSTED_CERTS:
        // A path to a file that is not there would fail every TLS connection.
        return QuarnSetupWide(QuarnUtils::GetBundledTrustedCertsPath());
    case QuarnDefault::HOST_VALUE:
        return m_values[HOST];
    case QuarnDefault::TABLES_WITH_QUERY:
        return Support::orvex_wstring(QuarnUtils::GetProductBoolSetting("get-tbls-with-query", false) ? u"1"
                                                                                                      : u"0");
    case QuarnDefault::EMPTY:
    case QuarnDefault::NOT_READ:
        break;
    }
    return Support::orvex_wstring(u"");
}

void QuarnDSNConfiguration::ReadDriverWideSettings() {
    m_driverWide.clear();
    // Option 1 keeps the names as stored; the connection reads the same key of the same store.
    Support::RegistryReader(1).ReadValues(m_driverWide, Support::orvex_wstring(u"HKEY_LOCAL_MACHINE"),
                                          QuarnUtils::GetDriverRegistryPath(), Support::orvex_wstring(),
                                          true);
}

void QuarnDSNConfiguration::SetNewDsnDefaults() {
    ReadDriverWideSettings();
    for (int index = 0; index < SETTING_COUNT; ++index) {
        if (QUARN_SETTINGS[index].kind != QuarnDefault::NOT_READ) {
            LoadSetting(static_cast<Setting>(index), nullptr);
        }
    }
    // The product's choices for a new data source are its own values, unless the administrator's stand.
    const auto choose = [this](Setting setting, const Support::orvex_wstring& value) {
        if (!m_fromDriverWide[setting]) {
            m_values[setting] = value;
        }
    };
    choose(PORT, QuarnSetupWide(QuarnUtils::GetDsnPort()));
    choose(SPARK_SERVER_TYPE, QuarnSetupWide(QuarnUtils::GetDsnServerType()));
    choose(AUTH_MECH, QuarnSetupWide(QuarnUtils::GetDsnAuthMechText()));
    choose(SCHEMA, Support::orvex_wstring(u"default"));
    // The logging values are driver-wide: a new data source shows them as they are.
    m_store.LoadLoggingProperties();
}

void QuarnDSNConfiguration::ParseAttributes(const Support::orvex_wstring& attributes) {
    const std::string text = QuarnSetupUtf8(attributes);
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find('\\', start), text.size());
        const std::string piece = text.substr(start, end - start);
        const size_t equals = piece.find('=');
        // ODBC keywords ignore case; only ASCII letters can match "DSN".
        if (equals == 3 && (piece[0] | 0x20) == 'd' && (piece[1] | 0x20) == 's' && (piece[2] | 0x20) == 'n') {
            SetDsn(QuarnSetupWide(piece.substr(equals + 1)));
            return;
        }
        start = end + 1;
    }
}

void QuarnDSNConfiguration::SetDsn(const Support::orvex_wstring& name) {
    if (!Installer::IsValidDsn(QuarnSetupUtf8(name))) {
        throw QuarnSetupException(QuarnSetupException::REQUEST_FAILED);
    }
    m_serverSideProperties->SetDsnName(name);
    m_httpProperties->SetDsnName(name);
    m_values[DSN] = name;
}

void QuarnDSNConfiguration::LoadDsnName(const Support::orvex_wstring& attributes) {
    ParseAttributes(attributes);
    if (!Installer::IsValidDsn(QuarnSetupUtf8(m_values[DSN]))) {
        throw QuarnSetupException(QuarnSetupException::INVALID_KEYWORD_VALUE);
    }
}

void QuarnDSNConfiguration::Load(const Support::orvex_wstring& attributes) {
    LoadDsnName(attributes);
    const std::string dsn = QuarnSetupUtf8(m_values[DSN]);
    ReadDriverWideSettings();
    const std::vector<std::string> keys = Installer::GetKeyNames(dsn, QUARN_ODBC_INI);
    for (int index = 0; index < SETTING_COUNT; ++index) {
        const QuarnSettingSpec& spec = QUARN_SETTINGS[index];
        if (spec.kind == QuarnDefault::NOT_READ) {
            continue;
        }
        const bool present = std::any_of(keys.begin(), keys.end(), [&spec](const std::string& key) {
            return Platform::EqualsNoCase(key, spec.key);
        });
        const Support::orvex_wstring stored =
            present ? QuarnSetupWide(Installer::GetProfileString(dsn, spec.key, "", QUARN_ODBC_INI))
                    : Support::orvex_wstring();
        LoadSetting(static_cast<Setting>(index), present ? &stored : nullptr);
    }
    for (const QuarnSecretKeys& secret : QUARN_SECRETS) {
        Support::orvex_wstring& value = m_values[secret.setting];
        // A data source written by hand, or by the installer's tool, keeps its password in clear.
        const std::string clear =
            IsEmpty(value) ? Installer::GetProfileString(dsn, secret.clearKey, "", QUARN_ODBC_INI) : "";
        if (clear.empty()) {
            DecipherStoredPassword(value);
        } else {
            value = QuarnSetupWide(clear);
        }
    }
    ApplyDriverPrecedence();
    m_serverSideProperties->LoadFromOdbcIni();
    m_httpProperties->LoadFromOdbcIni();
    m_store.LoadLoggingProperties();
}

void QuarnDSNConfiguration::ApplyDriverPrecedence() {
    // Read as the connection reads it: from the data source first, then driver-wide.
    if (!IsOne(m_values[DRIVER_CONFIG_TAKE_PRECEDENCE])) {
        return;
    }
    for (int index = 0; index < SETTING_COUNT; ++index) {
        if (!m_present[index] || index == DRIVER_CONFIG_TAKE_PRECEDENCE) {
            continue;
        }
        const Support::orvex_wstring stored = m_values[index];
        const Support::orvex_wstring shown = GetDefault(index);
        if (m_fromDriverWide[index]) {
            m_values[index] = m_loaded[index] = shown;
        } else {
            m_values[index] = stored;
        }
    }
}

void QuarnDSNConfiguration::LoadSetting(Setting setting, const Support::orvex_wstring* stored) {
    // Kept in the store as it is unless the user changes it, but shown as the connection reads it.
    if (stored != nullptr && !stored->IsNull() && !IsReadable(setting, *stored)) {
        stored = nullptr;
    }
    m_present[setting] = stored != nullptr;
    m_fromDriverWide[setting] = false;
    m_values[setting] = stored != nullptr ? AsRead(setting, *stored) : GetDefault(setting);
    m_loaded[setting] = m_values[setting];
}

bool QuarnDSNConfiguration::IsForConnection(int index) const {
    const bool changed =
        m_loaded[index].IsNull() || m_values[index].GetAsWString() != m_loaded[index].GetAsWString();
    // Shown driver-wide and left so, it stays as the connection's settings have it.
    if (m_fromDriverWide[index] && !changed) {
        return false;
    }
    return m_present[index] || (changed && !IsEmpty(m_values[index]));
}

int32_t QuarnDSNConfiguration::ParseSetting(Setting setting, int32_t absent) const {
    if (IsEmpty(m_values[setting])) {
        return absent;
    }
    try {
        return Support::NumberConverter::ConvertWStringToInt32(m_values[setting], true);
    } catch (const Support::ErrorException&) {
        throw QuarnSetupException(QuarnSetupException::INVALID_KEYWORD_VALUE,
                                  QuarnSetupWide(QUARN_SETTINGS[setting].key));
    }
}

void QuarnDSNConfiguration::PlanSecret(std::vector<SaveStep>& steps, Setting secret, bool save,
                                       const char* storedKey, const char* clearKey) {
    if (save) {
        Support::orvex_wstring stored = m_values[secret];
        QuarnUtils::EncryptPassword(stored);
        steps.push_back({SaveStep::WRITE, storedKey, stored, secret});
        // No copy may stay beside it in clear.
        steps.push_back({SaveStep::REMOVE_CLEAR_SECRET, clearKey, Support::orvex_wstring(), -1});
    } else if (IsEmpty(m_values[secret])) {
        steps.push_back({SaveStep::REMOVE, storedKey, Support::orvex_wstring(), -1});
    }
}

void QuarnDSNConfiguration::PlanSave(std::vector<SaveStep>& steps) {
    const auto write = [&steps, this](Setting setting) {
        const Support::orvex_wstring& value = m_values[setting];
        // Absent, it showed what the connection gets without it; shown driver-wide, the data source's
        // own value yields to it. Left unchanged, either stays as the data source has it.
        if ((!m_present[setting] || m_fromDriverWide[setting]) && !m_loaded[setting].IsNull() &&
            value.GetAsWString() == m_loaded[setting].GetAsWString()) {
            return;
        }
        // An empty key would shadow the driver-wide value: a setting without a value is absent.
        if (IsEmpty(value)) {
            steps.push_back({SaveStep::REMOVE, QUARN_SETTINGS[setting].key, Support::orvex_wstring(), -1});
            return;
        }
        steps.push_back({SaveStep::WRITE, QUARN_SETTINGS[setting].key, value, -1});
    };
    for (Setting setting :
         {DESCRIPTION, HOST, SCHEMA, DEFAULT_STRING_COLUMN_LENGTH, BINARY_COLUMN_LENGTH, DECIMAL_COLUMN_SCALE,
          FAST_SQL_PREPARE, ROWS_FETCHED_PER_BLOCK, SHOW_SYSTEM_TABLE, USE_NATIVE_QUERY,
          USE_UNICODE_SQL_CHARACTER_TYPES, FIX_UNQUOTED_DEFAULT_SCHEMA_NAME_IN_QUERY,
          DRIVER_CONFIG_TAKE_PRECEDENCE, SOCKET_TIMEOUT}) {
        write(setting);
    }
    if (QuarnUtils::IsTempTableFeatureEnabled()) {
        for (Setting setting : {ENABLE_TEMP_TABLE, WEB_HDFS_HOST, WEB_HDFS_PORT, HDFS_TEMP_TABLE_DIR,
                                HDFS_USER, TEMP_TABLE_TTL}) {
            write(setting);
        }
    }
    write(LCASE_SSP_KEY_NAME);
    write(APPLY_SSP_WITH_QUERIES);
    steps.push_back({SaveStep::SERVER_SIDE_SET, std::string(), Support::orvex_wstring(), -1});
    // Absent, each decides as the driver's own default.
    const int32_t serverType = ParseSetting(SPARK_SERVER_TYPE, QUARN_SPARK_THRIFT_SERVER);
    write(SPARK_SERVER_TYPE);
    write(PORT);
    if (serverType == QUARN_SHARK_SERVER) {
        return;
    }
    const int32_t authMech = ParseSetting(AUTH_MECH, QuarnUtils::GetDsnAuthMech());
    write(AUTH_MECH);
    const bool userName = authMech == 2 || authMech == 3 || authMech == 5 || authMech == 6;
    if (userName) {
        write(UID);
    }
    if (userName && authMech != 2) {
        PlanSecret(steps, PASSWORD, m_savePassword, "EncryptedPWD", QUARN_CLEAR_PASSWORD_KEY);
    }
    if (authMech == 1) {
        write(KRB_HOST_FQDN);
        write(KRB_REALM);
        write(KRB_SERVICE_NAME);
    }
    write(THRIFT_TRANSPORT);
    if (ParseSetting(THRIFT_TRANSPORT, QUARN_NOT_A_NUMBER) == QUARN_TRANSPORT_HTTP) {
        write(HTTP_PATH);
        steps.push_back({SaveStep::HTTP_SET, std::string(), Support::orvex_wstring(), -1});
    }
    write(SSL);
    if (IsOne(m_values[SSL])) {
        for (Setting setting :
             {TRUSTED_CERTS, CA_ISSUED_CERT_NAMES_MISMATCH, ALLOW_SELF_SIGNED_SERVER_CERT, TWO_WAY_SSL}) {
            write(setting);
        }
        if (IsOne(m_values[TWO_WAY_SSL])) {
            write(CLIENT_CERT);
            write(CLIENT_PRIVATE_KEY);
            PlanSecret(steps, CLIENT_PRIVATE_KEY_PASSWORD, m_saveClientKeyPassword,
                       "EncryptedClientPrivateKeyPWD", QUARN_CLEAR_CLIENT_KEY_PASSWORD_KEY);
        }
    }
    for (Setting setting :
         {ENABLE_ASYNC_EXEC, ASYNC_EXEC_POLL_INTERVAL, GET_TABLES_WITH_QUERY, USE_ONLY_SSPI}) {
        write(setting);
    }
    // Discovery reaches the data source only as far as it was set.
    for (Setting setting : {SERVICE_DISCOVERY_MODE, ZK_NAMESPACE, DELEGATION_UID}) {
        if (!m_values[setting].IsNull()) {
            write(setting);
        }
    }
}

void QuarnDSNConfiguration::CheckSave(const std::vector<SaveStep>& steps) const {
    const std::string dsn = QuarnSetupUtf8(m_values[DSN]);
    const auto check = [&dsn](const std::string& key, const Support::orvex_wstring& value) {
        if (!Installer::IsStorableEntry(dsn, key, QuarnSetupUtf8(value))) {
            throw QuarnSetupException(QuarnSetupException::INVALID_KEYWORD_VALUE, QuarnSetupWide(key));
        }
    };
    check("Driver", m_values[DRIVER]);
    for (const SaveStep& step : steps) {
        SparkODBC::QuarnPrefixedSettingList::Writes writes;
        if (step.kind == SaveStep::WRITE) {
            check(step.key, step.value);
        } else if (step.kind == SaveStep::SERVER_SIDE_SET) {
            m_serverSideProperties->CollectOdbcIniWrites(writes);
        } else if (step.kind == SaveStep::HTTP_SET) {
            m_httpProperties->CollectOdbcIniWrites(writes);
        }
        for (const auto& [key, value] : writes) {
            check(QuarnSetupUtf8(key), value);
        }
    }
}

std::vector<QuarnDSNConfiguration::SaveStep> QuarnDSNConfiguration::PlanCheckedSave() {
    std::vector<SaveStep> steps;
    PlanSave(steps);
    CheckSave(steps);
    return steps;
}

void QuarnDSNConfiguration::CheckSavable() {
    PlanCheckedSave();
}

void QuarnDSNConfiguration::Save() {
    const std::vector<SaveStep> steps = PlanCheckedSave();
    CreateDsnEntry();
    for (const SaveStep& step : steps) {
        switch (step.kind) {
        case SaveStep::WRITE:
            SetValue(step.key, step.value);
            if (step.storeInto >= 0) {
                m_values[step.storeInto] = step.value;
            }
            break;
        case SaveStep::REMOVE:
            RemoveValue(step.key);
            break;
        case SaveStep::REMOVE_CLEAR_SECRET:
            if (!RemoveValue(step.key)) {
                throw QuarnSetupException(QuarnSetupException::REQUEST_FAILED, QuarnSetupWide(step.key));
            }
            break;
        case SaveStep::SERVER_SIDE_SET:
            m_serverSideProperties->SaveToOdbcIni();
            break;
        case SaveStep::HTTP_SET:
            m_httpProperties->SaveToOdbcIni();
            break;
        }
    }
    try {
        m_store.SaveLoggingProperties();
    } catch (const DriverSupport::DSSetupException&) {
        // The store has logged why; the data source itself is saved.
    }
}

void QuarnDSNConfiguration::LoadForConnection(const Support::DSIConnSettingRequestMap& settings) {
    if (auto found = settings.find(Support::orvex_wstring(u"DSN")); found != settings.end()) {
        Load(found->first + Support::orvex_wstring(u"=") + found->second.GetWStringValue());
    } else {
        ReadDriverWideSettings();
        m_present.fill(false);
    }
    // What neither the map nor the data source gives, the connection takes driver-wide, or its default.
    for (int index = 0; index < SETTING_COUNT; ++index) {
        if (index == PASSWORD || index == CLIENT_PRIVATE_KEY_PASSWORD || index == DSN) {
            continue;
        }
        const Support::Variant* value = FindSetting(settings, QUARN_SETTINGS[index].key);
        const Support::orvex_wstring given =
            value != nullptr ? value->GetWStringValue() : Support::orvex_wstring();
        if (value != nullptr && IsReadable(index, given)) {
            LoadSetting(static_cast<Setting>(index), &given);
        } else if (!m_present[index]) {
            LoadSetting(static_cast<Setting>(index), nullptr);
        }
    }
    for (const QuarnSecretKeys& secret : QUARN_SECRETS) {
        if (const Support::Variant* stored = FindSetting(settings, QUARN_SETTINGS[secret.setting].key)) {
            m_values[secret.setting] = stored->GetWStringValue();
            DecipherStoredPassword(m_values[secret.setting]);
            m_present[secret.setting] = true;
        }
        if (const Support::Variant* clear = FindSetting(settings, secret.clearKey)) {
            m_values[secret.setting] = clear->GetWStringValue();
            m_present[secret.setting] = true;
        }
        m_loaded[secret.setting] = m_values[secret.setting];
    }
    ApplyDriverPrecedence();
    m_serverSideProperties->LoadFromSettings(settings);
    m_httpProperties->LoadFromSettings(settings);
}

void QuarnDSNConfiguration::StoreToConnectionSettings(Support::DSIConnSettingRequestMap& settings, bool all) {
    const auto put = [&settings, this](Setting setting) {
        if (IsForConnection(setting)) {
            PutSetting(settings, QUARN_SETTINGS[setting].key, m_values[setting]);
        }
    };
    put(HOST);
    put(SERVICE_DISCOVERY_MODE);
    put(PORT);
    int32_t authMech = QUARN_NOT_A_NUMBER;
    try {
        authMech = Support::NumberConverter::ConvertWStringToInt32(m_values[AUTH_MECH], true);
    } catch (const Support::ErrorException&) {
        // Not a mechanism: none of the mechanism's keys is written.
    }
    if (authMech == 1) {
        put(KRB_HOST_FQDN);
        put(KRB_SERVICE_NAME);
        if (all) {
            put(KRB_REALM);
        }
    } else if (authMech == 2 && all) {
        put(UID);
    } else if (authMech == 3 || authMech == 5 || authMech == 6) {
        put(UID);
        if (IsForConnection(PASSWORD)) {
            PutSetting(settings, QUARN_CLEAR_PASSWORD_KEY, m_values[PASSWORD]);
        }
    }
    if (!all) {
        return;
    }
    for (Setting setting :
         {DESCRIPTION, SCHEMA, DEFAULT_STRING_COLUMN_LENGTH, BINARY_COLUMN_LENGTH, DECIMAL_COLUMN_SCALE,
          FAST_SQL_PREPARE, ROWS_FETCHED_PER_BLOCK, SHOW_SYSTEM_TABLE, USE_NATIVE_QUERY, USE_ONLY_SSPI,
          USE_UNICODE_SQL_CHARACTER_TYPES, SPARK_SERVER_TYPE, DRIVER_CONFIG_TAKE_PRECEDENCE}) {
        put(setting);
    }
    if (QuarnUtils::IsHS2ServerTypeText(QuarnSetupUtf8(m_values[SPARK_SERVER_TYPE]))) {
        put(GET_TABLES_WITH_QUERY);
    }
    // The prompt lets the transport change with the mechanism; one without the other would not connect.
    put(AUTH_MECH);
    put(THRIFT_TRANSPORT);
    put(SSL);
    if (IsOne(m_values[SSL])) {
        for (Setting setting :
             {TRUSTED_CERTS, CA_ISSUED_CERT_NAMES_MISMATCH, ALLOW_SELF_SIGNED_SERVER_CERT, TWO_WAY_SSL}) {
            put(setting);
        }
        if (IsOne(m_values[TWO_WAY_SSL])) {
            put(CLIENT_CERT);
            put(CLIENT_PRIVATE_KEY);
            if (IsForConnection(CLIENT_PRIVATE_KEY_PASSWORD)) {
                PutSetting(settings, QUARN_CLEAR_CLIENT_KEY_PASSWORD_KEY,
                           m_values[CLIENT_PRIVATE_KEY_PASSWORD]);
            }
        }
    }
    put(ASYNC_EXEC_POLL_INTERVAL);
    put(ENABLE_ASYNC_EXEC);
    put(SOCKET_TIMEOUT);
    if (QuarnUtils::IsTempTableFeatureEnabled()) {
        put(ENABLE_TEMP_TABLE);
        if (IsOne(m_values[ENABLE_TEMP_TABLE])) {
            for (Setting setting :
                 {WEB_HDFS_HOST, WEB_HDFS_PORT, HDFS_TEMP_TABLE_DIR, HDFS_USER, TEMP_TABLE_TTL}) {
                put(setting);
            }
        }
    }
    put(LCASE_SSP_KEY_NAME);
    put(APPLY_SSP_WITH_QUERIES);
    m_serverSideProperties->StoreToSettings(settings);
    bool http = false;
    try {
        http = Support::NumberConverter::ConvertWStringToInt32(m_values[THRIFT_TRANSPORT], true) ==
               QUARN_TRANSPORT_HTTP;
    } catch (const Support::ErrorException&) {
        // Not HTTP.
    }
    if (http) {
        put(HTTP_PATH);
        m_httpProperties->StoreToSettings(settings);
    }
}

void QuarnDSNConfiguration::DecipherStoredPassword(Support::orvex_wstring& value) {
    try {
        if (!QuarnUtils::DecryptPassword(value)) {
            value.Clear();
        }
    } catch (const DSI::DSIException&) {
        value.Clear();
    }
}

bool QuarnDSNConfiguration::RemoveValue(const std::string& key) {
    return Installer::DeleteProfileKey(QuarnSetupUtf8(m_values[DSN]), key, QUARN_ODBC_INI);
}

void QuarnDSNConfiguration::CreateDsnEntry() {
    const std::string dsn = QuarnSetupUtf8(m_values[DSN]);
    if (Installer::GetProfileString(dsn, "Driver", "", QUARN_ODBC_INI).empty() &&
        !Installer::WriteDsnToIni(dsn, QuarnSetupUtf8(m_values[DRIVER]))) {
        throw QuarnSetupException(QuarnSetupException::INVALID_NAME);
    }
    SetValue("Driver", m_values[DRIVER]);
}

void QuarnDSNConfiguration::SetValue(const std::string& key, const Support::orvex_wstring& value) {
    const bool secret =
        key == QUARN_SETTINGS[PASSWORD].key || key == QUARN_SETTINGS[CLIENT_PRIVATE_KEY_PASSWORD].key;
    // Tightened before the write, so that the secret never sits in a file others may read.
    const bool present = !secret || ProtectUserIni();
    if (!Installer::WriteProfileString(QuarnSetupUtf8(m_values[DSN]), key, QuarnSetupUtf8(value),
                                       QUARN_ODBC_INI)) {
        throw QuarnSetupException(QuarnSetupException::REQUEST_FAILED, QuarnSetupWide(key));
    }
    if (!present) {
        ProtectUserIni();
    }
}

bool QuarnDSNConfiguration::ProtectUserIni() {
    Installer::ConfigMode mode = Installer::BOTH_DSN;
    if (Installer::GetConfigMode(mode) && mode == Installer::SYSTEM_DSN) {
        m_log.LogWarning(
            QUARN_SETUP_NAMESPACE, QUARN_DSN_CLASS, "SetValue",
            "A stored password goes into the system odbc.ini, which every user of this machine may "
            "read; its stored form only obfuscates it.");
        return true;
    }
    const std::string path = Installer::GetUserIniPath();
    // Never through a link, and never a file someone else owns: its mode is theirs to choose.
    const int fd = path.empty() ? -1 : open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return false;
        }
        m_log.LogWarning(
            QUARN_SETUP_NAMESPACE, QUARN_DSN_CLASS, "SetValue",
            "The user's odbc.ini %s (a symbolic link, or not to be opened) keeps its permissions "
            "although it holds a stored password.",
            path.c_str());
        return true;
    }
    struct stat info {};
    const bool owned = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid();
    if (!owned) {
        m_log.LogWarning(
            QUARN_SETUP_NAMESPACE, QUARN_DSN_CLASS, "SetValue",
            "The user's odbc.ini %s is not a regular file of this user and keeps its permissions "
            "although it holds a stored password.",
            path.c_str());
    } else if ((info.st_mode & 077) != 0 && fchmod(fd, info.st_mode & 0700) != 0) {
        m_log.LogWarning(QUARN_SETUP_NAMESPACE, QUARN_DSN_CLASS, "SetValue",
                         "The user's odbc.ini %s could not be made private to its owner.", path.c_str());
    }
    close(fd);
    return true;
}

}  // namespace Orvex::Quarn
