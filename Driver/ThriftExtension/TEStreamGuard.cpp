#include "Driver/ThriftExtension/TEStreamGuard.h"

#include <sys/ioctl.h>

#include <thrift/protocol/TProtocol.h>
#include <thrift/transport/TSocket.h>

#include "Driver/ThriftExtension/TEBufferedTransport.h"
#include "Driver/ThriftExtension/TEHttpTransport.h"
#include "Driver/ThriftExtension/TEReplyCheckingProtocol.h"
#include "Driver/ThriftExtension/TETSSLSocket.h"
#include "Driver/ThriftExtension/TEUtils.h"

namespace Orvex::ThriftExtension {

using apache::thrift::transport::TTransportException;

TEStreamGuard::TEStreamGuard(std::shared_ptr<apache::thrift::transport::TSocket> socket,
                             std::shared_ptr<apache::thrift::protocol::TProtocol> input)
    : m_socket(std::move(socket)),
      m_input(std::move(input)),
      m_checking(dynamic_cast<const TEReplyCheckingProtocol*>(m_input.get())),
      m_tls(dynamic_cast<TETSSLSocket*>(m_socket.get())) {}

bool TEStreamGuard::ReplyBegun() const {
    return m_checking == nullptr || m_checking->ReplyBegun();
}

void TEStreamGuard::CheckBeforeCall() {
    if (m_socket == nullptr) {
        return;
    }
    // The socket's own: a TLS socket says it is not open until its handshake, which runs on first use.
    if (!m_socket->TSocket::isOpen()) {
        throw TTransportException(TTransportException::NOT_OPEN,
                                  m_closedBecause.empty() ? "The connection is closed" : m_closedBecause);
    }
    CloseOnTrailingBytes(BufferedBytes() + ArrivedBytes());
    if (!m_socket->TSocket::isOpen()) {
        throw TTransportException(TTransportException::NOT_OPEN, m_closedBecause);
    }
    if (TEUtils::PeerClosed(*m_socket)) {
        Close("The server closed the connection");
        throw TTransportException(TTransportException::NOT_OPEN, m_closedBecause);
    }
}

void TEStreamGuard::Close(const std::string& reason) noexcept {
    if (m_socket == nullptr) {
        return;
    }
    try {
        m_closedBecause = reason;
        m_socket->close();
    } catch (...) {
        // A socket that cannot even be closed is no more usable than a closed one.
    }
}

void TEStreamGuard::CloseOnTrailingBytes(size_t count) {
    if (count == 0) {
        return;
    }
    const std::string call = m_checking != nullptr ? m_checking->LastCall() : std::string();
    Close("The server sent " + std::to_string(count) + " bytes after its reply" +
          (call.empty() ? std::string() : " to " + call));
}

size_t TEStreamGuard::ArrivedBytes() const {
    if (m_tls != nullptr) {
        return m_tls->UnreadApplicationBytes();
    }
    int waiting = 0;
    return ioctl(m_socket->getSocketFD(), FIONREAD, &waiting) == 0 && waiting > 0
               ? static_cast<size_t>(waiting)
               : 0;
}

size_t TEStreamGuard::BufferedBytes() const {
    if (m_input == nullptr) {
        return 0;
    }
    const apache::thrift::transport::TTransport* transport = m_input->getTransport().get();
    if (const auto* buffered = dynamic_cast<const TEBufferedTransport*>(transport)) {
        return buffered->UnreadBytes();
    }
    if (const auto* http = dynamic_cast<const TEHttpTransport*>(transport)) {
        return http->UnreadBytes();
    }
    return 0;
}

}  // namespace Orvex::ThriftExtension
