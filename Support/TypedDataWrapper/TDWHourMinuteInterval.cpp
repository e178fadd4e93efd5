// TDWHourMinuteInterval: the interval rules applied to its fields.
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"

#include "Support/TypedDataWrapper/TDWIntervalCodec.h"

namespace Orvex::Support {
namespace {

constexpr TDWIntervalLayout kLayout = {
    2, ":", 1, false, {TDWIntervalCodec::kMaxLeadingField, 59}, SE_INVALID_HOUR_MINUTE_INTERVAL_VALUE, false};

constexpr uint32_t kDefaultLeadingPrecision = 9;

}  // namespace

TDWHourMinuteInterval::TDWHourMinuteInterval(uint32_t in_hour, uint32_t in_minute, bool in_isNegative)
    : Hour(in_hour), Minute(in_minute), IsNegative(in_isNegative) {
    const uint32_t fields[] = {Hour, Minute};
    TDWIntervalCodec::CheckFields(kLayout, fields, IsNegative);
    if (TDWIntervalCodec::IsZero(kLayout, fields)) {
        IsNegative = false;
    }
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
    const std::string narrow = TDWIntervalCodec::ToNarrow(in_text);
    ParseWithLeadingPrecision(narrow.data(), narrow.size(), in_leadingPrecision, in_throwOnError);
}

bool TDWHourMinuteInterval::IsValid() const {
    uint32_t fields[2];
    Load(fields);
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields);
}

bool TDWHourMinuteInterval::IsValidValue(uint32_t in_hour, uint32_t in_minute) {
    const uint32_t fields[] = {in_hour, in_minute};
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields);
}

void TDWHourMinuteInterval::SetInvalid() {
    Hour = TDWIntervalCodec::kInvalidField;
    Minute = TDWIntervalCodec::kInvalidField;
}

std::string TDWHourMinuteInterval::ToString() const {
    uint32_t fields[2];
    Load(fields);
    return TDWIntervalCodec::ToString(kLayout, fields, IsNegative, TDWIntervalCodec::kNoPrecision);
}

void TDWHourMinuteInterval::Parse(const char* in_text, size_t in_length, bool in_throwOnError) {
    ParseWithLeadingPrecision(in_text, in_length, kDefaultLeadingPrecision, in_throwOnError);
}

void TDWHourMinuteInterval::Parse(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text.data(), in_text.size(), in_throwOnError);
}

void TDWHourMinuteInterval::Parse(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(TDWIntervalCodec::ToNarrow(in_text), in_throwOnError);
}

void TDWHourMinuteInterval::Parse(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_text ? std::char_traits<char>::length(in_text) : 0, in_throwOnError);
}

void TDWHourMinuteInterval::ParseWithLeadingPrecision(const char* in_text, size_t in_length,
                                                      uint32_t in_leadingPrecision, bool in_throwOnError) {
    uint32_t fields[2];
    TDWIntervalCodec::Parse(kLayout, in_text, in_length, in_leadingPrecision, TDWIntervalCodec::kNoPrecision,
                            in_throwOnError, fields, IsNegative);
    Store(fields);
}

bool TDWHourMinuteInterval::operator==(const TDWHourMinuteInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) == 0;
}

bool TDWHourMinuteInterval::operator!=(const TDWHourMinuteInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) != 0;
}

bool TDWHourMinuteInterval::operator<(const TDWHourMinuteInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) < 0;
}

bool TDWHourMinuteInterval::operator<=(const TDWHourMinuteInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) <= 0;
}

bool TDWHourMinuteInterval::operator>(const TDWHourMinuteInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) > 0;
}

bool TDWHourMinuteInterval::operator>=(const TDWHourMinuteInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) >= 0;
}

void TDWHourMinuteInterval::Store(const uint32_t* in_fields) {
    Hour = in_fields[0];
    Minute = in_fields[1];
}

void TDWHourMinuteInterval::Load(uint32_t* out_fields) const {
    out_fields[0] = Hour;
    out_fields[1] = Minute;
}

}  // namespace Orvex::Support
