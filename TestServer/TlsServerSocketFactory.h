// TlsServerSocketFactory: the server side of TLS for one listening port, from the certificate, key and
// (for two-way TLS) client CA chosen on the command line. TLS 1.2 is the oldest version it accepts.
// Handshakes run on each connection's first read, on the connection's own thread, so a client that
// never speaks TLS holds up nobody else and is closed when its handshake fails.
#pragma once

#include <thrift/transport/TSSLSocket.h>

#include "TestServer/ServerOptions.h"

namespace Orvex::TestServer {

class TlsServerSocketFactory : public apache::thrift::transport::TSSLSocketFactory {
public:
    // Throws apache::thrift::transport::TSSLException naming the file that cannot be used.
    explicit TlsServerSocketFactory(const ServerOptions& options);
};

}  // namespace Orvex::TestServer
