#include "Support/TypedDataWrapper/Conversions/IntervalToCIntervalCvt.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "IntervalTestSupport.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex::Support {
namespace {

using IntervalTest::Cell;
using IntervalTest::Describe;
using IntervalTest::KindOf;

struct Source {
    int16_t type;
    std::vector<uint32_t> words;  // value order, the fraction last
    bool negative;
    int16_t precision;
};

struct IntervalToCIntervalCvtTarget {
    int16_t cType;
    uint64_t leadingPrecision;
    int16_t precision;
};

// The application's buffer, filled with a pattern so that stale bytes show.
struct IntervalToCIntervalCvtOutcome {
    std::string result;
    SQL_INTERVAL_STRUCT structure;
    int64_t convertedLength;
};

IntervalToCIntervalCvtOutcome Convert(const Source& in_source,
                                      const IntervalToCIntervalCvtTarget& in_target) {
    Cell source(in_source.type);
    const IntervalKindInfo& kind = KindOf(in_source.type);
    if (kind.HasSeconds()) {
        source.metadata->SetPrecision(in_source.precision);
    }
    IntervalFields fields;
    size_t index = 0;
    for (int unit = kind.Leading; unit <= kind.Last; ++unit) {
        fields.Units[unit] = in_source.words.at(index++);
    }
    if (kind.HasSeconds()) {
        fields.Fraction = in_source.words.at(index);
    }
    fields.IsNegative = in_source.negative;
    fields.StoreSqlValue(kind, source.data->GetBuffer());

    IntervalToCIntervalCvtOutcome outcome;
    std::memset(&outcome.structure, 0xAB, sizeof(outcome.structure));
    SqlCData target(in_target.cType);
    target.GetMetadata().SetLength(in_target.leadingPrecision);
    target.GetMetadata().SetPrecision(in_target.precision);
    target.SetDataPointer(&outcome.structure);
    IntervalToCIntervalCvt converter;
    outcome.result = Describe(converter.Convert(*source, target));
    outcome.convertedLength = target.GetConvertedLength();
    return outcome;
}

// The five words after the sign, as the application reads them.
std::vector<uint32_t> FieldsOf(const SQL_INTERVAL_STRUCT& in_structure) {
    const SQL_DAY_SECOND_STRUCT& f = in_structure.intval.day_second;
    return {f.day, f.hour, f.minute, f.second, f.fraction};
}

struct IntervalToCIntervalCvtCase {
    const char* name;
    Source source;
    IntervalToCIntervalCvtTarget target;
    const char* result;
    SQLINTERVAL code;
    SQLSMALLINT sign;
    std::vector<uint32_t> fields;
};

const std::vector<IntervalToCIntervalCvtCase> kIntervalToCIntervalCvtCases = {
    {"MinuteRemainderIsAWarning",
     {SQL_INTERVAL_MINUTE, {1441}, false, 0},
     {SQL_C_INTERVAL_DAY, 2, 0},
     "trunc1",
     SQL_IS_DAY,
     0,
     {1, 0, 0, 0, 0}},
    {"SecondsSplitAndFractionScaledUp",
     {SQL_INTERVAL_SECOND, {3725, 5}, false, 1},
     {SQL_C_INTERVAL_HOUR_TO_SECOND, 2, 6},
     "ok",
     SQL_IS_HOUR_TO_SECOND,
     0,
     {0, 1, 2, 5, 500000}},
    {"MonthsBelowAYearDropped",
     {SQL_INTERVAL_YEAR_TO_MONTH, {1, 6}, false, 0},
     {SQL_C_INTERVAL_YEAR, 2, 0},
     "trunc1",
     SQL_IS_YEAR,
     0,
     {1, 0, 0, 0, 0}},
    {"NegativeMinutesIntoHourMinute",
     {SQL_INTERVAL_MINUTE, {90}, true, 0},
     {SQL_C_INTERVAL_HOUR_TO_MINUTE, 2, 0},
     "ok",
     SQL_IS_HOUR_TO_MINUTE,
     1,
     {0, 1, 30, 0, 0}},
    {"NegativeDropIsTruncatedFromNegative",
     {SQL_INTERVAL_HOUR, {25}, true, 0},
     {SQL_C_INTERVAL_DAY, 2, 0},
     "trunc0",
     SQL_IS_DAY,
     1,
     {1, 0, 0, 0, 0}},
    {"LeadingPrecisionExceededKeepsTheValue",
     {SQL_INTERVAL_DAY, {100}, false, 0},
     {SQL_C_INTERVAL_DAY, 2, 0},
     "ifo0",
     SQL_IS_DAY,
     0,
     {100, 0, 0, 0, 0}},
    {"LeadingFailureReplacesPendingLoss",
     {SQL_INTERVAL_HOUR, {250}, true, 0},
     {SQL_C_INTERVAL_DAY, 1, 0},
     "ifo1",
     SQL_IS_DAY,
     1,
     {10, 0, 0, 0, 0}},
    {"TenDigitSecondsAreNeverCut",
     {SQL_INTERVAL_DAY_TO_SECOND, {50000, 0, 0, 0, 0}, false, 6},
     {SQL_C_INTERVAL_SECOND, 9, 6},
     "ifo0",
     SQL_IS_SECOND,
     0,
     {0, 0, 0, 0, 0}},
    {"HoursCarryIntoDays",
     {SQL_INTERVAL_HOUR_TO_MINUTE, {25, 0}, false, 0},
     {SQL_C_INTERVAL_DAY_TO_HOUR, 2, 0},
     "ok",
     SQL_IS_DAY_TO_HOUR,
     0,
     {1, 1, 0, 0, 0}},
    // Year-month kinds keep month in the second word.
    {"MonthsSplitIntoYearMonth",
     {SQL_INTERVAL_MONTH, {14}, false, 0},
     {SQL_C_INTERVAL_YEAR_TO_MONTH, 2, 0},
     "ok",
     SQL_IS_YEAR_TO_MONTH,
     0,
     {1, 2, 0, 0, 0}},
    {"NegativeZeroKeepsItsSign",
     {SQL_INTERVAL_DAY, {0}, true, 0},
     {SQL_C_INTERVAL_HOUR, 2, 0},
     "ok",
     SQL_IS_HOUR,
     1,
     {0, 0, 0, 0, 0}},
    {"FractionDigitsLost",
     {SQL_INTERVAL_MINUTE_TO_SECOND, {1, 2, 123456}, false, 6},
     {SQL_C_INTERVAL_SECOND, 2, 3},
     "trunc1",
     SQL_IS_SECOND,
     0,
     {0, 0, 0, 62, 123}},
    {"ZeroFractionNeverTruncates",
     {SQL_INTERVAL_SECOND, {5, 0}, false, 6},
     {SQL_C_INTERVAL_SECOND, 2, 0},
     "ok",
     SQL_IS_SECOND,
     0,
     {0, 0, 0, 5, 0}},
    // A fraction past its own precision is no value: scaled, it would reach into the seconds.
    {"FractionBeyondItsPrecisionRefused",
     {SQL_INTERVAL_SECOND, {5, 1234}, false, 3},
     {SQL_C_INTERVAL_SECOND, 2, 6},
     "ifo2",
     SQL_IS_SECOND,
     0,
     {0, 0, 0, 0, 0}},
};

TEST(IntervalToCIntervalCvt, ResplitsIntoAClearedStructure) {
    for (const IntervalToCIntervalCvtCase& c : kIntervalToCIntervalCvtCases) {
        SCOPED_TRACE(c.name);
        const IntervalToCIntervalCvtOutcome outcome = Convert(c.source, c.target);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.convertedLength, 28);
        EXPECT_EQ(outcome.structure.interval_type, c.code);
        EXPECT_EQ(outcome.structure.interval_sign, c.sign);
        EXPECT_EQ(FieldsOf(outcome.structure), c.fields);
    }
}

TEST(IntervalToCIntervalCvt, NoBufferGetsNothingWritten) {
    Cell source(SQL_INTERVAL_DAY);
    source.SetValue(TDWSingleFieldInterval(7, false));
    SqlCData target(SQL_C_INTERVAL_DAY);
    IntervalToCIntervalCvt converter;
    EXPECT_EQ(Describe(converter.Convert(*source, target)), "range2");
    EXPECT_EQ(target.GetConvertedLength(), 28);
}

TEST(IntervalToCIntervalCvt, NullSourceSetsOnlyTheNullFlag) {
    Cell source(SQL_INTERVAL_DAY);
    source.data->SetNull(true);
    SQL_INTERVAL_STRUCT structure;
    std::memset(&structure, 0xAB, sizeof(structure));
    SqlCData target(SQL_C_INTERVAL_HOUR);
    target.SetDataPointer(&structure);
    target.SetConvertedLength(5);
    IntervalToCIntervalCvt converter;
    EXPECT_EQ(converter.Convert(*source, target), nullptr);
    EXPECT_TRUE(target.IsNull());
    EXPECT_EQ(target.GetConvertedLength(), 5);
    uint32_t type = 0;
    std::memcpy(&type, &structure, sizeof(type));
    EXPECT_EQ(type, 0xABABABABu);
}

TEST(IntervalToCIntervalCvt, SourceIsReadOnlyAndRepeatable) {
    const Source source{SQL_INTERVAL_DAY_TO_SECOND, {1, 2, 3, 4, 56}, true, 2};
    const IntervalToCIntervalCvtOutcome first = Convert(source, {SQL_C_INTERVAL_MINUTE, 9, 0});
    const IntervalToCIntervalCvtOutcome second = Convert(source, {SQL_C_INTERVAL_MINUTE, 9, 0});
    EXPECT_EQ(first.result, "trunc0");
    EXPECT_EQ(second.result, first.result);
    EXPECT_EQ(FieldsOf(second.structure), FieldsOf(first.structure));
    EXPECT_EQ(first.structure.intval.day_second.minute, 1563u);
}

// "code13/2" is a result that carries its own SQLSTATE, here HY104.
TEST(IntervalToCIntervalCvt, UnusableApplicationPrecisionsAreRefused) {
    const Source second{SQL_INTERVAL_SECOND, {5, 0}, false, 0};
    EXPECT_EQ(Convert(second, {SQL_C_INTERVAL_SECOND, 10, 6}).result, "code13/2");
    EXPECT_EQ(Convert(second, {SQL_C_INTERVAL_SECOND, 2, 10}).result, "code13/2");
    EXPECT_EQ(Convert(second, {SQL_C_INTERVAL_SECOND, 2, -1}).result, "code13/2");
    // Kinds without seconds have no use for the seconds precision.
    EXPECT_EQ(Convert({SQL_INTERVAL_DAY, {5}, false, 0}, {SQL_C_INTERVAL_DAY, 2, 10}).result, "ok");
}

TEST(IntervalToCIntervalCvt, GroupsDoNotMix) {
    Cell source(SQL_INTERVAL_YEAR);
    SQL_INTERVAL_STRUCT structure;
    SqlCData target(SQL_C_INTERVAL_DAY);
    target.SetDataPointer(&structure);
    IntervalToCIntervalCvt converter;
    EXPECT_THROW(converter.Convert(*source, target), ErrorException);
}

}  // namespace
}  // namespace Orvex::Support
