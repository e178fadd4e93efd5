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

    // SQL_C_GUID is fixed-size: whatever buffer length the application gave, the 16 bytes go in.
    for (const int64_t bufferLength : {int64_t{0}, int64_t{15}, int64_t{-1}}) {
        SCOPED_TRACE(bufferLength);
        TestBuffer any(SQL_C_GUID, 16);
        any.value.GetMetadata().SetOctetLength(static_cast<uint64_t>(bufferLength));
        EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, any.value), nullptr);
        EXPECT_EQ(any.Kept(16), kGuidBytes);
        EXPECT_TRUE(any.GuardIntact(16));
        EXPECT_EQ(any.value.GetConvertedLength(), 16);
    }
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

    // Nor is the parameter's length consulted; only a missing buffer is refused.
    for (const int64_t length : {int64_t{15}, int64_t{0}, int64_t{SQL_NTS}}) {
        SCOPED_TRACE(length);
        TestCell stored = MakeCell(SQL_GUID);
        parameter.value.SetLength(length);
        EXPECT_EQ(static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *stored.data), nullptr);
        const TDWGuid& copied = *static_cast<const TDWGuid*>(stored.data->GetBuffer());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&copied), 16), kGuidBytes);
        EXPECT_TRUE(copied.HasValue);
    }
    SqlCData noBuffer(SQL_C_GUID);
    noBuffer.SetLength(16);
    TestCell untouched = MakeCell(SQL_GUID);
    AutoPtr<ConversionResult> result =
        static_cast<ICToSqlConverter&>(converter).Convert(noBuffer, *untouched.data);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->GetSQLState().GetText(), "HY090");
    EXPECT_FALSE(static_cast<const TDWGuid*>(untouched.data->GetBuffer())->HasValue);
}

}  // namespace
}  // namespace Orvex::Support
