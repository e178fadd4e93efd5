// Thread: the base of every thread the driver starts itself.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "Support/CriticalSection.h"

namespace Orvex::Support {

class IThreadListener;

// A derived class whose Run uses its own members must call Join (after Stop, if Run waits for it) in its
// own destructor: by the time ~Thread runs those members are gone, and so is the derived Run.
class Thread {
public:
    // The listener is not owned and may be null.
    explicit Thread(IThreadListener* listener = nullptr);
    // Joins the thread.
    virtual ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Throws ProductException "ThreadAlreadyStarted" while the body runs, "ThreadCreationFailed" when
    // the system refuses a thread.
    void Start();
    // Waits without limit for the body to end; every caller waits, whichever joins first. No effect when
    // never started or already joined. Throws ProductException "ThreadWaitFailed" when the wait fails
    // (as when the thread joins itself).
    void Join();
    // Asks a running body to finish (OnStop) and clears the started flag; never waits.
    void Stop();

    static uint32_t GetCurrentThreadId();

protected:
    // Exceptions escaping it are discarded: record failures where the owner will look.
    virtual void Run() = 0;
    // Called with the thread's lock held, so it must only signal the body, never wait for it.
    virtual void OnStop() {}

private:
    void ThreadProc();

    CriticalSection m_lock;  // the started flag
    bool m_started = false;
    IThreadListener* m_listener;

    std::mutex m_joinMutex;  // the handle and the joining flag
    std::condition_variable m_joinDone;
    std::thread m_handle;
    bool m_joining = false;
};

}  // namespace Orvex::Support
