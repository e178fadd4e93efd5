#include "Support/TypedDataWrapper/FormatIntervalLeadingField.h"

#include <atomic>
#include <cstring>

#include "Support/NumberConversionInvalidDataException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {

namespace {

// Relaxed is enough: the switch is written before any conversion thread starts.
std::atomic<bool> s_zeroPadding{false};

[[noreturn]] void FormatIntervalLeadingFieldThrowNoRoom() {
    throw NumberConversionInvalidDataException(orvex_wstring("NumToStrConvFailed"));
}

}  // namespace

char* FormatIntervalLeadingField(uint32_t in_value, bool in_isNegative, uint64_t in_leadingPrecision,
                                 char* in_buffer, uint16_t in_length) {
    char* first = NumberConverter::ConvertUInt32ToCharArray(in_value, in_length, in_buffer);
    const uint64_t digits = static_cast<uint64_t>(in_buffer + in_length - 1 - first);
    const bool pad = GetIntervalLeadingZeroPadding() && digits < in_leadingPrecision;
    const uint64_t zeros = pad ? in_leadingPrecision - digits : 0;
    const uint64_t room = static_cast<uint64_t>(first - in_buffer);
    // Callers size the buffer for the precision, but a value with more digits than its precision
    // or a short buffer must not push the sign or the zeros in front of it.
    if (zeros + (in_isNegative ? 1 : 0) > room) {
        FormatIntervalLeadingFieldThrowNoRoom();
    }
    first -= zeros;
    std::memset(first, '0', zeros);
    if (in_isNegative) {
        *--first = '-';
    }
    return first;
}

bool GetIntervalLeadingZeroPadding() {
    return s_zeroPadding.load(std::memory_order_relaxed);
}

void SetIntervalLeadingZeroPadding(bool in_isOn) {
    s_zeroPadding.store(in_isOn, std::memory_order_relaxed);
}

}  // namespace Orvex::Support
