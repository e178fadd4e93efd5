#include "TestServer/HttpTransportFactory.h"

#include "TestServer/HttpTransport.h"
#include "TestServer/KerberosAcceptor.h"

namespace Orvex::TestServer {

HttpTransportFactory::HttpTransportFactory(const ServerOptions& options) : m_options(options) {
    if (options.auth == ServerOptions::Auth::Kerberos) {
        m_acceptor = std::make_unique<KerberosAcceptor>(options.keytab, options.principal);
    }
}

HttpTransportFactory::~HttpTransportFactory() = default;

std::shared_ptr<apache::thrift::transport::TTransport> HttpTransportFactory::getTransport(
    std::shared_ptr<apache::thrift::transport::TTransport> client) {
    if (m_pending != nullptr && m_pendingClient == client) {
        m_pendingClient.reset();
        return std::move(m_pending);
    }
    m_pendingClient = client;
    m_pending = std::make_shared<HttpTransport>(
        std::move(client), m_options.auth == ServerOptions::Auth::Plain ? &m_options.users : nullptr,
        m_acceptor.get(), m_cookies, static_cast<uint32_t>(m_options.maxMessageBytes), m_options.cookieName);
    return m_pending;
}

}  // namespace Orvex::TestServer
