#include "Support/Semaphore.h"

#include <cerrno>
#include <ctime>

#include "Support/GetLastErrorText.h"
#include "Support/SupportException.h"

namespace Orvex::Support {

namespace {

[[noreturn]] void ThrowInitFailed(int errorNumber) {
    throw SupportException(SupportError(SE_ERR_SEMAPHORE_INIT), {GetLastErrorText(errorNumber)});
}

}  // namespace

Semaphore::Semaphore() : Semaphore(0) {}

Semaphore::Semaphore(uint32_t initialCount) {
    if (initialCount > MAX_COUNT) {
        throw SupportException(SupportError(SE_ERR_SEMAPHORE_MAX_VALUE));
    }
    if (sem_init(&m_semaphore, 0, initialCount) != 0) {
        ThrowInitFailed(errno);
    }
}

Semaphore::~Semaphore() {
    sem_destroy(&m_semaphore);
}

void Semaphore::Post() {
    if (sem_post(&m_semaphore) != 0) {
        // EOVERFLOW is the only failure of a valid semaphore.
        throw SupportException(SupportError(SE_ERR_SEMAPHORE_MAX_VALUE));
    }
}

bool Semaphore::Wait() {
    while (sem_wait(&m_semaphore) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool Semaphore::TimedWait(uint32_t milliseconds) {
    if (milliseconds == 0) {
        return TryWait();
    }
    // A monotonic deadline: a change of the wall clock must not stretch or cut the wait.
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += static_cast<time_t>(milliseconds / 1000);
    deadline.tv_nsec += static_cast<long>(milliseconds % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    while (sem_clockwait(&m_semaphore, CLOCK_MONOTONIC, &deadline) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

bool Semaphore::TryWait() {
    while (sem_trywait(&m_semaphore) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

}  // namespace Orvex::Support
