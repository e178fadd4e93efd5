// TDWDayHourInterval: its constructors and static check; the rest is shared (TDWIntervalOperations).
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"

#include "Support/TypedDataWrapper/TDWIntervalCodec.h"

namespace Orvex::Support {

TDWDayHourInterval::TDWDayHourInterval(uint32_t in_day, uint32_t in_hour, bool in_isNegative)
    : Day(in_day), Hour(in_hour), IsNegative(in_isNegative) {
    CheckNewValue();
}

TDWDayHourInterval::TDWDayHourInterval(const char* in_text, size_t in_length, bool in_throwOnError) {
    Parse(in_text, in_length, in_throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision,
                                       bool in_throwOnError) {
    ParseText(in_text, in_leadingPrecision, TDWIntervalCodec::kNoPrecision, in_throwOnError);
}

bool TDWDayHourInterval::IsValidValue(uint32_t in_day, uint32_t in_hour) {
    const uint32_t fields[] = {in_day, in_hour};
    return IsValidLooseFields(fields);
}

}  // namespace Orvex::Support
