// SOConnEstablishThread: runs a connection's establishment on a thread of its own, so that the
// connecting application can give up when the connect's time-out ends.
#pragma once

#include <chrono>

#include "Driver/ThriftExtension/TEUnboundedWait.h"
#include "Support/AutoPtr.h"
#include "Support/CriticalSection.h"
#include "Support/ErrorException.h"
#include "Support/Semaphore.h"
#include "Support/Thread.h"

namespace Orvex::SparkODBC {

class SOConnection;

class SOConnEstablishThread : public Support::Thread {
public:
    // The connection is borrowed and must outlive the thread. The establishment's calls are short ones
    // (SOCallTimeout) and wait no later than the deadline; `expired` is the error of running out of time.
    SOConnEstablishThread(SOConnection& connection, std::chrono::steady_clock::time_point deadline,
                          Support::ErrorException expired);
    // Waits for the establishment to end: a server call in progress is never cut off.
    ~SOConnEstablishThread() override;

    // Starts the thread and waits for it until the deadline, or past it while the establishment waits
    // where no deadline acts (TEUnboundedWait). Throws `expired` when the time runs out, a copy of the
    // establishment's own ErrorException when it failed with one (one that failed in such a wait past
    // the deadline too), and "QuarnConnFailedWithUnknownError" when it failed otherwise.
    void EstablishAndWait();

    // Whether the establishment failed in a wait no deadline acts on: its own error stands then, although
    // the deadline passed meanwhile.
    bool FailedInUnboundedWait() const;

protected:
    void Run() override;

private:
    SOConnection& m_connection;
    Support::Semaphore m_finished;
    // Guards the outcome: the thread writes it, the waiting side reads it.
    Support::CriticalSection m_lock;
    Support::AutoPtr<Support::ErrorException> m_error;
    std::chrono::steady_clock::time_point m_deadline;
    Support::ErrorException m_expired;
    ThriftExtension::TEUnboundedWait::Watch m_watch;
    bool m_isDone = false;
};

}  // namespace Orvex::SparkODBC
