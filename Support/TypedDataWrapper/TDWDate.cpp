// TDWDate: date validity, text, day arithmetic and order.
#include "Support/TypedDataWrapper/TDWDate.h"

#include <cstdio>
#include <cstring>
#include <tuple>
#include <vector>

#include "Support/ErrorException.h"
#include "Support/SupportException.h"
#include "Support/TypedDataWrapper/NumberConverter.h"

namespace Orvex::Support {
namespace {

constexpr int16_t kMinYear = -4713;
constexpr int16_t kMaxYear = 9999;

// Days before the first of each month in a common year; index 12 is the whole year.
constexpr int32_t kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
static_assert(sizeof(kDaysBeforeMonth) / sizeof(kDaysBeforeMonth[0]) == 13);

constexpr uint16_t kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
static_assert(sizeof(kDaysInMonth) / sizeof(kDaysInMonth[0]) == 12);

[[noreturn]] void Throw(SupportErrorCode in_code, const orvex_wstring& in_param) {
    throw SupportException(SupportError(in_code), std::vector<orvex_wstring>{in_param});
}

bool IsLeap(int32_t in_year) {
    // The remainder keeps the sign of the year, so the rule mirrors onto negative years.
    return (in_year % 4 == 0 && in_year % 100 != 0) || in_year % 400 == 0;
}

// Leap years among 1 to in_year (in_year >= 0).
int64_t LeapYearsUpTo(int64_t in_year) {
    return in_year / 4 - in_year / 100 + in_year / 400;
}

// Days since 1899-12-30 of a year, month and day; the month is clamped so that no table is read
// outside its bounds whatever the fields hold.
int64_t DayNumber(int32_t in_year, int32_t in_month, int32_t in_day) {
    const int64_t year = in_year;
    const int64_t shiftedYear = year < 0 ? year + 1 : year;
    int64_t days = shiftedYear * 365 - 693498;
    if (year < 1900) {
        // Leap years from year up to 1899, year 0 excluded; the negative ones mirror the positive.
        const int64_t leaps = year >= 1 ? LeapYearsUpTo(1899) - LeapYearsUpTo(year - 1)
                                        : LeapYearsUpTo(1899) + LeapYearsUpTo(-year);
        days -= leaps;
    } else if (year > 1900) {
        days += LeapYearsUpTo(year - 1) - LeapYearsUpTo(1899);
    }
    const int32_t month = in_month < 1 ? 1 : (in_month > 13 ? 13 : in_month);
    days += kDaysBeforeMonth[month - 1];
    if (month > 2 && IsLeap(in_year)) {
        ++days;
    }
    return days + in_day - 1;
}

// The next and previous year, with no year 0 between -1 and 1.
int32_t NextYear(int32_t in_year) {
    return in_year == -1 ? 1 : in_year + 1;
}
int32_t PreviousYear(int32_t in_year) {
    return in_year == 1 ? -1 : in_year - 1;
}

TDWDate FromDayNumber(int64_t in_dayNumber) {
    // An estimate within a year or two of the answer, then exact steps.
    int32_t year = static_cast<int32_t>(1900 + (in_dayNumber * 400) / 146097);
    if (year == 0) {
        year = 1;
    }
    while (DayNumber(year, 1, 1) > in_dayNumber) {
        year = PreviousYear(year);
    }
    while (DayNumber(NextYear(year), 1, 1) <= in_dayNumber) {
        year = NextYear(year);
    }
    int64_t dayOfYear = in_dayNumber - DayNumber(year, 1, 1);
    uint16_t month = 1;
    while (true) {
        const uint16_t days = TDWDate::GetDaysInMonth(static_cast<int16_t>(year), month);
        if (dayOfYear < days) {
            break;
        }
        dayOfYear -= days;
        ++month;
    }
    TDWDate result;
    result.Year = static_cast<int16_t>(year);
    result.Month = month;
    result.Day = static_cast<uint16_t>(dayOfYear + 1);
    return result;
}

}  // namespace

TDWDate::TDWDate(int16_t in_year, uint16_t in_month, uint16_t in_day)
    : Year(in_year), Month(in_month), Day(in_day) {
    if (!IsValid()) {
        throw SupportException(SupportError(SE_INVALID_DATETIME_VALUE));
    }
}

TDWDate::TDWDate(const char* in_text, bool in_throwOnError)
    : TDWDate(in_text, in_text ? std::strlen(in_text) : 0, in_throwOnError) {}

TDWDate::TDWDate(const char* in_text, size_t in_length, bool in_throwOnError) {
    Parse(in_text, in_length, in_throwOnError);
    if (in_throwOnError && !IsValid()) {
        Throw(SE_INVALID_DATE_VALUE, orvex_wstring(std::string(in_text, in_length)));
    }
}

TDWDate::TDWDate(const std::string& in_text, bool in_throwOnError)
    : TDWDate(in_text.data(), in_text.size(), in_throwOnError) {}

TDWDate::TDWDate(const orvex_wstring& in_text, bool in_throwOnError)
    : TDWDate(in_text.GetAsEncodedString(orvex_wstring::GetAnsiEncoding()), in_throwOnError) {}

void TDWDate::Parse(const char* in_text, size_t in_length, bool in_throwOnError) {
    auto fail = [&](SupportErrorCode in_code) {
        if (in_throwOnError) {
            Throw(in_code, in_text ? orvex_wstring(std::string(in_text, in_length)) : orvex_wstring());
        }
        SetInvalid();
    };
    if (!in_text) {
        return fail(SE_INVALID_DATE_FORMAT);
    }
    const size_t sign = (in_length > 0 && in_text[0] == '-') ? 1 : 0;
    if (in_length != 10 + sign || in_text[sign + 4] != '-' || in_text[sign + 7] != '-') {
        return fail(SE_INVALID_DATE_FORMAT);
    }
    try {
        const int16_t year = NumberConverter::ConvertCharsWithLengthToInt16(in_text, 4 + sign, true);
        const uint16_t month = NumberConverter::ConvertCharsWithLengthToUInt16(in_text + sign + 5, 2, true);
        const uint16_t day = NumberConverter::ConvertCharsWithLengthToUInt16(in_text + sign + 8, 2, true);
        Year = year;
        Month = month;
        Day = day;
    } catch (const ErrorException&) {
        return fail(SE_INVALID_DATE_VALUE);
    }
}

void TDWDate::Parse(const char* in_text, bool in_throwOnError) {
    Parse(in_text, in_text ? std::strlen(in_text) : 0, in_throwOnError);
}

void TDWDate::Parse(const std::string& in_text, bool in_throwOnError) {
    Parse(in_text.data(), in_text.size(), in_throwOnError);
}

void TDWDate::Parse(const orvex_wstring& in_text, bool in_throwOnError) {
    if (in_text.IsNull()) {
        return Parse(nullptr, 0, in_throwOnError);
    }
    Parse(in_text.GetAsEncodedString(ENC_UTF8), in_throwOnError);
}

bool TDWDate::IsValidDate(int16_t in_year, uint16_t in_month, uint16_t in_day) {
    return in_year != 0 && in_year >= kMinYear && in_year <= kMaxYear && in_month >= 1 && in_month <= 12 &&
           in_day >= 1 && in_day <= GetDaysInMonth(in_year, in_month);
}

bool TDWDate::IsValid() const {
    return IsValidDate(Year, Month, Day);
}

bool TDWDate::IsLeapYear(int16_t in_year) {
    return IsLeap(in_year);
}

uint16_t TDWDate::GetDaysInMonth(int16_t in_year, uint16_t in_month) {
    if (in_month < 1 || in_month > 12) {
        return 0;
    }
    return (in_month == 2 && IsLeap(in_year)) ? 29 : kDaysInMonth[in_month - 1];
}

TDWDate TDWDate::AddDays(int64_t in_days) const {
    if (!IsValid()) {
        Throw(SE_INVALID_DATE_VALUE, orvex_wstring(ToString()));
    }
    // Checked against the representable span before moving, so a huge count fails at once and can
    // never wrap the year back into range.
    const int64_t from = DayNumber(Year, Month, Day);
    const int64_t first = DayNumber(kMinYear, 1, 1);
    const int64_t last = DayNumber(kMaxYear, 12, 31);
    if (in_days > last - from || in_days < first - from) {
        Throw(SE_INVALID_DATE_VALUE, orvex_wstring(ToString()));
    }
    return FromDayNumber(from + in_days);
}

TDWDate TDWDate::SubtractDays(int64_t in_days) const {
    if (in_days == INT64_MIN) {
        Throw(SE_INVALID_DATE_VALUE, orvex_wstring(ToString()));
    }
    return AddDays(-in_days);
}

void TDWDate::Negate() {
    TDWDate negated = *this;
    negated.Year = static_cast<int16_t>(-static_cast<int32_t>(Year));
    if (!negated.IsValid()) {
        Throw(SE_INVALID_DATE_VALUE, orvex_wstring(negated.ToString()));
    }
    *this = negated;
}

int64_t TDWDate::ComputeDayNumber(int16_t in_year, uint16_t in_month, uint16_t in_day) {
    return DayNumber(in_year, in_month, in_day);
}

double TDWDate::ToDayNumber() const {
    return static_cast<double>(DayNumber(Year, Month, Day));
}

double TDWDate::GetDayDifference(const TDWDate& in_other) const {
    return ToDayNumber() - in_other.ToDayNumber();
}

std::string TDWDate::ToString() const {
    char text[32];
    const int32_t year = Year;
    const int length =
        std::snprintf(text, sizeof(text), "%s%04d-%02u-%02u", year < 0 ? "-" : "", year < 0 ? -year : year,
                      static_cast<unsigned>(Month), static_cast<unsigned>(Day));
    return std::string(text, static_cast<size_t>(length));
}

bool TDWDate::operator==(const TDWDate& in_other) const {
    return Year == in_other.Year && Month == in_other.Month && Day == in_other.Day;
}

bool TDWDate::operator!=(const TDWDate& in_other) const {
    return !(*this == in_other);
}

bool TDWDate::operator<(const TDWDate& in_other) const {
    return std::tie(Year, Month, Day) < std::tie(in_other.Year, in_other.Month, in_other.Day);
}

bool TDWDate::operator<=(const TDWDate& in_other) const {
    return !(in_other < *this);
}

bool TDWDate::operator>(const TDWDate& in_other) const {
    return in_other < *this;
}

bool TDWDate::operator>=(const TDWDate& in_other) const {
    return !(*this < in_other);
}

void TDWDate::SetInvalid() {
    Year = 32767;
    Month = 65535;
    Day = 65535;
}

}  // namespace Orvex::Support
