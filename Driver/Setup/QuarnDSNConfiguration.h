// QuarnDSNConfiguration: the settings of one data source that the setup dialogs edit, loaded from and
// saved to odbc.ini, or exchanged with a connection's settings for the connect-time prompt.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Driver/Core/QuarnHttpSettingList.h"
#include "Driver/Core/QuarnSspSettingList.h"
#include "DriverSupport/DSDSNConfiguration.h"
#include "Support/DSIConnSettingRequestMap.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::Quarn {

// Every setting is a text under its key; NULL until loaded or set. Passwords are held in clear and
// stored enciphered (EncryptedPWD, EncryptedClientPrivateKeyPWD) when their save flag is set.
// Installer failures throw QuarnSetupException, property-set failures DriverSupport::DSSetupException.
// The three storage operations are virtual so that the settings program can send Save's writes to the
// driver-wide settings instead. Single-threaded.
class QuarnDSNConfiguration {
public:
    enum Setting : int {
        DESCRIPTION,
        HOST,
        PORT,
        SCHEMA,
        DEFAULT_STRING_COLUMN_LENGTH,
        BINARY_COLUMN_LENGTH,
        DECIMAL_COLUMN_SCALE,
        FAST_SQL_PREPARE,
        ROWS_FETCHED_PER_BLOCK,
        USE_NATIVE_QUERY,
        USE_ONLY_SSPI,
        SHOW_SYSTEM_TABLE,
        USE_UNICODE_SQL_CHARACTER_TYPES,
        FIX_UNQUOTED_DEFAULT_SCHEMA_NAME_IN_QUERY,
        SPARK_SERVER_TYPE,
        UID,
        DELEGATION_UID,
        PASSWORD,
        AUTH_MECH,
        KRB_HOST_FQDN,
        KRB_REALM,
        KRB_SERVICE_NAME,
        SOCKET_TIMEOUT,
        CA_ISSUED_CERT_NAMES_MISMATCH,
        TRUSTED_CERTS,
        ASYNC_EXEC_POLL_INTERVAL,
        ENABLE_TEMP_TABLE,
        WEB_HDFS_HOST,
        WEB_HDFS_PORT,
        HDFS_USER,
        HDFS_TEMP_TABLE_DIR,
        TEMP_TABLE_TTL,
        DRIVER_CONFIG_TAKE_PRECEDENCE,
        ENABLE_ASYNC_EXEC,
        GET_TABLES_WITH_QUERY,
        ZK_NAMESPACE,
        THRIFT_TRANSPORT,
        SSL,
        ALLOW_SELF_SIGNED_SERVER_CERT,
        TWO_WAY_SSL,
        CLIENT_CERT,
        CLIENT_PRIVATE_KEY,
        CLIENT_PRIVATE_KEY_PASSWORD,
        SERVICE_DISCOVERY_MODE,
        HTTP_PATH,
        LCASE_SSP_KEY_NAME,
        APPLY_SSP_WITH_QUERIES,
        DRIVER,
        DSN,
        SETTING_COUNT
    };

    // The log is borrowed; so are the property sets when given, else the configuration uses its own.
    // Driver is the description and SparkServerType "3"; every other setting starts NULL.
    QuarnDSNConfiguration(const Support::orvex_wstring& driverDescription, Support::ILogger& log,
                          SparkODBC::QuarnSspSettingList* serverSideProperties = nullptr,
                          SparkODBC::QuarnHttpSettingList* httpProperties = nullptr);
    // Every setting, Driver and SparkServerType included, starts NULL.
    explicit QuarnDSNConfiguration(Support::ILogger& log,
                                   SparkODBC::QuarnSspSettingList* serverSideProperties = nullptr,
                                   SparkODBC::QuarnHttpSettingList* httpProperties = nullptr);
    virtual ~QuarnDSNConfiguration();

    QuarnDSNConfiguration(const QuarnDSNConfiguration&) = delete;
    QuarnDSNConfiguration& operator=(const QuarnDSNConfiguration&) = delete;

    // The setting's odbc.ini key (EncryptedPWD and EncryptedClientPrivateKeyPWD for the passwords).
    static const char* GetSettingKey(Setting setting);
    const Support::orvex_wstring& GetSetting(Setting setting) const { return m_values[setting]; }
    // Not for DSN, which SetDsn checks.
    void SetSetting(Setting setting, const Support::orvex_wstring& value) { m_values[setting] = value; }
    // As SetSetting, and Save writes it even when it equals what the data source would get without it.
    void SetGivenSetting(Setting setting, const Support::orvex_wstring& value) {
        m_values[setting] = value;
        m_loaded[setting] = Support::orvex_wstring();
    }

    const Support::orvex_wstring& GetDescription() const { return m_values[DESCRIPTION]; }
    void SetDescription(const Support::orvex_wstring& value) { m_values[DESCRIPTION] = value; }
    const Support::orvex_wstring& GetHost() const { return m_values[HOST]; }
    void SetHost(const Support::orvex_wstring& value) { m_values[HOST] = value; }
    const Support::orvex_wstring& GetPort() const { return m_values[PORT]; }
    void SetPort(const Support::orvex_wstring& value) { m_values[PORT] = value; }
    const Support::orvex_wstring& GetSchema() const { return m_values[SCHEMA]; }
    void SetSchema(const Support::orvex_wstring& value) { m_values[SCHEMA] = value; }
    const Support::orvex_wstring& GetDefaultStringColumnLength() const {
        return m_values[DEFAULT_STRING_COLUMN_LENGTH];
    }
    void SetDefaultStringColumnLength(const Support::orvex_wstring& value) {
        m_values[DEFAULT_STRING_COLUMN_LENGTH] = value;
    }
    const Support::orvex_wstring& GetBinaryColumnLength() const { return m_values[BINARY_COLUMN_LENGTH]; }
    void SetBinaryColumnLength(const Support::orvex_wstring& value) {
        m_values[BINARY_COLUMN_LENGTH] = value;
    }
    const Support::orvex_wstring& GetDecimalColumnScale() const { return m_values[DECIMAL_COLUMN_SCALE]; }
    void SetDecimalColumnScale(const Support::orvex_wstring& value) {
        m_values[DECIMAL_COLUMN_SCALE] = value;
    }
    const Support::orvex_wstring& GetFastSQLPrepare() const { return m_values[FAST_SQL_PREPARE]; }
    void SetFastSQLPrepare(const Support::orvex_wstring& value) { m_values[FAST_SQL_PREPARE] = value; }
    const Support::orvex_wstring& GetRowsFetchedPerBlock() const { return m_values[ROWS_FETCHED_PER_BLOCK]; }
    void SetRowsFetchedPerBlock(const Support::orvex_wstring& value) {
        m_values[ROWS_FETCHED_PER_BLOCK] = value;
    }
    const Support::orvex_wstring& GetUseNativeQuery() const { return m_values[USE_NATIVE_QUERY]; }
    void SetUseNativeQuery(const Support::orvex_wstring& value) { m_values[USE_NATIVE_QUERY] = value; }
    const Support::orvex_wstring& GetUseOnlySSPI() const { return m_values[USE_ONLY_SSPI]; }
    void SetUseOnlySSPI(const Support::orvex_wstring& value) { m_values[USE_ONLY_SSPI] = value; }
    const Support::orvex_wstring& GetShowSystemTable() const { return m_values[SHOW_SYSTEM_TABLE]; }
    void SetShowSystemTable(const Support::orvex_wstring& value) { m_values[SHOW_SYSTEM_TABLE] = value; }
    const Support::orvex_wstring& GetUseUnicodeSqlCharacterTypes() const {
        return m_values[USE_UNICODE_SQL_CHARACTER_TYPES];
    }
    void SetUseUnicodeSqlCharacterTypes(const Support::orvex_wstring& value) {
        m_values[USE_UNICODE_SQL_CHARACTER_TYPES] = value;
    }
    const Support::orvex_wstring& GetFixUnquotedDefaultSchemaNameInQuery() const {
        return m_values[FIX_UNQUOTED_DEFAULT_SCHEMA_NAME_IN_QUERY];
    }
    void SetFixUnquotedDefaultSchemaNameInQuery(const Support::orvex_wstring& value) {
        m_values[FIX_UNQUOTED_DEFAULT_SCHEMA_NAME_IN_QUERY] = value;
    }
    const Support::orvex_wstring& GetSparkServerType() const { return m_values[SPARK_SERVER_TYPE]; }
    void SetSparkServerType(const Support::orvex_wstring& value) { m_values[SPARK_SERVER_TYPE] = value; }
    const Support::orvex_wstring& GetUID() const { return m_values[UID]; }
    void SetUID(const Support::orvex_wstring& value) { m_values[UID] = value; }
    const Support::orvex_wstring& GetDelegationUID() const { return m_values[DELEGATION_UID]; }
    void SetDelegationUID(const Support::orvex_wstring& value) { m_values[DELEGATION_UID] = value; }
    const Support::orvex_wstring& GetPassword() const { return m_values[PASSWORD]; }
    void SetPassword(const Support::orvex_wstring& value) { m_values[PASSWORD] = value; }
    const Support::orvex_wstring& GetAuthMech() const { return m_values[AUTH_MECH]; }
    void SetAuthMech(const Support::orvex_wstring& value) { m_values[AUTH_MECH] = value; }
    const Support::orvex_wstring& GetKrbHostFQDN() const { return m_values[KRB_HOST_FQDN]; }
    void SetKrbHostFQDN(const Support::orvex_wstring& value) { m_values[KRB_HOST_FQDN] = value; }
    const Support::orvex_wstring& GetKrbRealm() const { return m_values[KRB_REALM]; }
    void SetKrbRealm(const Support::orvex_wstring& value) { m_values[KRB_REALM] = value; }
    const Support::orvex_wstring& GetKrbServiceName() const { return m_values[KRB_SERVICE_NAME]; }
    void SetKrbServiceName(const Support::orvex_wstring& value) { m_values[KRB_SERVICE_NAME] = value; }
    const Support::orvex_wstring& GetSocketTimeout() const { return m_values[SOCKET_TIMEOUT]; }
    void SetSocketTimeout(const Support::orvex_wstring& value) { m_values[SOCKET_TIMEOUT] = value; }
    const Support::orvex_wstring& GetCAIssuedCertNamesMismatch() const {
        return m_values[CA_ISSUED_CERT_NAMES_MISMATCH];
    }
    void SetCAIssuedCertNamesMismatch(const Support::orvex_wstring& value) {
        m_values[CA_ISSUED_CERT_NAMES_MISMATCH] = value;
    }
    const Support::orvex_wstring& GetTrustedCerts() const { return m_values[TRUSTED_CERTS]; }
    void SetTrustedCerts(const Support::orvex_wstring& value) { m_values[TRUSTED_CERTS] = value; }
    const Support::orvex_wstring& GetAsyncExecPollInterval() const {
        return m_values[ASYNC_EXEC_POLL_INTERVAL];
    }
    void SetAsyncExecPollInterval(const Support::orvex_wstring& value) {
        m_values[ASYNC_EXEC_POLL_INTERVAL] = value;
    }
    const Support::orvex_wstring& GetEnableTempTable() const { return m_values[ENABLE_TEMP_TABLE]; }
    void SetEnableTempTable(const Support::orvex_wstring& value) { m_values[ENABLE_TEMP_TABLE] = value; }
    const Support::orvex_wstring& GetWebHDFSHost() const { return m_values[WEB_HDFS_HOST]; }
    void SetWebHDFSHost(const Support::orvex_wstring& value) { m_values[WEB_HDFS_HOST] = value; }
    const Support::orvex_wstring& GetWebHDFSPort() const { return m_values[WEB_HDFS_PORT]; }
    void SetWebHDFSPort(const Support::orvex_wstring& value) { m_values[WEB_HDFS_PORT] = value; }
    const Support::orvex_wstring& GetHDFSUser() const { return m_values[HDFS_USER]; }
    void SetHDFSUser(const Support::orvex_wstring& value) { m_values[HDFS_USER] = value; }
    const Support::orvex_wstring& GetHDFSTempTableDir() const { return m_values[HDFS_TEMP_TABLE_DIR]; }
    void SetHDFSTempTableDir(const Support::orvex_wstring& value) { m_values[HDFS_TEMP_TABLE_DIR] = value; }
    const Support::orvex_wstring& GetTempTableTTL() const { return m_values[TEMP_TABLE_TTL]; }
    void SetTempTableTTL(const Support::orvex_wstring& value) { m_values[TEMP_TABLE_TTL] = value; }
    const Support::orvex_wstring& GetDriverConfigTakePrecedence() const {
        return m_values[DRIVER_CONFIG_TAKE_PRECEDENCE];
    }
    void SetDriverConfigTakePrecedence(const Support::orvex_wstring& value) {
        m_values[DRIVER_CONFIG_TAKE_PRECEDENCE] = value;
    }
    const Support::orvex_wstring& GetEnableAsyncExec() const { return m_values[ENABLE_ASYNC_EXEC]; }
    void SetEnableAsyncExec(const Support::orvex_wstring& value) { m_values[ENABLE_ASYNC_EXEC] = value; }
    const Support::orvex_wstring& GetGetTablesWithQuery() const { return m_values[GET_TABLES_WITH_QUERY]; }
    void SetGetTablesWithQuery(const Support::orvex_wstring& value) {
        m_values[GET_TABLES_WITH_QUERY] = value;
    }
    const Support::orvex_wstring& GetZKNamespace() const { return m_values[ZK_NAMESPACE]; }
    void SetZKNamespace(const Support::orvex_wstring& value) { m_values[ZK_NAMESPACE] = value; }
    const Support::orvex_wstring& GetThriftTransport() const { return m_values[THRIFT_TRANSPORT]; }
    void SetThriftTransport(const Support::orvex_wstring& value) { m_values[THRIFT_TRANSPORT] = value; }
    const Support::orvex_wstring& GetSSL() const { return m_values[SSL]; }
    void SetSSL(const Support::orvex_wstring& value) { m_values[SSL] = value; }
    const Support::orvex_wstring& GetAllowSelfSignedServerCert() const {
        return m_values[ALLOW_SELF_SIGNED_SERVER_CERT];
    }
    void SetAllowSelfSignedServerCert(const Support::orvex_wstring& value) {
        m_values[ALLOW_SELF_SIGNED_SERVER_CERT] = value;
    }
    const Support::orvex_wstring& GetTwoWaySSL() const { return m_values[TWO_WAY_SSL]; }
    void SetTwoWaySSL(const Support::orvex_wstring& value) { m_values[TWO_WAY_SSL] = value; }
    const Support::orvex_wstring& GetClientCert() const { return m_values[CLIENT_CERT]; }
    void SetClientCert(const Support::orvex_wstring& value) { m_values[CLIENT_CERT] = value; }
    const Support::orvex_wstring& GetClientPrivateKey() const { return m_values[CLIENT_PRIVATE_KEY]; }
    void SetClientPrivateKey(const Support::orvex_wstring& value) { m_values[CLIENT_PRIVATE_KEY] = value; }
    const Support::orvex_wstring& GetClientPrivateKeyPassword() const {
        return m_values[CLIENT_PRIVATE_KEY_PASSWORD];
    }
    void SetClientPrivateKeyPassword(const Support::orvex_wstring& value) {
        m_values[CLIENT_PRIVATE_KEY_PASSWORD] = value;
    }
    const Support::orvex_wstring& GetServiceDiscoveryMode() const { return m_values[SERVICE_DISCOVERY_MODE]; }
    void SetServiceDiscoveryMode(const Support::orvex_wstring& value) {
        m_values[SERVICE_DISCOVERY_MODE] = value;
    }
    const Support::orvex_wstring& GetDriver() const { return m_values[DRIVER]; }
    void SetDriver(const Support::orvex_wstring& value) { m_values[DRIVER] = value; }
    const Support::orvex_wstring& GetDsn() const { return m_values[DSN]; }
    const Support::orvex_wstring& GetHTTPPath() const { return m_values[HTTP_PATH]; }
    void SetHTTPPath(const Support::orvex_wstring& value) { m_values[HTTP_PATH] = value; }
    const Support::orvex_wstring& GetLCaseSspKeyName() const { return m_values[LCASE_SSP_KEY_NAME]; }
    void SetLCaseSspKeyName(const Support::orvex_wstring& value) { m_values[LCASE_SSP_KEY_NAME] = value; }
    const Support::orvex_wstring& GetApplySSPWithQueries() const { return m_values[APPLY_SSP_WITH_QUERIES]; }
    void SetApplySSPWithQueries(const Support::orvex_wstring& value) {
        m_values[APPLY_SSP_WITH_QUERIES] = value;
    }

    void SetSavePassword(bool save) { m_savePassword = save; }
    void SetSaveClientKeyPassword(bool save) { m_saveClientKeyPassword = save; }
    bool GetSavePassword() const { return m_savePassword; }
    bool GetSaveClientKeyPassword() const { return m_saveClientKeyPassword; }

    DriverSupport::DSDSNConfiguration& GetDsnSettingsStore() { return m_store; }
    SparkODBC::QuarnSspSettingList& GetServerSidePropertySet() { return *m_serverSideProperties; }
    SparkODBC::QuarnHttpSettingList& GetHttpPropertySet() { return *m_httpProperties; }

    // Every setting as a data source without keys gets it (the driver-wide value, else the product's
    // default), and none counts as changed; then Port, SparkServerType, AuthMech, Schema and
    // GetTablesWithQuery from the product settings where the driver-wide settings lack them. The
    // driver-wide logging values. A driver-wide store that cannot be read throws ProductException.
    void SetNewDsnDefaults();

    // In "key=value" pieces between backslashes, the first whose key is DSN in any letter case gives
    // the data source name through SetDsn. Pieces without "=" are skipped.
    void ParseAttributes(const Support::orvex_wstring& attributes);

    // A name the installer refuses throws QuarnSetupException REQUEST_FAILED and changes nothing;
    // otherwise both property sets take the name too.
    void SetDsn(const Support::orvex_wstring& name);

    // Reads the data source the attribute text names: a name the installer refuses (or none) throws
    // INVALID_KEYWORD_VALUE. Each setting gets its stored text whole, or its default; a stored
    // password that does not decipher becomes NULL, and without a stored one the clear PWD
    // (ClientPrivateKeyPassword) is read. Then the property sets and the logging values.
    void Load(const Support::orvex_wstring& attributes);
    // Load's first step alone: the name, checked, without reading any settings (removing a data
    // source needs no more, even beside a driver-wide store that cannot be read).
    void LoadDsnName(const Support::orvex_wstring& attributes);

    // Writes the data source. Every key and value it will write, and the numbers it decides by
    // (SparkServerType, AuthMech, ThriftTransport), are checked before the first write: one the
    // installer would read back otherwise throws INVALID_KEYWORD_VALUE naming the key, and nothing is
    // written. An installer failure later throws REQUEST_FAILED naming the key and leaves the keys
    // written before it. A stored password replaces its clear key, and makes the user's odbc.ini
    // owner-only. A setting left at what the last load (or SetNewDsnDefaults) showed for it, absent or
    // driver-wide, stays as the data source has it; any other empty or NULL one is removed rather than
    // written empty. The logging values go last; their failure is ignored.
    void Save();
    // Throws what Save would throw before its first write, and writes nothing.
    void CheckSavable();

    // For the connect-time prompt: the data source the map names (DSN in any case) is loaded first,
    // then every setting the map holds replaces it, and a missing one gets what the connection would
    // use (the driver-wide value, else the product's default). A clear PWD (ClientPrivateKeyPassword)
    // beats the deciphered EncryptedPWD (...PWD).
    void LoadForConnection(const Support::DSIConnSettingRequestMap& settings);

    // Writes the settings back into the map: the required ones, and with all every one the prompt
    // shows. A setting the map lacked goes in only when it was changed to a value, so that the
    // driver-wide settings still reach the connection, and its completed string holds no empty keys.
    void StoreToConnectionSettings(Support::DSIConnSettingRequestMap& settings, bool all);

    // Whether the setting shows the driver-wide value because the data source (or the connection)
    // does not give one.
    bool IsFromDriverWide(Setting setting) const { return m_fromDriverWide[setting]; }
    // Marks it so (the setup dialog program learns it from its caller).
    void SetFromDriverWide(Setting setting, bool fromDriverWide) {
        m_fromDriverWide[setting] = fromDriverWide;
    }

    // Replaces a stored password by its clear text, or by NULL when it does not decipher.
    static void DecipherStoredPassword(Support::orvex_wstring& value);

    // The storage operations of Save. RemoveValue answers whether the key is gone (an absent key
    // counts as gone). CreateDsnEntry adds the data source when odbc.ini lacks it (failure:
    // INVALID_NAME) and writes its Driver; SetValue failure: REQUEST_FAILED naming the key.
    virtual bool RemoveValue(const std::string& key);
    virtual void CreateDsnEntry();
    virtual void SetValue(const std::string& key, const Support::orvex_wstring& value);

protected:
    // A load's value of the setting: the stored text, or (stored null) its default. Save leaves an
    // absent setting absent while it keeps that default.
    void LoadSetting(Setting setting, const Support::orvex_wstring* stored);

private:
    struct SaveStep;

    // The steps of Save, every one checked.
    std::vector<SaveStep> PlanCheckedSave();
    void PlanSave(std::vector<SaveStep>& steps);
    void PlanSecret(std::vector<SaveStep>& steps, Setting secret, bool save, const char* storedKey,
                    const char* clearKey);
    void CheckSave(const std::vector<SaveStep>& steps) const;
    // What the setting is when no key gives it: the driver-wide value (marking it so), else the
    // product's default.
    Support::orvex_wstring GetDefault(int index);
    // Reads the driver-wide settings as a connection reads them, afresh.
    void ReadDriverWideSettings();
    // Under DriverConfigTakePrecedence a driver-wide value beats the data source's own: such a setting
    // shows the driver-wide value, marked so.
    void ApplyDriverPrecedence();
    // Whether the setting goes into a connection's settings: it came from them, or it was changed to a
    // value.
    bool IsForConnection(int index) const;
    // The setting's number; absent when it is empty. Not a number: INVALID_KEYWORD_VALUE naming it.
    int32_t ParseSetting(Setting setting, int32_t absent) const;
    // Makes the user's odbc.ini owner-only before a secret goes into it; false when the file is absent.
    bool ProtectUserIni();

    std::array<Support::orvex_wstring, SETTING_COUNT> m_values;
    // What the last load found: whether the store held each setting, and the value it gave.
    std::array<bool, SETTING_COUNT> m_present{};
    std::array<Support::orvex_wstring, SETTING_COUNT> m_loaded;
    std::array<bool, SETTING_COUNT> m_fromDriverWide{};
    // Empty for the settings program, whose settings are the driver-wide ones.
    Support::DSIConnSettingRequestMap m_driverWide;
    bool m_savePassword = false;
    bool m_saveClientKeyPassword = false;
    Support::ILogger& m_log;
    DriverSupport::DSDSNConfiguration m_store;
    SparkODBC::QuarnSspSettingList m_ownServerSideProperties;
    SparkODBC::QuarnHttpSettingList m_ownHttpProperties;
    SparkODBC::QuarnSspSettingList* m_serverSideProperties;
    SparkODBC::QuarnHttpSettingList* m_httpProperties;
};

}  // namespace Orvex::Quarn
