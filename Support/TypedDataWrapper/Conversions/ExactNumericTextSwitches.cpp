#include "Support/TypedDataWrapper/Conversions/ExactNumericTextSwitches.h"

#include <atomic>

namespace Orvex::Support {

namespace {

// Relaxed is enough: the switches are written before any conversion thread starts.
std::atomic<bool> s_leadingZero{false};
std::atomic<bool> s_zeroAsSingleDigit{true};

}  // namespace

bool GetExactNumericLeadingZero() {
    return s_leadingZero.load(std::memory_order_relaxed);
}

void SetExactNumericLeadingZero(bool in_isOn) {
    s_leadingZero.store(in_isOn, std::memory_order_relaxed);
}

bool GetExactNumericZeroAsSingleDigit() {
    return s_zeroAsSingleDigit.load(std::memory_order_relaxed);
}

void SetExactNumericZeroAsSingleDigit(bool in_isOn) {
    s_zeroAsSingleDigit.store(in_isOn, std::memory_order_relaxed);
}

void SetExactNumericSwitchesFromProperties(uint32_t in_leadingZeroProperty,
                                           uint32_t in_zeroAsSingleDigitProperty) {
    SetExactNumericLeadingZero(in_leadingZeroProperty == 1);
    SetExactNumericZeroAsSingleDigit(in_zeroAsSingleDigitProperty == 1);
}

}  // namespace Orvex::Support
