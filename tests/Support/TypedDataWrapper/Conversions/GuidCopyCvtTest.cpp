#include "Support/TypedDataWrapper/Conversions/GuidCopyCvt.h"

#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "Support/TypedDataWrapper/TDWGuid.h"

namespace Orvex::Support {
namespace {

const std::string kGuidBytes("\x78\x56\x34\x12\x34\x12\x78\x56\x01\x02\x03\x04\x05\x06\x07\x08", 16);

TEST(GuidCopyCvt, FetchWritesTheSixteenGuidBytes) {
    GuidCopyCvt converter;
    TestCell source = MakeCell(SQL_GUID);
    TDWGuid& value = *static_cast<TDWGuid*>(source.data->GetBuffer());
    std::memcpy(source.data->GetBuffer(), kGuidBytes.data(), 16);
    value.HasValue = false;  // not consulted

    TestBuffer buffer(SQL_C_GUID, 16);
    EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value), nullptr);
    EXPECT_EQ(buffer.Kept(16), kGuidBytes);
    EXPECT_TRUE(buffer.GuardIntact(16));
    EXPECT_EQ(buffer.value.GetConvertedLength(), 16);

    // The buffer's length is all the room there is.
    TestBuffer small(SQL_C_GUID, 15);
    AutoPtr<ConversionResult> result =
        static_cast<ISqlToCConverter&>(converter).Convert(*source.data, small.value);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetResultCode(), CONV_NUMERIC_OUT_OF_RANGE);
    EXPECT_EQ(result->GetRangeDirection(), CONV_RANGE_UNKNOWN);
    EXPECT_TRUE(small.GuardIntact(0));
    EXPECT_EQ(small.value.GetConvertedLength(), 16);
}

TEST(GuidCopyCvt, CastCopiesTheGuidWithItsHasValueFlag) {
    GuidCopyCvt converter;
    for (const bool hasValue : {true, false}) {
        SCOPED_TRACE(hasValue);
        TestCell source = MakeCell(SQL_GUID);
        std::memcpy(source.data->GetBuffer(), kGuidBytes.data(), 16);
        static_cast<TDWGuid*>(source.data->GetBuffer())->HasValue = hasValue;
        TestCell target = MakeCell(SQL_GUID);
        static_cast<TDWGuid*>(target.data->GetBuffer())->HasValue = !hasValue;
        EXPECT_EQ(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data), nullptr);
        const TDWGuid& copied = *static_cast<const TDWGuid*>(target.data->GetBuffer());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&copied), 16), kGuidBytes);
        EXPECT_EQ(copied.HasValue, hasValue);
        EXPECT_EQ(target.data->GetFullLength(), 20u);
    }
}

TEST(GuidCopyCvt, ParameterAlwaysYieldsAValueThatHoldsAValue) {
    GuidCopyCvt converter;
    TestBuffer parameter(SQL_C_GUID, 16);
    parameter.bytes.replace(0, 16, kGuidBytes);
    parameter.value.SetLength(16);
    TestCell target = MakeCell(SQL_GUID);
    EXPECT_EQ(static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *target.data), nullptr);
    const TDWGuid& value = *static_cast<const TDWGuid*>(target.data->GetBuffer());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&value), 16), kGuidBytes);
    EXPECT_TRUE(value.HasValue);
    EXPECT_EQ(target.data->GetFullLength(), 20u);

    struct Case {
        const char* name;
        int64_t length;
        const char* sqlState;
    };
    const Case shortCases[] = {
        {"fifteen bytes", 15, "22003"},
        {"no bytes", 0, "22003"},
        {"unusable length", -1, "HY090"},
    };
    for (const Case& c : shortCases) {
        SCOPED_TRACE(c.name);
        TestCell untouched = MakeCell(SQL_GUID);
        parameter.value.SetLength(c.length);
        AutoPtr<ConversionResult> result =
            static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *untouched.data);
        ASSERT_NE(result, nullptr);
        if (std::string(c.sqlState) == "22003") {
            EXPECT_EQ(result->GetResultCode(), CONV_NUMERIC_OUT_OF_RANGE);
        } else {
            EXPECT_STREQ(result->GetSQLState().GetText(), c.sqlState);
        }
        EXPECT_FALSE(static_cast<const TDWGuid*>(untouched.data->GetBuffer())->HasValue);
    }
}

}  // namespace
}  // namespace Orvex::Support
