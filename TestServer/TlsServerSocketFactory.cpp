#include "TestServer/TlsServerSocketFactory.h"

#include <csignal>

#include <openssl/ssl.h>

namespace Orvex::TestServer {

namespace transport = apache::thrift::transport;

namespace {

// Runs one load step, naming the file when it fails: OpenSSL's own message rarely does.
template <class Load>
void Use(const char* what, const std::string& path, Load load) {
    try {
        if (!load()) {
            throw transport::TSSLException("it does not fit");
        }
    } catch (const transport::TSSLException& error) {
        throw transport::TSSLException(std::string("cannot use the ") + what + " " + path + ": " +
                                       error.what());
    }
}

}  // namespace

TlsServerSocketFactory::TlsServerSocketFactory(const ServerOptions& options)
    : transport::TSSLSocketFactory(transport::SSLTLS) {
    // OpenSSL writes to the socket with write(2): a client that hangs up mid-reply would otherwise
    // raise SIGPIPE and end the whole process, not just its connection.
    std::signal(SIGPIPE, SIG_IGN);
    server(true);
    SSL_CTX* context = ctx_->get();
    if (SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION) != 1) {
        throw transport::TSSLException("cannot require TLS 1.2 or later");
    }
    Use("certificate", options.tlsCert, [&] {
        loadCertificate(options.tlsCert.c_str());
        return true;
    });
    Use("key", options.tlsKey, [&] {
        loadPrivateKey(options.tlsKey.c_str());
        return SSL_CTX_check_private_key(context) == 1;
    });
    if (!options.tlsClientCa.empty()) {
        Use("client CA", options.tlsClientCa, [&] {
            loadTrustedCertificates(options.tlsClientCa.c_str());
            // Tells clients which CA their certificate must come from.
            STACK_OF(X509_NAME)* names = SSL_load_client_CA_file(options.tlsClientCa.c_str());
            if (names != nullptr) {
                SSL_CTX_set_client_CA_list(context, names);
            }
            return names != nullptr;
        });
    }
    // With a client CA, a client without a certificate signed by it fails the handshake.
    authenticate(!options.tlsClientCa.empty());
}

}  // namespace Orvex::TestServer
