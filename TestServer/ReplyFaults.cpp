#include "TestServer/ReplyFaults.h"

#include <utility>

namespace Orvex::TestServer {

ReplyFaults::ReplyFaults(std::shared_ptr<CommandLine> commandLine) : m_commandLine(std::move(commandLine)) {}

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

}  // namespace Orvex::TestServer
