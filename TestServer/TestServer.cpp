#include "TestServer/TestServer.h"

#include <chrono>
#include <future>
#include <stdexcept>

#include <thrift/TConfiguration.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/server/TThreadedServer.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TSSLServerSocket.h>
#include <thrift/transport/TServerSocket.h>

#include "TestServer/Database.h"
#include "TestServer/Hs1Connection.h"
#include "TestServer/Hs2Backend.h"
#include "TestServer/Hs2Connection.h"
#include "TestServer/Hs2Processor.h"
#include "TestServer/HttpTransportFactory.h"
#include "TestServer/KerberosAcceptor.h"
#include "TestServer/ReplyFaultProcessor.h"
#include "TestServer/SaslServerTransport.h"
#include "TestServer/StatementRunner.h"
#include "TestServer/TlsServerSocketFactory.h"
#include "TestServer/UnknownProtocolWriter.h"
#include "TestServer/WebHdfsServer.h"

namespace Orvex::TestServer {

namespace {

namespace thrift = apache::thrift;

// Large buffers: a block of a million-row fetch leaves in a few writes, not thousands.
class BufferedTransportFactory : public thrift::transport::TTransportFactory {
public:
    explicit BufferedTransportFactory(int32_t maxMessageBytes)
        : m_configuration(std::make_shared<thrift::TConfiguration>(maxMessageBytes)) {}

    std::shared_ptr<thrift::transport::TTransport> getTransport(
        std::shared_ptr<thrift::transport::TTransport> transport) override {
        return std::make_shared<thrift::transport::TBufferedTransport>(transport, 64 * 1024, 1024 * 1024,
                                                                       m_configuration);
    }

private:
    std::shared_ptr<thrift::TConfiguration> m_configuration;
};

// A SASL login (PLAIN, or GSSAPI when the server has a Kerberos identity), then Thrift messages in
// frames no larger than the largest message the server takes.
class SaslTransportFactory : public thrift::transport::TTransportFactory {
public:
    explicit SaslTransportFactory(const ServerOptions& options)
        : m_users(options.users),
          m_configuration(
              std::make_shared<thrift::TConfiguration>(options.maxMessageBytes, options.maxMessageBytes)) {
        if (options.auth == ServerOptions::Auth::Kerberos) {
            m_acceptor = std::make_unique<KerberosAcceptor>(options.keytab, options.principal);
        }
    }

    std::shared_ptr<thrift::transport::TTransport> getTransport(
        std::shared_ptr<thrift::transport::TTransport> transport) override {
        auto sasl = m_acceptor != nullptr ? std::make_shared<SaslServerTransport>(transport, *m_acceptor)
                                          : std::make_shared<SaslServerTransport>(transport, m_users);
        return std::make_shared<thrift::transport::TFramedTransport>(sasl, m_configuration);
    }

private:
    const std::map<std::string, std::string>& m_users;
    std::unique_ptr<KerberosAcceptor> m_acceptor;
    std::shared_ptr<thrift::TConfiguration> m_configuration;
};

class Hs2ProcessorFactory : public thrift::TProcessorFactory {
public:
    explicit Hs2ProcessorFactory(Hs2Backend& backend)
        : m_backend(backend),
          m_faults(std::make_shared<ReplyFaults::CommandLine>(backend.Options().fault,
                                                              backend.Options().faultTimes)) {}
    std::shared_ptr<thrift::TProcessor> getProcessor(const thrift::TConnectionInfo& info) override {
        auto faults = std::make_shared<ReplyFaults>(m_faults, info.transport);
        return std::make_shared<ReplyFaultProcessor<Hs2Processor>>(
            faults, std::make_shared<Hs2Connection>(m_backend, info.transport, faults));
    }

private:
    Hs2Backend& m_backend;
    std::shared_ptr<ReplyFaults::CommandLine> m_faults;
};

class Hs1ProcessorFactory : public thrift::TProcessorFactory {
public:
    Hs1ProcessorFactory(Database& database, StatementRunner& runner, const ServerOptions& options)
        : m_database(database),
          m_runner(runner),
          m_options(options),
          m_startTime(std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count()),
          m_faults(std::make_shared<ReplyFaults::CommandLine>(options.fault, options.faultTimes)) {}
    std::shared_ptr<thrift::TProcessor> getProcessor(const thrift::TConnectionInfo& info) override {
        auto faults = std::make_shared<ReplyFaults>(m_faults, info.transport);
        return std::make_shared<ReplyFaultProcessor<hs1::ThriftHiveProcessor>>(
            faults, std::make_shared<Hs1Connection>(m_database, m_runner, m_options, m_startTime,
                                                    info.transport, faults));
    }

private:
    Database& m_database;
    StatementRunner& m_runner;
    const ServerOptions& m_options;
    int64_t m_startTime;
    std::shared_ptr<ReplyFaults::CommandLine> m_faults;
};

// Binary protocol with the client's lengths and counts checked against the limits before anything is
// allocated; with the unknown-protocol fault, replies carry a version no client knows.
class ProtocolFactory : public thrift::protocol::TProtocolFactory {
public:
    explicit ProtocolFactory(const ServerOptions& options)
        : m_binary(options.maxMessageBytes, options.maxMessageBytes, false, true),
          m_unknownVersion(options.fault.kind == Fault::Kind::UnknownProtocol) {}

    std::shared_ptr<thrift::protocol::TProtocol> getProtocol(
        std::shared_ptr<thrift::transport::TTransport> transport) override {
        auto protocol = m_binary.getProtocol(std::move(transport));
        if (m_unknownVersion) {
            return std::make_shared<UnknownProtocolWriter>(protocol);
        }
        return protocol;
    }

private:
    thrift::protocol::TBinaryProtocolFactory m_binary;
    bool m_unknownVersion;
};

// Tells Start() that a server listens, or why it could not.
class ReadyHandler : public thrift::server::TServerEventHandler {
public:
    void preServe() override { m_ready.set_value(); }
    std::promise<void>& Ready() { return m_ready; }

private:
    std::promise<void> m_ready;
};

std::shared_ptr<thrift::server::TServer> MakeServer(
    std::shared_ptr<thrift::TProcessorFactory> processors,
    std::shared_ptr<thrift::transport::TServerSocket> socket, const ServerOptions& options,
    std::shared_ptr<thrift::transport::TTransportFactory> transports) {
    return std::make_shared<thrift::server::TThreadedServer>(processors, socket, std::move(transports),
                                                             std::make_shared<ProtocolFactory>(options));
}

// Serves on a thread of its own; returns the bound port once it listens.
int Launch(std::shared_ptr<thrift::server::TServer> server,
           std::shared_ptr<thrift::transport::TServerSocket> socket, std::thread& thread) {
    auto ready = std::make_shared<ReadyHandler>();
    server->setServerEventHandler(ready);
    std::future<void> listening = ready->Ready().get_future();
    thread = std::thread([server, ready] {
        try {
            server->serve();
        } catch (...) {
            try {
                ready->Ready().set_exception(std::current_exception());
            } catch (const std::future_error&) {
                // Already listening: the failure came later, and serve() is over either way.
            }
        }
    });
    try {
        listening.get();
    } catch (...) {
        thread.join();
        throw;
    }
    return socket->getPort();
}

}  // namespace

TestServer::TestServer(ServerOptions options) : m_options(std::move(options)) {}

TestServer::~TestServer() {
    Stop();
}

void TestServer::Start() {
    m_database = std::make_unique<Database>(m_options.qualifiedResultNames);
    m_runner = std::make_unique<StatementRunner>(*m_database, m_options.hiveVersion,
                                                 m_options.sparkDescLayout, m_options.sparkLiteralTypes);
    m_backend = std::make_unique<Hs2Backend>(*m_database, m_options);

    std::shared_ptr<thrift::transport::TServerSocket> hs2Socket;
    if (m_options.tlsCert.empty()) {
        hs2Socket = std::make_shared<thrift::transport::TServerSocket>("127.0.0.1", m_options.hs2Port);
    } else {
        hs2Socket = std::make_shared<thrift::transport::TSSLServerSocket>(
            "127.0.0.1", m_options.hs2Port, std::make_shared<TlsServerSocketFactory>(m_options));
    }
    // A block of 10,000 bench rows is about a megabyte. When the whole reply fits in the socket's
    // buffer, the server reads the next block ahead while the client decodes this one; otherwise it
    // waits for the client to drain the reply first. The system may grant less.
    hs2Socket->setTcpSendBuffer(4 << 20);
    std::shared_ptr<thrift::transport::TTransportFactory> hs2Transports;
    if (m_options.transport == ServerOptions::Transport::Http) {
        hs2Transports = std::make_shared<HttpTransportFactory>(m_options);
    } else if (m_options.auth != ServerOptions::Auth::None) {
        hs2Transports = std::make_shared<SaslTransportFactory>(m_options);
    } else {
        hs2Transports = std::make_shared<BufferedTransportFactory>(m_options.maxMessageBytes);
    }
    m_hs2 =
        MakeServer(std::make_shared<Hs2ProcessorFactory>(*m_backend), hs2Socket, m_options, hs2Transports);
    m_hs2Port = Launch(m_hs2, hs2Socket, m_hs2Thread);

    auto hs1Socket = std::make_shared<thrift::transport::TServerSocket>("127.0.0.1", m_options.hs1Port);
    m_hs1 = MakeServer(std::make_shared<Hs1ProcessorFactory>(*m_database, *m_runner, m_options), hs1Socket,
                       m_options, std::make_shared<BufferedTransportFactory>(m_options.maxMessageBytes));
    try {
        m_hs1Port = Launch(m_hs1, hs1Socket, m_hs1Thread);
        if (m_options.webHdfsPort >= 0) {
            m_webHdfs = std::make_unique<WebHdfsServer>(m_database->Hdfs());
            m_webHdfs->Start(m_options.webHdfsPort);
        }
    } catch (...) {
        Stop();
        throw;
    }
}

WebHdfsStore& TestServer::Hdfs() const {
    return m_database->Hdfs();
}

size_t TestServer::OpenOperationCount() const {
    return m_backend != nullptr ? m_backend->OpenOperationCount() : 0;
}

void TestServer::Stop() {
    // A connection's thread may be running a statement for a client that has gone: the servers' stop
    // waits for every connection's thread.
    if (m_database != nullptr) {
        m_database->StopStatements();
    }
    m_webHdfs.reset();
    for (auto* server : {&m_hs2, &m_hs1}) {
        if (*server != nullptr) {
            (*server)->stop();
        }
    }
    for (std::thread* thread : {&m_hs2Thread, &m_hs1Thread}) {
        if (thread->joinable()) {
            thread->join();
        }
    }
    m_hs2.reset();
    m_hs1.reset();
    m_backend.reset();
    m_runner.reset();
    m_database.reset();
}

}  // namespace Orvex::TestServer
