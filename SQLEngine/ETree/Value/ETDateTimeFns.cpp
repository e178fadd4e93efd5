#include "SQLEngine/ETree/Value/ETDateTimeFns.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <string>

#include "Support/TypedDataWrapper/CopyWStringToSqlData.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTime.h"

namespace Orvex::SQLEngine {

using Support::orvex_wstring;
using Support::TDWDate;
using Support::TDWTime;

namespace {

constexpr std::array<const char16_t*, 7> kDayNames = {u"Sunday",   u"Monday", u"Tuesday", u"Wednesday",
                                                      u"Thursday", u"Friday", u"Saturday"};
constexpr std::array<const char16_t*, 12> kMonthNames = {u"January",   u"February", u"March",    u"April",
                                                         u"May",       u"June",     u"July",     u"August",
                                                         u"September", u"October",  u"November", u"December"};

constexpr const char* kETDayNameFnUnit = "ETree\\Value\\ETDayNameFn";
constexpr const char* kETMonthNameFnUnit = "ETree\\Value\\ETMonthNameFn";
constexpr int64_t kNanosecondsPerSecond = 1000000000;
constexpr int32_t kMinYear = -4713;
constexpr int32_t kMaxYear = 9999;

enum class Unit { Day, Hour, Minute, Year, Month, Second, Week, Quarter, FracSecond };

struct TimestampIntervalKeyword {
    const char16_t* text;
    Unit unit;
};
// In the order the keywords are tried.
constexpr std::array<TimestampIntervalKeyword, 9> kTimestampIntervalKeywords = {
    {{u"SQL_TSI_DAY", Unit::Day},
     {u"SQL_TSI_HOUR", Unit::Hour},
     {u"SQL_TSI_MINUTE", Unit::Minute},
     {u"SQL_TSI_YEAR", Unit::Year},
     {u"SQL_TSI_MONTH", Unit::Month},
     {u"SQL_TSI_SECOND", Unit::Second},
     {u"SQL_TSI_WEEK", Unit::Week},
     {u"SQL_TSI_QUARTER", Unit::Quarter},
     {u"SQL_TSI_FRAC_SECOND", Unit::FracSecond}}};

bool FindUnit(Support::SqlData& keyword, Unit& out) {
    const orvex_wstring text =
        keyword.GetLength() == 0
            ? orvex_wstring(u"")
            : orvex_wstring(keyword.GetBuffer(), static_cast<int32_t>(keyword.GetLength()),
                            keyword.GetMetadata()->GetEncoding());
    for (const TimestampIntervalKeyword& candidate : kTimestampIntervalKeywords) {
        if (text.IsEqual(orvex_wstring(candidate.text), false)) {
            out = candidate.unit;
            return true;
        }
    }
    return false;
}

[[noreturn]] void ThrowOverflow(const char16_t* function) {
    ThrowScalarFnError(SESqlErrorId::ScalarFnRangeError, function);
}

int64_t CheckedAddForDates(int64_t a, int64_t b, const char16_t* function) {
    int64_t result;
    if (__builtin_add_overflow(a, b, &result)) {
        ThrowOverflow(function);
    }
    return result;
}

int64_t CheckedMultiplyForDates(int64_t a, int64_t b, const char16_t* function) {
    int64_t result;
    if (__builtin_mul_overflow(a, b, &result)) {
        ThrowOverflow(function);
    }
    return result;
}

int64_t FloorDivideForDates(int64_t a, int64_t b) {
    const int64_t quotient = a / b;
    return (a % b != 0 && a < 0) ? quotient - 1 : quotient;
}

// Moves a timestamp by whole units, every year change passing the -4713..9999 check.
class TimestampMover {
public:
    // A date that does not exist throws the date type's InvalidDatetimeValue: the month walk below
    // needs real month lengths to end.
    explicit TimestampMover(const TDWTimestamp& start) : m_value(start) {
        static_cast<void>(TDWDate(start.Year, start.Month, start.Day));
    }

    const TDWTimestamp& Value() const { return m_value; }

    void AddFraction(int64_t n) {
        const int64_t sum = CheckedAddForDates(m_value.Fraction, n, kName);
        const int64_t carry = FloorDivideForDates(sum, kNanosecondsPerSecond);
        m_value.Fraction = static_cast<uint32_t>(sum - carry * kNanosecondsPerSecond);
        if (carry != 0) {
            AddSeconds(carry);
        }
    }
    void AddSeconds(int64_t n) { m_value.Second = Carry(m_value.Second, n, 60, &TimestampMover::AddMinutes); }
    void AddMinutes(int64_t n) { m_value.Minute = Carry(m_value.Minute, n, 60, &TimestampMover::AddHours); }
    void AddHours(int64_t n) { m_value.Hour = Carry(m_value.Hour, n, 24, &TimestampMover::AddDays); }

    void AddDays(int64_t n) {
        // Beyond this many days any start leaves the year range, and the walk below stays short.
        constexpr int64_t kMaxDays = int64_t{kMaxYear - kMinYear + 2} * 366;
        if (n > kMaxDays || n < -kMaxDays) {
            ThrowYear(m_value.Year + (n > 0 ? kMaxYear - kMinYear + 1 : kMinYear - kMaxYear - 1));
        }
        int64_t day = m_value.Day + n;
        while (day > DaysInMonth()) {
            day -= DaysInMonth();
            StepMonth(1);
        }
        while (day <= 0) {
            StepMonth(-1);
            day += DaysInMonth();
        }
        m_value.Day = static_cast<uint16_t>(day);
    }

    void AddMonths(int64_t n) {
        const int64_t month = CheckedAddForDates(m_value.Month, n, kName);
        int64_t years = 0;
        if (month > 12) {
            years = (month - 1) / 12;
            m_value.Month = static_cast<uint16_t>((month - 1) % 12 + 1);
        } else if (month <= 0) {
            years = month / 12 - 1;
            m_value.Month = static_cast<uint16_t>(month - 12 * years);
        } else {
            m_value.Month = static_cast<uint16_t>(month);
        }
        if (years != 0) {
            MoveYear(years);
        }
        ClampDay();
    }

    void AddYears(int64_t n) {
        MoveYear(n);
        ClampDay();
    }

private:
    static constexpr const char16_t* kName = u"TIMESTAMPADD";

    uint16_t Carry(uint16_t field, int64_t n, int64_t size, void (TimestampMover::*next)(int64_t)) {
        const int64_t sum = CheckedAddForDates(field, n, kName);
        const int64_t carry = FloorDivideForDates(sum, size);
        if (carry != 0) {
            (this->*next)(carry);
        }
        return static_cast<uint16_t>(sum - carry * size);
    }

    int64_t DaysInMonth() const { return TDWDate::GetDaysInMonth(m_value.Year, m_value.Month); }

    void StepMonth(int64_t step) {
        if (step > 0 && m_value.Month == 12) {
            m_value.Month = 1;
            MoveYear(1);
        } else if (step < 0 && m_value.Month == 1) {
            m_value.Month = 12;
            MoveYear(-1);
        } else {
            m_value.Month = static_cast<uint16_t>(m_value.Month + step);
        }
    }

    // There is no year 0: a move across it goes one year further.
    void MoveYear(int64_t n) {
        int64_t year = CheckedAddForDates(m_value.Year, n, kName);
        if ((m_value.Year > 0 && year <= 0) || (m_value.Year < 0 && year >= 0)) {
            year += n > 0 ? 1 : -1;
        }
        if (year < kMinYear || year > kMaxYear) {
            ThrowYear(year);
        }
        m_value.Year = static_cast<int16_t>(year);
    }

    void ClampDay() {
        if (m_value.Day >= 28) {
            m_value.Day = static_cast<uint16_t>(std::min<int64_t>(m_value.Day, DaysInMonth()));
        }
    }

    [[noreturn]] static void ThrowYear(int64_t year) {
        const std::u16string text = orvex_wstring(std::to_string(year)).GetAsWString();
        ThrowScalarFnError(SESqlErrorId::ScalarFnYearRangeError, text.c_str());
    }

    TDWTimestamp m_value;
};

int64_t TimeOfDayNanoseconds(const TDWTimestamp& t) {
    return ((int64_t{t.Hour} * 60 + t.Minute) * 60 + t.Second) * kNanosecondsPerSecond + t.Fraction;
}

// How ts1's remainder below a unit compares with ts2's: -1, 0 or 1.
int ThreeWayCompare(int64_t a, int64_t b) {
    return (a > b) - (a < b);
}

int CompareRemainder(const TDWTimestamp& a, const TDWTimestamp& b, bool withMonth) {
    if (withMonth && a.Month != b.Month) {
        return ThreeWayCompare(a.Month, b.Month);
    }
    if (a.Day != b.Day) {
        return ThreeWayCompare(a.Day, b.Day);
    }
    return ThreeWayCompare(TimeOfDayNanoseconds(a), TimeOfDayNanoseconds(b));
}

// Whole units truncated toward zero: one less when ts1's remainder lies past ts2's in the direction
// of the difference.
int64_t TowardZero(int64_t units, int remainderOrder) {
    if (units > 0 && remainderOrder > 0) {
        return units - 1;
    }
    if (units < 0 && remainderOrder < 0) {
        return units + 1;
    }
    return units;
}

// Years between, without a year 0 between them.
int64_t YearDifference(const TDWTimestamp& a, const TDWTimestamp& b) {
    int64_t years = int64_t{b.Year} - a.Year;
    if ((a.Year < 0 && b.Year > 0) || (a.Year > 0 && b.Year < 0)) {
        years += years > 0 ? -1 : 1;
    }
    return years;
}

int64_t DayDifference(const TDWTimestamp& a, const TDWTimestamp& b) {
    return static_cast<int64_t>(b.GetDayDifference(a));
}

}  // namespace

ETClockReading ETClockReading::Now() {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    ETClockReading reading;
    const time_t seconds = now.tv_sec;
    localtime_r(&seconds, &reading.local);
    reading.milliseconds = static_cast<uint32_t>(now.tv_nsec / 1000000);
    return reading;
}

namespace ETDateTime {

int32_t Week(const TDWTimestamp& date) {
    const int32_t dayOfYear = ComputeDayOfYear(date.Year, date.Month, date.Day);
    const int32_t weekday = ComputeDayOfWeek(date.Year, date.Month, date.Day);
    const int32_t firstWeekday = ComputeDayOfWeek(date.Year, 1, 1);
    return (dayOfYear - weekday + (firstWeekday != 0 ? 13 : 6)) / 7;
}

int32_t WeekIso(const TDWTimestamp& date) {
    int16_t year = date.Year;
    uint16_t month = date.Month;
    uint16_t day = date.Day;
    for (int pass = 0; pass < 2; ++pass) {
        const int32_t weekday = ComputeDayOfWeek(year, month, day);
        const int32_t isoWeekday = weekday == 0 ? 7 : weekday;
        // The day of the year of the week's Monday.
        const int32_t monday = ComputeDayOfYear(year, month, day) - isoWeekday + 1;
        if (monday < -2 && pass == 0) {
            // The week's Thursday lies in the year before: count from its last day.
            year = static_cast<int16_t>(year == 1 ? -1 : year - 1);
            month = 12;
            day = 31;
            continue;
        }
        if (monday > 0 && (month != 12 || day - isoWeekday <= 27)) {
            return monday / 7 + 1 + (monday % 7 > 4 ? 1 : 0);
        }
        return 1;
    }
    return 1;
}

}  // namespace ETDateTime

template <bool kDay>
bool ETNameFnT<kDay>::RetrieveData(ETDataRequest& request) {
    if (!RetrieveArguments()) {
        return WriteNull(request);
    }
    const TDWTimestamp& value = Value<0>();
    if (value.Month < 1 || value.Month > 12) {
        ThrowSEInvalidArgument(kDay ? kETDayNameFnUnit : kETMonthNameFnUnit, __LINE__);
    }
    const char16_t* name = kDay ? kDayNames.at(ComputeDayOfWeek(value.Year, value.Month, value.Day))
                                : kMonthNames.at(static_cast<std::size_t>(value.Month) - 1);
    Support::CopyWStringToSqlData(orvex_wstring(name), *request.GetSqlData());
    return false;
}

template class ETNameFnT<true>;
template class ETNameFnT<false>;

namespace {

TDWDate ClockDateOf(const std::tm& local) {
    TDWDate date;
    date.Year = static_cast<int16_t>(local.tm_year + 1900);
    date.Month = static_cast<uint16_t>(local.tm_mon + 1);
    date.Day = static_cast<uint16_t>(local.tm_mday);
    return date;
}

TDWTime ClockTimeOf(const std::tm& local, uint32_t fraction) {
    TDWTime time;
    time.Hour = static_cast<uint16_t>(local.tm_hour);
    time.Minute = static_cast<uint16_t>(local.tm_min);
    time.Second = static_cast<uint16_t>(local.tm_sec);
    time.Fraction = fraction;
    return time;
}

TDWTimestamp ClockTimestampOf(const std::tm& local, uint32_t fraction) {
    const TDWDate date = ClockDateOf(local);
    const TDWTime time = ClockTimeOf(local, fraction);
    TDWTimestamp timestamp;
    timestamp.Year = date.Year;
    timestamp.Month = date.Month;
    timestamp.Day = date.Day;
    timestamp.Hour = time.Hour;
    timestamp.Minute = time.Minute;
    timestamp.Second = time.Second;
    timestamp.Fraction = time.Fraction;
    return timestamp;
}

template <ETClockField kField>
bool WriteClock(const ETClockReading& reading, uint32_t fraction, ETDataRequest& request) {
    if constexpr (kField == ETClockField::Date) {
        return ETScalarFn::WriteFixed(request, ClockDateOf(reading.local));
    } else if constexpr (kField == ETClockField::Time) {
        return ETScalarFn::WriteFixed(request, ClockTimeOf(reading.local, fraction));
    } else {
        return ETScalarFn::WriteFixed(request, ClockTimestampOf(reading.local, fraction));
    }
}

}  // namespace

template <ETClockField kField, bool kNow>
orvex_wstring ETClockFnT<kField, kNow>::GetLogString() const {
    if constexpr (kField == ETClockField::Date) {
        return orvex_wstring(u"ETCurDateFn");
    } else if constexpr (kField == ETClockField::Time) {
        return orvex_wstring(u"ETCurTimeFn");
    } else {
        return orvex_wstring(kNow ? u"ETNowFn" : u"ETCurTimestampFn");
    }
}

template <ETClockField kField, bool kNow>
bool ETClockFnT<kField, kNow>::RetrieveData(ETDataRequest& request) {
    // A timestamp is described with fractional digits, so it carries the clock's milliseconds; a time
    // has none.
    const uint32_t fraction = kField == ETClockField::Timestamp ? m_reading.milliseconds * 1000000U : 0;
    return WriteClock<kField>(m_reading, fraction, request);
}

template class ETClockFnT<ETClockField::Date>;
template class ETClockFnT<ETClockField::Time>;
template class ETClockFnT<ETClockField::Timestamp>;
template class ETClockFnT<ETClockField::Timestamp, true>;

template <ETClockField kField>
orvex_wstring ETPrecisionClockFnT<kField>::GetLogString() const {
    return orvex_wstring(kField == ETClockField::Time ? u"ETCurrentTime1Fn" : u"ETCurTimestamp1Fn");
}

template <ETClockField kField>
bool ETPrecisionClockFnT<kField>::RetrieveData(ETDataRequest& request) {
    if (!RetrieveArguments()) {
        return WriteNull(request);
    }
    const int32_t precision = std::clamp(Value<0>(), 0, 9);
    uint32_t fraction = m_reading.milliseconds * 1000000U;
    uint32_t unit = 1;
    for (int32_t i = precision; i < 9; ++i) {
        unit *= 10;
    }
    fraction -= fraction % unit;
    return WriteClock<kField>(m_reading, fraction, request);
}

template class ETPrecisionClockFnT<ETClockField::Time>;
template class ETPrecisionClockFnT<ETClockField::Timestamp>;

orvex_wstring ETTimestampAddFn::GetLogString() const {
    return orvex_wstring(u"ETTimestampAddFn");
}

bool ETTimestampAddFn::RetrieveData(ETDataRequest& request) {
    if (!RetrieveArguments()) {
        return WriteNull(request);
    }
    Unit unit;
    if (!FindUnit(Data(0), unit)) {
        ThrowScalarFnError(SESqlErrorId::InvalidFirstArgForTSAddFn);
    }
    const int64_t n = Value<1>();
    TimestampMover mover(Value<2>());
    constexpr const char16_t* kName = u"TIMESTAMPADD";
    switch (unit) {
    case Unit::FracSecond:
        mover.AddFraction(n);
        break;
    case Unit::Second:
        mover.AddSeconds(n);
        break;
    case Unit::Minute:
        mover.AddMinutes(n);
        break;
    case Unit::Hour:
        mover.AddHours(n);
        break;
    case Unit::Day:
        mover.AddDays(n);
        break;
    case Unit::Week:
        mover.AddDays(CheckedMultiplyForDates(n, 7, kName));
        break;
    case Unit::Month:
        mover.AddMonths(n);
        break;
    case Unit::Quarter:
        mover.AddMonths(CheckedMultiplyForDates(n, 3, kName));
        break;
    case Unit::Year:
        mover.AddYears(n);
        break;
    }
    return WriteFixed(request, mover.Value());
}

orvex_wstring ETTimestampDiffFn::GetLogString() const {
    return orvex_wstring(u"ETTimestampDiffFn");
}

bool ETTimestampDiffFn::RetrieveData(ETDataRequest& request) {
    if (!RetrieveArguments()) {
        return WriteNull(request);
    }
    Unit unit;
    if (!FindUnit(Data(0), unit)) {
        ThrowScalarFnError(SESqlErrorId::InvalidFirstArgForTSDiffFn);
    }
    const TDWTimestamp& first = Value<1>();
    const TDWTimestamp& second = Value<2>();
    constexpr const char16_t* kName = u"TIMESTAMPDIFF";
    const auto seconds = [&] {
        const int64_t days = DayDifference(first, second);
        return days * 86400 + (int64_t{second.Hour} - first.Hour) * 3600 +
               (int64_t{second.Minute} - first.Minute) * 60 + (int64_t{second.Second} - first.Second);
    };
    const auto days = [&] {
        const int order = ThreeWayCompare(TimeOfDayNanoseconds(first), TimeOfDayNanoseconds(second));
        return TowardZero(DayDifference(first, second), order);
    };
    const auto months = [&] {
        const int64_t count = YearDifference(first, second) * 12 + (int64_t{second.Month} - first.Month);
        return TowardZero(count, CompareRemainder(first, second, false));
    };
    int64_t result = 0;
    switch (unit) {
    case Unit::FracSecond:
        result = CheckedAddForDates(CheckedMultiplyForDates(seconds(), kNanosecondsPerSecond, kName),
                                    int64_t{second.Fraction} - first.Fraction, kName);
        break;
    case Unit::Second:
        result = seconds();
        break;
    case Unit::Minute:
        result = seconds() / 60;
        break;
    case Unit::Hour:
        result = seconds() / 3600;
        break;
    case Unit::Day:
        result = days();
        break;
    case Unit::Week:
        result = days() / 7;
        break;
    case Unit::Month:
        result = months();
        break;
    case Unit::Quarter:
        result = months() / 3;
        break;
    case Unit::Year:
        result = TowardZero(YearDifference(first, second), CompareRemainder(first, second, true));
        break;
    }
    return WriteFixed(request, result);
}

}  // namespace Orvex::SQLEngine
