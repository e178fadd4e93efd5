#include "Driver/Core/SOHiveCxnFactory.h"

#include <algorithm>
#include <string>
#include <vector>

#include <thrift/transport/TSocket.h>
#include <thrift/transport/TTransportException.h>

#include "Driver/Core/QuarnUtils.h"
#include "Driver/Core/SOCallTimeout.h"
#include "Driver/Core/SOConnectionSettings.h"
#include "Driver/Core/SOCurrentDatabaseManager.h"
#include "Driver/Core/SOHS2HttpCxn.h"
#include "Driver/Core/SOKrbTokenFactory.h"
#include "Driver/Core/SOTCLIServiceThreadSafeClient.h"
#include "Driver/Core/SOThriftHiveThreadSafeClient.h"
#include "Driver/Core/SOZooKeeperClient.h"
#include "Driver/ThriftExtension/TEBufferedTransport.h"
#include "Driver/ThriftExtension/TETHttpClient.h"
#include "Driver/ThriftExtension/TETSSLSocket.h"
#include "Driver/ThriftExtension/TETSSLSocketFactory.h"
#include "Driver/ThriftExtension/TETSaslClientTransport.h"
#include "Driver/ThriftExtension/TEUtils.h"
#include "Support/CriticalSectionLock.h"
#include "Support/ErrorException.h"
#include "Support/ILogger.h"

namespace Orvex::SparkODBC {

namespace hs2 = apache::hive::service::cli::thrift;
namespace hs1 = Apache::Hadoop::Hive;
using apache::thrift::transport::TSocket;
using apache::thrift::transport::TTransport;
using apache::thrift::transport::TTransportException;

namespace {

constexpr const char* SO_HIVE_CXN_FACTORY_NAMESPACE = "Orvex::SparkODBC";
constexpr const char* SO_HIVE_CXN_FACTORY_CLASS_NAME = "SOHiveCxnFactory";
constexpr int32_t SO_HIVE_CXN_FACTORY_DRIVER_COMPONENT_ID = 100;

// One read per 64 KiB rather than per few hundred bytes: a block of rows is megabytes.
constexpr uint32_t BUFFER_BYTES = 64 * 1024;

// How long a SASL login waits for the server's first answer where no time-out of the connect bounds it:
// a server that takes SASL answers at once.
constexpr int SASL_START_MILLISECONDS = 10000;

// The operating system takes milliseconds in an int; beyond this many seconds they would not fit.
constexpr int32_t MAX_SOCKET_TIMEOUT_SECONDS = 2147;

Support::ErrorException SOHiveCxnFactoryDriverError(const char* key, const std::vector<std::string>& params) {
    std::vector<Support::orvex_wstring> wide;
    for (const std::string& param : params) {
        wide.emplace_back(param.data(), static_cast<int32_t>(param.size()), Support::ENC_UTF8);
    }
    return Support::ErrorException(Support::DIAG_GENERAL_ERROR, SO_HIVE_CXN_FACTORY_DRIVER_COMPONENT_ID, key,
                                   wide);
}

bool IsPropertyKeyChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == ':' || c == '-';
}

// The server reads a "set" statement up to the end of the line or the next ";": a key or value that
// could end it early would run text of its own, so it is refused rather than sent.
std::string MakeSetStatement(const std::string& key, const std::string& value) {
    const bool keyIsValid = !key.empty() && std::all_of(key.begin(), key.end(), IsPropertyKeyChar);
    const bool valueIsValid = value.find_first_of("\r\n;") == std::string::npos;
    if (!keyIsValid || !valueIsValid) {
        throw SOHiveCxnFactoryDriverError("QuarnInvalidServerSidePropertyError", {key});
    }
    return "set " + key + "=" + value;
}

// A name that reads the same with and without backticks.
bool IsPlainIdentifier(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace

SOHiveCxnFactory::SOHiveCxnFactory(SOConnectionSettings& settings, Support::ILogger* log,
                                   Support::ICredentials* credentials,
                                   SOCurrentDatabaseManager& currentDatabaseManager)
    : m_settings(settings),
      m_log(log),
      m_credentials(credentials),
      m_currentDatabaseManager(currentDatabaseManager) {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_FACTORY_NAMESPACE, SO_HIVE_CXN_FACTORY_CLASS_NAME,
                               "SOHiveCxnFactory");
}

SOHiveCxnFactory::~SOHiveCxnFactory() = default;

ThriftExtension::TETSSLSocketFactory& SOHiveCxnFactory::GetTSslSocketFactory() {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_FACTORY_NAMESPACE, SO_HIVE_CXN_FACTORY_CLASS_NAME,
                               "GetTSslSocketFactory");
    Support::CriticalSectionLock lock(m_lock);
    if (m_sslSocketFactory == nullptr) {
        m_sslSocketFactory.reset(new ThriftExtension::TETSSLSocketFactory(&m_settings, m_log));
    }
    return *m_sslSocketFactory;
}

SOKrbTokenFactory& SOHiveCxnFactory::GetKerberosTokenFactory(const std::string& host) {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_FACTORY_NAMESPACE, SO_HIVE_CXN_FACTORY_CLASS_NAME,
                               "GetKerberosTokenFactory");
    Support::CriticalSectionLock lock(m_lock);
    if (m_krbTokenFactory == nullptr) {
        m_krbTokenFactory.reset(new SOKrbTokenFactory(m_settings, host, m_credentials, m_log));
    }
    return *m_krbTokenFactory;
}

SOHiveCxnFactory::Endpoint SOHiveCxnFactory::CurrentEndpoint() const {
    return Endpoint{m_settings.m_host, m_settings.m_port, m_settings.m_socketTimeout};
}

int SOHiveCxnFactory::SocketTimeoutMilliseconds(int32_t seconds) {
    return std::clamp(seconds, 0, MAX_SOCKET_TIMEOUT_SECONDS) * 1000;
}

std::shared_ptr<TSocket> SOHiveCxnFactory::CreateSocket(const Endpoint& endpoint) {
    std::shared_ptr<TSocket> socket;
    if (m_settings.m_useSSL) {
        socket = GetTSslSocketFactory().newSocket(endpoint.host, endpoint.port, m_log);
    } else {
        socket = std::make_shared<TSocket>(endpoint.host, endpoint.port,
                                           ThriftExtension::TEUtils::MessageConfiguration());
    }
    // The connect and the transport's handshake (TLS, SASL) are short calls, whatever waits the
    // connection's calls make later; each call then sets its own.
    const int milliseconds = SOCallTimeout::SocketMilliseconds(
        SocketTimeoutMilliseconds(endpoint.socketTimeout), SOCallTimeout::SHORT_CALL);
    socket->setConnTimeout(milliseconds);
    socket->setRecvTimeout(milliseconds);
    socket->setSendTimeout(milliseconds);
    return socket;
}

int SOHiveCxnFactory::SaslStartMilliseconds(const Endpoint& endpoint) const {
    // A server without SASL reads the login as the start of a Thrift message and waits for the rest,
    // so only a time-out ends the login: that of the connect, made again or not, else a short one.
    int milliseconds = m_settings.m_connectTimeout > 0
                           ? SocketTimeoutMilliseconds(m_settings.m_connectTimeout)
                           : SASL_START_MILLISECONDS;
    const int socketMilliseconds = SocketTimeoutMilliseconds(endpoint.socketTimeout);
    if (socketMilliseconds > 0) {
        milliseconds = std::min(milliseconds, socketMilliseconds);
    }
    return SOCallTimeout::SocketMilliseconds(milliseconds, SOCallTimeout::SHORT_CALL);
}

Support::AutoPtr<hs1::ThriftHiveIf> SOHiveCxnFactory::CreateHS1Cxn() {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_FACTORY_NAMESPACE, SO_HIVE_CXN_FACTORY_CLASS_NAME, "CreateHS1Cxn");
    // Whatever the transport setting says: HiveServer1 speaks neither SASL nor HTTP.
    const Endpoint endpoint = CurrentEndpoint();
    std::shared_ptr<TSocket> socket = CreateSocket(endpoint);
    auto transport = std::make_shared<ThriftExtension::TEBufferedTransport>(
        socket, BUFFER_BYTES, ThriftExtension::TEUtils::MessageConfiguration());
    Support::AutoPtr<SOThriftHiveThreadSafeClient> client(new SOThriftHiveThreadSafeClient(
        ThriftExtension::TEUtils::MakeBinaryProtocol(transport, m_settings.m_rowsFetchedPerBlock), m_log,
        socket, SocketTimeoutMilliseconds(endpoint.socketTimeout)));
    transport->open();
    SetUpHS1Cxn(*client);
    return client;
}

void SOHiveCxnFactory::SetUpHS1Cxn(hs1::ThriftHiveIf& client) {
    const bool clean = !m_settings.m_disableHS1QueryCleanup &&
                       (m_settings.m_hiveMajorVersion != 0 || m_settings.m_hiveMinorVersion > 7);
    for (const auto& [key, value] : m_settings.m_serverSideProperties) {
        client.execute(MakeSetStatement(key, value));
        if (clean) {
            client.clean();
        }
    }
    // Old servers may not take a quoted name, so a plain one is tried bare first; any other name is
    // only ever sent quoted.
    const std::string database = m_currentDatabaseManager.GetCurrentDatabase();
    std::string quoted = database;
    QuarnUtils::BacktickQuote(quoted);
    std::vector<std::string> attempts;
    if (IsPlainIdentifier(database)) {
        attempts.push_back("use " + database);
    }
    attempts.push_back("use " + quoted);
    std::vector<std::string> errors;
    for (const std::string& statement : attempts) {
        try {
            m_currentDatabaseManager.ExecuteUseDatabaseStatement(statement, client);
            return;
        } catch (const hs1::HiveServerException& error) {
            errors.push_back(error.message);
        } catch (const apache::thrift::TException& error) {
            errors.push_back(error.what());
        }
    }
    errors.resize(2);
    throw SOHiveCxnFactoryDriverError("QuarnSetInitialDatabaseError", {database, errors[0], errors[1]});
}

Support::AutoPtr<hs2::TCLIServiceIf> SOHiveCxnFactory::CreateHS2Cxn(bool discover) {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_FACTORY_NAMESPACE, SO_HIVE_CXN_FACTORY_CLASS_NAME, "CreateHS2Cxn");
    if (m_settings.m_serviceDiscoveryMode != DISCOVERY_ZOOKEEPER) {
        return CreateHS2CxnToCurrentHost();
    }
    if (m_settings.m_host.empty()) {
        if (!discover) {
            throw TTransportException(TTransportException::NOT_OPEN,
                                      "No server found through ZooKeeper to connect to");
        }
        return CreateHS2CxnToDiscoveredServer();
    }
    try {
        return CreateHS2CxnToCurrentHost();
    } catch (const TTransportException& error) {
        if (!discover) {
            throw;
        }
        // The server an earlier discovery found may have stopped, and another registered in its place.
        m_log->LogDebug(SO_HIVE_CXN_FACTORY_NAMESPACE, SO_HIVE_CXN_FACTORY_CLASS_NAME, "CreateHS2Cxn",
                        "The discovered server %s:%u cannot be reached (%s); discovering again.",
                        m_settings.m_host.c_str(), static_cast<unsigned>(m_settings.m_port), error.what());
        return CreateHS2CxnToDiscoveredServer();
    }
}

Support::AutoPtr<hs2::TCLIServiceIf> SOHiveCxnFactory::CreateHS2CxnToDiscoveredServer() {
    SOZooKeeperClient::Settings discovery;
    discovery.ensemble = m_settings.m_zkEnsemble;
    discovery.zkNamespace = m_settings.m_zkNamespace;
    discovery.uriLookupKey = m_settings.m_zkUriLookupKey;
    discovery.authScheme = m_settings.m_zkAuthScheme;
    discovery.authCert = m_settings.m_zkAuthCert;
    discovery.sessionTimeoutMs = m_settings.m_zkSessionTimeoutMs;
    discovery.waitBoundMs = SocketTimeoutMilliseconds(m_settings.m_socketTimeout);
    const std::vector<SOZooKeeperClient::Instance> instances =
        SOZooKeeperClient::DiscoverServerInstances(discovery, m_log);
    // A registration outlives its server for a while (its ZooKeeper session has not yet expired): a
    // server that cannot be reached gives way to the next one registered, while the time-out allows.
    for (size_t i = 0;; ++i) {
        m_settings.m_host = instances[i].host;
        m_settings.m_port = instances[i].port;
        try {
            return CreateHS2CxnToCurrentHost(true);
        } catch (const TTransportException& error) {
            if (i + 1 == instances.size() || SOCallTimeout::Expired()) {
                throw;
            }
            m_log->LogDebug(
                SO_HIVE_CXN_FACTORY_NAMESPACE, SO_HIVE_CXN_FACTORY_CLASS_NAME, "CreateHS2Cxn",
                "The discovered server %s:%u cannot be reached (%s); trying the next one registered.",
                m_settings.m_host.c_str(), static_cast<unsigned>(m_settings.m_port), error.what());
        }
    }
}

Support::AutoPtr<hs2::TCLIServiceIf> SOHiveCxnFactory::CreateHS2CxnToCurrentHost(bool reachNow) {
    if (m_settings.m_thriftTransport == TRANSPORT_HTTP) {
        m_log->LogDebug(SO_HIVE_CXN_FACTORY_NAMESPACE, SO_HIVE_CXN_FACTORY_CLASS_NAME, "CreateHS2Cxn", "%s",
                        "Create HS2 HTTP transport.");
        const Endpoint endpoint = CurrentEndpoint();
        GetKerberosTokenFactory(endpoint.host);
        Support::AutoPtr<SOHS2HttpCxn> cxn(new SOHS2HttpCxn(m_settings, *this, endpoint));
        if (reachNow) {
            cxn->Open();
        }
        return Support::AutoPtr<hs2::TCLIServiceIf>(cxn.release());
    }
    m_log->LogDebug(SO_HIVE_CXN_FACTORY_NAMESPACE, SO_HIVE_CXN_FACTORY_CLASS_NAME, "CreateHS2Cxn", "%s",
                    "Create HS2 non-HTTP transport.");
    return CreateHS2NonHttpCxn();
}

Support::AutoPtr<SOTCLIServiceThreadSafeClient> SOHiveCxnFactory::CreateHS2NonHttpCxn() {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_FACTORY_NAMESPACE, SO_HIVE_CXN_FACTORY_CLASS_NAME,
                               "CreateHS2NonHttpCxn");
    const Endpoint endpoint = CurrentEndpoint();
    return Support::AutoPtr<SOTCLIServiceThreadSafeClient>(new SOTCLIServiceThreadSafeClient(
        [this, endpoint] {
            std::shared_ptr<TSocket> socket = CreateSocket(endpoint);
            std::shared_ptr<TTransport> transport = socket;
            if (QuarnUtils::IsHS2ServerType(m_settings.m_serverType) &&
                m_settings.m_thriftTransport == TRANSPORT_SASL) {
                const int milliseconds = SaslStartMilliseconds(endpoint);
                socket->setRecvTimeout(milliseconds);
                socket->setSendTimeout(milliseconds);
                transport = std::make_shared<ThriftExtension::TETSaslClientTransport>(transport, &m_settings,
                                                                                      endpoint.host, m_log);
            }
            transport = std::make_shared<ThriftExtension::TEBufferedTransport>(
                transport, BUFFER_BYTES, ThriftExtension::TEUtils::MessageConfiguration());
            return OpenHS2Link(transport, std::move(socket));
        },
        m_log, SocketTimeoutMilliseconds(endpoint.socketTimeout)));
}

Support::AutoPtr<SOTCLIServiceThreadSafeClient> SOHiveCxnFactory::CreateHS2HttpCxn(const Endpoint& endpoint,
                                                                                   uint16_t* requestCounter) {
    m_log->LogFunctionEntrance(SO_HIVE_CXN_FACTORY_NAMESPACE, SO_HIVE_CXN_FACTORY_CLASS_NAME,
                               "CreateHS2HttpCxn");
    return Support::AutoPtr<SOTCLIServiceThreadSafeClient>(new SOTCLIServiceThreadSafeClient(
        [this, endpoint, requestCounter] {
            std::shared_ptr<TSocket> socket = CreateSocket(endpoint);
            // The count is of the requests over one HTTP connection.
            *requestCounter = 0;
            auto transport = std::make_shared<ThriftExtension::TETHttpClient>(
                socket, endpoint.host, std::to_string(endpoint.port), &m_settings, requestCounter,
                &GetKerberosTokenFactory(endpoint.host));
            return OpenHS2Link(transport, std::move(socket));
        },
        m_log, SocketTimeoutMilliseconds(endpoint.socketTimeout)));
}

SOTCLIServiceThreadSafeClient::Link SOHiveCxnFactory::OpenHS2Link(std::shared_ptr<TTransport> transport,
                                                                  std::shared_ptr<TSocket> socket) {
    Support::AutoPtr<hs2::TCLIServiceIf> client(new hs2::TCLIServiceClient(
        ThriftExtension::TEUtils::MakeBinaryProtocol(transport, m_settings.m_rowsFetchedPerBlock)));
    transport->open();
    return SOTCLIServiceThreadSafeClient::Link{std::move(client), std::move(socket)};
}

}  // namespace Orvex::SparkODBC
