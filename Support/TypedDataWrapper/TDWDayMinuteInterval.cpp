// TDWDayMinuteInterval: the interval rules applied to its fields.
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"

#include "Support/TypedDataWrapper/TDWIntervalCodec.h"

namespace Orvex::Support {
namespace {

constexpr TDWIntervalLayout kLayout = {
    3,    " :", 2, false, {TDWIntervalCodec::kMaxLeadingField, 23, 59}, SE_INVALID_DAY_MINUTE_INTERVAL_VALUE,
    false};

constexpr uint32_t kDefaultLeadingPrecision = 9;

}  // namespace

TDWDayMinuteInterval::TDWDayMinuteInterval(uint32_t in_day, uint32_t in_hour, uint32_t in_minute,
                                           bool in_isNegative)
    : Day(in_day), Hour(in_hour), Minute(in_minute), IsNegative(in_isNegative) {
    const uint32_t fields[] = {Day, Hour, Minute};
    TDWIntervalCodec::CheckFields(kLayout, fields, IsNegative);
    if (TDWIntervalCodec::IsZero(kLayout, fields)) {
        IsNegative = false;
    }
}

TDWDayMinuteInterval::TDWDayMinuteInterval(const char* in_text, size_t in_length, bool in_throwOnError) {
    Parse(in_text, in_length, in_throwOnError);
}

TDWDayMinuteInterval::TDWDayMinuteInterval(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWDayMinuteInterval::TDWDayMinuteInterval(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWDayMinuteInterval::TDWDayMinuteInterval(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWDayMinuteInterval::TDWDayMinuteInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision,
                                           bool in_throwOnError) {
    const std::string narrow = TDWIntervalCodec::ToNarrow(in_text);
    ParseWithLeadingPrecision(narrow.data(), narrow.size(), in_leadingPrecision, in_throwOnError);
}

bool TDWDayMinuteInterval::IsValid() const {
    uint32_t fields[3];
    Load(fields);
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields);
}

bool TDWDayMinuteInterval::IsValidValue(uint32_t in_day, uint32_t in_hour, uint32_t in_minute) {
    const uint32_t fields[] = {in_day, in_hour, in_minute};
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields);
}

void TDWDayMinuteInterval::SetInvalid() {
    Day = TDWIntervalCodec::kInvalidField;
    Hour = TDWIntervalCodec::kInvalidField;
    Minute = TDWIntervalCodec::kInvalidField;
}

std::string TDWDayMinuteInterval::ToString() const {
    uint32_t fields[3];
    Load(fields);
    return TDWIntervalCodec::ToString(kLayout, fields, IsNegative, TDWIntervalCodec::kNoPrecision);
}

void TDWDayMinuteInterval::Parse(const char* in_text, size_t in_length, bool in_throwOnError) {
    ParseWithLeadingPrecision(in_text, in_length, kDefaultLeadingPrecision, in_throwOnError);
}

void TDWDayMinuteInterval::Parse(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text.data(), in_text.size(), in_throwOnError);
}

void TDWDayMinuteInterval::Parse(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(TDWIntervalCodec::ToNarrow(in_text), in_throwOnError);
}

void TDWDayMinuteInterval::Parse(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_text ? std::char_traits<char>::length(in_text) : 0, in_throwOnError);
}

void TDWDayMinuteInterval::ParseWithLeadingPrecision(const char* in_text, size_t in_length,
                                                     uint32_t in_leadingPrecision, bool in_throwOnError) {
    uint32_t fields[3];
    TDWIntervalCodec::Parse(kLayout, in_text, in_length, in_leadingPrecision, TDWIntervalCodec::kNoPrecision,
                            in_throwOnError, fields, IsNegative);
    Store(fields);
}

bool TDWDayMinuteInterval::operator==(const TDWDayMinuteInterval& in_other) const {
    uint32_t left[3];
    uint32_t right[3];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) == 0;
}

bool TDWDayMinuteInterval::operator!=(const TDWDayMinuteInterval& in_other) const {
    uint32_t left[3];
    uint32_t right[3];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) != 0;
}

bool TDWDayMinuteInterval::operator<(const TDWDayMinuteInterval& in_other) const {
    uint32_t left[3];
    uint32_t right[3];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) < 0;
}

bool TDWDayMinuteInterval::operator<=(const TDWDayMinuteInterval& in_other) const {
    uint32_t left[3];
    uint32_t right[3];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) <= 0;
}

bool TDWDayMinuteInterval::operator>(const TDWDayMinuteInterval& in_other) const {
    uint32_t left[3];
    uint32_t right[3];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) > 0;
}

bool TDWDayMinuteInterval::operator>=(const TDWDayMinuteInterval& in_other) const {
    uint32_t left[3];
    uint32_t right[3];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) >= 0;
}

void TDWDayMinuteInterval::Store(const uint32_t* in_fields) {
    Day = in_fields[0];
    Hour = in_fields[1];
    Minute = in_fields[2];
}

void TDWDayMinuteInterval::Load(uint32_t* out_fields) const {
    out_fields[0] = Day;
    out_fields[1] = Hour;
    out_fields[2] = Minute;
}

}  // namespace Orvex::Support
