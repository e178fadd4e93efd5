// TDWDaySecondInterval: the interval rules applied to its fields.
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"

#include "Support/TypedDataWrapper/TDWIntervalCodec.h"

namespace Orvex::Support {
namespace {

constexpr uint32_t kUnlimited = 0xFFFFFFFF;

constexpr TDWIntervalLayout kLayout = {5,
                                       " ::.",
                                       3,
                                       true,
                                       {TDWIntervalCodec::kMaxLeadingField, 23, 59, 59, kUnlimited},
                                       SE_INVALID_DAY_SECOND_INTERVAL_VALUE,
                                       false};

}  // namespace

TDWDaySecondInterval::TDWDaySecondInterval(uint32_t in_day, uint32_t in_hour, uint32_t in_minute,
                                           uint32_t in_second, uint32_t in_fraction, bool in_isNegative)
    : Day(in_day),
      Hour(in_hour),
      Minute(in_minute),
      Second(in_second),
      Fraction(in_fraction),
      IsNegative(in_isNegative) {
    const uint32_t fields[] = {Day, Hour, Minute, Second, Fraction};
    TDWIntervalCodec::CheckFields(kLayout, fields, IsNegative);
    if (TDWIntervalCodec::IsZero(kLayout, fields)) {
        IsNegative = false;
    }
}

TDWDaySecondInterval::TDWDaySecondInterval(const char* in_text, size_t in_length, bool in_throwOnError) {
    Parse(in_text, in_length, in_throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWDaySecondInterval::TDWDaySecondInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision,
                                           uint32_t in_fractionalPrecision, bool in_throwOnError) {
    const std::string narrow = TDWIntervalCodec::ToNarrow(in_text);
    ParseWithPrecisions(narrow.data(), narrow.size(), in_leadingPrecision, in_fractionalPrecision,
                        in_throwOnError);
}

bool TDWDaySecondInterval::IsValid() const {
    uint32_t fields[5];
    Load(fields);
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields);
}

bool TDWDaySecondInterval::IsValidValue(uint32_t in_day, uint32_t in_hour, uint32_t in_minute,
                                        uint32_t in_second, uint32_t in_fraction) {
    const uint32_t fields[] = {in_day, in_hour, in_minute, in_second, in_fraction};
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields) && in_fraction <= TDWIntervalCodec::kMaxFraction;
}

void TDWDaySecondInterval::SetInvalid() {
    Day = TDWIntervalCodec::kInvalidField;
    Hour = TDWIntervalCodec::kInvalidField;
    Minute = TDWIntervalCodec::kInvalidField;
    Second = TDWIntervalCodec::kInvalidField;
    Fraction = TDWIntervalCodec::kInvalidField;
}

std::string TDWDaySecondInterval::ToString() const {
    uint32_t fields[5];
    Load(fields);
    return TDWIntervalCodec::ToString(kLayout, fields, IsNegative, TDWIntervalCodec::kNoPrecision);
}

std::string TDWDaySecondInterval::ToString(uint16_t in_precision) const {
    uint32_t fields[5];
    Load(fields);
    return TDWIntervalCodec::ToString(kLayout, fields, IsNegative, in_precision);
}

void TDWDaySecondInterval::Parse(const char* in_text, size_t in_length, bool in_throwOnError) {
    uint32_t fields[5];
    TDWIntervalCodec::Parse(kLayout, in_text, in_length, TDWIntervalCodec::kNoPrecision,
                            TDWIntervalCodec::kNoPrecision, in_throwOnError, fields, IsNegative);
    Store(fields);
}

void TDWDaySecondInterval::Parse(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text.data(), in_text.size(), in_throwOnError);
}

void TDWDaySecondInterval::Parse(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(TDWIntervalCodec::ToNarrow(in_text), in_throwOnError);
}

void TDWDaySecondInterval::Parse(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_text ? std::char_traits<char>::length(in_text) : 0, in_throwOnError);
}

void TDWDaySecondInterval::ParseWithPrecisions(const char* in_text, size_t in_length,
                                               uint32_t in_leadingPrecision, uint32_t in_fractionalPrecision,
                                               bool in_throwOnError) {
    uint32_t fields[5];
    TDWIntervalCodec::Parse(kLayout, in_text, in_length, in_leadingPrecision, in_fractionalPrecision,
                            in_throwOnError, fields, IsNegative);
    Store(fields);
}

bool TDWDaySecondInterval::operator==(const TDWDaySecondInterval& in_other) const {
    uint32_t left[5];
    uint32_t right[5];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) == 0;
}

bool TDWDaySecondInterval::operator!=(const TDWDaySecondInterval& in_other) const {
    uint32_t left[5];
    uint32_t right[5];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) != 0;
}

bool TDWDaySecondInterval::operator<(const TDWDaySecondInterval& in_other) const {
    uint32_t left[5];
    uint32_t right[5];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) < 0;
}

bool TDWDaySecondInterval::operator<=(const TDWDaySecondInterval& in_other) const {
    uint32_t left[5];
    uint32_t right[5];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) <= 0;
}

bool TDWDaySecondInterval::operator>(const TDWDaySecondInterval& in_other) const {
    uint32_t left[5];
    uint32_t right[5];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) > 0;
}

bool TDWDaySecondInterval::operator>=(const TDWDaySecondInterval& in_other) const {
    uint32_t left[5];
    uint32_t right[5];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) >= 0;
}

void TDWDaySecondInterval::Store(const uint32_t* in_fields) {
    Day = in_fields[0];
    Hour = in_fields[1];
    Minute = in_fields[2];
    Second = in_fields[3];
    Fraction = in_fields[4];
}

void TDWDaySecondInterval::Load(uint32_t* out_fields) const {
    out_fields[0] = Day;
    out_fields[1] = Hour;
    out_fields[2] = Minute;
    out_fields[3] = Second;
    out_fields[4] = Fraction;
}

}  // namespace Orvex::Support
