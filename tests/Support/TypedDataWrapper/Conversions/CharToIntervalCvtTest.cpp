#include "Support/TypedDataWrapper/Conversions/CharToIntervalCvt.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "IntervalTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/CharToCIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/CharToSqlIntervalCvt.h"
#include "Support/orvex_wstring.h"

namespace Orvex::Support {
namespace {

using IntervalTest::Cell;
using IntervalTest::Describe;

constexpr int16_t kDay = SQL_INTERVAL_DAY;
constexpr int16_t kHour = SQL_INTERVAL_HOUR;
constexpr int16_t kMinute = SQL_INTERVAL_MINUTE;
constexpr int16_t kSecond = SQL_INTERVAL_SECOND;
constexpr int16_t kMonth = SQL_INTERVAL_MONTH;
constexpr int16_t kYear = SQL_INTERVAL_YEAR;
constexpr int16_t kYearToMonth = SQL_INTERVAL_YEAR_TO_MONTH;
constexpr int16_t kDayToHour = SQL_INTERVAL_DAY_TO_HOUR;
constexpr int16_t kDayToSecond = SQL_INTERVAL_DAY_TO_SECOND;
constexpr int16_t kHourToMinute = SQL_INTERVAL_HOUR_TO_MINUTE;
constexpr int16_t kHourToSecond = SQL_INTERVAL_HOUR_TO_SECOND;
constexpr int16_t kMinuteToSecond = SQL_INTERVAL_MINUTE_TO_SECOND;

const IntervalKindInfo& CharToIntervalCvtKindOf(int16_t in_sqlType) {
    Cell probe(in_sqlType);
    return *IntervalKindInfo::Find(probe.metadata->GetTDWType());
}

struct CharToIntervalCvtOutcome {
    std::string result;
    std::vector<uint32_t> words;
    bool negative;
};

// Text into an SQL interval cell (leading precision in_lp, fractional precision in_p).
CharToIntervalCvtOutcome ToSql(const std::string& in_text, int16_t in_type, uint64_t in_lp, int16_t in_p) {
    Cell source(SQL_VARCHAR);
    source.SetText(in_text);
    Cell target(in_type);
    target.metadata->SetLengthOrIntervalPrecision(in_lp);
    if (CharToIntervalCvtKindOf(in_type).HasSeconds()) {
        target.metadata->SetPrecision(in_p);
    }
    CharToSqlIntervalCvt converter;
    AutoPtr<ConversionResult> result = converter.Convert(*source, *target);
    const IntervalFields fields = IntervalTest::ReadSql(CharToIntervalCvtKindOf(in_type), *target);
    return {Describe(result), IntervalTest::WordsOf(CharToIntervalCvtKindOf(in_type), fields),
            fields.IsNegative};
}

// Text into an application's interval structure of the C type matching in_type.
CharToIntervalCvtOutcome ToC(const std::string& in_text, int16_t in_type, uint64_t in_lp, int16_t in_p,
                             SQL_INTERVAL_STRUCT* out_struct = nullptr) {
    Cell source(SQL_VARCHAR);
    source.SetText(in_text);
    SqlCData target(static_cast<int16_t>(in_type));
    target.GetMetadata().SetLength(in_lp);
    target.GetMetadata().SetPrecision(in_p);
    SQL_INTERVAL_STRUCT buffer;
    std::memset(&buffer, 0xAB, sizeof(buffer));
    target.SetDataPointer(&buffer);
    CharToCIntervalCvt converter;
    AutoPtr<ConversionResult> result = converter.Convert(*source, target);
    IntervalFields fields;
    fields.LoadCStruct(CharToIntervalCvtKindOf(in_type), &buffer);
    if (out_struct != nullptr) {
        *out_struct = buffer;
    }
    if (result == nullptr || result->GetResultCode() == CONV_FRACTIONAL_TRUNCATED) {
        EXPECT_EQ(target.GetConvertedLength(), 28);
        EXPECT_EQ(buffer.interval_type, CharToIntervalCvtKindOf(in_type).StructCode);
    }
    return {Describe(result), IntervalTest::WordsOf(CharToIntervalCvtKindOf(in_type), fields),
            fields.IsNegative};
}

struct CharToIntervalCvtCase {
    const char* text;
    int16_t type;
    uint64_t lp;
    int16_t p;
    const char* sqlResult;
    const char* cResult;
    std::vector<uint32_t> words;  // checked when the SQL side (or else the C side) succeeds or warns
    bool negative;
};

const std::vector<CharToIntervalCvtCase> kCharToIntervalCvtCases = {
    // A lone number lands in the leading field of every target.
    {"5", kDayToSecond, 9, 6, "ok", "ok", {5, 0, 0, 0, 0}, false},
    {"5", kHourToMinute, 9, 0, "ok", "ok", {5, 0}, false},
    {"5", kSecond, 9, 6, "ok", "ok", {5, 0}, false},
    {"5", kMonth, 9, 0, "ok", "ok", {5}, false},
    {"5", kYearToMonth, 9, 0, "ok", "ok", {5, 0}, false},
    {"5   ", kDay, 9, 0, "ok", "ok", {5}, false},
    {"-5", kMinute, 9, 0, "ok", "ok", {5}, true},
    {"-0", kHour, 9, 0, "ok", "ok", {0}, true},
    // Text that is not interval text.
    {"", kDay, 9, 0, "ivc", "ivc", {}, false},
    {"   ", kDay, 9, 0, "ivc", "ivc", {}, false},
    {"-", kYear, 9, 0, "ivc", "ivc", {}, false},
    {" 5", kDay, 9, 0, "ivc", "ivc", {}, false},
    {"+5", kDay, 9, 0, "ivc", "ivc", {}, false},
    {"5 days", kDay, 9, 0, "ivc", "ivc", {}, false},
    {"1  12", kDayToHour, 9, 0, "ivc", "ivc", {}, false},
    {"1 123", kDayToHour, 9, 0, "ivc", "ivc", {}, false},
    {".5", kSecond, 9, 6, "ivc", "ivc", {}, false},
    {"1 12:30.5", kDayToSecond, 9, 6, "ivc", "ivc", {}, false},
    {"1.12x", kSecond, 9, 6, "ivc", "ivc", {}, false},
    // Fractions: scaled up, cut, and only a lost non-zero digit is reported.
    {"1 12:30:45.5", kDayToSecond, 9, 6, "ok", "ok", {1, 12, 30, 45, 500000}, false},
    {"1 12:30:45.5", kDayToSecond, 9, 0, "trunc1", "trunc1", {1, 12, 30, 45, 0}, false},
    {"-1.0000001", kSecond, 9, 6, "trunc0", "trunc0", {1, 0}, true},
    {"1.05", kSecond, 9, 1, "trunc1", "trunc1", {1, 0}, false},
    {"1.50", kSecond, 9, 1, "ok", "ok", {1, 5}, false},
    {"1.000", kSecond, 9, 1, "ok", "ok", {1, 0}, false},
    {"1.123456789", kSecond, 9, 9, "ok", "ok", {1, 123456789}, false},
    {"1.1234567890", kSecond, 9, 9, "ifo2", "ifo2", {}, false},
    // The first field takes nine digits; a tenth is an overflow on the value's side.
    {"999999999", kDay, 9, 0, "ok", "ok", {999999999}, false},
    {"1000000000", kDay, 9, 0, "ifo0", "ifo0", {}, false},
    {"-1000000000", kDay, 9, 0, "ifo1", "ifo1", {}, false},
    {"1234567890-1", kYearToMonth, 9, 0, "ifo0", "ifo0", {}, false},
    // Trailing fields carry upward through one total.
    {"1 30", kDayToHour, 9, 0, "ok", "ok", {2, 6}, false},
    {"0 99:99:99", kDayToSecond, 9, 6, "ok", "ok", {4, 4, 40, 39, 0}, false},
    {"0 23:60", kDay, 9, 0, "ok", "ok", {1}, false},
    {"48:00", kDay, 9, 0, "ok", "ok", {2}, false},
    {"1 00:00:00", kDay, 9, 0, "ok", "ok", {1}, false},
    // Dropped parts: kept with a warning in an application buffer, refused in an SQL cell.
    {"1 12", kDay, 9, 0, "ifo2", "trunc1", {1}, false},
    {"-1 12", kDay, 9, 0, "ifo2", "trunc0", {1}, true},
    {"12:30", kHour, 9, 0, "ifo2", "trunc1", {12}, false},
    {"12:30", kHourToMinute, 9, 0, "ok", "ok", {12, 30}, false},
    {"12:30", kMinuteToSecond, 9, 6, "ok", "ok", {12, 30, 0}, false},
    {"12:30", kSecond, 9, 6, "ok", "ok", {750, 0}, false},
    {"12:30", kMinute, 9, 0, "ok", "ok", {750}, false},
    {"-0:05", kMinute, 9, 0, "ok", "ok", {5}, true},
    {"12:75", kMinuteToSecond, 9, 6, "ok", "ok", {13, 15, 0}, false},
    {"12:30.5", kMinuteToSecond, 9, 1, "ok", "ok", {12, 30, 5}, false},
    {"5.", kSecond, 9, 6, "ok", "ok", {5, 0}, false},
    {"12:", kHour, 9, 0, "ok", "ok", {12}, false},
    {"0 12", kMinuteToSecond, 9, 6, "ok", "ok", {720, 0, 0}, false},
    {"5:00.", kMinuteToSecond, 9, 6, "ok", "ok", {5, 0, 0}, false},
    {"1 02:03:04.5", kHourToSecond, 9, 3, "ok", "ok", {26, 3, 4, 500}, false},
    // Leading precision, also for totals past 32 bits.
    {"50000 00:00:00", kSecond, 9, 6, "ifo0", "ifo0", {}, false},
    {"123", kDay, 2, 0, "ifo0", "ifo0", {}, false},
    {"-123", kDay, 2, 0, "ifo1", "ifo1", {}, false},
    // An SQL cell refuses the dropped minutes first; an application structure reports the 132 hours.
    {"5 12:30", kHour, 2, 0, "ifo2", "ifo0", {}, false},
    {"0", kDay, 0, 0, "ifo0", "ifo0", {}, false},
    // Year-month text.
    {"3-11", kYearToMonth, 9, 0, "ok", "ok", {3, 11}, false},
    {"-3-11", kYearToMonth, 9, 0, "ok", "ok", {3, 11}, true},
    {"3-12", kYearToMonth, 9, 0, "ivc", "ivc", {}, false},
    {"3-011", kYearToMonth, 9, 0, "ivc", "ivc", {}, false},
    {"3-", kYearToMonth, 9, 0, "ivc", "ivc", {}, false},
    {"3 -1", kYearToMonth, 9, 0, "ivc", "ivc", {}, false},
    {"3--1", kYearToMonth, 9, 0, "ivc", "ivc", {}, false},
    {"3-5", kMonth, 9, 0, "ok", "ok", {41}, false},
    {"3-5", kYear, 9, 0, "ifo2", "trunc1", {3}, false},
    {"3-0", kYear, 9, 0, "ifo2", "trunc1", {3}, false},
    {"100000000-0", kMonth, 9, 0, "ifo0", "ifo0", {}, false},
};

TEST(CharToIntervalCvt, TextIntoSqlCellsAndApplicationStructures) {
    for (const CharToIntervalCvtCase& c : kCharToIntervalCvtCases) {
        SCOPED_TRACE(std::string("«") + c.text + "» type " + std::to_string(c.type));
        const CharToIntervalCvtOutcome sql = ToSql(c.text, c.type, c.lp, c.p);
        EXPECT_EQ(sql.result, c.sqlResult);
        if (sql.result == "ok" || sql.result.rfind("trunc", 0) == 0) {
            EXPECT_EQ(sql.words, c.words);
            EXPECT_EQ(sql.negative, c.negative);
        }
        const CharToIntervalCvtOutcome app = ToC(c.text, c.type, c.lp, c.p);
        EXPECT_EQ(app.result, c.cResult);
        if (app.result == "ok" || app.result.rfind("trunc", 0) == 0) {
            EXPECT_EQ(app.words, c.words);
            EXPECT_EQ(app.negative, c.negative);
        }
    }
}

TEST(CharToIntervalCvt, ApplicationStructureIsClearedOutsideItsKind) {
    SQL_INTERVAL_STRUCT written;
    ASSERT_EQ(ToC("-7", kHour, 2, 0, &written).result, "ok");
    EXPECT_EQ(written.interval_type, SQL_IS_HOUR);
    EXPECT_EQ(written.interval_sign, SQL_TRUE);
    EXPECT_EQ(written.intval.day_second.hour, 7u);
    // Nothing of an earlier row may be read back as part of this value.
    EXPECT_EQ(written.intval.day_second.day, 0u);
    EXPECT_EQ(written.intval.day_second.fraction, 0u);
}

// An application descriptor's leading precision above nine or fractional precision outside 0 to 9
// is refused (HY104) as every family refuses it, whatever the text.
TEST(CharToIntervalCvt, ApplicationPrecisionsOutsideTheirRangesAreRefused) {
    EXPECT_EQ(ToC("50000 00:00:00", kSecond, 10, 6).result, "code13/2");
    EXPECT_EQ(ToC("50000 00:00:00", kSecond, 12, 6).result, "code13/2");
    EXPECT_EQ(ToC("1.123456789", kSecond, 9, 40).result, "code13/2");
    EXPECT_EQ(ToC("1.5", kSecond, 9, -3).result, "code13/2");
    EXPECT_EQ(ToC("1.5", kSecond, 9, 9).words, (std::vector<uint32_t>{1, 500000000}));
}

TEST(CharToIntervalCvt, MissingApplicationBufferIsRefused) {
    Cell source(SQL_VARCHAR);
    source.SetText("5");
    SqlCData interval(SQL_C_INTERVAL_DAY);
    CharToCIntervalCvt converter;
    EXPECT_EQ(Describe(converter.Convert(*source, interval)), "range2");
}

TEST(CharToIntervalCvt, NullSourceGivesNullTarget) {
    Cell source(SQL_VARCHAR);
    source.data->SetNull(true);
    Cell target(kDay);
    CharToSqlIntervalCvt converter;
    EXPECT_EQ(converter.Convert(*source, *target), nullptr);
    EXPECT_TRUE(target.data->IsNull());
    SqlCData cTarget(SQL_C_INTERVAL_DAY);
    CharToCIntervalCvt toC;
    EXPECT_EQ(toC.Convert(*source, cTarget), nullptr);
    EXPECT_TRUE(cTarget.IsNull());
}

TEST(CharToIntervalCvt, WideTextReadsLikeNarrowText) {
    const EncodingType saved = orvex_wstring::GetDriverManagerEncoding();
    const EncodingType savedCells = orvex_wstring::GetDatabaseWCharEncoding();
    orvex_wstring::SetDriverManagerEncoding(ENC_UTF16_LE);
    orvex_wstring::SetDatabaseWCharEncoding(ENC_UTF16_LE);
    struct WideCase {
        std::u16string text;
        const char* result;
    };
    for (const WideCase& c : {WideCase{u"-1 12:30:45.25", "ok"}, WideCase{u"1 12:30:45.2\u00e9", "ivc"},
                              WideCase{u"1\u00a012", "ivc"}, WideCase{std::u16string(u"1\0 2", 4), "ivc"}}) {
        SCOPED_TRACE(std::string(c.result));
        // An application's wide parameter.
        SqlCData source(SQL_C_WCHAR);
        std::u16string buffer = c.text;
        source.SetDataPointer(buffer.data());
        source.SetLength(static_cast<int64_t>(buffer.size() * 2));
        Cell target(kDayToSecond);
        target.metadata->SetPrecision(2);
        CharToSqlIntervalCvt converter;
        EXPECT_EQ(Describe(converter.Convert(source, *target)), c.result);
        if (std::string(c.result) == "ok") {
            EXPECT_EQ(
                IntervalTest::WordsOf(CharToIntervalCvtKindOf(kDayToSecond),
                                      IntervalTest::ReadSql(CharToIntervalCvtKindOf(kDayToSecond), *target)),
                (std::vector<uint32_t>{1, 12, 30, 45, 25}));
        }
        // A wide cell.
        Cell wide(SQL_WVARCHAR);
        wide.SetUtf16(c.text);
        EXPECT_EQ(Describe(converter.Convert(*wide, *target)), c.result);
    }
    orvex_wstring::SetDriverManagerEncoding(saved);
    orvex_wstring::SetDatabaseWCharEncoding(savedCells);
}

// The ODBC layer measures terminated text before a converter sees it: here, as in every other family,
// a length of SQL_NTS or any other negative one cannot be used.
TEST(CharToIntervalCvt, ApplicationTextLengthMustBeCounted) {
    char text[] = "7 05";
    SqlCData source(SQL_C_CHAR);
    source.SetDataPointer(text);
    Cell target(kDayToHour);
    CharToSqlIntervalCvt converter;
    for (const int64_t length : {int64_t{SQL_NTS}, int64_t{-7}}) {
        source.SetLength(length);
        const AutoPtr<ConversionResult> result = converter.Convert(source, *target);
        ASSERT_NE(result, nullptr);
        EXPECT_STREQ(result->GetSQLState().GetText(), "HY090");
    }
    source.SetLength(4);
    EXPECT_EQ(converter.Convert(source, *target), nullptr);
    EXPECT_EQ(IntervalTest::WordsOf(CharToIntervalCvtKindOf(kDayToHour),
                                    IntervalTest::ReadSql(CharToIntervalCvtKindOf(kDayToHour), *target)),
              (std::vector<uint32_t>{7, 5}));
}

}  // namespace
}  // namespace Orvex::Support
