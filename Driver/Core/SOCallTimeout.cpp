#include "Driver/Core/SOCallTimeout.h"

#include <algorithm>
#include <cstdint>

#include <thrift/transport/TSocket.h>
#include <thrift/transport/TTransportException.h>

namespace Orvex::SparkODBC {

namespace {

// The innermost scope of the thread: each thread's calls follow their own statement's or connect's
// time-out, whatever other threads of the connection do.
thread_local SOCallTimeout* t_current = nullptr;

}  // namespace

SOCallTimeout::SOCallTimeout(Clock::time_point deadline, bool shortCalls)
    : m_deadline(deadline), m_shortCalls(shortCalls), m_outer(t_current) {
    if (m_outer != nullptr) {
        m_deadline = std::min(m_deadline, m_outer->m_deadline);
        m_shortCalls = m_shortCalls || m_outer->m_shortCalls;
    }
    t_current = this;
}

SOCallTimeout::~SOCallTimeout() {
    t_current = m_outer;
}

int SOCallTimeout::SocketMilliseconds(int connectionMilliseconds, bool shortCall) {
    const SOCallTimeout* scope = t_current;
    int milliseconds = connectionMilliseconds;
    if (milliseconds <= 0 && (shortCall || (scope != nullptr && scope->m_shortCalls))) {
        milliseconds = SHORT_CALL_MILLISECONDS;
    }
    if (scope == nullptr || scope->m_deadline == Clock::time_point::max()) {
        return std::max(milliseconds, 0);
    }
    // Rounded up, so that a wait the socket ends has reached the deadline and Expired says so.
    const int64_t left =
        std::chrono::ceil<std::chrono::milliseconds>(scope->m_deadline - Clock::now()).count();
    const int bound = static_cast<int>(std::clamp<int64_t>(left, 1, INT32_MAX));
    return milliseconds <= 0 ? bound : std::min(milliseconds, bound);
}

bool SOCallTimeout::Expired() {
    const SOCallTimeout* scope = t_current;
    return scope != nullptr && scope->m_deadline != Clock::time_point::max() &&
           Clock::now() >= scope->m_deadline;
}

void SOCallTimeout::PrepareCall(apache::thrift::transport::TSocket* socket, int connectionMilliseconds,
                                bool shortCall) {
    using apache::thrift::transport::TTransportException;
    if (Expired()) {
        throw TTransportException(TTransportException::TIMED_OUT,
                                  "The call's time-out ended before it was sent");
    }
    if (socket != nullptr) {
        const int milliseconds = SocketMilliseconds(connectionMilliseconds, shortCall);
        socket->setRecvTimeout(milliseconds);
        socket->setSendTimeout(milliseconds);
    }
}

}  // namespace Orvex::SparkODBC
