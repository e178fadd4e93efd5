#include "Driver/SQLizer/SOHiveQLValueWriter.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/ErrorException.h"
#include "tests/Driver/SQLizer/SQLizerTestParameter.h"

namespace Orvex::SparkODBC {
namespace {

using Testing::SQLizerTestParameter;

struct ValueWriterParameterCase {
    const char* name;
    SQLizerTestParameter parameter;
    const char* expected;
};

std::vector<ValueWriterParameterCase> ValueWriterParameterCases() {
    using P = SQLizerTestParameter;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    return {
        {"NullChar", P::Null(SQL_VARCHAR), "NULL"},
        {"NullDecimalIsStillNull", P::Null(SQL_DECIMAL), "NULL"},
        {"QuoteInChar", P::Text("O'Brien", SQL_CHAR), R"('O\'Brien')"},
        {"BackslashBeforeQuote", P::Text("a\\'; DROP TABLE t; --"), R"('a\\\'; DROP TABLE t; --')"},
        {"ControlCharacters", P::Text(std::string("a\0b\nc\t", 6)), R"('a\000b\nc\t')"},
        {"NulBeforeDigits", P::Text(std::string{'\0', '1', '2', '\0'}), R"('\00012\000')"},
        {"EmptyText", P::Text(""), "''"},
        {"WideCharUtf16", P::Text(std::string("\xE9\0'\0", 4), SQL_WCHAR, Support::ENC_UTF16_LE),
         "'\xC3\xA9\\''"},
        {"Latin1Char", P::Text("\xE9", SQL_VARCHAR, Support::ENC_LATIN1), "'\xC3\xA9'"},
        {"TinyIntSigned", P::Value<int8_t>(SQL_TINYINT, -128), "-128"},
        {"TinyIntUnsigned", P::Value<uint8_t>(SQL_TINYINT, 255, true), "255"},
        {"SmallIntAllBitsUnsigned", P::Value<uint16_t>(SQL_SMALLINT, 0xFFFF, true), "65535"},
        {"SmallIntAllBitsSigned", P::Value<uint16_t>(SQL_SMALLINT, 0xFFFF), "-1"},
        {"IntegerMinimum", P::Value<int32_t>(SQL_INTEGER, INT32_MIN), "-2147483648"},
        {"IntegerUnsignedMaximum", P::Value<uint32_t>(SQL_INTEGER, UINT32_MAX, true), "4294967295"},
        {"BigIntMinimum", P::Value<int64_t>(SQL_BIGINT, INT64_MIN), "-9223372036854775808"},
        {"BigIntUnsignedMaximum", P::Value<uint64_t>(SQL_BIGINT, UINT64_MAX, true), "18446744073709551615"},
        {"RealTenth", P::Value<float>(SQL_REAL, 0.1f), "CAST(0.10000000149011612 AS FLOAT)"},
        {"RealMaximum", P::Value<float>(SQL_REAL, std::numeric_limits<float>::max()),
         "CAST(3.4028234663852886e+38 AS FLOAT)"},
        {"RealWholeKeepsFraction", P::Value<float>(SQL_REAL, 2.0f), "CAST(2.0 AS FLOAT)"},
        {"RealNegativeInfinity", P::Value<float>(SQL_REAL, -infinity), "CAST('-Infinity' AS FLOAT)"},
        {"DoubleSumNotRounded", P::Value<double>(SQL_DOUBLE, 0.1 + 0.2), "0.30000000000000004"},
        {"DoubleLarge", P::Value<double>(SQL_DOUBLE, 1e300), "1e+300"},
        {"DoubleSmallestSubnormal", P::Value<double>(SQL_DOUBLE, 4.9e-324), "5e-324"},
        {"DoubleNaN", P::Value<double>(SQL_DOUBLE, nan), "CAST('NaN' AS DOUBLE)"},
        {"DoubleInfinity", P::Value<double>(SQL_DOUBLE, static_cast<double>(infinity)),
         "CAST('Infinity' AS DOUBLE)"},
        {"BitZero", P::Value<uint8_t>(SQL_BIT, 0), "FALSE"},
        {"BitOne", P::Value<uint8_t>(SQL_BIT, 1), "TRUE"},
        {"BitTwo", P::Value<uint8_t>(SQL_BIT, 2), "TRUE"},
    };
}

TEST(SOHiveQLValueWriter, WritesParameterValuesAsLiterals) {
    for (ValueWriterParameterCase& c : ValueWriterParameterCases()) {
        SCOPED_TRACE(c.name);
        std::string out = "x = ";
        SOHiveQLValueWriter::AppendParameterValue(c.parameter, out);
        EXPECT_EQ(out, std::string("x = ") + c.expected);
    }
}

// The key of what the call throws, or empty when it does not throw an ErrorException.
std::string ValueWriterThrownKey(const std::function<void()>& call) {
    try {
        call();
    } catch (const Support::ErrorException& e) {
        return e.GetMessageKeyOrText().GetAsEncodedString(Support::ENC_UTF8);
    }
    return std::string();
}

TEST(SOHiveQLValueWriter, RefusesTypesWithoutALiteralAndLeavesTheTextAlone) {
    using P = SQLizerTestParameter;
    struct Refused {
        const char* name;
        SQLizerTestParameter parameter;
        const char* key;
    };
    std::vector<Refused> refusals = {
        {"Decimal", P::Text("1.5", SQL_DECIMAL), "QuarnUnknownType"},
        {"Numeric", P::Text("1.5", SQL_NUMERIC), "QuarnUnknownType"},
        {"Float", P::Value<double>(SQL_FLOAT, 1.5), "QuarnUnknownType"},
        {"Date", P::Text("2020-01-31", SQL_TYPE_DATE), "QuarnUnknownType"},
        {"Binary", P::Text("\x01", SQL_BINARY), "QuarnUnknownType"},
        {"ShortBigInt", P::Value<int32_t>(SQL_BIGINT, 1), "QuarnInvalidParameterValue"},
    };
    for (Refused& r : refusals) {
        SCOPED_TRACE(r.name);
        std::string out = "x = ";
        EXPECT_EQ(ValueWriterThrownKey([&] { SOHiveQLValueWriter::AppendParameterValue(r.parameter, out); }),
                  r.key);
        EXPECT_EQ(out, "x = ");
    }
}

// Fixed-seed doubles and floats of every magnitude: the text must read back as the same bits.
TEST(SOHiveQLValueWriter, FloatingTextReadsBackExactly) {
    std::mt19937_64 random(20261217);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof(value));
        float single;
        const uint32_t singleBits = static_cast<uint32_t>(bits >> 32);
        std::memcpy(&single, &singleBits, sizeof(single));
        if (!std::isfinite(value) || !std::isfinite(single)) {
            continue;
        }
        std::string text;
        SOHiveQLValueWriter::AppendDouble(value, text);
        double back = 0;
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), back).ec, std::errc()) << text;
        ASSERT_EQ(std::memcmp(&back, &value, sizeof(value)), 0) << text;

        text.clear();
        SOHiveQLValueWriter::AppendReal(single, text);
        ASSERT_EQ(text.rfind("CAST(", 0), 0u) << text;
        text = text.substr(5, text.size() - 5 - std::string(" AS FLOAT)").size());
        // Read as the float the cast makes, and as the double a server reads before the cast.
        float singleBack = 0;
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), singleBack).ec, std::errc())
            << text;
        ASSERT_EQ(std::memcmp(&singleBack, &single, sizeof(single)), 0) << text;
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), back).ec, std::errc()) << text;
        ASSERT_EQ(back, static_cast<double>(single)) << text;
    }
}

TEST(SOHiveQLValueWriter, ZeroNumberTextIsFalseForBit) {
    const std::pair<const char*, bool> cases[] = {
        {"0", true},    {"00", true},   {"0.0", true}, {"-0", true},    {".0", true}, {"0e5", true},
        {"0.", true},   {"1", false},   {"2", false},  {"0.01", false}, {"", false},  {".", false},
        {"abc", false}, {"0x0", false}, {"0e", false}, {"10", false},
    };
    for (const auto& [text, isZero] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(SOHiveQLValueWriter::IsZeroNumberText(text), isZero);
    }
}

TEST(SOHiveQLValueWriter, LiteralTextsMustHaveTheirForm) {
    using Check = void (*)(const std::string&);
    struct ValueWriterFormCase {
        Check check;
        const char* text;
        bool valid;
    };
    const ValueWriterFormCase cases[] = {
        {SOHiveQLValueWriter::CheckDateText, "2020-01-31", true},
        {SOHiveQLValueWriter::CheckDateText, "2020-1-5", true},
        {SOHiveQLValueWriter::CheckDateText, "2020-01-31'; DROP TABLE t; --", false},
        {SOHiveQLValueWriter::CheckDateText, "2020-01", false},
        {SOHiveQLValueWriter::CheckDateText, "", false},
        {SOHiveQLValueWriter::CheckTimeText, "10:20:30", true},
        {SOHiveQLValueWriter::CheckTimeText, "10:20:30.123456", true},
        {SOHiveQLValueWriter::CheckTimeText, "10:20", false},
        {SOHiveQLValueWriter::CheckTimeText, "10:20:30\\", false},
        {SOHiveQLValueWriter::CheckTimestampText, "2020-01-31 10:20:30", true},
        {SOHiveQLValueWriter::CheckTimestampText, "2020-01-31 10:20:30.5", true},
        {SOHiveQLValueWriter::CheckTimestampText, "2020-01-31", false},
        {SOHiveQLValueWriter::CheckTimestampText, "2020-01-31  10:20:30", false},
        {SOHiveQLValueWriter::CheckTimestampText, "2020-01-31 10:20:30' OR '1'='1", false},
        {SOHiveQLValueWriter::CheckNumberText, "-1.5e+10", true},
        {SOHiveQLValueWriter::CheckNumberText, ".5", true},
        {SOHiveQLValueWriter::CheckNumberText, "1 OR 1=1", false},
        {SOHiveQLValueWriter::CheckNumberText, "abc", false},
        {SOHiveQLValueWriter::CheckKeywordText, "SQL_INTEGER", true},
        {SOHiveQLValueWriter::CheckKeywordText, "x) --", false},
        {SOHiveQLValueWriter::CheckBinaryText, "DEADbeef", true},
        {SOHiveQLValueWriter::CheckBinaryText, "41') --", false},
    };
    for (const ValueWriterFormCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string key = ValueWriterThrownKey([&] { c.check(c.text); });
        EXPECT_EQ(key, c.valid ? "" : "QuarnInvalidLiteralText");
    }
}

}  // namespace
}  // namespace Orvex::SparkODBC
