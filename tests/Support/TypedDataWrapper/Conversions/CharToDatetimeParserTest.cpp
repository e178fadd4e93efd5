#include "Support/TypedDataWrapper/Conversions/CharToDatetimeParser.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DatetimeTestCells.h"
#include "Support/TypedDataWrapper/LocalClock.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWTime.h"
#include "Support/TypedDataWrapper/TDWTimestamp.h"

namespace Orvex::Support::DatetimeTesting {
namespace {

enum Kind { kDate, kTime, kStamp, kGuid };

constexpr int32_t kCharToDatetimeParserNone = -1;
constexpr int32_t kBadText = CONV_INVALID_CHAR_VALUE_FOR_CAST;
constexpr int32_t kNoLiteral = CONV_NUMERIC_OUT_OF_RANGE;
constexpr int32_t kLost = CONV_FRACTIONAL_TRUNCATED;
constexpr int32_t kOverflow = CONV_DATETIME_FIELD_OVERFLOW;

struct CharToDatetimeParserCase {
    Kind kind;
    const char* text;
    int16_t precision;
    // Result and stored value (null: nothing stored) for a value from the data source, then for an
    // application's parameter.
    int32_t sqlResult;
    const char* sqlValue;
    int32_t cResult;
    const char* cValue;
};

constexpr const char* kCharToDatetimeParserGuidText = "12345678-9ABC-DEF0-1234-56789ABCDEF0";

const CharToDatetimeParserCase kCharToDatetimeParserCases[] = {
    {kDate, "2011-02-28", 0, kCharToDatetimeParserNone, "2011-02-28", kCharToDatetimeParserNone,
     "2011-02-28"},
    {kDate, "2011-02-29", 0, kBadText, nullptr, kBadText, nullptr},
    {kDate, "2012-02-29", 0, kCharToDatetimeParserNone, "2012-02-29", kCharToDatetimeParserNone,
     "2012-02-29"},
    {kDate, "   2011-02-28  ", 0, kCharToDatetimeParserNone, "2011-02-28", kCharToDatetimeParserNone,
     "2011-02-28"},
    {kDate, "{d '2011-02-28'}", 0, kCharToDatetimeParserNone, "2011-02-28", kCharToDatetimeParserNone,
     "2011-02-28"},
    {kDate, "  {d '2011-02-28'} ", 0, kCharToDatetimeParserNone, "2011-02-28", kCharToDatetimeParserNone,
     "2011-02-28"},
    {kDate, "{D '2011-02-28'}", 0, kNoLiteral, nullptr, kBadText, nullptr},
    {kDate, "{d'2011-02-28'}", 0, kBadText, nullptr, kBadText, nullptr},
    {kDate, "{d ' 2011-02-28'}", 0, kBadText, nullptr, kBadText, nullptr},
    {kDate, "{ts '2011-02-28 00:00:00'}", 0, kNoLiteral, nullptr, kBadText, nullptr},
    {kDate, "2011-02-28 10:00:00", 0, kLost, "2011-02-28", kOverflow, "2011-02-28"},
    {kDate, "10:00:00", 0, kBadText, nullptr, kBadText, nullptr},
    {kDate, "-0100-03-01", 0, kCharToDatetimeParserNone, "-0100-03-01", kCharToDatetimeParserNone,
     "-0100-03-01"},
    {kDate, "0000-01-01", 0, kBadText, nullptr, kBadText, nullptr},
    {kDate, "2011-02-28T10:00:00", 0, kBadText, nullptr, kBadText, nullptr},
    {kDate, "2011-2-28", 0, kBadText, nullptr, kBadText, nullptr},
    {kDate, "+011-02-28", 0, kBadText, nullptr, kBadText, nullptr},
    {kDate, "\t2011-02-28", 0, kBadText, nullptr, kBadText, nullptr},
    {kDate, "", 0, kNoLiteral, nullptr, kBadText, nullptr},
    {kDate, "    ", 0, kNoLiteral, nullptr, kBadText, nullptr},
    {kTime, "2011-02-28", 3, kBadText, nullptr, kBadText, nullptr},
    {kTime, "2011-02-28 00:00:00", 3, kCharToDatetimeParserNone, "00:00:00", kCharToDatetimeParserNone,
     "00:00:00"},
    {kTime, "12:34:56.789", 3, kCharToDatetimeParserNone, "12:34:56.789000000", kCharToDatetimeParserNone,
     "12:34:56.789000000"},
    {kTime, "12:34:56.789", 1, kLost, "12:34:56.700000000", kOverflow, "12:34:56.789000000"},
    {kTime, "12:34:56.000", 0, kCharToDatetimeParserNone, "12:34:56", kCharToDatetimeParserNone, "12:34:56"},
    {kTime, "12:34:56.123456789", 9, kCharToDatetimeParserNone, "12:34:56.123456789",
     kCharToDatetimeParserNone, "12:34:56.123456789"},
    {kTime, "12:34:56.1234567890", 9, kBadText, nullptr, kBadText, nullptr},
    {kTime, "23:59:61", 0, kCharToDatetimeParserNone, "23:59:61", kCharToDatetimeParserNone, "23:59:61"},
    {kTime, "24:00:00", 0, kBadText, nullptr, kBadText, nullptr},
    {kTime, "{t '12:34:56'}", 0, kCharToDatetimeParserNone, "12:34:56", kCharToDatetimeParserNone,
     "12:34:56"},
    {kTime, "{t '12:34:56.5'", 0, kNoLiteral, nullptr, kBadText, nullptr},
    {kTime, "", 0, kNoLiteral, nullptr, kBadText, nullptr},
    {kStamp, "{ts '2011-02-28 10:00:00.5'}", 9, kCharToDatetimeParserNone, "2011-02-28 10:00:00.500000000",
     kCharToDatetimeParserNone, "2011-02-28 10:00:00.500000000"},
    {kStamp, "{ts '2011-02-28'}", 9, kBadText, nullptr, kBadText, nullptr},
    {kStamp, "{ts '2011-02-28 10:00:00'", 0, kBadText, nullptr, kBadText, nullptr},
    {kStamp, "2011-02-28", 0, kCharToDatetimeParserNone, "2011-02-28 00:00:00", kCharToDatetimeParserNone,
     "2011-02-28 00:00:00"},
    {kStamp, "2011-02-28 12:34:56.000", 0, kCharToDatetimeParserNone, "2011-02-28 12:34:56",
     kCharToDatetimeParserNone, "2011-02-28 12:34:56"},
    {kStamp, "2011-02-28 12:34:56.5", 0, kLost, "2011-02-28 12:34:56", kOverflow,
     "2011-02-28 12:34:56.500000000"},
    {kStamp, "10:00:00", 0, kCharToDatetimeParserNone, "2020-01-02 10:00:00", kCharToDatetimeParserNone,
     "2020-01-02 10:00:00"},
    {kStamp, "2011-02-28  10:00:00", 0, kBadText, nullptr, kBadText, nullptr},
    {kStamp, "{ts '2011-02-28 10:00:00.5'", 0, kNoLiteral, nullptr, kBadText, nullptr},
    {kGuid, "12345678-9ABC-DEF0-1234-56789ABCDEF0", 0, kCharToDatetimeParserNone,
     kCharToDatetimeParserGuidText, kCharToDatetimeParserNone, kCharToDatetimeParserGuidText},
    {kGuid, "12345678-9abc-def0-1234-56789abcdef0", 0, kCharToDatetimeParserNone,
     kCharToDatetimeParserGuidText, kCharToDatetimeParserNone, kCharToDatetimeParserGuidText},
    {kGuid, "{12345678-9ABC-DEF0-1234-56789ABCDEF0}", 0, kCharToDatetimeParserNone,
     kCharToDatetimeParserGuidText, kCharToDatetimeParserNone, kCharToDatetimeParserGuidText},
    {kGuid, "{guid '12345678-9ABC-DEF0-1234-56789ABCDEF0'}", 0, kCharToDatetimeParserNone,
     kCharToDatetimeParserGuidText, kCharToDatetimeParserNone, kCharToDatetimeParserGuidText},
    {kGuid, "{guid ' 12345678-9ABC-DEF0-1234-56789ABCDEF0 '}", 0, kCharToDatetimeParserNone,
     kCharToDatetimeParserGuidText, kCharToDatetimeParserNone, kCharToDatetimeParserGuidText},
    {kGuid, "{GUID '12345678-9ABC-DEF0-1234-56789ABCDEF0'}", 0, kNoLiteral, nullptr, kBadText, nullptr},
    {kGuid, "12345678-9ABC-DEF0-1234_56789ABCDEF0", 0, kNoLiteral, nullptr, kBadText, nullptr},
    {kGuid, "12345678-9ABC-DEF0-1234-56789ABCDEF", 0, kNoLiteral, nullptr, kBadText, nullptr},
    {kGuid, "12345678-9ABC-DEF0-1234-56789ABCDEF01", 0, kNoLiteral, nullptr, kBadText, nullptr},
    {kGuid, "12345678-9ABC-DEF0-1234-56789ABCDEFG", 0, kNoLiteral, nullptr, kBadText, nullptr},
    {kGuid, "", 0, kNoLiteral, nullptr, kBadText, nullptr},
};

// Runs one reader on an exact-size heap copy of the text, so reading past it is caught.
AutoPtr<ConversionResult> Read(const CharToDatetimeParserCase& in_case, bool in_fromApplication,
                               std::string& out_value) {
    const size_t length = std::strlen(in_case.text);
    std::vector<char> text(in_case.text, in_case.text + length);
    const char* p = text.empty() ? nullptr : text.data();
    bool stored = false;
    AutoPtr<ConversionResult> result;
    switch (in_case.kind) {
    case kDate: {
        TDWDate value;
        result = CharToDatetimeParser::ParseCharToDate(p, length, in_fromApplication, value, stored);
        out_value = stored ? value.ToString() : "";
        break;
    }
    case kTime: {
        TDWTime value;
        result = CharToDatetimeParser::ParseCharToTime(p, length, in_fromApplication, in_case.precision,
                                                       value, stored);
        out_value = stored ? value.ToString(9) : "";
        break;
    }
    case kStamp: {
        TDWTimestamp value;
        result = CharToDatetimeParser::ParseCharToTimestamp(p, length, in_fromApplication, in_case.precision,
                                                            value, stored);
        out_value = stored ? value.ToString(9) : "";
        break;
    }
    case kGuid: {
        TDWGuid value;
        result = CharToDatetimeParser::ParseCharToGuid(p, length, in_fromApplication, value, stored);
        out_value = stored ? value.ToString() : "";
        break;
    }
    }
    return result;
}

TEST(CharToDatetimeParser, ResultsDependOnWhereTheTextCameFrom) {
    LocalClock::FixLocalDate(2020, 1, 2);
    for (const CharToDatetimeParserCase& c : kCharToDatetimeParserCases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.kind << " text \"" << c.text << "\" precision " << c.precision);
        for (bool fromApplication : {false, true}) {
            SCOPED_TRACE(fromApplication ? "parameter" : "data source value");
            const int32_t expected = fromApplication ? c.cResult : c.sqlResult;
            const char* expectedValue = fromApplication ? c.cValue : c.sqlValue;
            std::string value;
            AutoPtr<ConversionResult> result = Read(c, fromApplication, value);
            if (expected == kCharToDatetimeParserNone) {
                ExpectNoResult(result);
            } else {
                ExpectResult(result, expected);
                if (expected == kNoLiteral) {
                    EXPECT_EQ(result->GetRangeDirection(), CONV_RANGE_UNKNOWN);
                }
                if (expected == kLost) {
                    EXPECT_EQ(result->GetTruncationDirection(), CONV_TRUNCATED_FROM_NON_NEGATIVE);
                }
            }
            EXPECT_EQ(value, expectedValue ? expectedValue : "");
        }
    }
    LocalClock::ReleaseLocalDate();
}

TEST(CharToDatetimeParser, PrecisionOutsideNineDigitsIsRefused) {
    TDWTimestamp value;
    bool stored = true;
    for (int16_t precision : {int16_t(-1), int16_t(10), int16_t(-32768)}) {
        AutoPtr<ConversionResult> result =
            CharToDatetimeParser::ParseCharToTimestamp("2011-02-28", 10, false, precision, value, stored);
        ExpectResult(result, CONV_CUSTOM_SQLSTATE);
        EXPECT_STREQ(result->GetSQLState().GetText(), "HY104");
        EXPECT_FALSE(stored);
    }
}

}  // namespace
}  // namespace Orvex::Support::DatetimeTesting
