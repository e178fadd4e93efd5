#include "Support/TypedDataWrapper/Conversions/DatetimeTextSwitches.h"

#include <atomic>

namespace Orvex::Support {
namespace {

std::atomic<bool> g_timeZeroFraction{false};
std::atomic<bool> g_timestampZeroFraction{false};

}  // namespace

bool GetTimeZeroFractionWritten() {
    return g_timeZeroFraction.load(std::memory_order_relaxed);
}

void SetTimeZeroFractionWritten(bool in_isOn) {
    g_timeZeroFraction.store(in_isOn, std::memory_order_relaxed);
}

bool GetTimestampZeroFractionWritten() {
    return g_timestampZeroFraction.load(std::memory_order_relaxed);
}

void SetTimestampZeroFractionWritten(bool in_isOn) {
    g_timestampZeroFraction.store(in_isOn, std::memory_order_relaxed);
}

}  // namespace Orvex::Support
