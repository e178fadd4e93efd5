// Integers through text: the text converters on each road, with narrow and wide text in several
// encodings, and the room a target must have for the text and its terminator.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "../TypeMetadataFixture.h"
#include "NumericTestCells.h"
#include "Support/TypedDataWrapper/Conversions/NumToCharCvt.h"

namespace Orvex::Support {
namespace {

// Wide SQL values take the database's wide encoding when they are described, so each case sets it.
class IntegerText : public TypeMetadataFixture {};

TestCell TextCell(int16_t in_sqlType, EncodingType in_wideEncoding = ENC_UTF16_LE) {
    orvex_wstring::SetDatabaseWCharEncoding(in_wideEncoding);
    return MakeCell(in_sqlType, 30);
}

TEST_F(IntegerText, DirectTextIntoSqlValues) {
    TestCell target = TextCell(SQL_VARCHAR);
    NumToCharCvt<int64_t, TextVariant::Direct> signed64;
    TestCell source = MakeKindCell<int64_t>();
    Put<int64_t>(*source.data, INT64_MIN);
    EXPECT_EQ(static_cast<ISqlToSqlConverter&>(signed64).Convert(*source.data, *target.data), nullptr);
    EXPECT_EQ(ReadBytes(*target.data), "-9223372036854775808");
    EXPECT_EQ(target.data->GetFullLength(), 20u);

    Put<int64_t>(*source.data, 0);
    EXPECT_EQ(static_cast<ISqlToSqlConverter&>(signed64).Convert(*source.data, *target.data), nullptr);
    EXPECT_EQ(ReadBytes(*target.data), "0");
    EXPECT_EQ(target.data->GetFullLength(), 1u);

    NumToCharCvt<uint64_t, TextVariant::Direct> unsigned64;
    Put<uint64_t>(*source.data, UINT64_MAX);
    EXPECT_EQ(static_cast<ISqlToSqlConverter&>(unsigned64).Convert(*source.data, *target.data), nullptr);
    EXPECT_EQ(ReadBytes(*target.data), "18446744073709551615");

    // The declared size of a parameter's column is not this converter's to check.
    TestCell declared = TextCell(SQL_VARCHAR);
    declared.metadata->SetLengthOrIntervalPrecision(3);
    NumToCharCvt<int32_t, TextVariant::Direct> signed32;
    KindBuffer<int32_t> parameter;
    parameter.Put(1234567);
    EXPECT_EQ(static_cast<ICToSqlConverter&>(signed32).Convert(parameter.value, *declared.data), nullptr);
    EXPECT_EQ(ReadBytes(*declared.data), "1234567");
}

TEST_F(IntegerText, ApplicationBufferMustHoldTextAndTerminator) {
    NumToCharCvt<int16_t, TextVariant::Direct> converter;
    TestCell source = MakeKindCell<int16_t>();
    Put<int16_t>(*source.data, 123);

    TestBuffer tight(SQL_C_CHAR, 3);
    AutoPtr<ConversionResult> result =
        static_cast<ISqlToCConverter&>(converter).Convert(*source.data, tight.value);
    EXPECT_EQ(CodeOf(result), CONV_NUMERIC_OUT_OF_RANGE);
    EXPECT_EQ(ArgumentOf(result), CONV_RANGE_UNKNOWN);
    EXPECT_EQ(tight.value.GetConvertedLength(), 3);
    EXPECT_TRUE(tight.GuardIntact(3));

    TestBuffer enough(SQL_C_CHAR, 4);
    EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, enough.value), nullptr);
    EXPECT_EQ(enough.Kept(4), std::string("123\0", 4));
    EXPECT_EQ(enough.value.GetConvertedLength(), 3);
    EXPECT_TRUE(enough.GuardIntact(4));
}

TEST_F(IntegerText, TranscodedTextTakesTheTargetsEncoding) {
    NumToCharCvt<int8_t, TextVariant::Transcoding> converter;
    TestCell source = MakeKindCell<int8_t>();
    Put<int8_t>(*source.data, -5);

    TestCell little = TextCell(SQL_WVARCHAR, ENC_UTF16_LE);
    EXPECT_EQ(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *little.data), nullptr);
    EXPECT_EQ(ReadBytes(*little.data), std::string("-\0"
                                                   "5\0",
                                                   4));
    EXPECT_EQ(little.data->GetFullLength(), 4u);

    TestCell big = TextCell(SQL_WVARCHAR, ENC_UTF16_BE);
    EXPECT_EQ(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *big.data), nullptr);
    EXPECT_EQ(ReadBytes(*big.data), std::string("\0-\0"
                                                "5",
                                                4));

    TestBuffer wide(SQL_C_WCHAR, 5);
    EXPECT_EQ(CodeOf(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, wide.value)),
              CONV_NUMERIC_OUT_OF_RANGE);
    EXPECT_TRUE(wide.GuardIntact(0));
}

TEST_F(IntegerText, NullSourceGivesNullTargetOnEveryVariant) {
    TestCell source = MakeKindCell<int32_t>();
    source.data->SetNull(true);
    TestCell target = TextCell(SQL_VARCHAR);
    StoreBytes(*target.data, "keep");
    NumToCharCvt<int32_t, TextVariant::Direct> direct;
    NumToCharCvt<int32_t, TextVariant::Transcoding> transcoding;
    for (ISqlToSqlConverter* converter :
         {static_cast<ISqlToSqlConverter*>(&direct), static_cast<ISqlToSqlConverter*>(&transcoding)}) {
        target.data->SetNull(false);
        EXPECT_EQ(converter->Convert(*source.data, *target.data), nullptr);
        EXPECT_TRUE(target.data->IsNull());
        EXPECT_EQ(ReadBytes(*target.data), "keep");
    }
}

}  // namespace
}  // namespace Orvex::Support
