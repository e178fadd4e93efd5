#include "Support/TypedDataWrapper/Conversions/ConversionFrame.h"

#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "Support/ErrorException.h"
#include "Support/TypedDataWrapper/IWarningListener.h"

namespace Orvex::Support {
namespace {

constexpr int64_t kUntouched = 777;

TEST(ConversionFrame, NullSourceGivesNullTargetAndTouchesNothingElse) {
    TestCopyCvt converter;
    TestCell source = MakeCell(SQL_VARCHAR, 10);
    StoreBytes(*source.data, "abc");
    source.data->SetNull(true);

    TestBuffer buffer(SQL_C_CHAR, 8);
    buffer.value.SetLength(kUntouched);
    buffer.value.SetConvertedLength(kUntouched);
    EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value), nullptr);
    EXPECT_TRUE(buffer.value.IsNull());
    EXPECT_EQ(buffer.value.GetLength(), kUntouched);
    EXPECT_EQ(buffer.value.GetConvertedLength(), kUntouched);
    EXPECT_TRUE(buffer.GuardIntact(0));

    TestCell target = MakeCell(SQL_VARCHAR, 10);
    StoreBytes(*target.data, "old");
    target.data->SetFullLength(kUntouched);
    EXPECT_EQ(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data), nullptr);
    EXPECT_TRUE(target.data->IsNull());
    EXPECT_EQ(ReadBytes(*target.data), "old");
    EXPECT_EQ(target.data->GetFullLength(), static_cast<uint64_t>(kUntouched));

    TestBuffer parameter(SQL_C_CHAR, 8);
    parameter.value.SetNull(true);
    parameter.value.SetLength(-1);  // an unusable length does not matter for a NULL parameter
    target.data->SetNull(false);
    EXPECT_EQ(static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *target.data), nullptr);
    EXPECT_TRUE(target.data->IsNull());
    EXPECT_EQ(ReadBytes(*target.data), "old");
}

TEST(ConversionFrame, NonNullSourceClearsTargetNullFlag) {
    TestCopyCvt converter;
    TestCell source = MakeCell(SQL_VARCHAR, 10);
    StoreBytes(*source.data, "xy");
    TestBuffer buffer(SQL_C_CHAR, 8);
    buffer.value.SetNull(true);
    EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value), nullptr);
    EXPECT_FALSE(buffer.value.IsNull());
    EXPECT_EQ(buffer.Kept(2), "xy");
    EXPECT_EQ(buffer.value.GetLength(), 2);
    EXPECT_EQ(buffer.value.GetConvertedLength(), 2);
}

// A fetch into a buffer one byte short keeps what fits, tells the full length, and the receiver posts
// a warning so that the fetch goes on.
TEST(ConversionFrame, CutIntoApplicationBufferWarnsWithFullLength) {
    struct Listener : IWarningListener {
        void PostWarning(DiagState in_state, int32_t, const orvex_wstring& in_key, int64_t,
                         int32_t) override {
            state = in_state;
            key = in_key;
        }
        DiagState state = DiagState(0);
        orvex_wstring key;
    } listener;

    TestCopyCvt converter;
    TestCell source = MakeCell(SQL_VARCHAR, 10);
    StoreBytes(*source.data, "abcdef");
    TestBuffer buffer(SQL_C_CHAR, 5);
    AutoPtr<ConversionResult> result =
        static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetResultCode(), CONV_STRING_RIGHT_TRUNCATED);
    EXPECT_EQ(buffer.Kept(5), "abcde");
    EXPECT_TRUE(buffer.GuardIntact(5));
    EXPECT_EQ(buffer.value.GetConvertedLength(), 6);
    EXPECT_EQ(buffer.value.GetLength(), 5);
    listener.HandleConversionResult(*result, 1, 1);
    EXPECT_EQ(listener.state, DiagState(4));
}

// Whatever the descriptor says about the buffer, a body never writes beyond what it may take.
TEST(ConversionFrame, RoomComesFromTheTypeAndNeverFromUnusableLengths) {
    struct Case {
        const char* name;
        int16_t cType;
        int64_t bufferLength;
        bool bound;
        int64_t room;
    };
    const Case cases[] = {
        {"character buffer length", SQL_C_CHAR, 12, true, 12},
        {"fixed type ignores buffer length", SQL_C_SLONG, 100, true, 4},
        {"fixed type with short buffer length", SQL_C_DOUBLE, 1, true, 8},
        {"negative buffer length", SQL_C_CHAR, -3, true, 0},
        {"largest negative buffer length", SQL_C_BINARY, std::numeric_limits<int64_t>::min(), true, 0},
        {"no buffer bound", SQL_C_CHAR, 12, false, 0},
        {"no buffer bound, fixed type", SQL_C_SLONG, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SqlCData value(c.cType);
        value.GetMetadata().SetOctetLength(static_cast<uint64_t>(c.bufferLength));
        char storage[16];
        if (c.bound) {
            value.SetDataPointer(storage);
        }
        EXPECT_EQ(ConversionFrame::GetRoom(value), c.room);
    }
}

// Fixed-size C values ignore the application's buffer length, may sit at any offset, and are never
// written or read without a buffer.
TEST(ConversionFrame, FixedSizeValuesGoByTheirTypeAtAnyOffset) {
    TestBuffer buffer(SQL_C_SLONG, 0);
    buffer.value.SetOffset(1);
    const int32_t value = -123456;
    EXPECT_EQ(ConversionFrame::StoreInCBuffer(value, buffer.value), nullptr);
    EXPECT_EQ(buffer.value.GetConvertedLength(), 4);
    EXPECT_EQ(buffer.bytes[0], '#');
    EXPECT_TRUE(buffer.GuardIntact(5));
    int32_t readBack = 0;
    EXPECT_EQ(ConversionFrame::LoadFromCBuffer(buffer.value, readBack), nullptr);
    EXPECT_EQ(readBack, value);

    TestBuffer guid(SQL_C_GUID, 0);
    const SQLGUID id = {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
    EXPECT_EQ(ConversionFrame::StoreInCBuffer(id, guid.value), nullptr);
    EXPECT_EQ(guid.value.GetConvertedLength(), 16);
    EXPECT_TRUE(guid.GuardIntact(16));

    // A body that got its structure wrong is refused rather than allowed past the type's size.
    TestBuffer tiny(SQL_C_UTINYINT, 0);
    EXPECT_NE(ConversionFrame::StoreInCBuffer(value, tiny.value), nullptr);
    EXPECT_TRUE(tiny.GuardIntact(0));

    SqlCData unbound(SQL_C_SLONG);
    AutoPtr<ConversionResult> result = ConversionFrame::StoreInCBuffer(value, unbound);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->GetSQLState().GetText(), "HY090");
    result = ConversionFrame::LoadFromCBuffer(unbound, readBack);
    ASSERT_NE(result, nullptr);
    EXPECT_STREQ(result->GetSQLState().GetText(), "HY090");
}

TEST(ConversionFrame, CopyIntoUnboundOrNegativeBufferWritesNothing) {
    TestBuffer negative(SQL_C_BINARY, 0);
    negative.value.GetMetadata().SetOctetLength(static_cast<uint64_t>(-8));
    AutoPtr<ConversionResult> result = ConversionFrame::CopyToCBuffer("12345678", 8, negative.value);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetResultCode(), CONV_STRING_RIGHT_TRUNCATED);
    EXPECT_TRUE(negative.GuardIntact(0));
    EXPECT_EQ(negative.value.GetConvertedLength(), 8);
    EXPECT_EQ(negative.value.GetLength(), 0);

    SqlCData unbound(SQL_C_BINARY);
    unbound.GetMetadata().SetOctetLength(100);
    result = ConversionFrame::CopyToCBuffer("12345678", 8, unbound);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(unbound.GetLength(), 0);
}

TEST(ConversionFrame, SqlToSqlCopyGrowsTheTarget) {
    TestCopyCvt converter;
    TestCell source = MakeCell(SQL_VARBINARY, 300);
    const std::string bytes(300, 'z');
    StoreBytes(*source.data, bytes);
    TestCell target = MakeCell(SQL_VARBINARY, 4);
    EXPECT_EQ(static_cast<ISqlToSqlConverter&>(converter).Convert(*source.data, *target.data), nullptr);
    EXPECT_EQ(ReadBytes(*target.data), bytes);
    EXPECT_EQ(target.data->GetFullLength(), 300u);
}

// A caller that sets the column's size as the room gets an error, not a silent cut, for parameter
// data that must not lose bytes; the full length is still recorded.
TEST(ConversionFrame, ParameterLongerThanColumnIsAnErrorWhenCutsAreNotAllowed) {
    TestCopyCvt converter;
    TestBuffer parameter(SQL_C_BINARY, 6);
    parameter.bytes.replace(0, 6, "abcdef");
    parameter.value.SetLength(6);
    TestCell target = MakeCell(SQL_VARBINARY, 10);
    target.data->SetLength(4);
    AutoPtr<ConversionResult> result =
        static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *target.data);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetResultCode(), CONV_STRING_RIGHT_TRUNCATION_ERROR);
    EXPECT_EQ(target.data->GetLength(), 4u);
    EXPECT_EQ(target.data->GetFullLength(), 6u);

    target.data->SetLength(6);
    EXPECT_EQ(static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *target.data), nullptr);
    EXPECT_EQ(ReadBytes(*target.data), "abcdef");
}

TEST(ConversionFrame, UnusableParameterLengthIsReportedAsInvalidLength) {
    TestCopyCvt converter;
    TestCell target = MakeCell(SQL_VARBINARY, 10);
    for (int64_t length : {int64_t{-1}, int64_t{-3}, std::numeric_limits<int64_t>::min()}) {
        SCOPED_TRACE(length);
        TestBuffer parameter(SQL_C_BINARY, 6);
        parameter.value.SetLength(length);
        AutoPtr<ConversionResult> result =
            static_cast<ICToSqlConverter&>(converter).Convert(parameter.value, *target.data);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetResultCode(), CONV_CUSTOM_SQLSTATE);
        EXPECT_STREQ(result->GetSQLState().GetText(), "HY090");
    }
    SqlCData unbound(SQL_C_BINARY);
    unbound.SetLength(4);
    EXPECT_EQ(ConversionFrame::GetInputLength(unbound), -1);
    unbound.SetLength(0);
    EXPECT_EQ(ConversionFrame::GetInputLength(unbound), 0);
}

// A buffer attached by its owner has a fixed length: asking it to take more fails before a byte is
// written, whatever room the caller claimed.
TEST(ConversionFrame, AttachedTargetIsNeverWrittenPastItsLength) {
    TestCell target = MakeCell(SQL_VARCHAR, 100, 1);
    char storage[4] = {'#', '#', '#', '#'};
    target.data->AttachBuffer(storage, 3);
    EXPECT_THROW(
        ConversionFrame::CopyToSqlData("abcdef", 6, *target.data, 100, ConversionFrame::CutRule::Warn),
        ErrorException);
    EXPECT_EQ(std::string(storage, 4), "####");
}

TEST(ConversionFrame, DescriptorPrecisionsOutsideTheirRangeAreHY104) {
    for (int64_t p : {0, 6, 9}) {
        EXPECT_EQ(ConversionFrame::CheckFractionalPrecision(p), nullptr) << p;
    }
    for (int64_t p : {int64_t{-1}, int64_t{10}, int64_t{32767}, int64_t{-32768}}) {
        SCOPED_TRACE(p);
        AutoPtr<ConversionResult> result = ConversionFrame::CheckFractionalPrecision(p);
        ASSERT_NE(result, nullptr);
        EXPECT_STREQ(result->GetSQLState().GetText(), "HY104");
    }
    for (uint64_t p : {uint64_t{0}, uint64_t{2}, uint64_t{9}}) {
        EXPECT_EQ(ConversionFrame::CheckLeadingPrecision(p), nullptr) << p;
    }
    for (uint64_t p : {uint64_t{10}, std::numeric_limits<uint64_t>::max()}) {
        SCOPED_TRACE(p);
        AutoPtr<ConversionResult> result = ConversionFrame::CheckLeadingPrecision(p);
        ASSERT_NE(result, nullptr);
        EXPECT_STREQ(result->GetSQLState().GetText(), "HY104");
    }

    struct NoWarnings : IWarningListener {
        void PostWarning(DiagState, int32_t, const orvex_wstring&, int64_t, int32_t) override {
            ADD_FAILURE();
        }
    } listener;
    AutoPtr<ConversionResult> result = ConversionFrame::CheckFractionalPrecision(12);
    try {
        listener.HandleConversionResult(*result, 2, 7);
        ADD_FAILURE() << "expected an error";
    } catch (const ErrorException& e) {
        EXPECT_STREQ(e.GetSQLState().GetText(), "HY104");
        EXPECT_EQ(e.GetColumnNumber(), 2);
        EXPECT_EQ(e.GetRowNumber(), 7);
    }
}

}  // namespace
}  // namespace Orvex::Support
