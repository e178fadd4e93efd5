// TDWHourMinuteInterval: its constructors and static check; the rest is shared (TDWIntervalOperations).
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"

#include "Support/TypedDataWrapper/TDWIntervalCodec.h"

namespace Orvex::Support {

TDWHourMinuteInterval::TDWHourMinuteInterval(uint32_t in_hour, uint32_t in_minute, bool in_isNegative)
    : Hour(in_hour), Minute(in_minute), IsNegative(in_isNegative) {
    CheckNewValue();
}

TDWHourMinuteInterval::TDWHourMinuteInterval(const char* in_text, size_t in_length, bool in_throwOnError) {
    Parse(in_text, in_length, in_throwOnError);
}

TDWHourMinuteInterval::TDWHourMinuteInterval(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWHourMinuteInterval::TDWHourMinuteInterval(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWHourMinuteInterval::TDWHourMinuteInterval(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWHourMinuteInterval::TDWHourMinuteInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision,
                                             bool in_throwOnError) {
    ParseText(in_text, in_leadingPrecision, TDWIntervalCodec::kNoPrecision, in_throwOnError);
}

bool TDWHourMinuteInterval::IsValidValue(uint32_t in_hour, uint32_t in_minute) {
    const uint32_t fields[] = {in_hour, in_minute};
    return IsValidLooseFields(fields);
}

}  // namespace Orvex::Support
