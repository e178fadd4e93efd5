// TDWDayHourInterval: the interval rules applied to its fields.
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"

#include "Support/TypedDataWrapper/TDWIntervalCodec.h"

namespace Orvex::Support {
namespace {

constexpr TDWIntervalLayout kLayout = {
    2, " ", 1, false, {TDWIntervalCodec::kMaxLeadingField, 23}, SE_INVALID_DAY_HOUR_INTERVAL_VALUE, false};

constexpr uint32_t kDefaultLeadingPrecision = 9;

}  // namespace

TDWDayHourInterval::TDWDayHourInterval(uint32_t in_day, uint32_t in_hour, bool in_isNegative)
    : Day(in_day), Hour(in_hour), IsNegative(in_isNegative) {
    const uint32_t fields[] = {Day, Hour};
    TDWIntervalCodec::CheckFields(kLayout, fields, IsNegative);
    if (TDWIntervalCodec::IsZero(kLayout, fields)) {
        IsNegative = false;
    }
}

TDWDayHourInterval::TDWDayHourInterval(const char* in_text, size_t in_length, bool in_throwOnError) {
    Parse(in_text, in_length, in_throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_throwOnError);
}

TDWDayHourInterval::TDWDayHourInterval(const orvex_wstring& in_text, uint32_t in_leadingPrecision,
                                       bool in_throwOnError) {
    const std::string narrow = TDWIntervalCodec::ToNarrow(in_text);
    ParseWithLeadingPrecision(narrow.data(), narrow.size(), in_leadingPrecision, in_throwOnError);
}

bool TDWDayHourInterval::IsValid() const {
    uint32_t fields[2];
    Load(fields);
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields);
}

bool TDWDayHourInterval::IsValidValue(uint32_t in_day, uint32_t in_hour) {
    const uint32_t fields[] = {in_day, in_hour};
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields);
}

void TDWDayHourInterval::SetInvalid() {
    Day = TDWIntervalCodec::kInvalidField;
    Hour = TDWIntervalCodec::kInvalidField;
}

std::string TDWDayHourInterval::ToString() const {
    uint32_t fields[2];
    Load(fields);
    return TDWIntervalCodec::ToString(kLayout, fields, IsNegative, TDWIntervalCodec::kNoPrecision);
}

void TDWDayHourInterval::Parse(const char* in_text, size_t in_length, bool in_throwOnError) {
    ParseWithLeadingPrecision(in_text, in_length, kDefaultLeadingPrecision, in_throwOnError);
}

void TDWDayHourInterval::Parse(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text.data(), in_text.size(), in_throwOnError);
}

void TDWDayHourInterval::Parse(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(TDWIntervalCodec::ToNarrow(in_text), in_throwOnError);
}

void TDWDayHourInterval::Parse(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_text ? std::char_traits<char>::length(in_text) : 0, in_throwOnError);
}

void TDWDayHourInterval::ParseWithLeadingPrecision(const char* in_text, size_t in_length,
                                                   uint32_t in_leadingPrecision, bool in_throwOnError) {
    uint32_t fields[2];
    TDWIntervalCodec::Parse(kLayout, in_text, in_length, in_leadingPrecision, TDWIntervalCodec::kNoPrecision,
                            in_throwOnError, fields, IsNegative);
    Store(fields);
}

bool TDWDayHourInterval::operator==(const TDWDayHourInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) == 0;
}

bool TDWDayHourInterval::operator!=(const TDWDayHourInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) != 0;
}

bool TDWDayHourInterval::operator<(const TDWDayHourInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) < 0;
}

bool TDWDayHourInterval::operator<=(const TDWDayHourInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) <= 0;
}

bool TDWDayHourInterval::operator>(const TDWDayHourInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) > 0;
}

bool TDWDayHourInterval::operator>=(const TDWDayHourInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) >= 0;
}

void TDWDayHourInterval::Store(const uint32_t* in_fields) {
    Day = in_fields[0];
    Hour = in_fields[1];
}

void TDWDayHourInterval::Load(uint32_t* out_fields) const {
    out_fields[0] = Day;
    out_fields[1] = Hour;
}

}  // namespace Orvex::Support
