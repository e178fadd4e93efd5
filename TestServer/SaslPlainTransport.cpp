#include "TestServer/SaslPlainTransport.h"

#include <openssl/crypto.h>

#include <thrift/transport/TTransportException.h>

namespace Orvex::TestServer {

namespace {

using apache::thrift::transport::TTransportException;

}  // namespace

SaslPlainTransport::SaslPlainTransport(std::shared_ptr<apache::thrift::transport::TTransport> socket,
                                       const std::map<std::string, std::string>& users)
    : m_socket(std::move(socket)), m_users(users) {}

uint32_t SaslPlainTransport::read(uint8_t* buffer, uint32_t length) {
    if (!m_authenticated) {
        Negotiate();
    }
    return m_socket->read(buffer, length);
}

uint8_t SaslPlainTransport::ReadMessage(std::string& payload) {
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

void SaslPlainTransport::WriteMessage(uint8_t status, const std::string& payload) {
    const auto length = static_cast<uint32_t>(payload.size());
    const uint8_t header[5] = {status, static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                               static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    m_socket->write(header, sizeof header);
    m_socket->write(reinterpret_cast<const uint8_t*>(payload.data()), length);
    m_socket->flush();
}

void SaslPlainTransport::Refuse(uint8_t status, const std::string& message) {
    try {
        WriteMessage(status, message);
    } catch (const TTransportException&) {
        // The client is gone already: the connection closes either way.
    }
    throw TTransportException(TTransportException::NOT_OPEN, "SASL negotiation failed: " + message);
}

bool SaslPlainTransport::Accepts(const std::string& response) const {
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
    const auto known = m_users.find(user);
    return known != m_users.end() && known->second.size() == password.size() &&
           CRYPTO_memcmp(known->second.data(), password.data(), password.size()) == 0;
}

void SaslPlainTransport::Negotiate() {
    std::string payload;
    if (ReadMessage(payload) != Start) {
        Refuse(Error, "Expected a SASL START message");
    }
    if (payload != "PLAIN") {
        Refuse(Bad, "Unsupported SASL mechanism: " + payload);
    }
    const uint8_t status = ReadMessage(payload);
    if (status != Ok && status != Complete) {
        Refuse(Error, "Expected the PLAIN response");
    }
    if (!Accepts(payload)) {
        Refuse(Bad, "Authentication failed: wrong user name or password");
    }
    WriteMessage(Complete, "");
    m_authenticated = true;
}

}  // namespace Orvex::TestServer
