// TETSSLSocket: a Thrift client socket that speaks TLS (1.2 or later) to the server, checks its
// certificate and name, and honours the connection's opt-in allowances for self-signed certificates
// and mismatched names. The handshake runs on first use, not on open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <openssl/ssl.h>
#include <thrift/transport/TSocket.h>

namespace Orvex::Support {
class ILogger;
}

namespace Orvex::ThriftExtension {

class TETSSLContext;
struct TESettings;

class TETSSLSocket : public apache::thrift::transport::TSocket {
public:
    // The settings must outlive the socket; the logger (may be null) receives the allowance warnings.
    TETSSLSocket(std::shared_ptr<TETSSLContext> context, const std::string& host, int port,
                 const TESettings* settings, Support::ILogger* logger);
    ~TETSSLSocket() override;

    bool isOpen() const override;
    bool peek() override;
    // Connects over TCP (with keep-alive when the settings ask for it); throws when already open.
    void open() override;
    // Never throws for TLS reasons.
    void close() override;
    bool hasPendingDataToRead() override;
    // The application bytes that arrived and no read took, without waiting: records of TLS itself (a
    // session ticket) are taken in passing and do not count. 0 before the handshake.
    size_t UnreadApplicationBytes();
    // 0 means the peer closed.
    uint32_t read(uint8_t* buffer, uint32_t length) override;
    void write(const uint8_t* buffer, uint32_t length) override;
    uint32_t write_partial(const uint8_t* buffer, uint32_t length) override;
    void flush() override;

    // The verification hook of every context the factory makes: applies the allowances of the socket
    // whose handshake is running.
    static int VerifyCallback(int preverified, X509_STORE_CTX* store);

protected:
    // Throws TSSLException when the verified peer may still not be trusted.
    virtual void authorize();
    Support::ILogger* GetLogger() const { return m_logger; }

private:
    void Handshake();
    bool AcceptVerifyError(int error);
    void ConfigureConnection();
    void EnableKeepAlive();
    void Warn(const char* functionName, const char* message);

    const TESettings* m_settings;
    Support::ILogger* m_logger;
    std::shared_ptr<TETSSLContext> m_context;
    SSL* m_ssl = nullptr;
    // Set during a handshake when the peer's certificate was self-signed and the allowance took it.
    bool m_acceptedSelfSigned = false;
    bool m_acceptedVerifyError = false;
};

}  // namespace Orvex::ThriftExtension
