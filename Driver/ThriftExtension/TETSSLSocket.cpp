#include "Driver/ThriftExtension/TETSSLSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include <openssl/err.h>
#include <openssl/x509v3.h>
#include <thrift/TOutput.h>
#include <thrift/transport/TSSLSocket.h>

#include "Driver/ThriftExtension/TESettings.h"
#include "Driver/ThriftExtension/TETSSLContext.h"
#include "Support/ILogger.h"

namespace Orvex::ThriftExtension {

namespace {

using apache::thrift::transport::TSSLException;
using apache::thrift::transport::TTransportException;

// The slot of an OpenSSL connection that points back at its socket, so that the verification hook
// finds the settings of that connection and of no other.
int SocketIndex() {
    static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return index;
}

// OpenSSL writes with write(2), which raises SIGPIPE when the server has closed the connection, and
// the default action of SIGPIPE ends the application's process. While one lives, the calling thread
// holds SIGPIPE back, and one raised meanwhile is taken off again; the failed write reports EPIPE.
class QuietBrokenPipe {
public:
    QuietBrokenPipe() {
        sigemptyset(&m_pipe);
        sigaddset(&m_pipe, SIGPIPE);
        sigset_t pending;
        sigemptyset(&pending);
        m_wasPending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
        m_blocked = pthread_sigmask(SIG_BLOCK, &m_pipe, &m_previous) == 0;
    }
    ~QuietBrokenPipe() {
        if (!m_blocked) {
            return;
        }
        const int saved = errno;
        if (!m_wasPending) {
            const timespec none{0, 0};
            while (sigtimedwait(&m_pipe, nullptr, &none) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
        errno = saved;
    }
    QuietBrokenPipe(const QuietBrokenPipe&) = delete;
    QuietBrokenPipe& operator=(const QuietBrokenPipe&) = delete;

private:
    sigset_t m_pipe;
    sigset_t m_previous;
    bool m_wasPending = false;
    bool m_blocked = false;
};

bool IsIpAddress(const std::string& host) {
    unsigned char address[sizeof(in6_addr)];
    return inet_pton(AF_INET, host.c_str(), address) == 1 || inet_pton(AF_INET6, host.c_str(), address) == 1;
}

int SecondsOf(uint64_t milliseconds) {
    return static_cast<int>(std::clamp<uint64_t>(milliseconds / 1000, 1, 32767));
}

}  // namespace

TETSSLSocket::TETSSLSocket(std::shared_ptr<TETSSLContext> context, const std::string& host, int port,
                           const TESettings* settings, Support::ILogger* logger)
    : TSocket(host, port), m_settings(settings), m_logger(logger), m_context(std::move(context)) {}

TETSSLSocket::~TETSSLSocket() {
    close();
}

bool TETSSLSocket::isOpen() const {
    if (m_ssl == nullptr || !TSocket::isOpen()) {
        return false;
    }
    const int shutdown = SSL_get_shutdown(m_ssl);
    return (shutdown & (SSL_SENT_SHUTDOWN | SSL_RECEIVED_SHUTDOWN)) !=
           (SSL_SENT_SHUTDOWN | SSL_RECEIVED_SHUTDOWN);
}

bool TETSSLSocket::peek() {
    if (!TSocket::isOpen()) {
        return false;
    }
    Handshake();
    uint8_t byte;
    const int result = SSL_peek(m_ssl, &byte, 1);
    if (result < 0) {
        throw TSSLException("SSL_peek: " + TETSSLContext::ErrorText(errno));
    }
    if (result == 0) {
        ERR_clear_error();
        return false;
    }
    return true;
}

void TETSSLSocket::open() {
    if (TSocket::isOpen()) {
        throw TTransportException(TTransportException::BAD_ARGS, "the TLS socket is already open");
    }
    TSocket::open();
    if (m_settings->m_isTcpKeepAlive) {
        EnableKeepAlive();
    }
}

void TETSSLSocket::EnableKeepAlive() {
    // Failures are ignored: keep-alive only helps notice a dead peer sooner.
    const int fd = getSocketFD();
    const int on = 1;
    const int idle = SecondsOf(m_settings->m_tcpKeepAliveTimeMs);
    const int interval = SecondsOf(m_settings->m_tcpKeepAliveIntervalMs);
    const int count = 10;
    setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &idle, sizeof idle);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &interval, sizeof interval);
    setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &count, sizeof count);
}

void TETSSLSocket::close() {
    if (m_ssl != nullptr) {
        const QuietBrokenPipe quiet;
        int result = SSL_shutdown(m_ssl);
        if (result == 0 && m_settings->m_isTlsCloseWaitsForPeer) {
            result = SSL_shutdown(m_ssl);
        }
        if (result < 0) {
            apache::thrift::GlobalOutput(("SSL_shutdown: " + TETSSLContext::ErrorText(errno)).c_str());
        }
        SSL_free(m_ssl);
        m_ssl = nullptr;
        ERR_clear_error();
    }
    TSocket::close();
}

bool TETSSLSocket::hasPendingDataToRead() {
    if (!TSocket::isOpen()) {
        return false;
    }
    Handshake();
    return SSL_pending(m_ssl) > 0 || TSocket::hasPendingDataToRead();
}

size_t TETSSLSocket::UnreadApplicationBytes() {
    if (m_ssl == nullptr || !TSocket::isOpen()) {
        return 0;
    }
    if (SSL_pending(m_ssl) > 0) {
        return static_cast<size_t>(SSL_pending(m_ssl));
    }
    const int fd = getSocketFD();
    pollfd state{fd, POLLIN, 0};
    if (poll(&state, 1, 0) <= 0 || (state.revents & POLLIN) == 0) {
        return 0;
    }
    // The peek must not wait for the rest of a record, nor take the connection's socket time-out.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        return 0;
    }
    const QuietBrokenPipe quiet;
    ERR_clear_error();
    uint8_t byte = 0;
    const int peeked = SSL_peek(m_ssl, &byte, 1);
    ERR_clear_error();
    fcntl(fd, F_SETFL, flags);
    return peeked > 0 ? static_cast<size_t>(std::max(SSL_pending(m_ssl), 1)) : 0;
}

uint32_t TETSSLSocket::read(uint8_t* buffer, uint32_t length) {
    Handshake();
    // A read may write too (a key update, an alert).
    const QuietBrokenPipe quiet;
    const int asked = static_cast<int>(std::min<uint32_t>(length, INT32_MAX));
    const int attempts = std::max(maxRecvRetries_, 1);
    for (int attempt = 1;; ++attempt) {
        ERR_clear_error();
        const int result = SSL_read(m_ssl, buffer, asked);
        if (result > 0) {
            return static_cast<uint32_t>(result);
        }
        const int saved = errno;
        const int error = SSL_get_error(m_ssl, result);
        if (error == SSL_ERROR_ZERO_RETURN) {
            return 0;
        }
        if (error == SSL_ERROR_SYSCALL && ERR_peek_error() == 0 && saved == EINTR && attempt < attempts) {
            continue;
        }
        if (error == SSL_ERROR_SYSCALL && ERR_peek_error() == 0 &&
            (saved == EAGAIN || saved == EWOULDBLOCK)) {
            throw TTransportException(TTransportException::TIMED_OUT,
                                      "SSL_read: " + TETSSLContext::ErrorText(saved));
        }
        throw TSSLException("SSL_read: " + TETSSLContext::ErrorText(saved));
    }
}

void TETSSLSocket::write(const uint8_t* buffer, uint32_t length) {
    uint32_t written = 0;
    while (written < length) {
        written += write_partial(buffer + written, length - written);
    }
}

uint32_t TETSSLSocket::write_partial(const uint8_t* buffer, uint32_t length) {
    Handshake();
    if (length == 0) {
        return 0;
    }
    ERR_clear_error();
    const QuietBrokenPipe quiet;
    const int result = SSL_write(m_ssl, buffer, static_cast<int>(std::min<uint32_t>(length, INT32_MAX)));
    if (result <= 0) {
        const int saved = errno;
        if (ERR_peek_error() == 0 && (saved == EPIPE || saved == ECONNRESET)) {
            // The server closed the connection, often right after an alert that says why (a client
            // certificate it requires): reading takes that alert in, for the error to name it.
            uint8_t byte = 0;
            if (SSL_read(m_ssl, &byte, 1) <= 0 && ERR_peek_error() != 0) {
                throw TSSLException("SSL_write: " + TETSSLContext::ErrorText(saved));
            }
            ERR_clear_error();
        }
        throw TSSLException("SSL_write: " + TETSSLContext::ErrorText(saved));
    }
    return static_cast<uint32_t>(result);
}

void TETSSLSocket::flush() {
    if (m_ssl == nullptr) {
        return;
    }
    Handshake();
    BIO* channel = SSL_get_wbio(m_ssl);
    if (channel == nullptr) {
        throw TSSLException("SSL_get_wbio returns NULL");
    }
    const QuietBrokenPipe quiet;
    if (BIO_flush(channel) != 1) {
        throw TSSLException("BIO_flush: " + TETSSLContext::ErrorText(errno));
    }
}

void TETSSLSocket::Handshake() {
    if (!TSocket::isOpen()) {
        throw TTransportException(TTransportException::NOT_OPEN);
    }
    if (m_ssl != nullptr) {
        return;
    }
    ERR_clear_error();
    SSL* ssl = SSL_new(m_context->Get());
    if (ssl == nullptr) {
        throw TSSLException("SSL_new: " + TETSSLContext::ErrorText(errno));
    }
    m_ssl = ssl;
    m_acceptedSelfSigned = false;
    m_acceptedVerifyError = false;
    try {
        ConfigureConnection();
        const QuietBrokenPipe quiet;
        const int result = SSL_connect(m_ssl);
        if (result <= 0) {
            const int saved = errno;
            throw TSSLException("SSL_connect: " + TETSSLContext::ErrorText(saved));
        }
        authorize();
    } catch (...) {
        // A half-made OpenSSL connection is never reused: the next use starts the handshake afresh.
        SSL_free(m_ssl);
        m_ssl = nullptr;
        throw;
    }
}

void TETSSLSocket::ConfigureConnection() {
    SSL_set_ex_data(m_ssl, SocketIndex(), this);
    if (SSL_set_fd(m_ssl, getSocketFD()) != 1) {
        throw TSSLException("SSL_set_fd: " + TETSSLContext::ErrorText(errno));
    }
    const std::string& host = getHost();
    const bool isAddress = IsIpAddress(host);
    if (!isAddress && !host.empty()) {
        SSL_set_tlsext_host_name(m_ssl, host.c_str());
    }
    if (m_settings->m_isAllowCommonNameMismatch) {
        Warn("ConfigureConnection",
             "The server's certificate is not checked against the host name (CAIssuedCertNamesMismatch).");
        return;
    }
    X509_VERIFY_PARAM* parameters = SSL_get0_param(m_ssl);
    X509_VERIFY_PARAM_set_hostflags(parameters, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    const int named = isAddress ? X509_VERIFY_PARAM_set1_ip_asc(parameters, host.c_str())
                                : X509_VERIFY_PARAM_set1_host(parameters, host.c_str(), host.size());
    if (named != 1) {
        throw TSSLException("cannot check the server's certificate against the host name " + host);
    }
}

int TETSSLSocket::VerifyCallback(int preverified, X509_STORE_CTX* store) {
    if (preverified == 1) {
        return 1;
    }
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* socket = ssl != nullptr ? static_cast<TETSSLSocket*>(SSL_get_ex_data(ssl, SocketIndex())) : nullptr;
    return socket != nullptr && socket->AcceptVerifyError(X509_STORE_CTX_get_error(store)) ? 1 : 0;
}

bool TETSSLSocket::AcceptVerifyError(int error) {
    if (!m_settings->m_isAllowSelfSignedCerts) {
        return false;
    }
    switch (error) {
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
        Warn("RectifyError", error == X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT
                                 ? "SSL verify error: X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT accepted "
                                   "(AllowSelfSignedServerCert)."
                                 : "SSL verify error: X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN accepted "
                                   "(AllowSelfSignedServerCert).");
        m_acceptedSelfSigned = true;
        m_acceptedVerifyError = true;
        return true;
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        // A self-signed certificate, once allowed, is taken whatever names it carries.
        return m_acceptedSelfSigned;
    default:
        return false;
    }
}

void TETSSLSocket::authorize() {
    const long result = SSL_get_verify_result(m_ssl);
    if (result != X509_V_OK && !m_acceptedVerifyError) {
        throw TSSLException(std::string("SSL_get_verify_result(), ") + X509_verify_cert_error_string(result));
    }
    if (SSL_get0_peer_certificate(m_ssl) == nullptr) {
        throw TSSLException("authorize: required certificate not present");
    }
}

void TETSSLSocket::Warn(const char* functionName, const char* message) {
    if (m_logger != nullptr && m_logger->GetLogLevel() >= Support::LOG_WARNING) {
        m_logger->LogWarning("Orvex::ThriftExtension", "TETSSLSocket", functionName, "%s", message);
    }
}

}  // namespace Orvex::ThriftExtension
