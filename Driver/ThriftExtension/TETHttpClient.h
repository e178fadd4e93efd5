// TETHttpClient: Thrift over HTTP/1.1 for HiveServer2: each flush sends the collected messages as one
// POST with the connection's session cookie, authorisation (Basic or Kerberos Negotiate) and custom
// headers; HTTP 401 and 403 become an authentication error.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Driver/ThriftExtension/TEHttpTransport.h"

namespace Orvex::ThriftExtension {

class TEKrbTokenFactory;
struct TESettings;

class TETHttpClient : public TEHttpTransport {
public:
    // The settings (whose session cookie the client also writes), the counter and the token factory
    // (may be null) must outlive the client. An empty port text leaves the port out of Host.
    TETHttpClient(std::shared_ptr<apache::thrift::transport::TTransport> transport, const std::string& host,
                  const std::string& port, TESettings* settings, uint16_t* requestCounter,
                  TEKrbTokenFactory* tokenFactory);
    ~TETHttpClient() override;

    // Sends one request. Throws TTransportException BAD_ARGS for a custom header that cannot be sent
    // as it is, and ErrorException TEKrbTokenFactoryNotInitialized for Negotiate without a token
    // factory; nothing is sent then.
    void flush() override;

    const std::string& GetUserAgent() const { return m_userAgent; }

protected:
    void parseHeader(const std::string& line) override;
    bool parseStatusLine(const std::string& line) override;
    // With Negotiate, the server must prove its identity: with its answer token on this response, or
    // on an earlier one of this connection when it now lets the session cookie stand for the login.
    void headersDone() override;

private:
    std::string BuildHeaders(uint32_t bodyLength);

    std::string m_host;
    std::string m_port;
    std::string m_path;
    std::string m_userAgent;
    TESettings* m_settings;
    uint16_t* m_requestCounter;
    TEKrbTokenFactory* m_tokenFactory;
    // The service's Negotiate answer on the response being read, in base64.
    std::string m_serviceToken;
    bool m_negotiateSent = false;
    bool m_serviceProven = false;
};

}  // namespace Orvex::ThriftExtension
