// HttpTransportFactory: one HttpTransport per HiveServer2 connection. The server asks for the input
// and the output transport of a new connection in turn; both must be the same object, because the
// answer to a request (its cookie, whether the connection closes after it) depends on the request.
#pragma once

#include <memory>

#include <thrift/transport/TTransport.h>

#include "TestServer/HttpSessionCookies.h"
#include "TestServer/ServerOptions.h"

namespace Orvex::TestServer {

class HttpTransport;
class KerberosAcceptor;

class HttpTransportFactory : public apache::thrift::transport::TTransportFactory {
public:
    // `options` must outlive the factory.
    explicit HttpTransportFactory(const ServerOptions& options);
    ~HttpTransportFactory() override;

    std::shared_ptr<apache::thrift::transport::TTransport> getTransport(
        std::shared_ptr<apache::thrift::transport::TTransport> client) override;

private:
    const ServerOptions& m_options;
    std::unique_ptr<KerberosAcceptor> m_acceptor;
    HttpSessionCookies m_cookies;
    // The transport made for the input side of the newest connection, until its output side asks.
    std::shared_ptr<apache::thrift::transport::TTransport> m_pendingClient;
    std::shared_ptr<HttpTransport> m_pending;
};

}  // namespace Orvex::TestServer
