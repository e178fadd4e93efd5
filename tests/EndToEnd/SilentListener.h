// SilentListener: a loopback port whose connections the system completes, and whose datagrams it
// takes, but where no one ever answers: a server, an ensemble or a KDC that hangs.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace Orvex::EndToEnd {

class SilentListener {
public:
    // With datagrams, a UDP socket on the same port takes what is sent to it too.
    explicit SilentListener(bool datagrams = false) : m_fd(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_fd, 16) != 0 ||
            getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            close(m_fd);
            throw std::runtime_error("no listening socket");
        }
        m_port = ntohs(address.sin_port);
        if (datagrams) {
            m_datagramFd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            if (bind(m_datagramFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
                close(m_datagramFd);
                close(m_fd);
                throw std::runtime_error("no datagram socket on the listening port");
            }
        }
    }
    ~SilentListener() {
        if (m_datagramFd >= 0) {
            close(m_datagramFd);
        }
        close(m_fd);
    }
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    int Port() const { return m_port; }

private:
    int m_fd;
    int m_datagramFd = -1;
    int m_port = 0;
};

}  // namespace Orvex::EndToEnd
