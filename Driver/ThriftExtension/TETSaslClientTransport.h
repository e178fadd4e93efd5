// TETSaslClientTransport: the SASL transport of a HiveServer2 connection: logs in with Kerberos
// (GSSAPI) or user name and password (PLAIN) through the system's SASL plug-ins, over a plain or
// TLS socket.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <sasl/sasl.h>

#include "Driver/ThriftExtension/TESaslTransport.h"

namespace Orvex::Support {
class ILogger;
}

namespace Orvex::ThriftExtension {

struct TESettings;

class TETSaslClientTransport : public TESaslTransport {
public:
    // The settings and the logger (may be null) must outlive the transport. Throws the library
    // set-up's ErrorException and the client's sasl::SaslException; the transport is not yet open.
    TETSaslClientTransport(std::shared_ptr<apache::thrift::transport::TTransport> transport,
                           const TESettings* settings, const std::string& host, Support::ILogger* logger);
    ~TETSaslClientTransport() override;

    // A server that refuses the login gives ErrorException TEAuthError (28000); one that does not answer
    // it within the socket's time-out, TESASLClientToNOSASLServer.
    void open() override;

    // Releases the SASL library once no transport needs it any more (at unload).
    static void ShutdownSaslLibrary();

protected:
    void SendStartMessage() override;

private:
    static void InitSaslLibrary(const TESettings& settings, Support::ILogger* logger);
    void BuildCallbacks();

    const TESettings* m_settings;
    Support::ILogger* m_logger;
    std::vector<sasl_callback_t> m_callbacks;
    // The password in the form the library asks for (length, bytes, terminating zero); wiped on
    // destruction.
    std::vector<unsigned char> m_secret;
};

}  // namespace Orvex::ThriftExtension
