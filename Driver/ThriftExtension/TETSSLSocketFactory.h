// TETSSLSocketFactory: the TLS set-up of one connection (trust, client certificate, verification
// allowances) and the maker of its TLS sockets.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace Orvex::Support {
class ILogger;
}

namespace Orvex::ThriftExtension {

class TETSSLContext;
class TETSSLSocket;
struct TESettings;

class TETSSLSocketFactory {
public:
    // Reads the TLS files named in the settings, which must outlive the factory and its sockets.
    // Throws TSSLException (or TTransportException for a missing name) when a file cannot be used.
    TETSSLSocketFactory(const TESettings* settings, Support::ILogger* logger);
    virtual ~TETSSLSocketFactory();
    TETSSLSocketFactory(const TETSSLSocketFactory&) = delete;
    TETSSLSocketFactory& operator=(const TETSSLSocketFactory&) = delete;

    // A socket that is not yet connected; with a logger and debug logging on, one that logs its calls.
    std::shared_ptr<TETSSLSocket> newSocket(const std::string& host, uint16_t port, Support::ILogger* logger);

    void setCipherList(const std::string& ciphers);
    // Only "PEM" is read; a key in another format is skipped.
    void loadCertificateChain(const char* path, const char* format);
    void loadPrivateKey(const char* path, const char* format);
    void loadTrustedCertificates(const char* path);

    // Copies at most size bytes of the client key's password into buffer; returns how many.
    virtual int supplyKeyPassword(char* buffer, int size);

private:
    std::shared_ptr<TETSSLContext> m_context;
    const TESettings* m_settings;
    Support::ILogger* m_logger;
};

}  // namespace Orvex::ThriftExtension
