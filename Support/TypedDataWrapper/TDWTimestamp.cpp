// TDWTimestamp: timestamp validity, text, day arithmetic and order.
#include "Support/TypedDataWrapper/TDWTimestamp.h"

#include <cstring>
#include <tuple>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/LocalClock.h"
#include "Support/TypedDataWrapper/NumberConverter.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTime.h"

namespace Orvex::Support {
namespace {

[[noreturn]] void TDWTimestampThrow(SupportErrorCode in_code, const char* in_text, size_t in_length) {
    throw SupportException(SupportError(in_code),
                           std::vector<orvex_wstring>{in_text ? orvex_wstring(std::string(in_text, in_length))
                                                              : orvex_wstring()});
}

// The date part, checked as the field constructor of TDWDate checks it.
TDWDate CheckedDate(const TDWTimestamp& in_timestamp) {
    return TDWDate(in_timestamp.Year, in_timestamp.Month, in_timestamp.Day);
}

}  // namespace

TDWTimestamp::TDWTimestamp(int16_t in_year, uint16_t in_month, uint16_t in_day, uint16_t in_hour,
                           uint16_t in_minute, uint16_t in_second, uint32_t in_fraction)
    : Year(in_year),
      Month(in_month),
      Day(in_day),
      Hour(in_hour),
      Minute(in_minute),
      Second(in_second),
      Fraction(in_fraction) {
    if (!IsValid()) {
        throw SupportException(SupportError(SE_INVALID_DATETIME_VALUE));
    }
}

TDWTimestamp::TDWTimestamp(const char* in_text, bool in_throwOnError)
    : TDWTimestamp(in_text, in_text ? std::strlen(in_text) : 0, in_throwOnError) {}

TDWTimestamp::TDWTimestamp(const char* in_text, size_t in_length, bool in_throwOnError) {
    Parse(in_text, in_length, in_throwOnError);
    if (in_throwOnError && !IsValid()) {
        TDWTimestampThrow(SE_INVALID_TIMESTAMP_VALUE, in_text, in_length);
    }
}

TDWTimestamp::TDWTimestamp(const std::string& in_text, bool in_throwOnError)
    : TDWTimestamp(in_text.data(), in_text.size(), in_throwOnError) {}

TDWTimestamp::TDWTimestamp(const orvex_wstring& in_text, bool in_throwOnError)
    : TDWTimestamp(in_text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding()), in_throwOnError) {}

void TDWTimestamp::Parse(const char* in_text, size_t in_length, bool in_throwOnError) {
    // Every failure names the text it was about: the whole text, or the time part after a date.
    auto fail = [&](SupportErrorCode in_code, const char* in_part, size_t in_partLength) {
        if (in_throwOnError) {
            TDWTimestampThrow(in_code, in_part, in_partLength);
        }
        SetInvalid();
    };
    if (!in_text || in_length < 7) {
        return fail(SE_INVALID_TIMESTAMP_FORMAT, in_text, in_length);
    }

    const size_t sign = in_text[0] == '-' ? 1 : 0;
    const char* clock = in_text;
    size_t clockLength = in_length;
    int16_t year = 0;
    uint16_t month = 0;
    uint16_t day = 0;
    if (in_text[sign + 4] == '-') {
        if (in_length < 10 + sign || in_text[sign + 7] != '-') {
            return fail(SE_INVALID_TIMESTAMP_FORMAT, in_text, in_length);
        }
        if (in_text[0] == '+' || in_text[sign + 5] == '+' || in_text[sign + 8] == '+') {
            return fail(SE_INVALID_TIMESTAMP_VALUE, in_text, in_length);
        }
        try {
            year = NumberConverter::ConvertCharsWithLengthToInt16(in_text, 4 + sign, true);
            month = NumberConverter::ConvertCharsWithLengthToUInt16(in_text + sign + 5, 2, true);
            day = NumberConverter::ConvertCharsWithLengthToUInt16(in_text + sign + 8, 2, true);
        } catch (const ErrorException&) {
            return fail(SE_INVALID_TIMESTAMP_VALUE, in_text, in_length);
        }
        if (in_length == 10 + sign) {
            Year = year;
            Month = month;
            Day = day;
            return;
        }
        const size_t afterDate = 10 + sign;
        if (in_text[afterDate] != ' ') {
            return fail(SE_INVALID_TIMESTAMP_FORMAT, in_text + afterDate, in_length - afterDate);
        }
        clock = in_text + afterDate + 1;
        clockLength = in_length - afterDate - 1;
    } else {
        LocalClock::GetLocalDate(year, month, day);
    }

    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint32_t fraction = 0;
    if (clockLength > 0) {
        switch (TDWTime::ReadClock(clock, clockLength, hour, minute, second, fraction)) {
        case TDWTime::ClockError::kNone:
            break;
        case TDWTime::ClockError::kFormat:
            return fail(SE_INVALID_TIMESTAMP_FORMAT, clock, clockLength);
        case TDWTime::ClockError::kValue:
            return fail(SE_INVALID_TIMESTAMP_VALUE, clock, clockLength);
        }
    }
    Year = year;
    Month = month;
    Day = day;
    Hour = hour;
    Minute = minute;
    Second = second;
    Fraction = fraction;
}

void TDWTimestamp::Parse(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_text ? std::strlen(in_text) : 0, in_throwOnError);
}

void TDWTimestamp::Parse(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text.data(), in_text.size(), in_throwOnError);
}

void TDWTimestamp::Parse(const orvex_wstring& in_text, bool in_throwOnError) {
    if (in_text.IsNull()) {
        return Parse(nullptr, 0, in_throwOnError);
    }
    Parse(in_text.GetAsEncodedString(ENC_UTF8), in_throwOnError);
}

bool TDWTimestamp::IsValid() const {
    return TDWDate::IsValidDate(Year, Month, Day) && TDWTime::IsValidTime(Hour, Minute, Second, Fraction);
}

TDWTimestamp TDWTimestamp::AddDays(int64_t in_days) const {
    const TDWDate moved = CheckedDate(*this).AddDays(in_days);
    TDWTimestamp result = *this;
    result.Year = moved.Year;
    result.Month = moved.Month;
    result.Day = moved.Day;
    return result;
}

TDWTimestamp TDWTimestamp::SubtractDays(int64_t in_days) const {
    const TDWDate moved = CheckedDate(*this).SubtractDays(in_days);
    TDWTimestamp result = *this;
    result.Year = moved.Year;
    result.Month = moved.Month;
    result.Day = moved.Day;
    return result;
}

double TDWTimestamp::GetDayDifference(const TDWTimestamp& in_other) const {
    return CheckedDate(*this).GetDayDifference(CheckedDate(in_other));
}

void TDWTimestamp::Negate() {
    TDWTimestamp negated = *this;
    negated.Year = static_cast<int16_t>(-static_cast<int32_t>(Year));
    if (!negated.IsValid()) {
        const std::string text = negated.ToString(9);
        TDWTimestampThrow(SE_INVALID_TIMESTAMP_VALUE, text.data(), text.size());
    }
    *this = negated;
}

std::string TDWTimestamp::ToString(uint16_t in_fractionDigits) const {
    TDWDate date;
    date.Year = Year;
    date.Month = Month;
    date.Day = Day;
    std::string text = date.ToString();
    text += ' ';
    TDWTime::AppendClock(text, Hour, Minute, Second, Fraction, in_fractionDigits);
    return text;
}

bool TDWTimestamp::operator==(const TDWTimestamp& in_other) const {
    return std::tie(Year, Month, Day, Hour, Minute, Second, Fraction) ==
           std::tie(in_other.Year, in_other.Month, in_other.Day, in_other.Hour, in_other.Minute,
                    in_other.Second, in_other.Fraction);
}

bool TDWTimestamp::operator!=(const TDWTimestamp& in_other) const {
    return !(*this == in_other);
}

bool TDWTimestamp::operator<(const TDWTimestamp& in_other) const {
    return std::tie(Year, Month, Day, Hour, Minute, Second, Fraction) <
           std::tie(in_other.Year, in_other.Month, in_other.Day, in_other.Hour, in_other.Minute,
                    in_other.Second, in_other.Fraction);
}

bool TDWTimestamp::operator<=(const TDWTimestamp& in_other) const {
    return !(in_other < *this);
}

bool TDWTimestamp::operator>(const TDWTimestamp& in_other) const {
    return in_other < *this;
}

bool TDWTimestamp::operator>=(const TDWTimestamp& in_other) const {
    return !(*this < in_other);
}

void TDWTimestamp::SetInvalid() {
    Year = 32767;
    Month = 65535;
    Day = 65535;
    Hour = 65535;
    Minute = 65535;
    Second = 65535;
    Fraction = 4294967295u;
}

}  // namespace Orvex::Support
