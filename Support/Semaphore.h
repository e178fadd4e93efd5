// Semaphore: a counting semaphore (0 to 0x7fffffff) that worker threads wait on.
#pragma once

#include <cstdint>

#include <semaphore.h>

namespace Orvex::Support {

class Semaphore {
public:
    static constexpr uint32_t MAX_COUNT = 0x7fffffffu;

    // Throw SupportException "ErrSemaphoreInit" with the system's text, or "ErrSemaphoreMaxValue" for an
    // initial count above MAX_COUNT.
    Semaphore();
    explicit Semaphore(uint32_t initialCount);
    ~Semaphore();
    Semaphore(const Semaphore&) = delete;
    Semaphore& operator=(const Semaphore&) = delete;

    // Throws SupportException "ErrSemaphoreMaxValue" when the count is already at its maximum.
    void Post();
    // Waits without limit; false only when the wait itself failed, never because of a signal.
    bool Wait();
    // false on time-out or failure; 0 milliseconds behaves as TryWait.
    bool TimedWait(uint32_t milliseconds);
    bool TryWait();

private:
    sem_t m_semaphore;
};

}  // namespace Orvex::Support
