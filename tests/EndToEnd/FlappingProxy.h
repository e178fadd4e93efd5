// FlappingProxy: a loopback proxy in front of a server that cuts the connection carrying a marked
// request at a chosen moment of the exchange that begins with it, and may then accept and close the
// next connections at once, as a server or a balancer that flaps does. It can speak TLS to the client
// (and plain to the server), so that it sees the requests of a TLS connection too.
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace Orvex::EndToEnd {

class FlappingProxy {
public:
    enum class Cut {
        Close,  // both connections are closed
        Reset,  // the client's connection is reset
        Flap,   // both are closed, and the next `flaps` connections are accepted and closed at once
    };
    enum class Stage {
        BeforeRequest,  // the request does not reach the server
        BeforeReply,    // the server has the request, the client never gets its reply
        AfterReply,     // the client has the reply, the connection is gone before the next request
    };
    // Requests count from the marked one, 0.
    struct Moment {
        int request;
        Stage stage;
    };

    // TLS towards the client when a certificate and its key are given.
    explicit FlappingProxy(int serverPort, const std::string& certificate = "", const std::string& key = "")
        : m_serverPort(serverPort) {
        if (!certificate.empty()) {
            m_tls.reset(SSL_CTX_new(TLS_server_method()));
            if (!m_tls || SSL_CTX_use_certificate_chain_file(m_tls.get(), certificate.c_str()) != 1 ||
                SSL_CTX_use_PrivateKey_file(m_tls.get(), key.c_str(), SSL_FILETYPE_PEM) != 1) {
                throw std::runtime_error("the proxy's certificate could not be read");
            }
            // No tickets: a record the client did not ask for must not be what the cut is taken for.
            SSL_CTX_set_num_tickets(m_tls.get(), 0);
        }
        m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = Loopback(0);
        socklen_t length = sizeof address;
        if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_listener, 64) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
            pipe2(m_wake, O_CLOEXEC) != 0) {
            throw std::runtime_error("the proxy could not listen");
        }
        m_port = ntohs(address.sin_port);
        m_acceptor = std::thread([this] { Accept(); });
    }

    ~FlappingProxy() {
        m_stopping = true;
        const char byte = 0;
        (void)!write(m_wake[1], &byte, 1);
        m_acceptor.join();
        for (Pump& pump : m_pumps) {
            pump.thread.join();
        }
        close(m_listener);
        close(m_wake[0]);
        close(m_wake[1]);
    }
    FlappingProxy(const FlappingProxy&) = delete;
    FlappingProxy& operator=(const FlappingProxy&) = delete;

    int Port() const { return m_port; }

    // The next request that carries marker, on whichever connection, sets off the cut, once.
    void Arm(std::string marker, Moment moment, Cut cut, int flaps = 0) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_marker = std::move(marker);
        m_moment = moment;
        m_cut = cut;
        m_flaps = flaps;
        m_armed = true;
        ++m_arming;
    }

    // No cut is to come, and the flapping that is left ends, so that the next connections are served.
    void Disarm() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_armed = false;
        m_flapsLeft = 0;
    }

private:
    struct SslFree {
        void operator()(SSL* ssl) const { SSL_free(ssl); }
        void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
    };
    struct Pump {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    // One proxied connection: the client's side (TLS or not) and the server's.
    struct Link {
        int client = -1;
        int server = -1;
        std::unique_ptr<SSL, SslFree> ssl;
        // The request the exchange is at, counted from the marked one once this link carries it.
        int request = -1;
        // The arming whose marked request the link carried; 0 for none.
        uint64_t marked = 0;
        bool clientSpokeLast = false;
    };

    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    void Accept() {
        while (!m_stopping) {
            pollfd waits[] = {{m_listener, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            if (poll(waits, 2, -1) <= 0 || (waits[1].revents & POLLIN) != 0) {
                continue;
            }
            const int client = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                continue;
            }
            if (TakeFlap()) {
                close(client);
                continue;
            }
            ReapPumps();
            auto done = std::make_shared<std::atomic<bool>>(false);
            m_pumps.push_back({std::thread([this, client, done] {
                                   Serve(client);
                                   *done = true;
                               }),
                               done});
        }
    }

    bool TakeFlap() {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_flapsLeft == 0) {
            return false;
        }
        --m_flapsLeft;
        return true;
    }

    void ReapPumps() {
        for (auto pump = m_pumps.begin(); pump != m_pumps.end();) {
            if (*pump->done) {
                pump->thread.join();
                pump = m_pumps.erase(pump);
            } else {
                ++pump;
            }
        }
    }

    void Serve(int client) {
        Link link;
        link.client = client;
        link.server = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const sockaddr_in server = Loopback(m_serverPort);
        bool open = link.server >= 0 &&
                    connect(link.server, reinterpret_cast<const sockaddr*>(&server), sizeof server) == 0;
        if (open && m_tls) {
            link.ssl.reset(SSL_new(m_tls.get()));
            SSL_set_fd(link.ssl.get(), client);
            open = SSL_accept(link.ssl.get()) == 1;
        }
        char buffer[65536];
        while (open && !m_stopping) {
            const bool pending = link.ssl && SSL_pending(link.ssl.get()) > 0;
            pollfd waits[] = {{client, POLLIN, 0}, {link.server, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
            if (!pending && poll(waits, 3, -1) <= 0) {
                continue;
            }
            if (pending || (waits[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                const int count = link.ssl ? SSL_read(link.ssl.get(), buffer, sizeof buffer)
                                           : static_cast<int>(recv(client, buffer, sizeof buffer, 0));
                open = count > 0 && FromClient(link, std::string(buffer, static_cast<size_t>(count)));
            } else if ((waits[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                const ssize_t count = recv(link.server, buffer, sizeof buffer, 0);
                open = count > 0 && FromServer(link, std::string(buffer, static_cast<size_t>(count)));
            } else if ((waits[2].revents & POLLIN) != 0) {
                open = false;
            }
        }
        CloseLink(link, false);
    }

    // Each returns false when the link is to end.
    bool FromClient(Link& link, const std::string& bytes) {
        if (!link.clientSpokeLast) {
            ++link.request;
            link.clientSpokeLast = true;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_armed && link.marked != m_arming && bytes.find(m_marker) != std::string::npos) {
                link.marked = m_arming;
                link.request = 0;
            }
        }
        if (CutsHere(link, Stage::BeforeRequest)) {
            return false;
        }
        return SendAll(link.server, bytes);
    }

    bool FromServer(Link& link, const std::string& bytes) {
        link.clientSpokeLast = false;
        if (CutsHere(link, Stage::BeforeReply)) {
            return false;
        }
        const bool sent = link.ssl
                              ? SSL_write(link.ssl.get(), bytes.data(), static_cast<int>(bytes.size())) > 0
                              : SendAll(link.client, bytes);
        return sent && !CutsHere(link, Stage::AfterReply);
    }

    // Cuts the link when it is at the armed moment.
    bool CutsHere(Link& link, Stage stage) {
        Cut cut;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_armed || link.marked != m_arming || link.request != m_moment.request ||
                stage != m_moment.stage) {
                return false;
            }
            m_armed = false;
            cut = m_cut;
            if (cut == Cut::Flap) {
                m_flapsLeft = m_flaps;
            }
        }
        CloseLink(link, cut == Cut::Reset);
        return true;
    }

    static bool SendAll(int fd, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t count = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (count <= 0) {
                return false;
            }
            sent += static_cast<size_t>(count);
        }
        return true;
    }

    static void CloseLink(Link& link, bool reset) {
        if (link.client < 0) {
            return;
        }
        if (reset) {
            const linger abort{1, 0};
            setsockopt(link.client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        link.ssl.reset();
        close(link.client);
        if (link.server >= 0) {
            close(link.server);
        }
        link.client = -1;
        link.server = -1;
    }

    int m_serverPort;
    std::unique_ptr<SSL_CTX, SslFree> m_tls;
    int m_listener = -1;
    int m_port = 0;
    int m_wake[2] = {-1, -1};
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptor;
    // Only the acceptor thread touches the pumps until the destructor joins it.
    std::vector<Pump> m_pumps;

    mutable std::mutex m_mutex;
    std::string m_marker;
    Moment m_moment{0, Stage::BeforeRequest};
    Cut m_cut = Cut::Close;
    int m_flaps = 0;
    int m_flapsLeft = 0;
    bool m_armed = false;
    uint64_t m_arming = 0;
};

}  // namespace Orvex::EndToEnd
