#include "Driver/ThriftExtension/TEStreamGuard.h"

#include <thrift/transport/TSocket.h>

#include "Driver/ThriftExtension/TEBufferedTransport.h"

namespace Orvex::ThriftExtension {

TEStreamGuard::TEStreamGuard(std::shared_ptr<apache::thrift::transport::TSocket> socket,
                             std::shared_ptr<apache::thrift::transport::TTransport> input)
    : m_socket(std::move(socket)), m_input(std::move(input)) {}

void TEStreamGuard::Close() noexcept {
    if (m_socket == nullptr) {
        return;
    }
    try {
        m_socket->close();
    } catch (...) {
        // A socket that cannot even be closed is no more usable than a closed one.
    }
}

bool TEStreamGuard::HasUnreadBytes() const {
    const auto* buffered = dynamic_cast<const TEBufferedTransport*>(m_input.get());
    return buffered != nullptr && buffered->HasUnreadBytes();
}

}  // namespace Orvex::ThriftExtension
