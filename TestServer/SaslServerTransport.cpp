#include "TestServer/SaslServerTransport.h"

#include <memory>
#include <mutex>

#include <openssl/crypto.h>
#include <sasl/sasl.h>

#include <thrift/transport/TTransportException.h>

#include "TestServer/KerberosAcceptor.h"

namespace Orvex::TestServer {

namespace {

using apache::thrift::transport::TTransportException;

// Cyrus SASL's server side is set up once per process; its mechanisms are the system's plug-ins.
int InitialiseSasl() {
    static std::once_flag once;
    static int result = SASL_FAIL;
    std::call_once(once, [] { result = sasl_server_init(nullptr, "orvex-test-server"); });
    return result;
}

struct SaslConnectionDeleter {
    void operator()(sasl_conn_t* connection) const { sasl_dispose(&connection); }
};

}  // namespace

SaslServerTransport::SaslServerTransport(std::shared_ptr<apache::thrift::transport::TTransport> socket,
                                         const std::map<std::string, std::string>& users)
    : m_socket(std::move(socket)), m_users(&users) {}

SaslServerTransport::SaslServerTransport(std::shared_ptr<apache::thrift::transport::TTransport> socket,
                                         const KerberosAcceptor& acceptor)
    : m_socket(std::move(socket)), m_acceptor(&acceptor) {}

uint32_t SaslServerTransport::read(uint8_t* buffer, uint32_t length) {
    if (!m_authenticated) {
        Negotiate();
    }
    return m_socket->read(buffer, length);
}

uint8_t SaslServerTransport::ReadMessage(std::string& payload) {
    uint8_t header[5];
    m_socket->readAll(header, sizeof header);
    const uint32_t length = static_cast<uint32_t>(header[1]) << 24 | static_cast<uint32_t>(header[2]) << 16 |
                            static_cast<uint32_t>(header[3]) << 8 | header[4];
    if (header[0] < Start || header[0] > Complete) {
        Refuse(Error, "Invalid SASL status " + std::to_string(header[0]));
    }
    if (length > MaxNegotiationBytes) {
        Refuse(Error, "SASL message of " + std::to_string(length) + " bytes exceeds the limit of " +
                          std::to_string(MaxNegotiationBytes));
    }
    payload.resize(length);
    if (length > 0) {
        m_socket->readAll(reinterpret_cast<uint8_t*>(payload.data()), length);
    }
    return header[0];
}

void SaslServerTransport::WriteMessage(uint8_t status, const std::string& payload) {
    const auto length = static_cast<uint32_t>(payload.size());
    const uint8_t header[5] = {status, static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                               static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    m_socket->write(header, sizeof header);
    m_socket->write(reinterpret_cast<const uint8_t*>(payload.data()), length);
    m_socket->flush();
}

void SaslServerTransport::Refuse(uint8_t status, const std::string& message) {
    try {
        WriteMessage(status, message);
    } catch (const TTransportException&) {
        // The client is gone already: the connection closes either way.
    }
    throw TTransportException(TTransportException::NOT_OPEN, "SASL negotiation failed: " + message);
}

bool SaslServerTransport::Accepts(const std::string& response) const {
    // authzid NUL authcid NUL password; a client may only act as itself.
    const size_t first = response.find('\0');
    const size_t second = first == std::string::npos ? first : response.find('\0', first + 1);
    if (second == std::string::npos || response.find('\0', second + 1) != std::string::npos) {
        return false;
    }
    const std::string authzid = response.substr(0, first);
    const std::string user = response.substr(first + 1, second - first - 1);
    const std::string password = response.substr(second + 1);
    if (!authzid.empty() && authzid != user) {
        return false;
    }
    const auto known = m_users->find(user);
    return known != m_users->end() && known->second.size() == password.size() &&
           CRYPTO_memcmp(known->second.data(), password.data(), password.size()) == 0;
}

void SaslServerTransport::Negotiate() {
    std::string payload;
    if (ReadMessage(payload) != Start) {
        Refuse(Error, "Expected a SASL START message");
    }
    const char* expected = m_acceptor != nullptr ? "GSSAPI" : "PLAIN";
    if (payload != expected) {
        Refuse(Bad, "Unsupported SASL mechanism: " + payload);
    }
    const uint8_t status = ReadMessage(payload);
    if (status != Ok && status != Complete) {
        Refuse(Error, std::string("Expected the ") + expected + " response");
    }
    if (m_acceptor != nullptr) {
        NegotiateGssapi(std::move(payload));
    } else if (Accepts(payload)) {
        WriteMessage(Complete, "");
    } else {
        Refuse(Bad, "Authentication failed: wrong user name or password");
    }
    m_authenticated = true;
}

void SaslServerTransport::NegotiateGssapi(std::string token) {
    sasl_conn_t* raw = nullptr;
    if (InitialiseSasl() != SASL_OK ||
        sasl_server_new(m_acceptor->Service().c_str(), m_acceptor->Host().c_str(), nullptr, nullptr, nullptr,
                        nullptr, 0, &raw) != SASL_OK) {
        Refuse(Error, "The server cannot start SASL GSSAPI");
    }
    std::unique_ptr<sasl_conn_t, SaslConnectionDeleter> connection(raw);
    // Authentication only: the frames after the handshake travel as they are.
    sasl_security_properties_t properties{};
    properties.maxbufsize = MaxNegotiationBytes;
    properties.security_flags = SASL_SEC_NOPLAINTEXT | SASL_SEC_NOANONYMOUS;
    sasl_setprop(raw, SASL_SEC_PROPS, &properties);
    sasl_setprop(raw, SASL_GSS_CREDS, m_acceptor->Credentials());

    const char* out = nullptr;
    unsigned outLength = 0;
    int result =
        sasl_server_start(raw, "GSSAPI", token.data(), static_cast<unsigned>(token.size()), &out, &outLength);
    while (result == SASL_CONTINUE) {
        WriteMessage(Ok, std::string(out != nullptr ? out : "", outLength));
        const uint8_t status = ReadMessage(token);
        if (status != Ok && status != Complete) {
            Refuse(Error, "Expected the next GSSAPI token");
        }
        result = sasl_server_step(raw, token.data(), static_cast<unsigned>(token.size()), &out, &outLength);
    }
    // Cyrus refuses a client that asks to act as someone other than its own principal.
    const void* user = nullptr;
    if (result != SASL_OK || sasl_getprop(raw, SASL_USERNAME, &user) != SASL_OK || user == nullptr) {
        Refuse(Bad, std::string("Kerberos authentication failed: ") + sasl_errdetail(raw));
    }
    WriteMessage(Complete, std::string(out != nullptr ? out : "", outLength));
}

}  // namespace Orvex::TestServer
