// TDWYearMonthInterval: the interval rules applied to its fields.
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

#include "Support/TypedDataWrapper/TDWIntervalCodec.h"

namespace Orvex::Support {
namespace {

constexpr TDWIntervalLayout kLayout = {
    2, "-", 1, false, {TDWIntervalCodec::kMaxLeadingField, 11}, SE_INVALID_YEAR_MONTH_INTERVAL_VALUE, false};

constexpr uint32_t kDefaultLeadingPrecision = 9;

}  // namespace

TDWYearMonthInterval::TDWYearMonthInterval(uint32_t in_year, uint32_t in_month, bool in_isNegative)
    : Year(in_year), Month(in_month), IsNegative(in_isNegative) {
    const uint32_t fields[] = {Year, Month};
    TDWIntervalCodec::CheckFields(kLayout, fields, IsNegative);
    if (TDWIntervalCodec::IsZero(kLayout, fields)) {
        IsNegative = false;
    }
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
    const std::string narrow = TDWIntervalCodec::ToNarrow(in_text);
    ParseWithLeadingPrecision(narrow.data(), narrow.size(), in_leadingPrecision, in_throwOnError);
}

bool TDWYearMonthInterval::IsValid() const {
    uint32_t fields[2];
    Load(fields);
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields);
}

bool TDWYearMonthInterval::IsValidValue(uint32_t in_year, uint32_t in_month) {
    const uint32_t fields[] = {in_year, in_month};
    return TDWIntervalCodec::IsWithinLimits(kLayout, fields);
}

void TDWYearMonthInterval::SetInvalid() {
    Year = TDWIntervalCodec::kInvalidField;
    Month = TDWIntervalCodec::kInvalidField;
}

std::string TDWYearMonthInterval::ToString() const {
    uint32_t fields[2];
    Load(fields);
    return TDWIntervalCodec::ToString(kLayout, fields, IsNegative, TDWIntervalCodec::kNoPrecision);
}

void TDWYearMonthInterval::Parse(const char* in_text, size_t in_length, bool in_throwOnError) {
    ParseWithLeadingPrecision(in_text, in_length, kDefaultLeadingPrecision, in_throwOnError);
}

void TDWYearMonthInterval::Parse(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text.data(), in_text.size(), in_throwOnError);
}

void TDWYearMonthInterval::Parse(const orvex_wstring& in_text, bool in_throwOnError) {
    Parse(TDWIntervalCodec::ToNarrow(in_text), in_throwOnError);
}

void TDWYearMonthInterval::Parse(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_text ? std::char_traits<char>::length(in_text) : 0, in_throwOnError);
}

void TDWYearMonthInterval::ParseWithLeadingPrecision(const char* in_text, size_t in_length,
                                                     uint32_t in_leadingPrecision, bool in_throwOnError) {
    uint32_t fields[2];
    TDWIntervalCodec::Parse(kLayout, in_text, in_length, in_leadingPrecision, TDWIntervalCodec::kNoPrecision,
                            in_throwOnError, fields, IsNegative);
    Store(fields);
}

bool TDWYearMonthInterval::operator==(const TDWYearMonthInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) == 0;
}

bool TDWYearMonthInterval::operator!=(const TDWYearMonthInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) != 0;
}

bool TDWYearMonthInterval::operator<(const TDWYearMonthInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) < 0;
}

bool TDWYearMonthInterval::operator<=(const TDWYearMonthInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) <= 0;
}

bool TDWYearMonthInterval::operator>(const TDWYearMonthInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) > 0;
}

bool TDWYearMonthInterval::operator>=(const TDWYearMonthInterval& in_other) const {
    uint32_t left[2];
    uint32_t right[2];
    Load(left);
    in_other.Load(right);
    return TDWIntervalCodec::Compare(kLayout, left, IsNegative, right, in_other.IsNegative) >= 0;
}

void TDWYearMonthInterval::Store(const uint32_t* in_fields) {
    Year = in_fields[0];
    Month = in_fields[1];
}

void TDWYearMonthInterval::Load(uint32_t* out_fields) const {
    out_fields[0] = Year;
    out_fields[1] = Month;
}

}  // namespace Orvex::Support
