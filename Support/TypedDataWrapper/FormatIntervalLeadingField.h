// FormatIntervalLeadingField: the leading field of an interval as text, zero-padded to the leading
// precision when the process-wide padding switch is on.
#pragma once

#include <cstdint>

namespace Orvex::Support {

// Writes the field right-aligned into in_buffer, with its NUL at in_buffer[in_length - 1], and returns
// its first character (the "-" of a negative value). With padding on, zeros fill the digits up to
// in_leadingPrecision. Throws NumberConversionInvalidDataException "NumToStrConvFailed" when the text
// does not fit; nothing is written in front of the buffer.
char* FormatIntervalLeadingField(uint32_t in_value, bool in_isNegative, uint64_t in_leadingPrecision,
                                 char* in_buffer, uint16_t in_length);

// Set once at driver start-up, before the first conversion; off unless set.
bool GetIntervalLeadingZeroPadding();
void SetIntervalLeadingZeroPadding(bool in_isOn);

}  // namespace Orvex::Support
