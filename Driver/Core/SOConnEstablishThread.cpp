#include "Driver/Core/SOConnEstablishThread.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "Driver/Core/SOCallTimeout.h"
#include "Driver/Core/SOConnection.h"
#include "Support/CriticalSectionLock.h"

namespace Orvex::SparkODBC {

namespace {

constexpr int32_t SO_CONN_ESTABLISH_THREAD_DRIVER_COMPONENT_ID = 100;

// What is left until the deadline, rounded up; a wait too long for 32 bits of milliseconds waits as
// long as those allow, rather than wrapping round to a short wait.
uint32_t MillisecondsUntil(std::chrono::steady_clock::time_point deadline) {
    const int64_t left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return static_cast<uint32_t>(std::clamp<int64_t>(left, 0, UINT32_MAX));
}

}  // namespace

SOConnEstablishThread::SOConnEstablishThread(SOConnection& connection,
                                             std::chrono::steady_clock::time_point deadline,
                                             Support::ErrorException expired)
    : m_connection(connection), m_deadline(deadline), m_expired(std::move(expired)) {}

SOConnEstablishThread::~SOConnEstablishThread() {
    try {
        Stop();
        Join();
    } catch (...) {
        // Joining fails only when the thread would join itself, which the connection never does.
    }
}

void SOConnEstablishThread::EstablishAndWait() {
    Start();
    if (!m_finished.TimedWait(MillisecondsUntil(m_deadline))) {
        // Freeing the connection would wait for the thread anyway: what it then meets is told as it is.
        if (!m_watch.Waiting() && !m_watch.Failed()) {
            throw m_expired;
        }
        m_finished.Wait();
        if (!m_watch.Failed()) {
            throw m_expired;
        }
    }
    Support::CriticalSectionLock lock(m_lock);
    if (m_isDone) {
        return;
    }
    if (m_error) {
        throw Support::ErrorException(*m_error);
    }
    throw Support::ErrorException(Support::DIAG_GENERAL_ERROR, SO_CONN_ESTABLISH_THREAD_DRIVER_COMPONENT_ID,
                                  u"QuarnConnFailedWithUnknownError");
}

bool SOConnEstablishThread::FailedInUnboundedWait() const {
    return m_watch.Failed();
}

void SOConnEstablishThread::Run() {
    try {
        // The sockets of the establishment give up when the application does, so that joining the
        // thread afterwards is not left waiting on them; the waits nothing gives up are watched.
        const SOCallTimeout bound(m_deadline, true);
        const ThriftExtension::TEUnboundedWait::Watching watching(m_watch);
        m_connection.Establish();
        Support::CriticalSectionLock lock(m_lock);
        m_isDone = true;
    } catch (const Support::ErrorException& error) {
        Support::CriticalSectionLock lock(m_lock);
        m_error.reset(new Support::ErrorException(error));
    } catch (...) {
        // Reported to the waiting side as an unknown failure.
    }
    m_finished.Post();
}

}  // namespace Orvex::SparkODBC
