// TDWSingleFieldInterval: the interval rules applied to its fields.
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

#include "Support/TypedDataWrapper/TDWIntervalCodec.h"

namespace Orvex::Support {
namespace {

constexpr TDWIntervalLayout kLayout = {
    1, "", 0, false, {TDWIntervalCodec::kMaxLeadingField}, SE_INVALID_SINGLE_FIELD_INTERVAL_VALUE, true};

constexpr uint32_t kDefaultLeadingPrecision = 9;

}  // namespace

TDWSingleFieldInterval::TDWSingleFieldInterval(uint32_t in_value, bool in_isNegative)
    : Value(in_value), IsNegative(in_isNegative) {
    const uint32_t fields[] = {Value};
    TDWIntervalCodec::CheckFields(kLayout, fields, IsNegative);
    if (TDWIntervalCodec::IsZero(kLayout, fields)) {
        IsNegative = false;
    }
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
    const std::string narrow = TDWIntervalCodec::ToNarrow(in_text);
    ParseWithLeadingPrecision(narrow.data(), narrow.size(), in_leadingPrecision, in_throwOnError);
}

bool TDWSingleFieldInterval::IsValid() const {
    uint32_t fields[1];
    Load(fields);
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields);
}

bool TDWSingleFieldInterval::IsValidValue(uint32_t in_value) {
    const uint32_t fields[] = {in_value};
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields);
}

void TDWSingleFieldInterval::SetInvalid() {
    Value = TDWIntervalCodec::kInvalidField;
}

std::string TDWSingleFieldInterval::ToString() const {
    uint32_t fields[1];
    Load(fields);
    return TDWIntervalCodec::ToString(kLayout, fields, IsNegative, TDWIntervalCodec::kNoPrecision);
}

void TDWSingleFieldInterval::Parse(const char* in_text, size_t in_length, bool in_throwOnError) {
    ParseWithLeadingPrecision(in_text, in_length, kDefaultLeadingPrecision, in_throwOnError);
}

void TDWSingleFieldInterval::Parse(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text.data(), in_text.size(), in_throwOnError);
}

void TDWSingleFieldInterval::Parse(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(TDWIntervalCodec::ToNarrow(in_text), in_throwOnError);
}

void TDWSingleFieldInterval::Parse(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_text ? std::char_traits<char>::length(in_text) : 0, in_throwOnError);
}

void TDWSingleFieldInterval::ParseWithLeadingPrecision(const char* in_text, size_t in_length,
                                                       uint32_t in_leadingPrecision, bool in_throwOnError) {
    uint32_t fields[1];
    TDWIntervalCodec::Parse(kLayout, in_text, in_length, in_leadingPrecision, TDWIntervalCodec::kNoPrecision,
                            in_throwOnError, fields, IsNegative);
    Store(fields);
}

bool TDWSingleFieldInterval::operator==(const TDWSingleFieldInterval& in_other) const {
    uint32_t left[1];
    uint32_t right[1];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) == 0;
}

bool TDWSingleFieldInterval::operator!=(const TDWSingleFieldInterval& in_other) const {
    uint32_t left[1];
    uint32_t right[1];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) != 0;
}

bool TDWSingleFieldInterval::operator<(const TDWSingleFieldInterval& in_other) const {
    uint32_t left[1];
    uint32_t right[1];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) < 0;
}

bool TDWSingleFieldInterval::operator<=(const TDWSingleFieldInterval& in_other) const {
    uint32_t left[1];
    uint32_t right[1];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) <= 0;
}

bool TDWSingleFieldInterval::operator>(const TDWSingleFieldInterval& in_other) const {
    uint32_t left[1];
    uint32_t right[1];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) > 0;
}

bool TDWSingleFieldInterval::operator>=(const TDWSingleFieldInterval& in_other) const {
    uint32_t left[1];
    uint32_t right[1];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) >= 0;
}

void TDWSingleFieldInterval::Store(const uint32_t* in_fields) {
    Value = in_fields[0];
}

void TDWSingleFieldInterval::Load(uint32_t* out_fields) const {
    out_fields[0] = Value;
}

}  // namespace Orvex::Support
