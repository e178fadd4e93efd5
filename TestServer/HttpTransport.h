// HttpTransport: the server side of HiveServer2 over HTTP on one client socket. Each POST to the
// service path carries Thrift messages in its body; the server's reply goes back as the body of the
// answer. With users to check, a request needs HTTP Basic credentials, with a Kerberos identity a
// Negotiate ticket (answered with the server's mutual token), or else a session cookie the server
// gave on this connection or another. Requests the server will not serve are answered here, and the
// connection stays open when the request's framing was sound; every length the client sends is
// checked before anything is allocated for it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <thrift/transport/TVirtualTransport.h>

namespace Orvex::TestServer {

class HttpSessionCookies;
class KerberosAcceptor;

class HttpTransport : public apache::thrift::transport::TVirtualTransport<HttpTransport> {
public:
    static constexpr size_t MaxHeaderLineBytes = 64 * 1024;
    static constexpr int MaxHeaderLines = 100;
    static constexpr const char* ServicePath = "/cliservice";

    // `users` maps each user to its password, `acceptor` checks Kerberos tickets, `cookies` holds the
    // server's session cookies; each must outlive the transport. With neither users nor acceptor, the
    // server serves everyone. The session cookie travels under `cookieName`.
    HttpTransport(std::shared_ptr<apache::thrift::transport::TTransport> socket,
                  const std::map<std::string, std::string>* users, const KerberosAcceptor* acceptor,
                  HttpSessionCookies& cookies, uint32_t maxBodyBytes, std::string cookieName);

    bool isOpen() const override { return m_socket->isOpen(); }
    bool peek() override;
    void open() override { m_socket->open(); }
    void close() override { m_socket->close(); }
    // Sends what was written as the answer to the current request.
    void flush() override;

    uint32_t read(uint8_t* buffer, uint32_t length);
    void write(const uint8_t* buffer, uint32_t length) {
        m_reply.append(reinterpret_cast<const char*>(buffer), length);
    }

private:
    struct Request {
        std::string method;
        std::string target;
        bool hasLength = false;
        uint64_t length = 0;
        bool chunked = false;
        std::string authorization;
        std::string cookies;
        bool close = false;
    };

    // Reads requests until one brings a message for the server, answering the others itself.
    void NextRequest();
    Request ReadHead();
    void ReadBody(const Request& request);
    void ReadChunkedBody();
    void AppendBody(uint64_t length);
    std::string ReadLine(int status);
    uint8_t ReadByte();
    void Fill();
    bool Authenticated(const Request& request);
    bool CarriesCookie(const std::string& cookies) const;
    bool Accepts(const std::string& authorization);
    bool AcceptsNegotiate(std::string& token);
    void Answer(int status, const std::string& extraHeaders, const std::string& body);
    // Answers and closes the connection: after a malformed request the next one cannot be found.
    [[noreturn]] void Refuse(int status, const std::string& message);

    std::shared_ptr<apache::thrift::transport::TTransport> m_socket;
    const std::map<std::string, std::string>* m_users;
    const KerberosAcceptor* m_acceptor;
    HttpSessionCookies& m_cookies;
    uint32_t m_maxBodyBytes;
    std::vector<uint8_t> m_input;
    size_t m_inputPosition = 0;
    size_t m_inputEnd = 0;
    std::string m_body;
    size_t m_bodyPosition = 0;
    std::string m_reply;
    std::string m_cookieName;
    // The cookie this connection was given, sent again with each request that logs in afresh.
    std::string m_cookie;
    bool m_sendCookie = false;
    std::string m_mutualToken;
    bool m_closeAfterReply = false;
};

}  // namespace Orvex::TestServer
