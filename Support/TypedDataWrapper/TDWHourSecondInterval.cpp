// TDWHourSecondInterval: its constructors and static check; the rest is shared (TDWIntervalOperations).
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"

namespace Orvex::Support {

TDWHourSecondInterval::TDWHourSecondInterval(uint32_t in_hour, uint32_t in_minute, uint32_t in_second,
                                             uint32_t in_fraction, bool in_isNegative)
    : Hour(in_hour), Minute(in_minute), Second(in_second), Fraction(in_fraction), IsNegative(in_isNegative) {
    CheckNewValue();
}

TDWHourSecondInterval::TDWHourSecondInterval(const char* in_text, size_t in_length, bool in_throwOnError) {
    Parse(in_text, in_length, in_throwOnError);
}

TDWHourSecondInterval::TDWHourSecondInterval(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWHourSecondInterval::TDWHourSecondInterval(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWHourSecondInterval::TDWHourSecondInterval(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWHourSecondInterval::TDWHourSecondInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision,
                                             uint32_t in_fractionalPrecision, bool in_throwOnError) {
    ParseText(in_text, in_leadingPrecision, in_fractionalPrecision, in_throwOnError);
}

bool TDWHourSecondInterval::IsValidValue(uint32_t in_hour, uint32_t in_minute, uint32_t in_second,
                                         uint32_t in_fraction) {
    const uint32_t fields[] = {in_hour, in_minute, in_second, in_fraction};
    return IsValidLooseFields(fields);
}

}  // namespace Orvex::Support
