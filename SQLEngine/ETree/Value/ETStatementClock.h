// ETStatementClock: the one clock reading that an execution's date and time functions share, so that
// every CURRENT_TIMESTAMP, NOW and CURTIME of one statement names one instant, whenever each is opened.
#pragma once

#include <cstdint>
#include <ctime>

namespace Orvex::SQLEngine {

// One reading of the clock: the local broken-down time in whole seconds and the milliseconds of the
// same instant, so that the two never straddle a second.
struct ETClockReading {
    std::tm local{};
    uint32_t milliseconds = 0;

    static ETClockReading Now();
};

class ETStatementClock {
public:
    // When an execution starts.
    void Read() {
        m_reading = ETClockReading::Now();
        m_read = true;
    }
    // The reading of the execution under way; a tree evaluated outside any execution reads the clock
    // then.
    const ETClockReading& Get() {
        if (!m_read) {
            Read();
        }
        return m_reading;
    }

private:
    ETClockReading m_reading;
    bool m_read = false;
};

}  // namespace Orvex::SQLEngine
