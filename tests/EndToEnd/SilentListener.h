// SilentListener: a loopback port where no one ever answers: a server, an ensemble or a KDC that hangs.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace Orvex::EndToEnd {

class SilentListener {
public:
    // Over TCP the system completes every connection and no one reads from it; over UDP the datagrams
    // are taken and never answered, and a TCP connection to the port is refused.
    enum class Transport { Tcp, Udp };

    explicit SilentListener(Transport transport = Transport::Tcp)
        : m_fd(socket(AF_INET, (transport == Transport::Tcp ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            (transport == Transport::Tcp && listen(m_fd, 16) != 0) ||
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            close(m_fd);
            throw std::runtime_error("no silent socket");
        }
        m_port = ntohs(address.sin_port);
    }
    ~SilentListener() { close(m_fd); }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    int Port() const { return m_port; }

private:
    int m_fd;
    int m_port = 0;
};

}  // namespace Orvex::EndToEnd
