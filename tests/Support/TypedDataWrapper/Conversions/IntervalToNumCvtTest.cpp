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
    // The whole seconds convert; the fraction has no place in an integer.
    EXPECT_EQ(ToInteger(SQL_C_INTERVAL_SECOND, 12, false, SQL_INTEGER, false, value), "ok");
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
        {SQL_C_INTERVAL_MONTH, 12345, 0, false, 0, 1, 0, "ok", "12345"},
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

}  // namespace
}  // namespace Orvex::Support
