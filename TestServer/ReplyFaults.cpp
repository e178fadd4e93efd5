#include "TestServer/ReplyFaults.h"

#include <poll.h>

#include <chrono>
#include <utility>

#include <thrift/transport/TSocket.h>

namespace Orvex::TestServer {

ReplyFaults::ReplyFaults(std::shared_ptr<CommandLine> commandLine,
                         std::shared_ptr<apache::thrift::transport::TTransport> client)
    : m_commandLine(std::move(commandLine)), m_client(std::move(client)) {}

void ReplyFaults::Arm(const Fault& fault) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_armed = fault;
}

Fault ReplyFaults::Take(const std::string& call) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_armed.kind != Fault::Kind::None && m_armed.call == call) {
            return std::exchange(m_armed, Fault());
        }
    }
    const Fault& wide = m_commandLine->fault;
    if (!wide.IsReplyFault() || wide.call != call) {
        return Fault();
    }
    int64_t left = m_commandLine->left.load();
    while (left != 0) {
        if (left < 0 || m_commandLine->left.compare_exchange_weak(left, left - 1)) {
            return wide;
        }
    }
    return Fault();
}

void ReplyFaults::Stall(int64_t milliseconds) const {
    auto* socket = dynamic_cast<apache::thrift::transport::TSocket*>(m_client.get());
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now).count();
        // The client sends nothing while it waits, so a readable socket means it has closed.
        pollfd state{socket != nullptr ? socket->getSocketFD() : -1, POLLIN | POLLRDHUP, 0};
        if (::poll(&state, 1, static_cast<int>(std::min<int64_t>(left, 50))) > 0 && socket != nullptr) {
            return;
        }
    }
}

}  // namespace Orvex::TestServer
