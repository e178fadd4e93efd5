// LocalClock: today's date on the machine's local calendar, the one source every "today" is read from.
#pragma once

#include <cstdint>

namespace Orvex::Support {

class LocalClock {
public:
    LocalClock() = delete;

    // Safe from any thread; the zone is the process's TZ.
    static void GetLocalDate(int16_t& out_year, uint16_t& out_month, uint16_t& out_day);

    // Makes every later GetLocalDate answer the given date until ReleaseLocalDate, so tests can pin
    // "today" (midnight included) without depending on when they run.
    static void FixLocalDate(int16_t in_year, uint16_t in_month, uint16_t in_day);
    static void ReleaseLocalDate();
};

}  // namespace Orvex::Support
