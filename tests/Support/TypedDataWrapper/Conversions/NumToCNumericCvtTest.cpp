#include "Support/TypedDataWrapper/Conversions/NumToCNumericCvt.h"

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

struct NumToCNumericCvtOutcome {
    std::string result;
    SQL_NUMERIC_STRUCT numeric;
    int64_t convertedLength;
};

template <class Source>
NumToCNumericCvtOutcome NumToCNumericCvtConvert(int16_t in_sqlType, bool in_unsigned, const Source& in_value,
                                                int16_t in_precision, int16_t in_scale,
                                                int16_t in_sourcePrecision = 0) {
    Cell source(in_sqlType, in_unsigned);
    if (in_sourcePrecision > 0) {
        source.metadata->SetPrecision(in_sourcePrecision);
    }
    source.SetValue(in_value);
    NumToCNumericCvtOutcome outcome;
    std::memset(&outcome.numeric, 0xAB, sizeof(outcome.numeric));
    SqlCData target(SQL_C_NUMERIC);
    target.GetMetadata().SetPrecision(in_precision);
    target.GetMetadata().SetScale(in_scale);
    target.SetDataPointer(&outcome.numeric);
    NumToCNumericCvt<Source> converter;
    outcome.result = Describe(converter.Convert(*source, target));
    outcome.convertedLength = target.GetConvertedLength();
    return outcome;
}

NumToCNumericCvtOutcome Exact(const char* in_text, int16_t in_precision, int16_t in_scale,
                              int16_t in_sourcePrecision = 38) {
    return NumToCNumericCvtConvert(SQL_NUMERIC, false, TDWExactNumericType(in_text, true), in_precision,
                                   in_scale, in_sourcePrecision);
}

// The 16 magnitude bytes as hex, most significant first, leading zeros dropped.
std::string Hex(const SQL_NUMERIC_STRUCT& in_numeric) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (int index = SQL_MAX_NUMERIC_LEN - 1; index >= 0; --index) {
        text.push_back(kDigits[in_numeric.val[index] >> 4]);
        text.push_back(kDigits[in_numeric.val[index] & 15]);
    }
    const size_t first = text.find_first_not_of('0');
    return first == std::string::npos ? "0" : text.substr(first);
}

struct NumToCNumericCvtCase {
    const char* name;
    NumToCNumericCvtOutcome outcome;
    int precision;
    int scale;
    const char* result;
    int sign;
    const char* hex;
};

TEST(NumToCNumericCvt, ValuesAtTheDescriptorsPrecisionAndScale) {
    const NumToCNumericCvtCase cases[] = {
        {"FractionCut", Exact("123.456", 10, 2), 10, 2, "trunc1", 1, "3039"},
        {"NegativeFractionCut", Exact("-123.456", 10, 2), 10, 2, "trunc0", 0, "3039"},
        {"ScaledUp", Exact("123.4", 10, 2), 10, 2, "ok", 1, "3034"},
        {"ZeroDigitDropped", Exact("123.450", 10, 2), 10, 2, "ok", 1, "3039"},
        {"NegativeInteger", NumToCNumericCvtConvert<int32_t>(SQL_INTEGER, false, -7, 5, 0), 5, 0, "ok", 0,
         "7"},
        {"IntegerBeyondPrecision", NumToCNumericCvtConvert<int32_t>(SQL_INTEGER, false, 123456, 5, 0), 5, 0,
         "range0", 1, "0"},
        {"ScaleTakesPrecision", NumToCNumericCvtConvert<int32_t>(SQL_INTEGER, false, 123, 3, 2), 3, 2,
         "range0", 1, "0"},
        {"ScaleWithinPrecision", NumToCNumericCvtConvert<int32_t>(SQL_INTEGER, false, 123, 5, 2), 5, 2, "ok",
         1, "300C"},
        {"ExactScaledBeyondPrecision", Exact("12345", 5, 2, 5), 5, 2, "range0", 1, "0"},
        {"UnsignedBigintMaximum",
         NumToCNumericCvtConvert<uint64_t>(SQL_BIGINT, true, std::numeric_limits<uint64_t>::max(), 20, 0), 20,
         0, "ok", 1, "FFFFFFFFFFFFFFFF"},
        {"UnsignedBigintBeyondPrecision",
         NumToCNumericCvtConvert<uint64_t>(SQL_BIGINT, true, std::numeric_limits<uint64_t>::max(), 19, 0), 19,
         0, "range0", 1, "0"},
        {"MostNegativeBigint",
         NumToCNumericCvtConvert<int64_t>(SQL_BIGINT, false, std::numeric_limits<int64_t>::min(), 19, 0), 19,
         0, "ok", 0, "8000000000000000"},
        {"ThirtyNineDigits", Exact("999999999999999999999999999999999999999", 38, 0), 38, 0, "range0", 1,
         "0"},
        {"Double", NumToCNumericCvtConvert<double>(SQL_DOUBLE, false, 2.5, 10, 1), 10, 1, "ok", 1, "19"},
        {"Real", NumToCNumericCvtConvert<float>(SQL_REAL, false, -0.25f, 10, 2), 10, 2, "ok", 0, "19"},
        // The shortest text that reads back to the same binary value, not its 17-digit expansion.
        {"DoubleAsWritten", NumToCNumericCvtConvert<double>(SQL_DOUBLE, false, 0.3, 10, 2), 10, 2, "ok", 1,
         "1E"},
        {"RealAsWritten", NumToCNumericCvtConvert<float>(SQL_REAL, false, 0.1f, 5, 3), 5, 3, "ok", 1, "64"},
        {"DoubleBeyondScale", NumToCNumericCvtConvert<double>(SQL_DOUBLE, false, 0.1 + 0.2, 10, 2), 10, 2,
         "trunc1", 1, "1E"},
        {"DoubleInfinity",
         NumToCNumericCvtConvert<double>(SQL_DOUBLE, false, std::numeric_limits<double>::infinity(), 10, 0),
         0xAB, 0xAB, "range0", 0xAB, "ABABABABABABABABABABABABABABABAB"},
    };
    for (const NumToCNumericCvtCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.outcome.result, c.result);
        EXPECT_EQ(c.outcome.convertedLength, 19);
        EXPECT_EQ(c.outcome.numeric.precision, c.precision);
        EXPECT_EQ(static_cast<uint8_t>(c.outcome.numeric.scale), c.scale);
        EXPECT_EQ(c.outcome.numeric.sign, c.sign);
        EXPECT_EQ(Hex(c.outcome.numeric), c.hex);
    }
}

TEST(NumToCNumericCvt, UnreadableExactRecordWritesNothing) {
    TDWExactNumericType broken(int32_t{5});
    broken.WordCount = 200;
    const NumToCNumericCvtOutcome outcome = NumToCNumericCvtConvert(SQL_NUMERIC, false, broken, 38, 0);
    EXPECT_EQ(outcome.result, "range2");
    EXPECT_EQ(outcome.numeric.sign, 0xAB);
}

TEST(NumToCNumericCvt, NullSourceWritesNothing) {
    Cell source(SQL_INTEGER);
    source.data->SetNull(true);
    SQL_NUMERIC_STRUCT numeric;
    std::memset(&numeric, 0xAB, sizeof(numeric));
    SqlCData target(SQL_C_NUMERIC);
    target.SetDataPointer(&numeric);
    NumToCNumericCvt<int32_t> converter;
    EXPECT_EQ(converter.Convert(*source, target), nullptr);
    EXPECT_TRUE(target.IsNull());
    EXPECT_EQ(numeric.sign, 0xAB);
}

}  // namespace
}  // namespace Orvex::Support
