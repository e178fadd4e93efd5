#include "Support/TypedDataWrapper/Conversions/NumToCIntervalCvt.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "IntervalTestSupport.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::Support {
namespace {

using IntervalTest::Cell;
using IntervalTest::Describe;

struct NumToCIntervalCvtOutcome {
    std::string result;
    SQL_INTERVAL_STRUCT structure;
    int64_t convertedLength;
};

// A cell of in_sqlType holding in_value into an application structure of in_cType, prefilled with a
// pattern so that stale bytes show.
template <class Source>
NumToCIntervalCvtOutcome NumToCIntervalCvtConvert(int16_t in_sqlType, bool in_unsigned,
                                                  const Source& in_value, int16_t in_cType,
                                                  uint64_t in_leadingPrecision = 2,
                                                  int16_t in_precision = 6) {
    Cell source(in_sqlType, in_unsigned);
    source.SetValue(in_value);
    NumToCIntervalCvtOutcome outcome;
    std::memset(&outcome.structure, 0xAB, sizeof(outcome.structure));
    SqlCData target(in_cType);
    target.GetMetadata().SetLength(in_leadingPrecision);
    target.GetMetadata().SetPrecision(in_precision);
    target.SetDataPointer(&outcome.structure);
    NumToCIntervalCvt<Source> converter;
    outcome.result = Describe(converter.Convert(*source, target));
    outcome.convertedLength = target.GetConvertedLength();
    return outcome;
}

// type, sign, then the five words of the day-second member.
std::vector<uint32_t> Words(const NumToCIntervalCvtOutcome& in_outcome) {
    const SQL_INTERVAL_STRUCT& s = in_outcome.structure;
    const SQL_DAY_SECOND_STRUCT& f = s.intval.day_second;
    return {static_cast<uint32_t>(s.interval_type),
            static_cast<uint32_t>(s.interval_sign),
            f.day,
            f.hour,
            f.minute,
            f.second,
            f.fraction};
}

struct NumToCIntervalCvtCase {
    const char* name;
    NumToCIntervalCvtOutcome outcome;
    const char* result;
    std::vector<uint32_t> words;
};

TEST(NumToCIntervalCvt, NumbersBecomeTheOneFieldOfAClearedStructure) {
    const NumToCIntervalCvtCase cases[] = {
        {"NegativeSmallint",
         NumToCIntervalCvtConvert<int16_t>(SQL_SMALLINT, false, -5, SQL_C_INTERVAL_DAY),
         "ok",
         {3, 1, 5, 0, 0, 0, 0}},
        {"BitIsOneMinute",
         NumToCIntervalCvtConvert<uint8_t>(SQL_BIT, false, 1, SQL_C_INTERVAL_MINUTE),
         "ok",
         {5, 0, 0, 0, 1, 0, 0}},
        {"MonthSitsInTheSecondWord",
         NumToCIntervalCvtConvert<int32_t>(SQL_INTEGER, false, 7, SQL_C_INTERVAL_MONTH),
         "ok",
         {2, 0, 0, 7, 0, 0, 0}},
        {"IntegerIntoSecond",
         NumToCIntervalCvtConvert<int32_t>(SQL_INTEGER, false, 7, SQL_C_INTERVAL_SECOND),
         "ok",
         {6, 0, 0, 0, 0, 7, 0}},
        // Overflow leaves the type and the sign, nothing of the number.
        {"DigitsBeyondLeadingPrecision",
         NumToCIntervalCvtConvert<int32_t>(SQL_INTEGER, false, 1234, SQL_C_INTERVAL_HOUR),
         "ifo0",
         {4, 0, 0, 0, 0, 0, 0}},
        {"NegativeDigitsBeyondLeadingPrecision",
         NumToCIntervalCvtConvert<int32_t>(SQL_INTEGER, false, -1234, SQL_C_INTERVAL_HOUR),
         "ifo1",
         {4, 1, 0, 0, 0, 0, 0}},
        {"MostNegativeInteger",
         NumToCIntervalCvtConvert<int32_t>(SQL_INTEGER, false, std::numeric_limits<int32_t>::min(),
                                           SQL_C_INTERVAL_DAY, 9),
         "ifo1",
         {3, 1, 0, 0, 0, 0, 0}},
        {"TenDigitBigint",
         NumToCIntervalCvtConvert<int64_t>(SQL_BIGINT, false, 5000000000, SQL_C_INTERVAL_DAY, 9),
         "ifo0",
         {3, 0, 0, 0, 0, 0, 0}},
        {"ExactHourWithFraction",
         NumToCIntervalCvtConvert(SQL_NUMERIC, false, TDWExactNumericType("12.5", true), SQL_C_INTERVAL_HOUR),
         "trunc1",
         {4, 0, 0, 12, 0, 0, 0}},
        {"NegativeExactHour",
         NumToCIntervalCvtConvert(SQL_NUMERIC, false, TDWExactNumericType("-12.5", true),
                                  SQL_C_INTERVAL_HOUR),
         "trunc0",
         {4, 1, 0, 12, 0, 0, 0}},
        {"ExactWholeHour",
         NumToCIntervalCvtConvert(SQL_NUMERIC, false, TDWExactNumericType("12.0", true), SQL_C_INTERVAL_HOUR),
         "ok",
         {4, 0, 0, 12, 0, 0, 0}},
        {"ExactSecondsCut",
         NumToCIntervalCvtConvert(SQL_NUMERIC, false, TDWExactNumericType("12.345", true),
                                  SQL_C_INTERVAL_SECOND, 2, 2),
         "trunc1",
         {6, 0, 0, 0, 0, 12, 34}},
        {"ExactSecondsScaledUp",
         NumToCIntervalCvtConvert(SQL_NUMERIC, false, TDWExactNumericType("12.3", true),
                                  SQL_C_INTERVAL_SECOND, 2, 2),
         "ok",
         {6, 0, 0, 0, 0, 12, 30}},
        {"ZeroDigitsDroppedAreNoLoss",
         NumToCIntervalCvtConvert(SQL_NUMERIC, false, TDWExactNumericType("12.30", true),
                                  SQL_C_INTERVAL_SECOND, 2, 1),
         "ok",
         {6, 0, 0, 0, 0, 12, 3}},
        {"ExactTooLarge",
         NumToCIntervalCvtConvert(SQL_NUMERIC, false, TDWExactNumericType("5000000000", true),
                                  SQL_C_INTERVAL_YEAR, 9),
         "ifo0",
         {1, 0, 0, 0, 0, 0, 0}},
        {"DoubleSeconds",
         NumToCIntervalCvtConvert<double>(SQL_DOUBLE, false, 2.5, SQL_C_INTERVAL_SECOND, 2, 3),
         "ok",
         {6, 0, 0, 0, 0, 2, 500}},
        {"DoubleReadAsWritten",
         NumToCIntervalCvtConvert<double>(SQL_DOUBLE, false, 2.3, SQL_C_INTERVAL_SECOND, 2, 1),
         "ok",
         {6, 0, 0, 0, 0, 2, 3}},
        {"DoubleSecondsCut",
         NumToCIntervalCvtConvert<double>(SQL_DOUBLE, false, 2.0001, SQL_C_INTERVAL_SECOND, 2, 3),
         "trunc1",
         {6, 0, 0, 0, 0, 2, 0}},
        // The whole part fits a field, as it would from NUMERIC: only the half day is lost.
        {"DoubleJustBelowTheLimit",
         NumToCIntervalCvtConvert<double>(SQL_DOUBLE, false, 999999999.5, SQL_C_INTERVAL_DAY, 9),
         "trunc1",
         {3, 0, 999999999, 0, 0, 0, 0}},
        {"DoubleAtTheLimit",
         NumToCIntervalCvtConvert<double>(SQL_DOUBLE, false, 1e9, SQL_C_INTERVAL_DAY, 9),
         "ifo0",
         {3, 0, 0, 0, 0, 0, 0}},
        {"NegativeDoubleMinutes",
         NumToCIntervalCvtConvert<double>(SQL_DOUBLE, false, -3.75, SQL_C_INTERVAL_MINUTE),
         "trunc0",
         {5, 1, 0, 0, 3, 0, 0}},
        {"NegativeInfinity",
         NumToCIntervalCvtConvert<double>(SQL_DOUBLE, false, -std::numeric_limits<double>::infinity(),
                                          SQL_C_INTERVAL_DAY),
         "ifo1",
         {3, 1, 0, 0, 0, 0, 0}},
        {"NaNHasNoField",
         NumToCIntervalCvtConvert<float>(SQL_REAL, false, std::nanf(""), SQL_C_INTERVAL_DAY),
         "ifo2",
         {3, 0, 0, 0, 0, 0, 0}},
        {"UnsignedBigintMaximum",
         NumToCIntervalCvtConvert<uint64_t>(SQL_BIGINT, true, std::numeric_limits<uint64_t>::max(),
                                            SQL_C_INTERVAL_DAY, 9),
         "ifo0",
         {3, 0, 0, 0, 0, 0, 0}},
    };
    for (const NumToCIntervalCvtCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.outcome.result, c.result);
        EXPECT_EQ(c.outcome.convertedLength, 28);
        EXPECT_EQ(Words(c.outcome), c.words);
    }
}

// "code13/2" is a result that carries its own SQLSTATE, here HY104.
TEST(NumToCIntervalCvt, ApplicationDescriptorsAreChecked) {
    EXPECT_EQ(NumToCIntervalCvtConvert<int32_t>(SQL_INTEGER, false, 7, SQL_C_INTERVAL_DAY, 10).result,
              "code13/2");
    EXPECT_EQ(NumToCIntervalCvtConvert<int32_t>(SQL_INTEGER, false, 7, SQL_C_INTERVAL_SECOND, 2, 10).result,
              "code13/2");
    // A multi-field structure has no single field for a number.
    EXPECT_EQ(NumToCIntervalCvtConvert<int32_t>(SQL_INTEGER, false, 7, SQL_C_INTERVAL_DAY_TO_HOUR).result,
              "ifo2");
}

TEST(NumToCIntervalCvt, UnreadableExactRecordHasNoField) {
    TDWExactNumericType broken(int32_t{5});
    broken.WordCount = 200;
    const NumToCIntervalCvtOutcome outcome =
        NumToCIntervalCvtConvert(SQL_NUMERIC, false, broken, SQL_C_INTERVAL_DAY);
    EXPECT_EQ(outcome.result, "ifo2");
    EXPECT_EQ(Words(outcome), (std::vector<uint32_t>{3, 0, 0, 0, 0, 0, 0}));
}

TEST(NumToCIntervalCvt, NullAndMissingBuffer) {
    Cell source(SQL_INTEGER);
    source.data->SetNull(true);
    SQL_INTERVAL_STRUCT structure;
    std::memset(&structure, 0xAB, sizeof(structure));
    SqlCData target(SQL_C_INTERVAL_DAY);
    target.SetDataPointer(&structure);
    NumToCIntervalCvt<int32_t> converter;
    EXPECT_EQ(converter.Convert(*source, target), nullptr);
    EXPECT_TRUE(target.IsNull());
    uint32_t type = 0;
    std::memcpy(&type, &structure, sizeof(type));
    EXPECT_EQ(type, 0xABABABABu);
    source.data->SetNull(false);
    target.ClearDataPointer();
    EXPECT_EQ(Describe(converter.Convert(*source, target)), "range2");
    EXPECT_EQ(target.GetConvertedLength(), 28);
}

}  // namespace
}  // namespace Orvex::Support
