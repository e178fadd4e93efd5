// TDWYearMonthInterval: its constructors and static check; the rest is shared (TDWIntervalOperations).
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include "Support/TypedDataWrapper/TDWIntervalCodec.h"

namespace Orvex::Support {

TDWYearMonthInterval::TDWYearMonthInterval(uint32_t in_year, uint32_t in_month, bool in_isNegative)
    : Year(in_year), Month(in_month), IsNegative(in_isNegative) {
    CheckNewValue();
}

TDWYearMonthInterval::TDWYearMonthInterval(const char* in_text, size_t in_length, bool in_throwOnError) {
    Parse(in_text, in_length, in_throwOnError);
}

TDWYearMonthInterval::TDWYearMonthInterval(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWYearMonthInterval::TDWYearMonthInterval(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWYearMonthInterval::TDWYearMonthInterval(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWYearMonthInterval::TDWYearMonthInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision,
                                           bool in_throwOnError) {
    ParseText(in_text, in_leadingPrecision, TDWIntervalCodec::kNoPrecision, in_throwOnError);
}

bool TDWYearMonthInterval::IsValidValue(uint32_t in_year, uint32_t in_month) {
    const uint32_t fields[] = {in_year, in_month};
    return IsValidLooseFields(fields);
}

}  // namespace Orvex::Support
