// TDWSingleFieldInterval: its constructors and static check; the rest is shared (TDWIntervalOperations).
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

#include "Support/TypedDataWrapper/TDWIntervalCodec.h"

namespace Orvex::Support {

TDWSingleFieldInterval::TDWSingleFieldInterval(uint32_t in_value, bool in_isNegative)
    : Value(in_value), IsNegative(in_isNegative) {
    CheckNewValue();
}

TDWSingleFieldInterval::TDWSingleFieldInterval(const char* in_text, size_t in_length, bool in_throwOnError) {
    Parse(in_text, in_length, in_throwOnError);
}

TDWSingleFieldInterval::TDWSingleFieldInterval(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWSingleFieldInterval::TDWSingleFieldInterval(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWSingleFieldInterval::TDWSingleFieldInterval(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWSingleFieldInterval::TDWSingleFieldInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision,
                                               bool in_throwOnError) {
    ParseText(in_text, in_leadingPrecision, TDWIntervalCodec::kNoPrecision, in_throwOnError);
}

bool TDWSingleFieldInterval::IsValidValue(uint32_t in_value) {
    const uint32_t fields[] = {in_value};
    return IsValidLooseFields(fields);
}

}  // namespace Orvex::Support
