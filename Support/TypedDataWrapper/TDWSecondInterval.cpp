// TDWSecondInterval: the interval rules applied to its fields.
#include "Support/TypedDataWrapper/TDWSecondInterval.h"

#include "Support/TypedDataWrapper/TDWIntervalCodec.h"

namespace Orvex::Support {
namespace {

constexpr uint32_t kUnlimited = 0xFFFFFFFF;

constexpr TDWIntervalLayout kLayout = {
    2,    ".", 0, true, {TDWIntervalCodec::kMaxLeadingField, kUnlimited}, SE_INVALID_SECOND_INTERVAL_VALUE,
    false};

}  // namespace

TDWSecondInterval::TDWSecondInterval(uint32_t in_second, uint32_t in_fraction, bool in_isNegative)
    : Second(in_second), Fraction(in_fraction), IsNegative(in_isNegative) {
    const uint32_t fields[] = {Second, Fraction};
    TDWIntervalCodec::CheckFields(kLayout, fields, IsNegative);
    if (TDWIntervalCodec::IsZero(kLayout, fields)) {
        IsNegative = false;
    }
}

TDWSecondInterval::TDWSecondInterval(const char* in_text, size_t in_length, bool in_throwOnError) {
    Parse(in_text, in_length, in_throwOnError);
}

TDWSecondInterval::TDWSecondInterval(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWSecondInterval::TDWSecondInterval(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWSecondInterval::TDWSecondInterval(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWSecondInterval::TDWSecondInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision,
                                     uint32_t in_fractionalPrecision, bool in_throwOnError) {
    const std::string narrow = TDWIntervalCodec::ToNarrow(in_text);
    ParseWithPrecisions(narrow.data(), narrow.size(), in_leadingPrecision, in_fractionalPrecision,
                        in_throwOnError);
}

bool TDWSecondInterval::IsValid() const {
    uint32_t fields[2];
    Load(fields);
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields);
}

bool TDWSecondInterval::IsValidValue(uint32_t in_second, uint32_t in_fraction) {
    const uint32_t fields[] = {in_second, in_fraction};
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields) && in_fraction <= TDWIntervalCodec::kMaxFraction;
}

void TDWSecondInterval::SetInvalid() {
    Second = TDWIntervalCodec::kInvalidField;
    Fraction = TDWIntervalCodec::kInvalidField;
}

std::string TDWSecondInterval::ToString() const {
    uint32_t fields[2];
    Load(fields);
    return TDWIntervalCodec::ToString(kLayout, fields, IsNegative, TDWIntervalCodec::kNoPrecision);
}

std::string TDWSecondInterval::ToString(uint16_t in_precision) const {
    uint32_t fields[2];
    Load(fields);
    return TDWIntervalCodec::ToString(kLayout, fields, IsNegative, in_precision);
}

void TDWSecondInterval::Parse(const char* in_text, size_t in_length, bool in_throwOnError) {
    uint32_t fields[2];
    TDWIntervalCodec::Parse(kLayout, in_text, in_length, TDWIntervalCodec::kNoPrecision,
                            TDWIntervalCodec::kNoPrecision, in_throwOnError, fields, IsNegative);
    Store(fields);
}

void TDWSecondInterval::Parse(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text.data(), in_text.size(), in_throwOnError);
}

void TDWSecondInterval::Parse(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(TDWIntervalCodec::ToNarrow(in_text), in_throwOnError);
}

void TDWSecondInterval::Parse(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_text ? std::char_traits<char>::length(in_text) : 0, in_throwOnError);
}

void TDWSecondInterval::ParseWithPrecisions(const char* in_text, size_t in_length,
                                            uint32_t in_leadingPrecision, uint32_t in_fractionalPrecision,
                                            bool in_throwOnError) {
    uint32_t fields[2];
    TDWIntervalCodec::Parse(kLayout, in_text, in_length, in_leadingPrecision, in_fractionalPrecision,
                            in_throwOnError, fields, IsNegative);
    Store(fields);
}

bool TDWSecondInterval::operator==(const TDWSecondInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) == 0;
}

bool TDWSecondInterval::operator!=(const TDWSecondInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) != 0;
}

bool TDWSecondInterval::operator<(const TDWSecondInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) < 0;
}

bool TDWSecondInterval::operator<=(const TDWSecondInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) <= 0;
}

bool TDWSecondInterval::operator>(const TDWSecondInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) > 0;
}

bool TDWSecondInterval::operator>=(const TDWSecondInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) >= 0;
}

void TDWSecondInterval::Store(const uint32_t* in_fields) {
    Second = in_fields[0];
    Fraction = in_fields[1];
}

void TDWSecondInterval::Load(uint32_t* out_fields) const {
    out_fields[0] = Second;
    out_fields[1] = Fraction;
}

}  // namespace Orvex::Support
