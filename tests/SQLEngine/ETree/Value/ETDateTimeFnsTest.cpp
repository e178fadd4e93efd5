#include "SQLEngine/ETree/Value/ETDateTimeFns.h"

#include <sqlext.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Value/AEScalarFnId.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/ETree/Value/ScalarFnTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::TDWTimestamp;
using namespace Testing;

TDWTimestamp Ts(int16_t year, uint16_t month, uint16_t day, uint16_t hour = 0, uint16_t minute = 0,
                uint16_t second = 0, uint32_t fraction = 0) {
    TDWTimestamp t;
    t.Year = year;
    t.Month = month;
    t.Day = day;
    t.Hour = hour;
    t.Minute = minute;
    t.Second = second;
    t.Fraction = fraction;
    return t;
}

FnArg Stamp(const TDWTimestamp& t) {
    FnArg arg = Fixed(SQL_TYPE_TIMESTAMP, t);
    arg.precision = 9;
    return arg;
}

std::string Show(const TDWTimestamp& t) {
    return t.ToString(9);
}

// TIMESTAMPADD and TIMESTAMPDIFF typed as the algebra tree types them for a literal keyword.
FnCall TimestampAdd(const std::string& keyword, int64_t n, const TDWTimestamp& t) {
    AEScalarFnMetadataFactory::TypeList types;
    types.push_back(MakeType(SQL_CHAR, 256));
    types.push_back(MakeType(SQL_BIGINT));
    types.push_back(MakeType(SQL_TYPE_TIMESTAMP, 0, 9));
    return FnCall(FN_TIMESTAMPADD, {Text(SQL_CHAR, keyword), Fixed(SQL_BIGINT, n), Stamp(t)},
                  MakeType(SQL_TYPE_TIMESTAMP, 0, 9), std::move(types));
}

FnCall TimestampDiff(const std::string& keyword, const TDWTimestamp& a, const TDWTimestamp& b) {
    AEScalarFnMetadataFactory::TypeList types;
    types.push_back(MakeType(SQL_CHAR, 256));
    types.push_back(MakeType(SQL_TYPE_TIMESTAMP, 0, 9));
    types.push_back(MakeType(SQL_TYPE_TIMESTAMP, 0, 9));
    return FnCall(FN_TIMESTAMPDIFF, {Text(SQL_CHAR, keyword), Stamp(a), Stamp(b)}, MakeType(SQL_BIGINT),
                  std::move(types));
}

// Lines of output of a Python program run now.
std::vector<std::string> Python(const std::string& program) {
    const std::string command = "python3 -c '" + program + "'";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::vector<std::string> lines;
    char buffer[512];
    while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe) != nullptr) {
        lines.emplace_back(buffer);
    }
    EXPECT_EQ(pipe != nullptr ? pclose(pipe) : -1, 0);
    return lines;
}

TEST(ETDateTimeFns, FieldExtractors) {
    struct Case {
        const char* name;
        int32_t id;
        TDWTimestamp value;
        std::string expected;
    };
    const Case cases[] = {
        {"DAYOFWEEK Sunday", FN_DAYOFWEEK, Ts(2024, 1, 7), "1"},
        {"WEEK Thursday 1 January", FN_WEEK, Ts(2015, 1, 1), "1"},
        {"WEEK first Sunday", FN_WEEK, Ts(2015, 1, 4), "2"},
        {"WEEK year starting on Sunday", FN_WEEK, Ts(2017, 1, 7), "1"},
        {"WEEK_ISO 2015-01-01", FN_WEEK_ISO, Ts(2015, 1, 1), "1"},
        {"WEEK_ISO 2016-01-01", FN_WEEK_ISO, Ts(2016, 1, 1), "53"},
        {"WEEK_ISO 2018-12-31", FN_WEEK_ISO, Ts(2018, 12, 31), "1"},
        {"WEEK_ISO 2015-01-05", FN_WEEK_ISO, Ts(2015, 1, 5), "2"},
        {"QUARTER March", FN_QUARTER, Ts(2020, 3, 31), "1"},
        {"QUARTER October", FN_QUARTER, Ts(2020, 10, 1), "4"},
        {"DAYOFYEAR leap", FN_DAYOFYEAR, Ts(2024, 3, 1), "61"},
        {"DAYOFYEAR common", FN_DAYOFYEAR, Ts(2023, 3, 1), "60"},
        {"DAYOFMONTH", FN_DAYOFMONTH, Ts(2023, 3, 17), "17"},
        {"HOUR", FN_HOUR, Ts(2023, 3, 1, 13, 14, 15), "13"},
        {"MINUTE", FN_MINUTE, Ts(2023, 3, 1, 13, 14, 15), "14"},
        {"SECOND", FN_SECOND, Ts(2023, 3, 1, 13, 14, 15), "15"},
        {"MONTH", FN_MONTH, Ts(2023, 3, 1), "3"},
        {"YEAR keeps the sign", FN_YEAR, Ts(-44, 3, 15), "-44"},
        {"DAYNAME", FN_DAYNAME, Ts(2024, 1, 7), "Sunday"},
        {"MONTHNAME", FN_MONTHNAME, Ts(2024, 9, 7), "September"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FnCall call(c.id, {Stamp(c.value)});
        const Support::SqlTypeMetadata& type = *call.Request().GetMetadata();
        EXPECT_EQ(type.IsWideCharacter() || type.IsCharacter() ? call.Text()
                                                               : std::to_string(call.Fixed<int32_t>()),
                  c.expected);
    }
    FnCall null(FN_WEEK_ISO, {Null(SQL_TYPE_TIMESTAMP)});
    EXPECT_FALSE(null.Run());
}

// Before year 1 the functions follow the date type's calendar: no year 0 (the day after -0001-12-31 is
// 0001-01-01, a Monday), leap years -4, -8, ... but not -100. Expected values counted back by hand from
// 0001-01-01; the WEEK_ISO of a day whose Thursday lies in the year before is that year's last week.
TEST(ETDateTimeFns, DatesBeforeYearOneFollowTheDateTypesCalendar) {
    struct Case {
        TDWTimestamp date;
        const char* dayOfWeek;
        const char* dayOfYear;
        const char* week;
        const char* weekIso;
        const char* dayName;
    };
    const Case cases[] = {
        {Ts(-1, 12, 31), "1", "365", "53", "52", "Sunday"},
        {Ts(1, 1, 1), "2", "1", "1", "1", "Monday"},
        {Ts(-1, 1, 1), "1", "1", "1", "52", "Sunday"},
        {Ts(-4, 2, 29), "7", "60", "9", "9", "Saturday"},
        {Ts(-4, 12, 31), "5", "366", "53", "53", "Thursday"},
        {Ts(-5, 1, 1), "3", "1", "1", "1", "Tuesday"},
        {Ts(-100, 3, 1), "7", "60", "9", "9", "Saturday"},
        {Ts(-4713, 1, 1), "6", "1", "1", "53", "Friday"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Show(c.date));
        const std::pair<int32_t, const char*> functions[] = {{FN_DAYOFWEEK, c.dayOfWeek},
                                                             {FN_DAYOFYEAR, c.dayOfYear},
                                                             {FN_WEEK, c.week},
                                                             {FN_WEEK_ISO, c.weekIso}};
        for (const auto& [id, expected] : functions) {
            FnCall call(id, {Stamp(c.date)});
            EXPECT_EQ(std::to_string(call.Fixed<int32_t>()), expected) << id;
        }
        FnCall name(FN_DAYNAME, {Stamp(c.date)});
        EXPECT_EQ(name.Text(), c.dayName);
    }
    // Day arithmetic steps over the missing year 0, and the weekday steps with it.
    FnCall next = TimestampAdd("SQL_TSI_DAY", 1, Ts(-1, 12, 31, 12));
    EXPECT_EQ(Show(next.Fixed<TDWTimestamp>()), Show(Ts(1, 1, 1, 12)));
    FnCall back = TimestampAdd("SQL_TSI_DAY", -366, Ts(-4, 12, 31));
    EXPECT_EQ(Show(back.Fixed<TDWTimestamp>()), Show(Ts(-5, 12, 31)));
    FnCall days = TimestampDiff("SQL_TSI_DAY", Ts(-1, 12, 31), Ts(1, 1, 1));
    EXPECT_EQ(days.Fixed<int64_t>(), 1);
}

TEST(ETDateTimeFns, WeekIsoAgreesWithPython) {
    const std::vector<std::string> lines = Python(
        "import datetime\n"
        "d = datetime.date(1899, 12, 1)\n"
        "while d < datetime.date(2101, 2, 1):\n"
        "    print(d.year, d.month, d.day, d.isocalendar()[1])\n"
        "    d += datetime.timedelta(days=1)\n");
    ASSERT_GT(lines.size(), 70000u);
    FnCall call(FN_WEEK_ISO, {Stamp(Ts(2000, 1, 1))});
    int mismatches = 0;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        int year = 0;
        int month = 0;
        int day = 0;
        int week = 0;
        in >> year >> month >> day >> week;
        const TDWTimestamp t =
            Ts(static_cast<int16_t>(year), static_cast<uint16_t>(month), static_cast<uint16_t>(day));
        call.Value(0).SetValue(std::string(reinterpret_cast<const char*>(&t), sizeof t));
        if (call.Fixed<int32_t>() != week && ++mismatches <= 5) {
            ADD_FAILURE() << line;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ETDateTimeFns, TimestampAddCarriesIntoLargerFields) {
    struct Case {
        const char* keyword;
        int64_t n;
        TDWTimestamp start;
        TDWTimestamp expected;
    };
    const Case cases[] = {
        {"SQL_TSI_MONTH", 1, Ts(2020, 1, 31), Ts(2020, 2, 29)},
        {"SQL_TSI_MONTH", 12, Ts(2020, 12, 15), Ts(2021, 12, 15)},
        {"SQL_TSI_MONTH", -1, Ts(2020, 1, 15), Ts(2019, 12, 15)},
        {"SQL_TSI_MONTH", -13, Ts(2020, 1, 15), Ts(2018, 12, 15)},
        {"SQL_TSI_YEAR", 1, Ts(2020, 2, 29), Ts(2021, 2, 28)},
        {"SQL_TSI_YEAR", -1, Ts(1, 6, 1), Ts(-1, 6, 1)},
        {"SQL_TSI_SECOND", -1, Ts(2020, 1, 1), Ts(2019, 12, 31, 23, 59, 59)},
        {"SQL_TSI_FRAC_SECOND", 1500000000, Ts(2020, 1, 1), Ts(2020, 1, 1, 0, 0, 1, 500000000)},
        {"sql_tsi_day", 366, Ts(2020, 1, 1), Ts(2021, 1, 1)},
        {"SQL_TSI_WEEK", -1, Ts(2020, 3, 4), Ts(2020, 2, 26)},
        {"SQL_TSI_QUARTER", 3, Ts(2020, 5, 31), Ts(2021, 2, 28)},
        {"SQL_TSI_HOUR", 25, Ts(2020, 12, 31, 23), Ts(2021, 1, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + std::to_string(c.n) + " " + Show(c.start));
        FnCall call = TimestampAdd(c.keyword, c.n, c.start);
        EXPECT_EQ(Show(call.Fixed<TDWTimestamp>()), Show(c.expected));
    }
}

TEST(ETDateTimeFns, TimestampArithmeticRefusesWhatItCannotHold) {
    FnCall badKeyword = TimestampAdd("SQL_TSI_DAYS", 1, Ts(2020, 1, 1));
    ExpectSqlError([&] { badKeyword.Run(); }, SESqlErrorId::InvalidFirstArgForTSAddFn);
    FnCall badDiffKeyword = TimestampDiff("DAY", Ts(2020, 1, 1), Ts(2020, 1, 2));
    ExpectSqlError([&] { badDiffKeyword.Run(); }, SESqlErrorId::InvalidFirstArgForTSDiffFn);

    FnCall pastYear = TimestampAdd("SQL_TSI_YEAR", 1, Ts(9999, 1, 1));
    ExpectSqlError([&] { pastYear.Run(); }, SESqlErrorId::ScalarFnYearRangeError, {"10000"});
    // Carries pass the year check too, and counts that would wrap are refused.
    const std::vector<std::pair<std::string, int64_t>> overflowing = {{"SQL_TSI_MONTH", 1},
                                                                      {"SQL_TSI_DAY", 1},
                                                                      {"SQL_TSI_SECOND", 1},
                                                                      {"SQL_TSI_MONTH", INT64_MAX / 4},
                                                                      {"SQL_TSI_DAY", INT64_MAX}};
    for (const auto& [keyword, n] : overflowing) {
        SCOPED_TRACE(keyword + " " + std::to_string(n));
        FnCall call = TimestampAdd(keyword, n, Ts(9999, 12, 31, 23, 59, 59));
        ExpectSqlError([&] { call.Run(); }, SESqlErrorId::ScalarFnYearRangeError);
    }
    for (const auto& [keyword, n] :
         std::vector<std::pair<std::string, int64_t>>{{"SQL_TSI_WEEK", INT64_MAX / 2},
                                                      {"SQL_TSI_QUARTER", INT64_MIN / 2},
                                                      {"SQL_TSI_FRAC_SECOND", INT64_MAX}}) {
        SCOPED_TRACE(keyword);
        FnCall call = TimestampAdd(keyword, n, Ts(2020, 1, 1, 0, 0, 0, 999999999));
        ExpectSqlError([&] { call.Run(); }, SESqlErrorId::ScalarFnRangeError, {"TIMESTAMPADD"});
    }
    // A date that does not exist is the date type's error, not an endless walk through months.
    FnCall badDate = TimestampAdd("SQL_TSI_DAY", 40, Ts(2020, 13, 1));
    EXPECT_EQ(ThrownKey([&] { badDate.Run(); }), "InvalidDatetimeValue");
    FnCall badDiff = TimestampDiff("SQL_TSI_DAY", Ts(2020, 2, 30), Ts(2020, 3, 1));
    EXPECT_EQ(ThrownKey([&] { badDiff.Run(); }), "InvalidDatetimeValue");
    FnCall badMonth(FN_MONTHNAME, {Stamp(Ts(2020, 13, 1))});
    EXPECT_EQ(ThrownKey([&] { badMonth.Run(); }), "InvalidArgument");
    // About 600 years in nanoseconds is more than 64 bits hold.
    FnCall span = TimestampDiff("SQL_TSI_FRAC_SECOND", Ts(1400, 1, 1), Ts(2020, 1, 1));
    ExpectSqlError([&] { span.Run(); }, SESqlErrorId::ScalarFnRangeError, {"TIMESTAMPDIFF"});
}

TEST(ETDateTimeFns, TimestampDiffCountsWholeUnits) {
    struct Case {
        const char* keyword;
        TDWTimestamp a;
        TDWTimestamp b;
        int64_t expected;
    };
    const Case cases[] = {
        {"SQL_TSI_DAY", Ts(2020, 1, 1, 12), Ts(2020, 1, 2, 11, 59), 0},
        {"SQL_TSI_DAY", Ts(2020, 1, 1, 12), Ts(2020, 1, 2, 12), 1},
        {"SQL_TSI_DAY", Ts(2020, 1, 2, 11), Ts(2020, 1, 1, 12), 0},
        {"SQL_TSI_MONTH", Ts(2020, 1, 31), Ts(2020, 2, 29), 0},
        {"SQL_TSI_MONTH", Ts(2020, 3, 31), Ts(2020, 1, 31), -2},
        {"SQL_TSI_SECOND", Ts(2020, 1, 1, 10, 0, 0, 900000000), Ts(2020, 1, 1, 10, 0, 1, 100000000), 1},
        {"SQL_TSI_FRAC_SECOND", Ts(2020, 1, 1, 10, 0, 0, 900000000), Ts(2020, 1, 1, 10, 0, 1, 100000000),
         200000000},
        {"SQL_TSI_MINUTE", Ts(2020, 1, 1, 10, 0, 59), Ts(2020, 1, 1, 10, 1, 0), 0},
        {"SQL_TSI_YEAR", Ts(2019, 3, 1), Ts(2020, 2, 29), 0},
        {"SQL_TSI_YEAR", Ts(-1, 6, 1), Ts(1, 6, 1), 1},
        {"SQL_TSI_QUARTER", Ts(2020, 1, 1), Ts(2020, 12, 31), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keyword) + " " + Show(c.a) + " " + Show(c.b));
        FnCall call = TimestampDiff(c.keyword, c.a, c.b);
        EXPECT_EQ(call.Fixed<int64_t>(), c.expected);
    }
}

TEST(ETDateTimeFns, FixedUnitsAgreeWithPython) {
    const std::vector<std::string> lines = Python(
        "import datetime, random\n"
        "r = random.Random(44)\n"
        "def ts(): return datetime.datetime(r.randint(1900, 2100), r.randint(1, 12), r.randint(1, 28),"
        " r.randint(0, 23), r.randint(0, 59), r.randint(0, 59), r.randint(0, 999999))\n"
        "def f(t): return \"%d %d %d %d %d %d %d\" % (t.year, t.month, t.day, t.hour, t.minute, t.second,"
        " t.microsecond * 1000)\n"
        "def trunc(a, b): return a // b if a >= 0 else -((-a) // b)\n"
        "units = {\"SQL_TSI_FRAC_SECOND\": datetime.timedelta(microseconds=1),"
        " \"SQL_TSI_SECOND\": datetime.timedelta(seconds=1), \"SQL_TSI_MINUTE\": "
        "datetime.timedelta(minutes=1),"
        " \"SQL_TSI_HOUR\": datetime.timedelta(hours=1), \"SQL_TSI_DAY\": datetime.timedelta(days=1),"
        " \"SQL_TSI_WEEK\": datetime.timedelta(weeks=1)}\n"
        "for i in range(300):\n"
        "    for unit, step in units.items():\n"
        "        a, b = ts(), ts()\n"
        "        limit = {\"SQL_TSI_FRAC_SECOND\": 10**12, \"SQL_TSI_SECOND\": 10**9, \"SQL_TSI_MINUTE\": "
        "10**7,"
        " \"SQL_TSI_HOUR\": 10**5, \"SQL_TSI_DAY\": 10**4, \"SQL_TSI_WEEK\": 10**3}[unit]\n"
        "        n = r.randint(-limit, limit)\n"
        "        added = a + n * step\n"
        "        us = (b - a) // datetime.timedelta(microseconds=1)\n"
        "        s = (b.replace(microsecond=0) - a.replace(microsecond=0)) // datetime.timedelta(seconds=1)\n"
        "        diff = {\"SQL_TSI_FRAC_SECOND\": us * 1000, \"SQL_TSI_SECOND\": s, \"SQL_TSI_MINUTE\": "
        "trunc(s, 60),"
        " \"SQL_TSI_HOUR\": trunc(s, 3600), \"SQL_TSI_DAY\": trunc(us, 86400 * 10**6),"
        " \"SQL_TSI_WEEK\": trunc(trunc(us, 86400 * 10**6), 7)}[unit]\n"
        "        n = n * 1000 if unit == \"SQL_TSI_FRAC_SECOND\" else n\n"
        "        print(unit, f(a), f(b), n, f(added), diff)\n");
    ASSERT_EQ(lines.size(), 1800u);
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        std::istringstream in(line);
        std::string unit;
        int64_t f[21];
        int64_t n = 0;
        int64_t diff = 0;
        in >> unit;
        for (int i = 0; i < 14; ++i) {
            in >> f[i];
        }
        in >> n;
        for (int i = 14; i < 21; ++i) {
            in >> f[i];
        }
        in >> diff;
        const auto at = [&](int i) {
            return Ts(static_cast<int16_t>(f[i]), static_cast<uint16_t>(f[i + 1]),
                      static_cast<uint16_t>(f[i + 2]), static_cast<uint16_t>(f[i + 3]),
                      static_cast<uint16_t>(f[i + 4]), static_cast<uint16_t>(f[i + 5]),
                      static_cast<uint32_t>(f[i + 6]));
        };
        FnCall add = TimestampAdd(unit, n, at(0));
        EXPECT_EQ(Show(add.Fixed<TDWTimestamp>()), Show(at(14)));
        FnCall difference = TimestampDiff(unit, at(0), at(7));
        EXPECT_EQ(difference.Fixed<int64_t>(), diff);
    }
}

int64_t LocalMilliseconds(const TDWTimestamp& t) {
    std::tm local{};
    local.tm_year = t.Year - 1900;
    local.tm_mon = t.Month - 1;
    local.tm_mday = t.Day;
    local.tm_hour = t.Hour;
    local.tm_min = t.Minute;
    local.tm_sec = t.Second;
    local.tm_isdst = -1;
    return int64_t{mktime(&local)} * 1000 + t.Fraction / 1000000;
}

int64_t SystemMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(ETDateTimeFns, ClockFunctionsReadOneInstantAtOpen) {
    for (int32_t precision : {0, 2, 3, 9, 12, -1}) {
        SCOPED_TRACE(precision);
        const int64_t before = SystemMilliseconds();
        FnCall call(FN_CURRENT_TIMESTAMP1, {Fixed(SQL_INTEGER, precision)});
        const int64_t after = SystemMilliseconds();
        const TDWTimestamp value = call.Fixed<TDWTimestamp>();
        const int64_t shown = LocalMilliseconds(value);
        // Cut to the precision, never rounded up past the instant.
        const int64_t unit = precision <= 0 ? 1000 : (precision == 1 ? 100 : (precision == 2 ? 10 : 1));
        EXPECT_LE(before - before % unit - unit, shown);
        EXPECT_LE(shown, after);
        EXPECT_EQ(value.Fraction % (precision <= 0 ? 1000000000U : (precision == 2 ? 10000000U : 1000000U)),
                  0u);
        // Every row of one execution sees the same instant.
        EXPECT_EQ(Show(call.Fixed<TDWTimestamp>()), Show(value));
    }
    // NOW and CURRENT_TIMESTAMP are described with fractional digits: they show the instant to the
    // millisecond, not the second.
    for (const int32_t id : {FN_NOW, FN_CURRENT_TIMESTAMP}) {
        SCOPED_TRACE(id);
        const int64_t before = SystemMilliseconds();
        FnCall now(id, {});
        FnCall date(FN_CURDATE, {});
        const int64_t after = SystemMilliseconds();
        const TDWTimestamp value = now.Fixed<TDWTimestamp>();
        EXPECT_EQ(value.Fraction % 1000000U, 0u);
        EXPECT_LE(before, LocalMilliseconds(value));
        EXPECT_LE(LocalMilliseconds(value), after);
        const Support::TDWDate today = date.Fixed<Support::TDWDate>();
        EXPECT_EQ(today.Day, value.Day);
    }
    EXPECT_EQ(Utf8(FnCall(FN_NOW, {}).Node().GetLogString()), "ETNowFn");
}

// Clock functions opened apart within one execution (a subquery opened for a later row, a second
// function of the select list) name the instant the execution read; the next execution reads anew.
TEST(ETDateTimeFns, OneExecutionsClockFunctionsShareItsReading) {
    FnCall typed(FN_NOW, {});
    ETStatementClock clock;
    clock.Read();
    ETNowFn first(clock);
    ETCurTimestampFn second(clock);
    auto read = [&typed](ETValueExpr& node) {
        ETDataRequest request;
        request.SetMetadata(typed.Call().GetMetadata(), true);
        request.SetMaxSize(-1);
        node.Open();
        EXPECT_FALSE(node.RetrieveData(request));
        TDWTimestamp value;
        std::memcpy(&value, request.GetSqlData()->GetBuffer(), sizeof value);
        return Show(value);
    };
    const std::string instant = read(first);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(read(second), instant);
    EXPECT_EQ(read(first), instant);
    clock.Read();
    EXPECT_NE(read(second), instant);
}

}  // namespace
}  // namespace Orvex::SQLEngine
