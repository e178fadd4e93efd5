// TESaslClient: one client connection of the SASL library: the login steps of one mechanism, then
// the security layer (encode, decode) that the login agreed on.
#pragma once

#include <cstdint>
#include <string>

#include <sasl/sasl.h>

namespace Orvex::ThriftExtension {

class TESaslClient {
public:
    // The callbacks must outlive the client. Throws sasl::SaslException when the library refuses.
    TESaslClient(const std::string& mechanism, const std::string& service, const std::string& serverName,
                 const sasl_callback_t* callbacks);
    virtual ~TESaslClient();
    TESaslClient(const TESaslClient&) = delete;
    TESaslClient& operator=(const TESaslClient&) = delete;

    // The first call starts the login and gives the initial response; the library owns the bytes
    // until the next call. Throws sasl::SaslClientImplException when the mechanism refuses.
    virtual const uint8_t* evaluateChallenge(const uint8_t* challenge, uint32_t length,
                                             uint32_t* responseLength);
    virtual std::string getMechanismName() const { return m_mechanism; }
    virtual bool hasInitialResponse() const { return true; }

    bool isComplete() const { return m_complete; }
    // The library owns the output until the next call on this client.
    const uint8_t* encode(const uint8_t* data, uint32_t length, uint32_t* outLength);
    const uint8_t* decode(const uint8_t* data, uint32_t length, uint32_t* outLength);
    // 0 when no security layer is in force (or the library cannot tell).
    unsigned getSecurityStrength() const;
    // The largest encoded frame decode accepts.
    uint32_t getMaxEncodedInput() const { return m_maxEncodedInput; }

private:
    std::string ErrorDetail() const;

    bool m_complete = false;
    sasl_conn_t* m_connection = nullptr;
    uint32_t m_maxEncodedInput;
    bool m_started = false;
    std::string m_mechanism;
    std::string m_mechanismList;
};

}  // namespace Orvex::ThriftExtension
