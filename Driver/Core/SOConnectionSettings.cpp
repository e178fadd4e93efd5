#include "Driver/Core/SOConnectionSettings.h"

namespace Orvex::SparkODBC {

namespace {

constexpr const char* UNKNOWN_NAME = "Unknown";

// Indexed by value.
constexpr const char* SERVER_TYPE_NAMES[] = {
    nullptr,
    "SharkServer (Shark 0.8.1 and earlier)",
    "SharkServer2 (Shark 0.9.*)",
    "SparkThriftServer (Spark 1.1 and later)",
};
static_assert(sizeof(SERVER_TYPE_NAMES) / sizeof(SERVER_TYPE_NAMES[0]) == SPARK_THRIFT_SERVER + 1);

constexpr const char* AUTH_MECH_NAMES[] = {
    "No Authentication",
    "Kerberos",
    "User Name",
    "User Name and Password",
    "User Name and Password (SSL)",
    "Windows Azure HDInsight Emulator",
    "Windows Azure HDInsight Service",
    "HTTP",
    "HTTPS",
    "Kerberos over HTTP",
    "Kerberos over HTTPS",
};
static_assert(sizeof(AUTH_MECH_NAMES) / sizeof(AUTH_MECH_NAMES[0]) == AUTH_KERBEROS_HTTPS + 1);

constexpr const char* TRANSPORT_NAMES[] = {"Binary", "SASL", "HTTP"};
static_assert(sizeof(TRANSPORT_NAMES) / sizeof(TRANSPORT_NAMES[0]) == TRANSPORT_HTTP + 1);

constexpr const char* DISCOVERY_MODE_NAMES[] = {"No Service Discovery", "ZooKeeper"};
static_assert(sizeof(DISCOVERY_MODE_NAMES) / sizeof(DISCOVERY_MODE_NAMES[0]) == DISCOVERY_ZOOKEEPER + 1);

template <size_t N>
const char* NameAt(const char* const (&names)[N], int32_t value) {
    if (value < 0 || static_cast<size_t>(value) >= N || names[value] == nullptr) {
        return UNKNOWN_NAME;
    }
    return names[value];
}

}  // namespace

const char* SOConnectionSettings::GetServerTypeName(int32_t serverType) {
    return NameAt(SERVER_TYPE_NAMES, serverType);
}

const char* SOConnectionSettings::GetAuthMechName(int32_t authMech) {
    return NameAt(AUTH_MECH_NAMES, authMech);
}

const char* SOConnectionSettings::GetThriftTransportName(int32_t transport) {
    return NameAt(TRANSPORT_NAMES, transport);
}

const char* SOConnectionSettings::GetServiceDiscoveryModeName(int32_t mode) {
    return NameAt(DISCOVERY_MODE_NAMES, mode);
}

}  // namespace Orvex::SparkODBC
