#include "Support/TypedDataWrapper/Conversions/IntervalToNumCvt.h"

#include <string>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "IntervalTestSupport.h"

namespace Orvex::Support {
namespace {

using IntervalTest::Cell;
using IntervalTest::Describe;

SQL_INTERVAL_STRUCT Structure(int16_t in_cType, uint32_t in_value, SQLSMALLINT in_sign,
                              uint32_t in_fraction = 0) {
    SQL_INTERVAL_STRUCT structure;
    std::memset(&structure, 0, sizeof(structure));
    IntervalFields fields;
    Cell probe(in_cType);
    const IntervalKindInfo& kind = *IntervalKindInfo::Find(probe.metadata->GetTDWType());
    fields.Units[kind.Leading] = in_value;
    fields.Fraction = in_fraction;
    fields.StoreCStruct(kind, &structure);
    structure.interval_sign = in_sign;
    return structure;
}

template <class Target>
std::string ToInteger(int16_t in_cType, uint32_t in_value, bool in_negative, int16_t in_sqlType,
                      bool in_unsigned, Target& out_value) {
    SQL_INTERVAL_STRUCT structure = Structure(in_cType, in_value, in_negative ? SQL_TRUE : SQL_FALSE, 500000);
    SqlCData source(in_cType);
    source.SetDataPointer(&structure);
    Cell target(in_sqlType, in_unsigned);
    IntervalToNumCvt<Target> converter;
    const std::string result = Describe(converter.Convert(source, *target));
    std::memcpy(&out_value, target.data->GetBuffer(), sizeof(Target));
    return result;
}

TEST(IntervalToNumCvt, SingleFieldIntervalsIntoIntegers) {
    int8_t tiny = 0;
    EXPECT_EQ(ToInteger(SQL_C_INTERVAL_DAY, 127, false, SQL_TINYINT, false, tiny), "ok");
    EXPECT_EQ(tiny, 127);
    EXPECT_EQ(ToInteger(SQL_C_INTERVAL_DAY, 128, false, SQL_TINYINT, false, tiny), "range0");
    EXPECT_EQ(ToInteger(SQL_C_INTERVAL_DAY, 128, true, SQL_TINYINT, false, tiny), "ok");
    EXPECT_EQ(tiny, -128);
    EXPECT_EQ(ToInteger(SQL_C_INTERVAL_DAY, 129, true, SQL_TINYINT, false, tiny), "range1");
    uint32_t unsignedValue = 0;
    EXPECT_EQ(ToInteger(SQL_C_INTERVAL_MONTH, 0, true, SQL_INTEGER, true, unsignedValue), "range1");
    int64_t big = 0;
    EXPECT_EQ(ToInteger(SQL_C_INTERVAL_HOUR, 4000000000u, false, SQL_BIGINT, false, big), "ok");
    EXPECT_EQ(big, 4000000000);
    int32_t value = 0;
    EXPECT_EQ(ToInteger(SQL_C_INTERVAL_HOUR, 4000000000u, false, SQL_INTEGER, false, value), "range0");
    // The whole seconds convert; the fraction has no place in an integer, and its loss is reported.
    EXPECT_EQ(ToInteger(SQL_C_INTERVAL_SECOND, 12, false, SQL_INTEGER, false, value), "trunc1");
    EXPECT_EQ(value, 12);
}

std::string ToExact(int16_t in_cType, uint32_t in_value, uint32_t in_fraction, bool in_negative,
                    int16_t in_cPrecision, int16_t in_precision, int16_t in_scale, std::string& out_text) {
    SQL_INTERVAL_STRUCT structure =
        Structure(in_cType, in_value, in_negative ? SQL_TRUE : SQL_FALSE, in_fraction);
    SqlCData source(in_cType);
    source.GetMetadata().SetPrecision(in_cPrecision);
    source.SetDataPointer(&structure);
    Cell target(SQL_NUMERIC);
    target.metadata->SetPrecision(in_precision);
    target.metadata->SetScale(in_scale);
    IntervalToNumCvt<TDWExactNumericType> converter;
    AutoPtr<ConversionResult> result = converter.Convert(source, *target);
    const auto* stored = static_cast<const TDWExactNumericType*>(target.data->GetBuffer());
    out_text = stored->ToString(true);
    return Describe(result);
}

TEST(IntervalToNumCvt, SingleFieldIntervalsIntoExactNumbers) {
    struct Case {
        int16_t cType;
        uint32_t value;
        uint32_t fraction;
        bool negative;
        int16_t cPrecision;
        int16_t precision;
        int16_t scale;
        const char* result;
        const char* text;
    };
    const Case cases[] = {
        {SQL_C_INTERVAL_MONTH, 7, 0, false, 0, 1, 0, "ok", "7"},
        {SQL_C_INTERVAL_MONTH, 12345, 0, false, 0, 5, 0, "ok", "12345"},
        {SQL_C_INTERVAL_MONTH, 12345, 0, false, 0, 6, 2, "range0", ""},
        {SQL_C_INTERVAL_MONTH, 12345, 0, true, 0, 4, 0, "range1", ""},
        {SQL_C_INTERVAL_SECOND, 12, 5, false, 1, 10, 3, "ok", "12.500"},
        {SQL_C_INTERVAL_SECOND, 12, 5, true, 1, 10, 3, "ok", "-12.500"},
        {SQL_C_INTERVAL_SECOND, 123, 0, false, 6, 4, 2, "range0", ""},
        {SQL_C_INTERVAL_SECOND, 1, 0, false, 6, 10, 0, "ok", "1"},
        // Digits the scale cannot hold are reported, and the rest is kept at the cell's scale.
        {SQL_C_INTERVAL_SECOND, 12, 5, false, 3, 10, 1, "trunc1", "12.0"},
        {SQL_C_INTERVAL_SECOND, 1, 123, false, 3, 10, 2, "trunc1", "1.12"},
        {SQL_C_INTERVAL_SECOND, 1, 1234, false, 3, 10, 2, "ifo2", ""},
        {SQL_C_INTERVAL_SECOND, 1, 0, false, 0, 30, 20, "ok", "1.00000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + "." + std::to_string(c.fraction) + " scale " +
                     std::to_string(c.scale));
        std::string text;
        EXPECT_EQ(ToExact(c.cType, c.value, c.fraction, c.negative, c.cPrecision, c.precision, c.scale, text),
                  c.result);
        if (std::string(c.text) != "") {
            EXPECT_EQ(text, c.text);
        }
    }
}

TEST(IntervalToNumCvt, MultiFieldIntervalsAreRefusedEvenWhenNull) {
    SqlCData source(SQL_C_INTERVAL_DAY_TO_HOUR);
    source.SetNull(true);
    Cell target(SQL_INTEGER);
    IntervalToNumCvt<int32_t> converter;
    AutoPtr<ConversionResult> result = converter.Convert(source, *target);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetResultCode(), CONV_INVALID_MULTI_FIELD_INTERVAL);
    Cell cell(SQL_INTERVAL_HOUR_TO_SECOND);
    cell.data->SetNull(true);
    result = converter.Convert(*cell, *target);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetResultCode(), CONV_INVALID_MULTI_FIELD_INTERVAL);
}

// An SQL interval cell of in_sqlType with its single field (and fraction at precision in_precision).
Cell IntervalCell(int16_t in_sqlType, uint32_t in_value, bool in_negative, uint32_t in_fraction = 0,
                  int16_t in_precision = 0) {
    Cell cell(in_sqlType);
    const IntervalKindInfo& kind = *IntervalKindInfo::Find(cell.metadata->GetTDWType());
    if (kind.HasSeconds()) {
        cell.metadata->SetPrecision(in_precision);
    }
    IntervalFields fields;
    fields.Units[kind.Leading] = in_value;
    fields.Fraction = in_fraction;
    fields.IsNegative = in_negative;
    fields.StoreSqlValue(kind, cell.data->GetBuffer());
    return cell;
}

template <class Target>
std::string CellToInteger(Cell& in_source, int16_t in_sqlType, bool in_unsigned, int64_t& out_value) {
    Cell target(in_sqlType, in_unsigned);
    IntervalToNumCvt<Target> converter;
    const std::string result =
        Describe(static_cast<ISqlToSqlConverter&>(converter).Convert(*in_source, *target));
    EXPECT_EQ(target.data->GetFullLength(), sizeof(Target));
    Target stored{};
    std::memcpy(&stored, target.data->GetBuffer(), sizeof(Target));
    out_value = static_cast<int64_t>(stored);
    return result;
}

template <class Target>
std::string CellToCInteger(Cell& in_source, int16_t in_cType, int64_t& out_value) {
    Target stored{};
    SqlCData target(in_cType);
    target.SetDataPointer(&stored);
    IntervalToNumCvt<Target> converter;
    const std::string result =
        Describe(static_cast<ISqlToCConverter&>(converter).Convert(*in_source, target));
    EXPECT_EQ(target.GetConvertedLength(), static_cast<int64_t>(sizeof(Target)));
    out_value = static_cast<int64_t>(stored);
    return result;
}

TEST(IntervalToNumCvt, CellsIntoIntegerCellsAndBuffers) {
    struct Case {
        const char* name;
        int16_t sqlType;
        uint32_t value;
        bool negative;
        uint32_t fraction;
        int16_t precision;
        // Signed and unsigned TINYINT, INTEGER: outcome and stored value.
        const char* tiny;
        int64_t tinyValue;
        const char* utiny;
        int64_t utinyValue;
        const char* integer;
        int64_t integerValue;
    };
    const Case cases[] = {
        // The low byte stays stored when the range test fails.
        {"Day200", SQL_INTERVAL_DAY, 200, false, 0, 0, "range0", -56, "ok", 200, "ok", 200},
        {"Day128Negative", SQL_INTERVAL_DAY, 128, true, 0, 0, "ok", -128, "range1", 128, "ok", -128},
        {"Day129Negative", SQL_INTERVAL_DAY, 129, true, 0, 0, "range1", 127, "range1", 127, "ok", -129},
        {"NegativeZero", SQL_INTERVAL_YEAR, 0, true, 0, 0, "ok", 0, "range1", 0, "ok", 0},
        {"SecondWithFraction", SQL_INTERVAL_SECOND, 5, false, 25, 2, "trunc1", 5, "trunc1", 5, "trunc1", 5},
        {"NegativeSecondWithFraction", SQL_INTERVAL_SECOND, 5, true, 25, 2, "trunc0", -5, "range1", 251,
         "trunc0", -5},
        {"SecondWithoutFraction", SQL_INTERVAL_SECOND, 5, false, 0, 2, "ok", 5, "ok", 5, "ok", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cell source = IntervalCell(c.sqlType, c.value, c.negative, c.fraction, c.precision);
        int64_t value = 0;
        EXPECT_EQ(CellToInteger<int8_t>(source, SQL_TINYINT, false, value), c.tiny);
        EXPECT_EQ(value, c.tinyValue);
        EXPECT_EQ(CellToInteger<uint8_t>(source, SQL_TINYINT, true, value), c.utiny);
        EXPECT_EQ(value, c.utinyValue);
        EXPECT_EQ(CellToInteger<int32_t>(source, SQL_INTEGER, false, value), c.integer);
        EXPECT_EQ(value, c.integerValue);
        EXPECT_EQ(CellToCInteger<int8_t>(source, SQL_C_STINYINT, value), c.tiny);
        EXPECT_EQ(value, c.tinyValue);
        EXPECT_EQ(CellToCInteger<uint8_t>(source, SQL_C_TINYINT, value), c.utiny);
        EXPECT_EQ(value, c.utinyValue);
        EXPECT_EQ(CellToCInteger<int32_t>(source, SQL_C_SLONG, value), c.integer);
        EXPECT_EQ(value, c.integerValue);
    }
}

TEST(IntervalToNumCvt, CIntegerWithoutBufferGetsNothing) {
    Cell source = IntervalCell(SQL_INTERVAL_DAY, 5, false);
    SqlCData target(SQL_C_SBIGINT);
    IntervalToNumCvt<int64_t> converter;
    EXPECT_EQ(Describe(static_cast<ISqlToCConverter&>(converter).Convert(*source, target)), "range2");
    EXPECT_EQ(target.GetConvertedLength(), 8);
}

TEST(IntervalToNumCvt, SecondCellsIntoExactCells) {
    struct Case {
        uint32_t value;
        uint32_t fraction;
        bool negative;
        int16_t sourcePrecision;
        int16_t precision;
        int16_t scale;
        const char* result;
        const char* text;
    };
    const Case cases[] = {
        {5, 25, false, 2, 10, 1, "trunc1", "5.2"},
        {5, 25, true, 2, 10, 1, "trunc0", "-5.2"},
        {5, 25, false, 2, 10, 4, "ok", "5.2500"},
        {5, 1, false, 6, 10, 2, "trunc1", "5.00"},
        // Twenty digits of scale are beyond any 64-bit sum of seconds and fraction.
        {5, 25, false, 2, 38, 20, "ok", "5.25000000000000000000"},
        {1000000000, 0, false, 0, 20, 0, "ifo2", ""},
        // No whole digits need no room for them: NUMERIC(p,p) holds a fraction of a second.
        {0, 500, false, 3, 3, 3, "ok", "0.500"},
        {0, 500, true, 3, 3, 3, "ok", "-0.500"},
        {1, 0, false, 3, 3, 3, "range0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + "." + std::to_string(c.fraction) + " scale " +
                     std::to_string(c.scale));
        Cell source = IntervalCell(SQL_INTERVAL_SECOND, c.value, c.negative, c.fraction, c.sourcePrecision);
        Cell target(SQL_NUMERIC);
        target.metadata->SetPrecision(c.precision);
        target.metadata->SetScale(c.scale);
        IntervalToNumCvt<TDWExactNumericType> converter;
        EXPECT_EQ(Describe(static_cast<ISqlToSqlConverter&>(converter).Convert(*source, *target)), c.result);
        EXPECT_EQ(target.data->GetFullLength(), sizeof(TDWExactNumericType));
        if (std::string(c.text) != "") {
            EXPECT_EQ(static_cast<const TDWExactNumericType*>(target.data->GetBuffer())->ToString(true),
                      c.text);
        }
    }
}

struct NumericOutcome {
    std::string result;
    SQL_NUMERIC_STRUCT numeric;
    int64_t convertedLength;
};

NumericOutcome CellToCNumeric(Cell& in_source, int16_t in_precision, int16_t in_scale) {
    NumericOutcome outcome;
    std::memset(&outcome.numeric, 0xAB, sizeof(outcome.numeric));
    SqlCData target(SQL_C_NUMERIC);
    target.GetMetadata().SetPrecision(in_precision);
    target.GetMetadata().SetScale(in_scale);
    target.SetDataPointer(&outcome.numeric);
    IntervalToNumCvt<TDWExactNumericType> converter;
    outcome.result = Describe(static_cast<ISqlToCConverter&>(converter).Convert(*in_source, target));
    outcome.convertedLength = target.GetConvertedLength();
    return outcome;
}

uint64_t LowMagnitude(const SQL_NUMERIC_STRUCT& in_numeric) {
    uint64_t value = 0;
    std::memcpy(&value, in_numeric.val, sizeof(value));
    return value;
}

TEST(IntervalToNumCvt, CellsIntoNumericStructures) {
    Cell day = IntervalCell(SQL_INTERVAL_DAY, 12345, false);
    EXPECT_EQ(CellToCNumeric(day, 4, 0).result, "range0");
    NumericOutcome outcome = CellToCNumeric(day, 10, 0);
    EXPECT_EQ(outcome.result, "ok");
    EXPECT_EQ(outcome.convertedLength, 19);
    EXPECT_EQ(outcome.numeric.precision, 10);
    EXPECT_EQ(outcome.numeric.scale, 0);
    EXPECT_EQ(outcome.numeric.sign, 1);
    EXPECT_EQ(LowMagnitude(outcome.numeric), 12345u);

    Cell second = IntervalCell(SQL_INTERVAL_SECOND, 5, true, 25, 2);
    outcome = CellToCNumeric(second, 10, 1);
    EXPECT_EQ(outcome.result, "trunc0");
    EXPECT_EQ(outcome.numeric.sign, 0);
    EXPECT_EQ(LowMagnitude(outcome.numeric), 52u);
    // 5.25 at scale 20 is 525 x 10^18, which needs more than 64 bits.
    outcome = CellToCNumeric(second, 38, 20);
    EXPECT_EQ(outcome.result, "ok");
    unsigned __int128 magnitude = 0;
    std::memcpy(&magnitude, outcome.numeric.val, sizeof(magnitude));
    EXPECT_TRUE(magnitude == static_cast<unsigned __int128>(525) * 1000000000000000000ull);
}

TEST(IntervalToNumCvt, MultiFieldCellsSetTheTargetLengthAndAreRefused) {
    Cell source(SQL_INTERVAL_MINUTE_TO_SECOND);
    source.data->SetNull(true);
    Cell target(SQL_BIGINT);
    target.data->SetNull(false);
    IntervalToNumCvt<int64_t> converter;
    EXPECT_EQ(Describe(static_cast<ISqlToSqlConverter&>(converter).Convert(*source, *target)), "code6/2");
    EXPECT_EQ(target.data->GetFullLength(), 8u);
    EXPECT_FALSE(target.data->IsNull());
    SqlCData numeric(SQL_C_NUMERIC);
    IntervalToNumCvt<TDWExactNumericType> exact;
    EXPECT_EQ(Describe(static_cast<ISqlToCConverter&>(exact).Convert(*source, numeric)), "code6/2");
    EXPECT_EQ(numeric.GetConvertedLength(), 19);
}

TEST(IntervalToNumCvt, NullCellsGiveNullTargets) {
    Cell source(SQL_INTERVAL_DAY);
    source.data->SetNull(true);
    Cell target(SQL_INTEGER);
    IntervalToNumCvt<int32_t> converter;
    EXPECT_EQ(static_cast<ISqlToSqlConverter&>(converter).Convert(*source, *target), nullptr);
    EXPECT_TRUE(target.data->IsNull());
    SqlCData cTarget(SQL_C_SLONG);
    EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*source, cTarget), nullptr);
    EXPECT_TRUE(cTarget.IsNull());
}

}  // namespace
}  // namespace Orvex::Support
