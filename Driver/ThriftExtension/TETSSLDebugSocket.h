// TETSSLDebugSocket: a TLS socket that logs each call and how many bytes moved. The bytes themselves
// are never logged: they carry passwords, tokens and session cookies in the clear.
#pragma once

#include "Driver/ThriftExtension/TETSSLSocket.h"

namespace Orvex::ThriftExtension {

class TETSSLDebugSocket : public TETSSLSocket {
public:
    // The logger must outlive the socket.
    TETSSLDebugSocket(std::shared_ptr<TETSSLContext> context, const std::string& host, int port,
                      const TESettings* settings, Support::ILogger* logger);
    ~TETSSLDebugSocket() override;

    bool isOpen() const override;
    bool peek() override;
    void open() override;
    void close() override;
    uint32_t read(uint8_t* buffer, uint32_t length) override;
    void write(const uint8_t* buffer, uint32_t length) override;
    void flush() override;

private:
    void Enter(const char* functionName) const;
};

}  // namespace Orvex::ThriftExtension
