// Numbers into single-field intervals and into INTERVAL SECOND.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlext.h>

#include "IntervalTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/NumToSecondIntervalCvt.h"
#include "Support/TypedDataWrapper/Conversions/NumToSingleFieldIntervalCvt.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"

namespace Orvex::Support {
namespace {

using IntervalTest::Cell;
using IntervalTest::Describe;

struct NumToIntervalCvtOutcome {
    std::string result;
    uint32_t field;
    uint32_t fraction;
    bool negative;
};

// The cell source of an SQL type and its value, converted by Converter into in_targetType.
template <template <class> class Converter, class Source, class Value>
NumToIntervalCvtOutcome FromCell(int16_t in_sourceType, bool in_unsigned, const Value& in_value,
                                 int16_t in_targetType, uint64_t in_lp, int16_t in_p) {
    Cell source(in_sourceType, in_unsigned);
    source.SetValue(in_value);
    Cell target(in_targetType);
    target.metadata->SetLengthOrIntervalPrecision(in_lp);
    if (in_targetType == SQL_INTERVAL_SECOND) {
        target.metadata->SetPrecision(in_p);
    }
    Converter<Source> converter;
    AutoPtr<ConversionResult> result = converter.Convert(*source, *target);
    const IntervalFields fields =
        IntervalTest::ReadSql(*IntervalKindInfo::Find(target.metadata->GetTDWType()), *target);
    const IntervalKindInfo& kind = *IntervalKindInfo::Find(target.metadata->GetTDWType());
    return {Describe(result), static_cast<uint32_t>(fields.Units[kind.Leading]),
            static_cast<uint32_t>(fields.Fraction), fields.IsNegative};
}

// An application's parameter of C type in_cType holding in_value.
template <template <class> class Converter, class Source, class Value>
NumToIntervalCvtOutcome FromParameter(int16_t in_cType, Value in_value, int16_t in_targetType, uint64_t in_lp,
                                      int16_t in_p) {
    SqlCData source(in_cType);
    source.SetDataPointer(&in_value);
    Cell target(in_targetType);
    target.metadata->SetLengthOrIntervalPrecision(in_lp);
    if (in_targetType == SQL_INTERVAL_SECOND) {
        target.metadata->SetPrecision(in_p);
    }
    Converter<Source> converter;
    AutoPtr<ConversionResult> result = converter.Convert(source, *target);
    const IntervalKindInfo& kind = *IntervalKindInfo::Find(target.metadata->GetTDWType());
    const IntervalFields fields = IntervalTest::ReadSql(kind, *target);
    return {Describe(result), static_cast<uint32_t>(fields.Units[kind.Leading]),
            static_cast<uint32_t>(fields.Fraction), fields.IsNegative};
}

void ExpectOutcome(const NumToIntervalCvtOutcome& in_actual, const char* in_result, uint32_t in_field,
                   bool in_negative, uint32_t in_fraction = 0) {
    EXPECT_EQ(in_actual.result, in_result);
    if (std::string(in_result) == "ok" || std::string(in_result).rfind("trunc", 0) == 0) {
        EXPECT_EQ(in_actual.field, in_field);
        EXPECT_EQ(in_actual.negative, in_negative);
        EXPECT_EQ(in_actual.fraction, in_fraction);
    }
}

uint32_t Magnitude(int64_t in_value) {
    return static_cast<uint32_t>(in_value < 0 ? uint64_t{0} - static_cast<uint64_t>(in_value) : in_value);
}

TDWExactNumericType NumToIntervalCvtExact(const char* in_text) {
    return TDWExactNumericType(in_text, true);
}

SQL_NUMERIC_STRUCT Numeric(uint64_t in_magnitude, int8_t in_scale, uint8_t in_sign) {
    SQL_NUMERIC_STRUCT numeric{};
    numeric.precision = 38;
    numeric.scale = static_cast<SQLSCHAR>(in_scale);
    numeric.sign = in_sign;
    for (int index = 0; index < 8; ++index) {
        numeric.val[index] = static_cast<SQLCHAR>(in_magnitude >> (8 * index));
    }
    return numeric;
}

TEST(NumToSingleFieldIntervalCvt, IntegersAgainstLeadingPrecisionAndLargestField) {
    struct Case {
        int64_t value;
        uint64_t lp;
        const char* result;
    };
    for (const Case& c : {Case{99, 2, "ok"}, Case{100, 2, "ifo0"}, Case{-100, 2, "ifo1"}, Case{-99, 2, "ok"},
                          Case{999999999, 9, "ok"}, Case{1000000000, 9, "ifo0"}, Case{0, 1, "ok"},
                          Case{std::numeric_limits<int64_t>::min(), 9, "ifo1"}}) {
        SCOPED_TRACE(c.value);
        ExpectOutcome(FromCell<NumToSingleFieldIntervalCvt, int64_t>(SQL_BIGINT, false, c.value,
                                                                     SQL_INTERVAL_DAY, c.lp, 0),
                      c.result, Magnitude(c.value), c.value < 0);
        if (c.value >= std::numeric_limits<int32_t>::min() &&
            c.value <= std::numeric_limits<int32_t>::max()) {
            ExpectOutcome(FromParameter<NumToSingleFieldIntervalCvt, int32_t>(
                              SQL_C_SLONG, static_cast<int32_t>(c.value), SQL_INTERVAL_MONTH, c.lp, 0),
                          c.result, Magnitude(c.value), c.value < 0);
        }
    }
    ExpectOutcome(FromParameter<NumToSingleFieldIntervalCvt, uint8_t>(SQL_C_TINYINT, uint8_t{200},
                                                                      SQL_INTERVAL_HOUR, 9, 0),
                  "ok", 200, false);
    ExpectOutcome(FromParameter<NumToSingleFieldIntervalCvt, uint64_t>(SQL_C_UBIGINT, ~uint64_t{0},
                                                                       SQL_INTERVAL_HOUR, 9, 0),
                  "ifo0", 0, false);
}

TEST(NumToSingleFieldIntervalCvt, ExactValuesKeepTheirWholePart) {
    struct Case {
        const char* value;
        const char* result;
        uint32_t field;
        bool negative;
    };
    for (const Case& c :
         {Case{"12.75", "trunc1", 12, false}, Case{"-12.75", "trunc0", 12, true},
          Case{"12.00", "ok", 12, false}, Case{"4294967296", "ifo0", 0, false},
          Case{"-99999999999999999999999", "ifo1", 0, true}, Case{"999999999.5", "trunc1", 999999999, false},
          Case{"0.000000000001", "trunc1", 0, false}}) {
        SCOPED_TRACE(c.value);
        Cell source(SQL_NUMERIC);
        const TDWExactNumericType value = NumToIntervalCvtExact(c.value);
        source.SetValue(value);
        Cell target(SQL_INTERVAL_YEAR);
        target.metadata->SetLengthOrIntervalPrecision(9);
        NumToSingleFieldIntervalCvt<TDWExactNumericType> converter;
        AutoPtr<ConversionResult> result = converter.Convert(*source, *target);
        const auto* stored = static_cast<const TDWSingleFieldInterval*>(target.data->GetBuffer());
        EXPECT_EQ(Describe(result), c.result);
        if (result == nullptr || result->GetResultCode() == CONV_FRACTIONAL_TRUNCATED) {
            EXPECT_EQ(stored->Value, c.field);
            EXPECT_EQ(stored->IsNegative, c.negative);
        }
        // The source keeps its own value, also when negative.
        EXPECT_EQ(static_cast<const TDWExactNumericType*>(source.data->GetBuffer())->CompareValues(value), 2);
    }
}

TEST(NumToSingleFieldIntervalCvt, NumericStructuresUseTheirOwnScale) {
    ExpectOutcome(FromParameter<NumToSingleFieldIntervalCvt, CNumericSource>(
                      SQL_C_NUMERIC, Numeric(1275, 2, 0), SQL_INTERVAL_DAY, 9, 0),
                  "trunc0", 12, true);
    ExpectOutcome(FromParameter<NumToSingleFieldIntervalCvt, CNumericSource>(SQL_C_NUMERIC, Numeric(5, -3, 1),
                                                                             SQL_INTERVAL_DAY, 9, 0),
                  "ok", 5000, false);
    ExpectOutcome(FromParameter<NumToSingleFieldIntervalCvt, CNumericSource>(SQL_C_NUMERIC, Numeric(5, -9, 1),
                                                                             SQL_INTERVAL_DAY, 9, 0),
                  "ifo0", 0, false);
    ExpectOutcome(FromParameter<NumToSingleFieldIntervalCvt, CNumericSource>(
                      SQL_C_NUMERIC, Numeric(~uint64_t{0}, 127, 1), SQL_INTERVAL_DAY, 9, 0),
                  "trunc1", 0, false);
}

TEST(NumToSingleFieldIntervalCvt, ApproximateValuesIncludingSpecialOnes) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        const char* result;
        uint32_t field;
    };
    for (const Case& c :
         {Case{2.5, "trunc1", 2}, Case{-2.5, "trunc0", 2}, Case{999999999.5, "trunc1", 999999999},
          Case{1e9, "ifo0", 0}, Case{-1e10, "ifo1", 0}, Case{-kInf, "ifo1", 0}, Case{kInf, "ifo0", 0},
          Case{std::nan(""), "ifo2", 0}, Case{-0.0, "ok", 0}}) {
        SCOPED_TRACE(c.value);
        ExpectOutcome(FromCell<NumToSingleFieldIntervalCvt, double>(SQL_DOUBLE, false, c.value,
                                                                    SQL_INTERVAL_MINUTE, 9, 0),
                      c.result, c.field, c.value < 0);
    }
    ExpectOutcome(
        FromCell<NumToSingleFieldIntervalCvt, float>(SQL_REAL, false, 1e9f, SQL_INTERVAL_MINUTE, 9, 0),
        "ifo0", 0, false);
    ExpectOutcome(FromParameter<NumToSingleFieldIntervalCvt, float>(SQL_C_FLOAT, std::nanf(""),
                                                                    SQL_INTERVAL_MINUTE, 9, 0),
                  "ifo2", 0, false);
}

TEST(NumToSingleFieldIntervalCvt, ExactKindsServeOneSideOnly) {
    Cell target(SQL_INTERVAL_DAY);
    SQL_NUMERIC_STRUCT numeric = Numeric(5, 0, 1);
    SqlCData parameter(SQL_C_NUMERIC);
    parameter.SetDataPointer(&numeric);
    NumToSingleFieldIntervalCvt<TDWExactNumericType> cellConverter;
    EXPECT_ANY_THROW(cellConverter.Convert(parameter, *target));
    Cell cell(SQL_NUMERIC);
    NumToSingleFieldIntervalCvt<CNumericSource> parameterConverter;
    EXPECT_ANY_THROW(parameterConverter.Convert(*cell, *target));
}

TEST(NumToSecondIntervalCvt, FractionAtTheTargetPrecision) {
    struct Case {
        const char* value;
        int16_t p;
        const char* result;
        uint32_t second;
        uint32_t fraction;
    };
    for (const Case& c : {Case{"1.5", 6, "ok", 1, 500000}, Case{"1.2345678", 3, "trunc1", 1, 234},
                          Case{"-1.2345678", 3, "trunc0", 1, 234}, Case{"1.2000000", 3, "ok", 1, 200},
                          Case{"1.05", 1, "trunc1", 1, 0}, Case{"0.5", 0, "trunc1", 0, 0},
                          Case{"7", 6, "ok", 7, 0}, Case{"1.0000000001", 9, "trunc1", 1, 0}}) {
        SCOPED_TRACE(std::string(c.value) + " p " + std::to_string(c.p));
        ExpectOutcome(FromCell<NumToSecondIntervalCvt, TDWExactNumericType>(
                          SQL_DECIMAL, false, NumToIntervalCvtExact(c.value), SQL_INTERVAL_SECOND, 9, c.p),
                      c.result, c.second, c.value[0] == '-', c.fraction);
    }
    ExpectOutcome(FromParameter<NumToSecondIntervalCvt, CNumericSource>(SQL_C_NUMERIC, Numeric(15, 1, 1),
                                                                        SQL_INTERVAL_SECOND, 9, 6),
                  "ok", 1, false, 500000);
}

TEST(NumToSecondIntervalCvt, ApproximateFractionsFollowTheDecimalValue) {
    struct Case {
        double value;
        int16_t p;
        uint32_t second;
        uint32_t fraction;
        const char* result;
    };
    // 2.3 and 1.15 are stored as 2.2999... and 1.1499...: the digits kept are the ones the user wrote.
    for (const Case& c :
         {Case{1.25, 2, 1, 25, "ok"}, Case{1.999, 2, 1, 99, "trunc1"}, Case{2.3, 1, 2, 3, "ok"},
          Case{1.15, 2, 1, 15, "ok"}, Case{-0.5, 1, 0, 5, "ok"}, Case{2.0001, 3, 2, 0, "trunc1"},
          Case{1e-7, 9, 0, 100, "ok"}, Case{1e-7, 6, 0, 0, "trunc1"}}) {
        SCOPED_TRACE(c.value);
        const NumToIntervalCvtOutcome outcome =
            FromCell<NumToSecondIntervalCvt, double>(SQL_DOUBLE, false, c.value, SQL_INTERVAL_SECOND, 9, c.p);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.field, c.second);
        EXPECT_EQ(outcome.fraction, c.fraction);
        EXPECT_EQ(outcome.negative, c.value < 0);
    }
    const NumToIntervalCvtOutcome real =
        FromCell<NumToSecondIntervalCvt, float>(SQL_REAL, false, 0.1f, SQL_INTERVAL_SECOND, 9, 6);
    EXPECT_EQ(real.result, "ok");
    EXPECT_EQ(real.fraction, 100000u);
    const NumToIntervalCvtOutcome nan =
        FromCell<NumToSecondIntervalCvt, double>(SQL_DOUBLE, false, std::nan(""), SQL_INTERVAL_SECOND, 9, 2);
    EXPECT_EQ(nan.result, "ifo2");
}

TEST(NumToSecondIntervalCvt, IntegersClearAnEarlierFraction) {
    Cell source(SQL_INTEGER);
    source.SetValue(int32_t{5});
    Cell target(SQL_INTERVAL_SECOND);
    auto* value = static_cast<TDWSecondInterval*>(target.data->GetBuffer());
    value->Fraction = 777;
    NumToSecondIntervalCvt<int32_t> converter;
    EXPECT_EQ(converter.Convert(*source, *target), nullptr);
    EXPECT_EQ(value->Second, 5u);
    EXPECT_EQ(value->Fraction, 0u);
    ExpectOutcome(FromCell<NumToSecondIntervalCvt, int32_t>(SQL_INTEGER, false, int32_t{1000000000},
                                                            SQL_INTERVAL_SECOND, 9, 6),
                  "ifo0", 0, false);
    ExpectOutcome(FromCell<NumToSecondIntervalCvt, int16_t>(SQL_SMALLINT, false, int16_t{-100},
                                                            SQL_INTERVAL_SECOND, 2, 6),
                  "ifo1", 0, true);
}

// The cell's length is its kind's value length after every conversion, whatever it was before.
TEST(NumToSingleFieldIntervalCvt, SetsTheConvertedLength) {
    for (const int16_t type : {SQL_INTERVAL_YEAR, SQL_INTERVAL_DAY, SQL_INTERVAL_SECOND}) {
        SCOPED_TRACE(type);
        const uint32_t valueLength =
            IntervalKindInfo::Find(Cell(type).metadata->GetTDWType())->SqlValueLength;
        Cell source(SQL_INTEGER);
        source.SetValue(int32_t{5});
        Cell target(type);
        target.data->SetFullLength(0);
        NumToSingleFieldIntervalCvt<int32_t> converter;
        EXPECT_EQ(converter.Convert(*source, *target), nullptr);
        EXPECT_EQ(target.data->GetFullLength(), valueLength);
        int32_t value = 7;
        SqlCData parameter(SQL_C_SLONG);
        parameter.SetDataPointer(&value);
        Cell fromParameter(type);
        fromParameter.data->SetFullLength(0);
        EXPECT_EQ(converter.Convert(parameter, *fromParameter), nullptr);
        EXPECT_EQ(fromParameter.data->GetFullLength(), valueLength);
    }
}

// A non-NULL parameter with no buffer has no number: HY090, not a stored zero.
TEST(NumToSingleFieldIntervalCvt, ParameterWithoutBufferIsRefused) {
    auto check = [](auto&& in_converter, int16_t in_cType) {
        SCOPED_TRACE(in_cType);
        SqlCData parameter(in_cType);
        parameter.SetLength(4);
        Cell target(SQL_INTERVAL_DAY);
        auto* stored = static_cast<uint32_t*>(target.data->GetBuffer());
        stored[0] = 12345;
        AutoPtr<ConversionResult> result = in_converter.Convert(parameter, *target);
        ASSERT_NE(result, nullptr);
        EXPECT_STREQ(result->GetSQLState().GetText(), "HY090");
        EXPECT_EQ(stored[0], 12345u);
    };
    check(NumToSingleFieldIntervalCvt<int32_t>(), SQL_C_SLONG);
    check(NumToSingleFieldIntervalCvt<double>(), SQL_C_DOUBLE);
    check(NumToSingleFieldIntervalCvt<CNumericSource>(), SQL_C_NUMERIC);
}

TEST(NumToSecondIntervalCvt, NullSourceGivesNullTarget) {
    Cell source(SQL_DOUBLE);
    source.data->SetNull(true);
    Cell target(SQL_INTERVAL_SECOND);
    NumToSecondIntervalCvt<double> converter;
    EXPECT_EQ(converter.Convert(*source, *target), nullptr);
    EXPECT_TRUE(target.data->IsNull());
}

}  // namespace
}  // namespace Orvex::Support
