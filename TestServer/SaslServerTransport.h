// SaslServerTransport: the server side of a HiveServer2 SASL handshake over one client socket, with
// PLAIN (user and password from the server's list) or GSSAPI (a Kerberos ticket for the server's
// service principal). The handshake runs on the connection's first read, on the connection's own
// thread, so a slow or silent client never holds up the accepting thread. After it, bytes pass
// through unchanged (GSSAPI offers no security layer): the framed transport above carries the Thrift
// messages.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <thrift/transport/TVirtualTransport.h>

namespace Orvex::TestServer {

class KerberosAcceptor;

class SaslServerTransport : public apache::thrift::transport::TVirtualTransport<SaslServerTransport> {
public:
    // Negotiation messages longer than this are refused before anything is allocated for them.
    static constexpr uint32_t MaxNegotiationBytes = 64 * 1024;

    enum Status : uint8_t { Start = 1, Ok = 2, Bad = 3, Error = 4, Complete = 5 };

    // PLAIN: `users` maps each user to its password and must outlive the transport.
    SaslServerTransport(std::shared_ptr<apache::thrift::transport::TTransport> socket,
                        const std::map<std::string, std::string>& users);
    // GSSAPI: `acceptor` must outlive the transport.
    SaslServerTransport(std::shared_ptr<apache::thrift::transport::TTransport> socket,
                        const KerberosAcceptor& acceptor);

    bool isOpen() const override { return m_socket->isOpen(); }
    bool peek() override { return m_socket->peek(); }
    void open() override { m_socket->open(); }
    void close() override { m_socket->close(); }
    void flush() override { m_socket->flush(); }

    uint32_t read(uint8_t* buffer, uint32_t length);
    void write(const uint8_t* buffer, uint32_t length) { m_socket->write(buffer, length); }

private:
    // Authenticates the client or throws after telling it why; the connection is closed then.
    void Negotiate();
    void NegotiateGssapi(std::string token);
    // Reads one negotiation message; its payload replaces `payload`.
    uint8_t ReadMessage(std::string& payload);
    void WriteMessage(uint8_t status, const std::string& payload);
    [[noreturn]] void Refuse(uint8_t status, const std::string& message);
    bool Accepts(const std::string& response) const;

    std::shared_ptr<apache::thrift::transport::TTransport> m_socket;
    const std::map<std::string, std::string>* m_users = nullptr;
    const KerberosAcceptor* m_acceptor = nullptr;
    bool m_authenticated = false;
};

}  // namespace Orvex::TestServer
