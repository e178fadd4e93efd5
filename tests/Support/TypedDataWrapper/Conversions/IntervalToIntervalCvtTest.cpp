#include "Support/TypedDataWrapper/Conversions/IntervalToIntervalCvt.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "IntervalTestSupport.h"

namespace Orvex::Support {
namespace {

using IntervalTest::Cell;
using IntervalTest::Describe;
using IntervalTest::FieldsOf;
using IntervalTest::KindOf;

struct IntervalToIntervalCvtOutcome {
    std::string result;
    std::vector<uint32_t> words;
    bool negative;
};

struct Side {
    int16_t type;
    uint64_t lp;
    int16_t p;
};

void PrepareTarget(Cell& io_target, const Side& in_side) {
    io_target.metadata->SetLengthOrIntervalPrecision(in_side.lp);
    if (KindOf(in_side.type).HasSeconds()) {
        io_target.metadata->SetPrecision(in_side.p);
    }
}

IntervalToIntervalCvtOutcome Read(Cell& in_target, const Side& in_side,
                                  const AutoPtr<ConversionResult>& in_result) {
    const IntervalFields fields = IntervalTest::ReadSql(KindOf(in_side.type), *in_target);
    return {Describe(in_result), IntervalTest::WordsOf(KindOf(in_side.type), fields), fields.IsNegative};
}

// From an application's structure bound as the C type of in_source.type.
IntervalToIntervalCvtOutcome FromC(const Side& in_source, const std::vector<uint32_t>& in_words,
                                   SQLSMALLINT in_sign, const Side& in_target) {
    SQL_INTERVAL_STRUCT structure;
    std::memset(&structure, 0, sizeof(structure));
    // The structure's own type code is not what decides how it is read.
    structure.interval_type = SQL_IS_YEAR;
    IntervalFields fields = FieldsOf(KindOf(in_source.type), in_words, false);
    fields.StoreCStruct(KindOf(in_source.type), &structure);
    structure.interval_type = SQL_IS_YEAR;
    structure.interval_sign = in_sign;
    SqlCData source(in_source.type);
    source.GetMetadata().SetPrecision(in_source.p);
    source.SetDataPointer(&structure);
    Cell target(in_target.type);
    PrepareTarget(target, in_target);
    IntervalToIntervalCvt converter;
    AutoPtr<ConversionResult> result = converter.Convert(source, *target);
    return Read(target, in_target, result);
}

IntervalToIntervalCvtOutcome FromSql(const Side& in_source, const std::vector<uint32_t>& in_words,
                                     bool in_negative, const Side& in_target) {
    Cell source(in_source.type);
    if (KindOf(in_source.type).HasSeconds()) {
        source.metadata->SetPrecision(in_source.p);
    }
    FieldsOf(KindOf(in_source.type), in_words, in_negative)
        .StoreSqlValue(KindOf(in_source.type), source.data->GetBuffer());
    Cell target(in_target.type);
    PrepareTarget(target, in_target);
    IntervalToIntervalCvt converter;
    AutoPtr<ConversionResult> result = converter.Convert(*source, *target);
    return Read(target, in_target, result);
}

struct IntervalToIntervalCvtCase {
    const char* name;
    Side source;
    std::vector<uint32_t> sourceWords;
    bool negative;
    Side target;
    const char* result;
    std::vector<uint32_t> targetWords;  // checked unless the result is an error
};

const Side kDay9{SQL_INTERVAL_DAY, 9, 0};

const std::vector<IntervalToIntervalCvtCase> kIntervalToIntervalCvtCases = {
    {"DayHourFoldsIntoHour",
     {SQL_INTERVAL_DAY_TO_HOUR, 9, 0},
     {1, 5},
     false,
     {SQL_INTERVAL_HOUR, 9, 0},
     "ok",
     {29}},
    {"DayHourDropsHour", {SQL_INTERVAL_DAY_TO_HOUR, 9, 0}, {1, 5}, false, kDay9, "ifo2", {}},
    {"DayHourZeroHourFits", {SQL_INTERVAL_DAY_TO_HOUR, 9, 0}, {1, 0}, false, kDay9, "ok", {1}},
    {"HourSplitsIntoDayHour",
     {SQL_INTERVAL_HOUR, 9, 0},
     {50},
     false,
     {SQL_INTERVAL_DAY_TO_HOUR, 9, 0},
     "ok",
     {2, 2}},
    {"HourRemainderDropped", {SQL_INTERVAL_HOUR, 9, 0}, {50}, false, kDay9, "ifo2", {}},
    {"MinuteRemainderDropped",
     {SQL_INTERVAL_MINUTE, 9, 0},
     {1441},
     false,
     {SQL_INTERVAL_DAY_TO_HOUR, 9, 0},
     "ifo2",
     {}},
    {"MinuteSplitsIntoDayMinute",
     {SQL_INTERVAL_MINUTE, 9, 0},
     {1500},
     false,
     {SQL_INTERVAL_DAY_TO_MINUTE, 9, 0},
     "ok",
     {1, 1, 0}},
    {"MonthSplitsIntoYearMonth",
     {SQL_INTERVAL_MONTH, 9, 0},
     {25},
     false,
     {SQL_INTERVAL_YEAR_TO_MONTH, 9, 0},
     "ok",
     {2, 1}},
    {"MonthRemainderDropped", {SQL_INTERVAL_MONTH, 9, 0}, {25}, false, {SQL_INTERVAL_YEAR, 9, 0}, "ifo2", {}},
    {"YearFoldsIntoMonth", {SQL_INTERVAL_YEAR, 9, 0}, {3}, false, {SQL_INTERVAL_MONTH, 9, 0}, "ok", {36}},
    {"LeadingPrecisionFits", kDay9, {99}, false, {SQL_INTERVAL_DAY, 2, 0}, "ok", {99}},
    {"LeadingPrecisionExceeded", kDay9, {100}, false, {SQL_INTERVAL_DAY, 2, 0}, "ifo0", {}},
    {"LeadingPrecisionExceededNegative", kDay9, {100}, true, {SQL_INTERVAL_DAY, 2, 0}, "ifo1", {}},
    {"LeadingPrecisionWinsOverDrop",
     {SQL_INTERVAL_HOUR, 9, 0},
     {250},
     false,
     {SQL_INTERVAL_DAY, 1, 0},
     "ifo0",
     {}},
    {"NegativeZeroStaysNegative", kDay9, {0}, true, {SQL_INTERVAL_HOUR, 9, 0}, "ok", {0}},
    {"TrailingFieldNotNormalized",
     {SQL_INTERVAL_DAY_TO_HOUR, 9, 0},
     {1, 30},
     false,
     {SQL_INTERVAL_DAY_TO_MINUTE, 9, 0},
     "ok",
     {1, 30, 0}},
    {"HourSecondIntoDaySecond",
     {SQL_INTERVAL_HOUR_TO_SECOND, 9, 6},
     {26, 3, 4, 5},
     false,
     {SQL_INTERVAL_DAY_TO_SECOND, 9, 6},
     "ok",
     {1, 2, 3, 4, 5}},
    {"SecondIntoHourSecond",
     {SQL_INTERVAL_SECOND, 9, 6},
     {3725, 7},
     false,
     {SQL_INTERVAL_HOUR_TO_SECOND, 9, 6},
     "ok",
     {1, 2, 5, 7}},
    {"FractionDroppedWithoutSeconds",
     {SQL_INTERVAL_SECOND, 9, 6},
     {60, 5},
     false,
     {SQL_INTERVAL_MINUTE, 9, 0},
     "ifo2",
     {}},
    {"FoldPast32BitsFails", kDay9, {50000}, false, {SQL_INTERVAL_SECOND, 9, 6}, "ifo0", {}},
    {"HugeMinuteFoldFails",
     {SQL_INTERVAL_MINUTE, 9, 0},
     {80000000},
     false,
     {SQL_INTERVAL_SECOND, 9, 6},
     "ifo0",
     {}},
    {"MaximumFieldsFoldWithoutWrap",
     {SQL_INTERVAL_DAY_TO_SECOND, 9, 0},
     {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0},
     false,
     {SQL_INTERVAL_SECOND, 9, 0},
     "ifo0",
     {}},
    {"FractionScaledUp",
     {SQL_INTERVAL_SECOND, 9, 1},
     {1, 5},
     false,
     {SQL_INTERVAL_SECOND, 9, 3},
     "ok",
     {1, 500}},
    {"ZeroFractionAtPrecisionZero",
     {SQL_INTERVAL_SECOND, 9, 6},
     {1, 0},
     false,
     {SQL_INTERVAL_SECOND, 9, 0},
     "ok",
     {1, 0}},
};

TEST(IntervalToIntervalCvt, ResplitsFromApplicationStructuresAndCells) {
    for (const IntervalToIntervalCvtCase& c : kIntervalToIntervalCvtCases) {
        SCOPED_TRACE(c.name);
        const IntervalToIntervalCvtOutcome fromC =
            FromC(c.source, c.sourceWords, c.negative ? SQL_TRUE : SQL_FALSE, c.target);
        const IntervalToIntervalCvtOutcome fromSql = FromSql(c.source, c.sourceWords, c.negative, c.target);
        for (const IntervalToIntervalCvtOutcome& outcome : {fromC, fromSql}) {
            EXPECT_EQ(outcome.result, c.result);
            if (outcome.result == "ok") {
                EXPECT_EQ(outcome.words, c.targetWords);
                EXPECT_EQ(outcome.negative, c.negative);
            }
        }
    }
}

TEST(IntervalToIntervalCvt, FractionRescaledDownReportsLostDigits) {
    const Side source{SQL_INTERVAL_DAY_TO_SECOND, 9, 6};
    const Side target{SQL_INTERVAL_DAY_TO_SECOND, 9, 3};
    const std::vector<uint32_t> lossy{1, 2, 3, 4, 123456};
    EXPECT_EQ(FromSql(source, lossy, false, target).result, "trunc1");
    EXPECT_EQ(FromSql(source, lossy, false, target).words, (std::vector<uint32_t>{1, 2, 3, 4, 123}));
    EXPECT_EQ(FromSql(source, lossy, true, target).result, "trunc0");
    // An application's digits are reported the same way rather than lost in silence.
    EXPECT_EQ(FromC(source, lossy, SQL_FALSE, target).result, "trunc1");
    EXPECT_EQ(FromC(source, {1, 2, 3, 4, 123000}, SQL_FALSE, target).result, "ok");
    EXPECT_EQ(FromC(source, lossy, SQL_FALSE, {SQL_INTERVAL_DAY_TO_SECOND, 9, 9}).words,
              (std::vector<uint32_t>{1, 2, 3, 4, 123456000}));
}

TEST(IntervalToIntervalCvt, FractionBeyondItsOwnPrecisionIsRefused) {
    // 1234 thousandths is more than a second: no fraction field can hold that value.
    const Side source{SQL_INTERVAL_SECOND, 9, 3};
    EXPECT_EQ(FromC(source, {1, 1234}, SQL_FALSE, {SQL_INTERVAL_SECOND, 9, 3}).result, "ifo2");
    EXPECT_EQ(
        FromC({SQL_INTERVAL_SECOND, 9, 0}, {1, 0xFFFFFFFFu}, SQL_FALSE, {SQL_INTERVAL_SECOND, 9, 9}).result,
        "ifo2");
    EXPECT_EQ(FromSql(source, {1, 1234}, false, {SQL_INTERVAL_SECOND, 9, 6}).result, "ifo2");
}

// An application descriptor's precision outside 0 to 9 is refused as for timestamps (HY104); a
// column's own is only ever read within range.
TEST(IntervalToIntervalCvt, ApplicationPrecisionOutsideZeroToNineIsRefused) {
    for (const int16_t precision : {int16_t{12}, int16_t{-4}}) {
        EXPECT_EQ(
            FromC({SQL_INTERVAL_SECOND, 9, precision}, {1, 0}, SQL_FALSE, {SQL_INTERVAL_SECOND, 9, 6}).result,
            "code13/2");
    }
}

// SQL_C_DEFAULT is the C structure of the parameter's SQL type.
TEST(IntervalToIntervalCvt, DefaultApplicationTypeReadsTheTargetsStructure) {
    for (const int16_t type : {SQL_INTERVAL_DAY_TO_SECOND, SQL_INTERVAL_YEAR_TO_MONTH, SQL_INTERVAL_MINUTE}) {
        SCOPED_TRACE(type);
        const IntervalKindInfo& kind = KindOf(type);
        const std::vector<uint32_t> words =
            type == SQL_INTERVAL_DAY_TO_SECOND   ? std::vector<uint32_t>{1, 2, 3, 4, 500000}
            : type == SQL_INTERVAL_YEAR_TO_MONTH ? std::vector<uint32_t>{7, 11}
                                                 : std::vector<uint32_t>{90};
        SQL_INTERVAL_STRUCT structure;
        std::memset(&structure, 0, sizeof(structure));
        FieldsOf(kind, words, true).StoreCStruct(kind, &structure);
        SqlCData source(SQL_C_DEFAULT);
        source.GetMetadata().SetPrecision(6);
        source.SetDataPointer(&structure);
        const Side side{type, 9, 6};
        Cell target(type);
        PrepareTarget(target, side);
        IntervalToIntervalCvt converter;
        const IntervalToIntervalCvtOutcome outcome = Read(target, side, converter.Convert(source, *target));
        EXPECT_EQ(outcome.result, "ok");
        EXPECT_EQ(outcome.words, words);
        EXPECT_TRUE(outcome.negative);
    }
}

TEST(IntervalToIntervalCvt, SignOtherThanOneIsPositive) {
    const IntervalToIntervalCvtOutcome outcome = FromC(kDay9, {4}, 2, {SQL_INTERVAL_HOUR, 9, 0});
    EXPECT_EQ(outcome.result, "ok");
    EXPECT_FALSE(outcome.negative);
    EXPECT_EQ(outcome.words, (std::vector<uint32_t>{96}));
}

TEST(IntervalToIntervalCvt, CellsGetTheirKindsValueLength) {
    const Side second0{SQL_INTERVAL_SECOND, 9, 0};
    EXPECT_EQ(FromSql({SQL_INTERVAL_SECOND, 9, 6}, {5, 0}, false, second0).result, "ok");
    EXPECT_EQ(FromSql({SQL_INTERVAL_SECOND, 9, 6}, {5, 0}, false, second0).words,
              (std::vector<uint32_t>{5, 0}));
    struct Length {
        int16_t type;
        uint64_t length;
    };
    for (const Length& l : {Length{SQL_INTERVAL_DAY, 8}, Length{SQL_INTERVAL_DAY_TO_HOUR, 12},
                            Length{SQL_INTERVAL_DAY_TO_MINUTE, 16}, Length{SQL_INTERVAL_DAY_TO_SECOND, 24},
                            Length{SQL_INTERVAL_HOUR_TO_SECOND, 20}, Length{SQL_INTERVAL_SECOND, 12}}) {
        SCOPED_TRACE(l.type);
        Cell source(SQL_INTERVAL_MINUTE);
        Cell target(l.type);
        target.metadata->SetLengthOrIntervalPrecision(9);
        IntervalToIntervalCvt converter;
        EXPECT_EQ(converter.Convert(*source, *target), nullptr);
        EXPECT_EQ(target.data->GetFullLength(), l.length);
    }
}

TEST(IntervalToIntervalCvt, NullSourceLeavesTargetNull) {
    Cell source(SQL_INTERVAL_DAY);
    source.data->SetNull(true);
    Cell target(SQL_INTERVAL_HOUR);
    IntervalToIntervalCvt converter;
    EXPECT_EQ(converter.Convert(*source, *target), nullptr);
    EXPECT_TRUE(target.data->IsNull());
    SqlCData cSource(SQL_C_INTERVAL_DAY);
    cSource.SetNull(true);
    target.data->SetNull(false);
    EXPECT_EQ(converter.Convert(cSource, *target), nullptr);
    EXPECT_TRUE(target.data->IsNull());
}

}  // namespace
}  // namespace Orvex::Support
