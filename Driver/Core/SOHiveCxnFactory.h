// SOHiveCxnFactory: builds one Thrift connection to the server from the connection's settings, layer
// by layer: TCP or TLS socket, then SASL, HTTP or a buffered transport, the binary protocol, the
// generated client and its lock.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Driver/Core/SOTCLIServiceThreadSafeClient.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "TCLIService.h"
#include "ThriftHive.h"

namespace apache::thrift::transport {
class TSocket;
class TTransport;
}  // namespace apache::thrift::transport

namespace Orvex::Support {
class ICredentials;
class ILogger;
}  // namespace Orvex::Support

namespace Orvex::ThriftExtension {
class TETSSLSocketFactory;
}

namespace Orvex::SparkODBC {

class SOCurrentDatabaseManager;
class SOKrbTokenFactory;
class SOThriftHiveThreadSafeClient;
struct SOConnectionSettings;

class SOHiveCxnFactory {
public:
    // A socket time-out setting (seconds; 0 waits for ever) in milliseconds, bounded to what a socket
    // takes.
    static int SocketTimeoutMilliseconds(int32_t seconds);

    // Where a connection goes and how long its socket waits for the server (seconds, 0 for ever).
    // Taken from the settings when the pool asks for a connection, under its lock; an HTTP connection
    // keeps its copy for the sockets it opens later, so it never reads settings that a reconnect on
    // another thread is rewriting.
    struct Endpoint {
        std::string host;
        uint16_t port;
        int32_t socketTimeout;
    };

    // Everything is borrowed and must outlive the factory; credentials may be null.
    SOHiveCxnFactory(SOConnectionSettings& settings, Support::ILogger* log,
                     Support::ICredentials* credentials, SOCurrentDatabaseManager& currentDatabaseManager);
    ~SOHiveCxnFactory();
    SOHiveCxnFactory(const SOHiveCxnFactory&) = delete;
    SOHiveCxnFactory& operator=(const SOHiveCxnFactory&) = delete;

    // Made once, on first use. Throws when the TLS files of the settings cannot be used.
    ThriftExtension::TETSSLSocketFactory& GetTSslSocketFactory();
    // Made once, at the first HTTP connection, for the server it goes to.
    SOKrbTokenFactory& GetKerberosTokenFactory(const std::string& host);

    // Each create operation returns a new connection that belongs to the caller (normally the pool).
    // Transport, TLS, SASL, HTTP and ZooKeeper errors propagate; whatever was built is released.
    //
    // Open, with the server-side properties set and the current database entered.
    Support::AutoPtr<Apache::Hadoop::Hive::ThriftHiveIf> CreateHS1Cxn();
    // Finds the server through ZooKeeper first when the settings ask for it and name no host, and again
    // when the host an earlier discovery named cannot be reached; of the servers found, the first that
    // can be reached. Without discover nothing is looked up (a close has nothing to find): the
    // connection goes to the host the settings name, or fails with a TTransportException when they
    // name none. An HTTP connection sends nothing until its first call.
    Support::AutoPtr<apache::hive::service::cli::thrift::TCLIServiceIf> CreateHS2Cxn(bool discover = true);
    // Open, over the binary or SASL transport. Like the HTTP one, the connection opens itself anew to the
    // same endpoint when a request of its finds it unusable, which is why both keep the factory.
    Support::AutoPtr<SOTCLIServiceThreadSafeClient> CreateHS2NonHttpCxn();
    // Open, over HTTP; the HTTP transport counts its requests in requestCounter (which must outlive the
    // connection) from 0 at each opening.
    Support::AutoPtr<SOTCLIServiceThreadSafeClient> CreateHS2HttpCxn(const Endpoint& endpoint,
                                                                     uint16_t* requestCounter);

private:
    Endpoint CurrentEndpoint() const;
    // To a server registered in the ZooKeeper namespace, whose host and port it writes into the settings.
    Support::AutoPtr<apache::hive::service::cli::thrift::TCLIServiceIf> CreateHS2CxnToDiscoveredServer();
    // With reachNow, an HTTP connection too opens its socket before it is returned, so that a server that
    // cannot be reached is known at once.
    Support::AutoPtr<apache::hive::service::cli::thrift::TCLIServiceIf> CreateHS2CxnToCurrentHost(
        bool reachNow = false);
    std::shared_ptr<apache::thrift::transport::TSocket> CreateSocket(const Endpoint& endpoint);
    // How long the socket of a SASL login waits for the server's answers until the login is done.
    int SaslStartMilliseconds(const Endpoint& endpoint) const;
    void SetUpHS1Cxn(Apache::Hadoop::Hive::ThriftHiveIf& client);
    // The generated client over the transport, which it opens.
    SOTCLIServiceThreadSafeClient::Link OpenHS2Link(
        std::shared_ptr<apache::thrift::transport::TTransport> transport,
        std::shared_ptr<apache::thrift::transport::TSocket> socket);

    // Guards only the two lazy creations; the create operations run under the pool's lock.
    Support::CriticalSection m_lock;
    Support::AutoPtr<ThriftExtension::TETSSLSocketFactory> m_sslSocketFactory;
    SOConnectionSettings& m_settings;
    Support::ILogger* m_log;
    Support::ICredentials* m_credentials;
    Support::AutoPtr<SOKrbTokenFactory> m_krbTokenFactory;
    SOCurrentDatabaseManager& m_currentDatabaseManager;
};

}  // namespace Orvex::SparkODBC
