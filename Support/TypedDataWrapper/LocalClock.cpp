#include "Support/TypedDataWrapper/LocalClock.h"

#include <atomic>
#include <ctime>

namespace Orvex::Support {
namespace {

// One word, so a reader never sees half of a date being fixed; 0 means "not fixed".
std::atomic<uint64_t> g_fixedDate{0};

constexpr uint64_t kFixedFlag = uint64_t{1} << 48;

}  // namespace

void LocalClock::GetLocalDate(int16_t& out_year, uint16_t& out_month, uint16_t& out_day) {
    const uint64_t fixed = g_fixedDate.load(std::memory_order_acquire);
    if (fixed != 0) {
        out_year = static_cast<int16_t>(static_cast<uint16_t>(fixed >> 32));
        out_month = static_cast<uint16_t>((fixed >> 16) & 0xFFFF);
        out_day = static_cast<uint16_t>(fixed & 0xFFFF);
        return;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    out_year = static_cast<int16_t>(local.tm_year + 1900);
    out_month = static_cast<uint16_t>(local.tm_mon + 1);
    out_day = static_cast<uint16_t>(local.tm_mday);
}

void LocalClock::FixLocalDate(int16_t in_year, uint16_t in_month, uint16_t in_day) {
    const uint64_t packed = kFixedFlag | (uint64_t{static_cast<uint16_t>(in_year)} << 32) |
                            (uint64_t{in_month} << 16) | uint64_t{in_day};
    g_fixedDate.store(packed, std::memory_order_release);
}

void LocalClock::ReleaseLocalDate() {
    g_fixedDate.store(0, std::memory_order_release);
}

}  // namespace Orvex::Support
