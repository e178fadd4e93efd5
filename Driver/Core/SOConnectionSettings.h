// SOConnectionSettings: everything one connection was told or has learnt about its server; the
// connection writes it, every other driver object reads it by reference.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Driver/ThriftExtension/TESettings.h"

namespace Orvex::SparkODBC {

// Inside the driver 1 means the HiveServer1 protocol and 2 HiveServer2: a connection stores 3 as 2.
enum SOServerType : int32_t {
    SHARK_SERVER = 1,
    SHARK_SERVER2 = 2,
    SPARK_THRIFT_SERVER = 3,
};

// 9 and 10 exist only in the setup list; the connection keys never accept them. After normalisation
// only 0, 1, 2, 3, 5 and 6 remain, and 5 and 6 become 3 before a transport is made.
enum SOAuthMech : int32_t {
    AUTH_NONE = 0,
    AUTH_KERBEROS = 1,
    AUTH_USER_NAME = 2,
    AUTH_USER_NAME_PASSWORD = 3,
    AUTH_USER_NAME_PASSWORD_SSL = 4,
    AUTH_HDINSIGHT_EMULATOR = 5,
    AUTH_HDINSIGHT_SERVICE = 6,
    AUTH_HTTP = 7,
    AUTH_HTTPS = 8,
    AUTH_KERBEROS_HTTP = 9,
    AUTH_KERBEROS_HTTPS = 10,
};

enum SOThriftTransport : int32_t {
    TRANSPORT_BINARY = 0,
    TRANSPORT_SASL = 1,
    TRANSPORT_HTTP = 2,
};

enum SOServiceDiscoveryMode : int32_t {
    DISCOVERY_NONE = 0,
    DISCOVERY_ZOOKEEPER = 1,
};

// The transports see only the TESettings head, through a pointer; the record is never copied.
struct SOConnectionSettings : public ThriftExtension::TESettings {
    // Display names for logs and messages; an unknown value gives "Unknown".
    static const char* GetServerTypeName(int32_t serverType);
    static const char* GetAuthMechName(int32_t authMech);
    static const char* GetThriftTransportName(int32_t transport);
    static const char* GetServiceDiscoveryModeName(int32_t mode);

    bool IsHiveVersionAtLeast012() const { return m_hiveMajorVersion > 0 || m_hiveMinorVersion > 11; }
    bool IsHiveVersionAtLeast013() const { return m_hiveMajorVersion > 0 || m_hiveMinorVersion > 12; }
    bool IsHiveVersionAtLeast014() const { return m_hiveMajorVersion > 0 || m_hiveMinorVersion > 13; }
    bool IsCapabilityLevelAbove(int32_t level) const { return m_capabilityLevel > level; }

    // Applied to every session: name to value, in byte order of the names.
    std::map<std::string, std::string> m_serverSideProperties;
    // Empty in ZooKeeper mode until discovery names a server.
    std::string m_host;
    // The initial database, lower-case.
    std::string m_schema = "default";
    std::string m_distribution = "UNKNOWN";
    std::string m_delegationUID;
    std::string m_hdfsTempTableDir = "/tmp/orvex";
    std::string m_encodedHdfsTempTableDir;
    // Empty: the connection's own user name. Never a privileged default: on clusters without
    // Kerberos WebHDFS believes whatever name a request carries.
    std::string m_hdfsUser;
    // 32 hexadecimal digits.
    std::string m_tempTableSessionId;
    std::string m_rowTerminator = "\n";
    std::string m_fieldDelimiter = "\t";
    std::string m_webHdfsHost;
    std::string m_tempTableDirPath;
    // Upper-cased "system:sun.java.command" of the server environment.
    std::string m_serverIdentity;
    std::string m_zkEnsemble;
    std::string m_zkNamespace = "/";
    std::string m_zkUriLookupKey = "serverUri";
    std::string m_zkAuthScheme;
    std::string m_zkAuthCert;
    uint64_t m_tempTableSessionIdLength = 0;
    int32_t m_defaultStringColumnLength = 255;
    int32_t m_binaryColumnLength = 32767;
    int32_t m_rowsFetchedPerBlock = 10000;
    // Seconds; 0 means none.
    int32_t m_socketTimeout = 30;
    // The application's ODBC behaviour version.
    int32_t m_odbcVersion = 3;
    uint32_t m_sysTblRowLimit = 2048;
    uint32_t m_asyncExecPollIntervalMs = 100;
    uint32_t m_tempTableTTL = 10;
    // Seconds; set from WdSocketTimeout, and the time-out of asynchronous execution.
    int32_t m_connEstablishTimeoutOverride = 0;
    // Seconds, 0 for none: the time-out that bounded the connect (the login or connection test
    // time-out), which also bounds a SASL login made again once connected.
    int32_t m_connectTimeout = 0;
    int32_t m_zkSessionTimeoutMs = 30000;
    // "major.minor" as the server environment tells it.
    std::string m_hiveVersion;
    std::string m_serverVersion = "UNKNOWN";
    // 0 to 4, from the Hive version.
    int32_t m_capabilityLevel = 0;
    SOServiceDiscoveryMode m_serviceDiscoveryMode = DISCOVERY_NONE;
    SOThriftTransport m_thriftTransport = TRANSPORT_SASL;
    SOServerType m_serverType = SPARK_THRIFT_SERVER;
    // 0 to 38.
    int16_t m_decimalColumnScale = 10;
    uint16_t m_webHdfsPort = 50070;
    uint16_t m_port = 10000;
    uint16_t m_hiveMajorVersion = 0;
    uint16_t m_hiveMinorVersion = 7;
    uint16_t m_maxNumIdleCxns = 5;
    uint16_t m_serverMajorVersion = 0;
    uint16_t m_serverMinorVersion = 8;
    uint16_t m_serverPatchVersion = 0;
    bool m_fastSQLPrepare = false;
    bool m_useNativeQuery = false;
    bool m_fixUnquotedDefaultSchemaNameInQuery = true;
    bool m_applySSPWithQueries = true;
    bool m_isTempTableEnabled = false;
    bool m_isAsyncExecEnabled = false;
    bool m_driverConfigTakePrecedence = false;
    bool m_lCaseSspKeyName = true;
    bool m_getTablesWithQuery = false;
    bool m_isHiveVersionKnown = false;
    bool m_useUnicodeSqlCharacterTypes = false;
    bool m_showSystemTable = false;
    bool m_disableTranslatedToOriginalQueryFallback = false;
    bool m_disableHS1QueryCleanup = false;
    bool m_useSSL = false;
    // AuthMech was 5 or 6; the distribution is then taken to be "HORTONWORKS".
    bool m_isHDInsight = false;
    // The server environment is asked with "set" rather than "set -v".
    bool m_useShortEnvQuery = false;
    // Each environment row is one "key=value" text.
    bool m_splitEnvRows = true;
    bool m_disableLimitZero = false;
    SOAuthMech m_authMech = AUTH_USER_NAME;
};

}  // namespace Orvex::SparkODBC
