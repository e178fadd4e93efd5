// TDWHourSecondInterval: the interval rules applied to its fields.
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"

#include "Support/TypedDataWrapper/TDWIntervalCodec.h"

namespace Orvex::Support {
namespace {

constexpr uint32_t kUnlimited = 0xFFFFFFFF;

constexpr TDWIntervalLayout kLayout = {4,
                                       "::.",
                                       2,
                                       true,
                                       {TDWIntervalCodec::kMaxLeadingField, 59, 59, kUnlimited},
                                       SE_INVALID_HOUR_SECOND_INTERVAL_VALUE,
                                       false};

}  // namespace

TDWHourSecondInterval::TDWHourSecondInterval(uint32_t in_hour, uint32_t in_minute, uint32_t in_second,
                                             uint32_t in_fraction, bool in_isNegative)
    : Hour(in_hour), Minute(in_minute), Second(in_second), Fraction(in_fraction), IsNegative(in_isNegative) {
    const uint32_t fields[] = {Hour, Minute, Second, Fraction};
    TDWIntervalCodec::CheckFields(kLayout, fields, IsNegative);
    if (TDWIntervalCodec::IsZero(kLayout, fields)) {
        IsNegative = false;
    }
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
    const std::string narrow = TDWIntervalCodec::ToNarrow(in_text);
    ParseWithPrecisions(narrow.data(), narrow.size(), in_leadingPrecision, in_fractionalPrecision,
                        in_throwOnError);
}

bool TDWHourSecondInterval::IsValid() const {
    uint32_t fields[4];
    Load(fields);
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields);
}

bool TDWHourSecondInterval::IsValidValue(uint32_t in_hour, uint32_t in_minute, uint32_t in_second,
                                         uint32_t in_fraction) {
    const uint32_t fields[] = {in_hour, in_minute, in_second, in_fraction};
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields) && in_fraction <= TDWIntervalCodec::kMaxFraction;
}

void TDWHourSecondInterval::SetInvalid() {
    Hour = TDWIntervalCodec::kInvalidField;
    Minute = TDWIntervalCodec::kInvalidField;
    Second = TDWIntervalCodec::kInvalidField;
    Fraction = TDWIntervalCodec::kInvalidField;
}

std::string TDWHourSecondInterval::ToString() const {
    uint32_t fields[4];
    Load(fields);
    return TDWIntervalCodec::ToString(kLayout, fields, IsNegative, TDWIntervalCodec::kNoPrecision);
}

std::string TDWHourSecondInterval::ToString(uint16_t in_precision) const {
    uint32_t fields[4];
    Load(fields);
    return TDWIntervalCodec::ToString(kLayout, fields, IsNegative, in_precision);
}

void TDWHourSecondInterval::Parse(const char* in_text, size_t in_length, bool in_throwOnError) {
    uint32_t fields[4];
    TDWIntervalCodec::Parse(kLayout, in_text, in_length, TDWIntervalCodec::kNoPrecision,
                            TDWIntervalCodec::kNoPrecision, in_throwOnError, fields, IsNegative);
    Store(fields);
}

void TDWHourSecondInterval::Parse(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text.data(), in_text.size(), in_throwOnError);
}

void TDWHourSecondInterval::Parse(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(TDWIntervalCodec::ToNarrow(in_text), in_throwOnError);
}

void TDWHourSecondInterval::Parse(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_text ? std::char_traits<char>::length(in_text) : 0, in_throwOnError);
}

void TDWHourSecondInterval::ParseWithPrecisions(const char* in_text, size_t in_length,
                                                uint32_t in_leadingPrecision, uint32_t in_fractionalPrecision,
                                                bool in_throwOnError) {
    uint32_t fields[4];
    TDWIntervalCodec::Parse(kLayout, in_text, in_length, in_leadingPrecision, in_fractionalPrecision,
                            in_throwOnError, fields, IsNegative);
    Store(fields);
}

bool TDWHourSecondInterval::operator==(const TDWHourSecondInterval& in_other) const {
    uint32_t left[4];
    uint32_t right[4];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) == 0;
}

bool TDWHourSecondInterval::operator!=(const TDWHourSecondInterval& in_other) const {
    uint32_t left[4];
    uint32_t right[4];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) != 0;
}

bool TDWHourSecondInterval::operator<(const TDWHourSecondInterval& in_other) const {
    uint32_t left[4];
    uint32_t right[4];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) < 0;
}

bool TDWHourSecondInterval::operator<=(const TDWHourSecondInterval& in_other) const {
    uint32_t left[4];
    uint32_t right[4];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) <= 0;
}

bool TDWHourSecondInterval::operator>(const TDWHourSecondInterval& in_other) const {
    uint32_t left[4];
    uint32_t right[4];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) > 0;
}

bool TDWHourSecondInterval::operator>=(const TDWHourSecondInterval& in_other) const {
    uint32_t left[4];
    uint32_t right[4];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) >= 0;
}

void TDWHourSecondInterval::Store(const uint32_t* in_fields) {
    Hour = in_fields[0];
    Minute = in_fields[1];
    Second = in_fields[2];
    Fraction = in_fields[3];
}

void TDWHourSecondInterval::Load(uint32_t* out_fields) const {
    out_fields[0] = Hour;
    out_fields[1] = Minute;
    out_fields[2] = Second;
    out_fields[3] = Fraction;
}

}  // namespace Orvex::Support
