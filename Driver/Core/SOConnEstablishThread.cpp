#include "Driver/Core/SOConnEstablishThread.h"

#include <algorithm>

#include "Driver/Core/SOConnection.h"
#include "Support/CriticalSectionLock.h"

namespace Orvex::SparkODBC {

namespace {

constexpr int32_t SO_CONN_ESTABLISH_THREAD_DRIVER_COMPONENT_ID = 100;

// A time-out in seconds that does not fit 32 bits of milliseconds waits as long as those allow,
// rather than wrapping round to a short wait.
uint32_t ToMilliseconds(int32_t seconds) {
    const uint64_t milliseconds = static_cast<uint64_t>(std::max(seconds, 0)) * 1000;
    return static_cast<uint32_t>(std::min<uint64_t>(milliseconds, UINT32_MAX));
}

}  // namespace

SOConnEstablishThread::SOConnEstablishThread(SOConnection& connection, int32_t timeoutSeconds,
                                             Support::SQLState expired)
    : m_connection(connection), m_timeoutMs(ToMilliseconds(timeoutSeconds)), m_expired(expired) {}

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
    if (!m_finished.TimedWait(m_timeoutMs)) {
        throw Support::ErrorException(m_expired, SO_CONN_ESTABLISH_THREAD_DRIVER_COMPONENT_ID,
                                      u"QuarnConnTimeoutError");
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

void SOConnEstablishThread::Run() {
    try {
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
