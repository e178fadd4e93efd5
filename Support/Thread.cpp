#include "Support/Thread.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <system_error>

#include "Support/CriticalSectionLock.h"
#include "Support/IThreadListener.h"
#include "Support/ProductException.h"

namespace Orvex::Support {

Thread::Thread(IThreadListener* listener) : m_listener(listener) {}

Thread::~Thread() {
    try {
        Join();
    } catch (...) {
        // A destructor must not throw; a thread that cannot be joined is left to run detached rather
        // than terminating the process.
        std::lock_guard<std::mutex> guard(m_joinMutex);
        if (m_handle.joinable()) {
            m_handle.detach();
        }
    }
}

void Thread::Start() {
    {
        CriticalSectionLock lock(m_lock);
        if (m_started) {
            throw ProductException("ThreadAlreadyStarted");
        }
    }
    // Collect an earlier body (returned, or asked to stop) before its handle is replaced. Not under the
    // lock: that body needs it to clear the started flag on its way out.
    Join();
    CriticalSectionLock lock(m_lock);
    {
        std::lock_guard<std::mutex> guard(m_joinMutex);
        // Another Start won the race while this one was joining.
        if (m_started || m_joining || m_handle.joinable()) {
            throw ProductException("ThreadAlreadyStarted");
        }
        try {
            m_handle = std::thread(&Thread::ThreadProc, this);
        } catch (const std::system_error&) {
            throw ProductException("ThreadCreationFailed");
        }
    }
    // Set while the lock is held, so a body that returns at once clears it only afterwards.
    m_started = true;
}

void Thread::ThreadProc() {
    try {
        Run();
    } catch (...) {
        // Nobody could catch it here: the body records its own failures.
    }
    {
        CriticalSectionLock lock(m_lock);
        m_started = false;
    }
    if (m_listener != nullptr) {
        m_listener->OnThreadExit();
    }
}

void Thread::Join() {
    std::unique_lock<std::mutex> guard(m_joinMutex);
    // A second joiner waits for the first one instead of returning while the thread still runs.
    m_joinDone.wait(guard, [this] { return !m_joining; });
    if (!m_handle.joinable()) {
        return;
    }
    if (m_handle.get_id() == std::this_thread::get_id()) {
        throw ProductException("ThreadWaitFailed");
    }
    m_joining = true;
    std::thread handle = std::move(m_handle);
    guard.unlock();
    bool failed = false;
    try {
        handle.join();
    } catch (const std::system_error&) {
        failed = true;
    }
    guard.lock();
    if (failed) {
        m_handle = std::move(handle);
    }
    m_joining = false;
    m_joinDone.notify_all();
    if (failed) {
        throw ProductException("ThreadWaitFailed");
    }
}

void Thread::Stop() {
    CriticalSectionLock lock(m_lock);
    if (m_started) {
        OnStop();
        m_started = false;
    }
}

uint32_t Thread::GetCurrentThreadId() {
    return static_cast<uint32_t>(::syscall(SYS_gettid));
}

}  // namespace Orvex::Support
