// TDWMinuteSecondInterval: the interval rules applied to its fields.
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"

#include "Support/TypedDataWrapper/TDWIntervalCodec.h"

namespace Orvex::Support {
namespace {

constexpr uint32_t kUnlimited = 0xFFFFFFFF;

constexpr TDWIntervalLayout kLayout = {3,
                                       ":.",
                                       1,
                                       true,
                                       {TDWIntervalCodec::kMaxLeadingField, 59, kUnlimited},
                                       SE_INVALID_MINUTE_SECOND_INTERVAL_VALUE,
                                       false};

}  // namespace

TDWMinuteSecondInterval::TDWMinuteSecondInterval(uint32_t in_minute, uint32_t in_second, uint32_t in_fraction,
                                                 bool in_isNegative)
    : Minute(in_minute), Second(in_second), Fraction(in_fraction), IsNegative(in_isNegative) {
    const uint32_t fields[] = {Minute, Second, Fraction};
    TDWIntervalCodec::CheckFields(kLayout, fields, IsNegative);
    if (TDWIntervalCodec::IsZero(kLayout, fields)) {
        IsNegative = false;
    }
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(const char* in_text, size_t in_length,
                                                 bool in_throwOnError) {
    Parse(in_text, in_length, in_throwOnError);
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWMinuteSecondInterval::TDWMinuteSecondInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision,
                                                 uint32_t in_fractionalPrecision, bool in_throwOnError) {
    const std::string narrow = TDWIntervalCodec::ToNarrow(in_text);
    ParseWithPrecisions(narrow.data(), narrow.size(), in_leadingPrecision, in_fractionalPrecision,
                        in_throwOnError);
}

bool TDWMinuteSecondInterval::IsValid() const {
    uint32_t fields[3];
    Load(fields);
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields);
}

bool TDWMinuteSecondInterval::IsValidValue(uint32_t in_minute, uint32_t in_second, uint32_t in_fraction) {
    const uint32_t fields[] = {in_minute, in_second, in_fraction};
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields) && in_fraction <= TDWIntervalCodec::kMaxFraction;
}

void TDWMinuteSecondInterval::SetInvalid() {
    Minute = TDWIntervalCodec::kInvalidField;
    Second = TDWIntervalCodec::kInvalidField;
    Fraction = TDWIntervalCodec::kInvalidField;
}

std::string TDWMinuteSecondInterval::ToString() const {
    uint32_t fields[3];
    Load(fields);
    return TDWIntervalCodec::ToString(kLayout, fields, IsNegative, TDWIntervalCodec::kNoPrecision);
}

std::string TDWMinuteSecondInterval::ToString(uint16_t in_precision) const {
    uint32_t fields[3];
    Load(fields);
    return TDWIntervalCodec::ToString(kLayout, fields, IsNegative, in_precision);
}

void TDWMinuteSecondInterval::Parse(const char* in_text, size_t in_length, bool in_throwOnError) {
    uint32_t fields[3];
    TDWIntervalCodec::Parse(kLayout, in_text, in_length, TDWIntervalCodec::kNoPrecision,
                            TDWIntervalCodec::kNoPrecision, in_throwOnError, fields, IsNegative);
    Store(fields);
}

void TDWMinuteSecondInterval::Parse(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text.data(), in_text.size(), in_throwOnError);
}

void TDWMinuteSecondInterval::Parse(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(TDWIntervalCodec::ToNarrow(in_text), in_throwOnError);
}

void TDWMinuteSecondInterval::Parse(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_text ? std::char_traits<char>::length(in_text) : 0, in_throwOnError);
}

void TDWMinuteSecondInterval::ParseWithPrecisions(const char* in_text, size_t in_length,
                                                  uint32_t in_leadingPrecision,
                                                  uint32_t in_fractionalPrecision, bool in_throwOnError) {
    uint32_t fields[3];
    TDWIntervalCodec::Parse(kLayout, in_text, in_length, in_leadingPrecision, in_fractionalPrecision,
                            in_throwOnError, fields, IsNegative);
    Store(fields);
}

bool TDWMinuteSecondInterval::operator==(const TDWMinuteSecondInterval& in_other) const {
    uint32_t left[3];
    uint32_t right[3];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) == 0;
}

bool TDWMinuteSecondInterval::operator!=(const TDWMinuteSecondInterval& in_other) const {
    uint32_t left[3];
    uint32_t right[3];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) != 0;
}

bool TDWMinuteSecondInterval::operator<(const TDWMinuteSecondInterval& in_other) const {
    uint32_t left[3];
    uint32_t right[3];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) < 0;
}

bool TDWMinuteSecondInterval::operator<=(const TDWMinuteSecondInterval& in_other) const {
    uint32_t left[3];
    uint32_t right[3];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) <= 0;
}

bool TDWMinuteSecondInterval::operator>(const TDWMinuteSecondInterval& in_other) const {
    uint32_t left[3];
    uint32_t right[3];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) > 0;
}

bool TDWMinuteSecondInterval::operator>=(const TDWMinuteSecondInterval& in_other) const {
    uint32_t left[3];
    uint32_t right[3];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) >= 0;
}

void TDWMinuteSecondInterval::Store(const uint32_t* in_fields) {
    Minute = in_fields[0];
    Second = in_fields[1];
    Fraction = in_fields[2];
}

void TDWMinuteSecondInterval::Load(uint32_t* out_fields) const {
    out_fields[0] = Minute;
    out_fields[1] = Second;
    out_fields[2] = Fraction;
}

}  // namespace Orvex::Support
