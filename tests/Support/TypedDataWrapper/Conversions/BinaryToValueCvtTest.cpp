#include "Support/TypedDataWrapper/Conversions/BinaryToValueCvt.h"

#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "Support/TypedDataWrapper/Conversions/FixedToBinaryCvt.h"
#include "Support/TypedDataWrapper/TDWDate.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWTime.h"

namespace Orvex::Support {
namespace {

// Hands the bytes to the converter as an SQL_C_BINARY parameter of their length.
AutoPtr<ConversionResult> ConvertImage(const std::string& in_image, SqlData& io_target) {
    BinaryToValueCvt converter;
    TestBuffer parameter(SQL_C_BINARY, static_cast<int64_t>(in_image.size()));
    parameter.bytes.replace(0, in_image.size(), in_image);
    parameter.value.SetLength(static_cast<int64_t>(in_image.size()));
    return static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, io_target);
}

void ExpectOutOfRange(const AutoPtr<ConversionResult>& in_result) {
    ASSERT_NE(in_result, nullptr);
    EXPECT_EQ(in_result->GetResultCode(), CONV_NUMERIC_OUT_OF_RANGE);
    EXPECT_EQ(in_result->GetRangeDirection(), CONV_RANGE_UNKNOWN);
}

TEST(BinaryToValueCvt, ImageOfExactlyTheValueSizeIsStored) {
    const std::string one("\x01\x00\x00\x00", 4);
    TestCell integer = MakeCell(SQL_INTEGER);
    EXPECT_EQ(ConvertImage(one, *integer.data), nullptr);
    EXPECT_EQ(*static_cast<int32_t*>(integer.data->GetBuffer()), 1);
    EXPECT_EQ(integer.data->GetFullLength(), 4u);

    TestCell bigint = MakeCell(SQL_BIGINT);
    ExpectOutOfRange(ConvertImage(one, *bigint.data));
    EXPECT_EQ(*static_cast<int64_t*>(bigint.data->GetBuffer()), 0);

    // Nothing but the size is checked: February 30th is stored as given.
    TestCell date = MakeCell(SQL_TYPE_DATE);
    EXPECT_EQ(ConvertImage(std::string("\xDB\x07\x02\x00\x1E\x00", 6), *date.data), nullptr);
    const TDWDate& d = *static_cast<const TDWDate*>(date.data->GetBuffer());
    EXPECT_EQ(d.Year, 2011);
    EXPECT_EQ(d.Month, 2);
    EXPECT_EQ(d.Day, 30);
}

TEST(BinaryToValueCvt, TimeTakesItsTenBytePackedImage) {
    TestCell time = MakeCell(SQL_TYPE_TIME);
    ExpectOutOfRange(ConvertImage(std::string(12, '\0'), *time.data));
    EXPECT_EQ(ConvertImage(std::string("\x0C\x00\x22\x00\x38\x00\x15\xCD\x5B\x07", 10), *time.data), nullptr);
    const TDWTime& t = *static_cast<const TDWTime*>(time.data->GetBuffer());
    EXPECT_EQ(t.Hour, 12);
    EXPECT_EQ(t.Minute, 34);
    EXPECT_EQ(t.Second, 56);
    EXPECT_EQ(t.Fraction, 123456789u);
    EXPECT_EQ(time.data->GetFullLength(), 12u);
}

// A bare SQLGUID is four bytes short: the value's image carries the has-value flag and padding too.
TEST(BinaryToValueCvt, GuidNeedsTheWholeTwentyByteImage) {
    TestCell guid = MakeCell(SQL_GUID);
    ExpectOutOfRange(ConvertImage("0123456789abcdef", *guid.data));

    struct Case {
        const char* name;
        char flag;
        bool hasValue;
    };
    const Case cases[] = {
        {"flag 1", '\x01', true}, {"flag 0 is kept", '\x00', false}, {"any other flag byte", '\x7F', true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConvertImage(std::string("0123456789abcdef") + c.flag + std::string("\xEE\xEE\xEE", 3),
                               *guid.data),
                  nullptr);
        const TDWGuid& g = *static_cast<const TDWGuid*>(guid.data->GetBuffer());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&g), 16), "0123456789abcdef");
        EXPECT_EQ(g.HasValue, c.hasValue);
    }
}

TEST(BinaryToValueCvt, LengthOtherThanTheImageSizeOrUnusableIsRefused) {
    TestCell value = MakeCell(SQL_DOUBLE);
    for (size_t size : {size_t{0}, size_t{7}, size_t{9}, size_t{64}}) {
        SCOPED_TRACE(size);
        ExpectOutOfRange(ConvertImage(std::string(size, '\x11'), *value.data));
        EXPECT_EQ(*static_cast<double*>(value.data->GetBuffer()), 0.0);
    }
    BinaryToValueCvt converter;
    SqlCData unbound(SQL_C_BINARY);
    unbound.SetLength(8);
    AutoPtr<ConversionResult> result =
        static_cast<ICToSqlConverter&>(converter).Convert(unbound, *value.data);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->GetSQLState().GetText(), "HY090");

    // NULL wins over any length.
    unbound.SetNull(true);
    EXPECT_EQ(static_cast<ICToSqlConverter&>(converter).Convert(unbound, *value.data), nullptr);
    EXPECT_TRUE(value.data->IsNull());
}

// The words and their count come from the application; the arithmetic loops over them, so an image
// it could not work on is refused rather than stored.
TEST(BinaryToValueCvt, ExactNumericImageMustBeWellFormed) {
    const TDWExactNumericType valid("-123.45", true);
    auto imageOf = [](const TDWExactNumericType& in_value) {
        return std::string(reinterpret_cast<const char*>(&in_value), sizeof in_value);
    };

    TestCell numeric = MakeCell(SQL_DECIMAL);
    EXPECT_EQ(ConvertImage(imageOf(valid), *numeric.data), nullptr);
    EXPECT_TRUE(*static_cast<const TDWExactNumericType*>(numeric.data->GetBuffer()) == valid);
    EXPECT_EQ(numeric.data->GetFullLength(), 38u);

    struct Case {
        const char* name;
        void (*spoil)(TDWExactNumericType&);
    };
    const Case cases[] = {
        {"status set", [](TDWExactNumericType& v) { v.Status = 1; }},
        {"no words", [](TDWExactNumericType& v) { v.WordCount = 0; }},
        {"one word", [](TDWExactNumericType& v) { v.WordCount = 1; }},
        {"more words than the value has", [](TDWExactNumericType& v) { v.WordCount = 17; }},
        {"word count far out", [](TDWExactNumericType& v) { v.WordCount = 0xFFFF; }},
        {"top word not a sign", [](TDWExactNumericType& v) { v.Words[v.WordCount - 1] = 0x1234; }},
        {"exponent below any literal", [](TDWExactNumericType& v) { v.Exponent = -32768; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDWExactNumericType spoiled = valid;
        c.spoil(spoiled);
        TestCell target = MakeCell(SQL_NUMERIC);
        AutoPtr<ConversionResult> result = ConvertImage(imageOf(spoiled), *target.data);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetResultCode(), CONV_INVALID_CHAR_VALUE_FOR_CAST);
        EXPECT_TRUE(*static_cast<const TDWExactNumericType*>(target.data->GetBuffer()) ==
                    TDWExactNumericType());
    }

    // Redundant sign words and stray words above the count are tidied, not refused.
    TDWExactNumericType wide(int32_t{5});
    wide.WordCount = 4;
    wide.Words[1] = wide.Words[2] = wide.Words[3] = 0;
    wide.Words[9] = 0xBEEF;
    TestCell target = MakeCell(SQL_NUMERIC);
    EXPECT_EQ(ConvertImage(imageOf(wide), *target.data), nullptr);
    const TDWExactNumericType& stored = *static_cast<const TDWExactNumericType*>(target.data->GetBuffer());
    EXPECT_EQ(stored.ToString(false), "5");
    EXPECT_EQ(stored.WordCount, 2);
    EXPECT_EQ(stored.Words[9], 0);
}

// What leaves the system as binary comes back as the same value.
TEST(BinaryToValueCvt, ImagesWrittenAsBinaryReadBackToTheSameValue) {
    FixedToBinaryCvt writer;
    struct Case {
        const char* name;
        int16_t sqlType;
        void (*fill)(void*);
    };
    const Case cases[] = {
        {"SMALLINT", SQL_SMALLINT, [](void* v) { *static_cast<int16_t*>(v) = -2; }},
        {"REAL", SQL_REAL, [](void* v) { *static_cast<float*>(v) = 1.25f; }},
        {"TIME", SQL_TYPE_TIME,
         [](void* v) {
             TDWTime& t = *static_cast<TDWTime*>(v);
             t.Hour = 23;
             t.Minute = 59;
             t.Second = 58;
             t.Fraction = 999999999;
         }},
        {"INTERVAL DAY TO SECOND", SQL_INTERVAL_DAY_TO_SECOND,
         [](void* v) {
             TDWDaySecondInterval& i = *static_cast<TDWDaySecondInterval*>(v);
             i.Day = 100;
             i.Second = 7;
             i.Fraction = 5;
             i.IsNegative = true;
         }},
        {"NUMERIC", SQL_NUMERIC,
         [](void* v) {
             *static_cast<TDWExactNumericType*>(v) = TDWExactNumericType("98765432109876543210.5", true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCell source = MakeCell(c.sqlType);
        c.fill(source.data->GetBuffer());
        TestCell image = MakeCell(SQL_VARBINARY, 64);
        ASSERT_EQ(static_cast<ISqlToSqlConverter&>(writer).Convert(*source.data, *image.data), nullptr);
        TestCell target = MakeCell(c.sqlType);
        EXPECT_EQ(ConvertImage(ReadBytes(*image.data), *target.data), nullptr);
        TestCell again = MakeCell(SQL_VARBINARY, 64);
        ASSERT_EQ(static_cast<ISqlToSqlConverter&>(writer).Convert(*target.data, *again.data), nullptr);
        if (c.sqlType == SQL_NUMERIC) {
            // Words above the count are not part of the number and may differ.
            EXPECT_TRUE(*static_cast<const TDWExactNumericType*>(target.data->GetBuffer()) ==
                        *static_cast<const TDWExactNumericType*>(source.data->GetBuffer()));
        } else {
            EXPECT_EQ(ReadBytes(*again.data), ReadBytes(*image.data));
        }
    }
}

}  // namespace
}  // namespace Orvex::Support
