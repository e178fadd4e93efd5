#include "Support/TypedDataWrapper/Conversions/FixedToBinaryCvt.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ConversionTestSupport.h"
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWGuid.h"
#include "Support/TypedDataWrapper/TDWTime.h"

namespace Orvex::Support {
namespace {

// Each cell first gets stray bytes everywhere, so that any padding an image carried would show.
TestCell MakeDirtyCell(int16_t in_sqlType) {
    TestCell cell = MakeCell(in_sqlType);
    std::memset(cell.data->GetBuffer(), 0xEE, cell.data->GetLength());
    return cell;
}

struct ImageCase {
    const char* name;
    TestCell cell;
    std::string image;
};

std::vector<ImageCase> MakeImageCases() {
    std::vector<ImageCase> cases;

    TestCell integer = MakeDirtyCell(SQL_INTEGER);
    *static_cast<int32_t*>(integer.data->GetBuffer()) = 1;
    cases.push_back({"SINTEGER 1", std::move(integer), std::string("\x01\x00\x00\x00", 4)});

    TestCell time = MakeDirtyCell(SQL_TYPE_TIME);
    TDWTime& t = *static_cast<TDWTime*>(time.data->GetBuffer());
    t.Hour = 12;
    t.Minute = 34;
    t.Second = 56;
    t.Fraction = 0;
    cases.push_back({"TIME 12:34:56 packs the fraction after the seconds", std::move(time),
                     std::string("\x0C\x00\x22\x00\x38\x00\x00\x00\x00\x00", 10)});

    TestCell interval = MakeDirtyCell(SQL_INTERVAL_DAY_TO_HOUR);
    TDWDayHourInterval& i = *static_cast<TDWDayHourInterval*>(interval.data->GetBuffer());
    i.Day = 1;
    i.Hour = 2;
    i.IsNegative = true;
    cases.push_back({"INTERVAL DAY TO HOUR -1 02 with zero padding", std::move(interval),
                     std::string("\x01\x00\x00\x00\x02\x00\x00\x00\x01\x00\x00\x00", 12)});

    TestCell guid = MakeDirtyCell(SQL_GUID);
    TDWGuid& g = *static_cast<TDWGuid*>(guid.data->GetBuffer());
    std::memcpy(guid.data->GetBuffer(), "0123456789abcdef", 16);
    g.HasValue = true;
    cases.push_back({"GUID with its flag and zero padding", std::move(guid),
                     std::string("0123456789abcdef\x01\x00\x00\x00", 20)});

    TestCell numeric = MakeCell(SQL_NUMERIC);
    TDWExactNumericType& n = *static_cast<TDWExactNumericType*>(numeric.data->GetBuffer());
    n = TDWExactNumericType("-1.5", true);
    std::string numericImage(reinterpret_cast<const char*>(&n), sizeof n);
    cases.push_back({"NUMERIC as held", std::move(numeric), numericImage});
    return cases;
}

TEST(FixedToBinaryCvt, FetchWritesTheImageWhenItFitsAndNothingOtherwise) {
    for (ImageCase& c : MakeImageCases()) {
        SCOPED_TRACE(c.name);
        FixedToBinaryCvt converter;
        const int64_t size = static_cast<int64_t>(c.image.size());
        TestBuffer buffer(SQL_C_BINARY, size);
        EXPECT_EQ(static_cast<ISqlToCConverter&>(converter).Convert(*c.cell.data, buffer.value), nullptr);
        EXPECT_EQ(buffer.Kept(c.image.size()), c.image);
        EXPECT_TRUE(buffer.GuardIntact(c.image.size()));
        EXPECT_EQ(buffer.value.GetLength(), size);
        EXPECT_EQ(buffer.value.GetConvertedLength(), size);

        TestBuffer small(SQL_C_BINARY, size - 1);
        small.value.SetLength(-9);
        AutoPtr<ConversionResult> result =
            static_cast<ISqlToCConverter&>(converter).Convert(*c.cell.data, small.value);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetResultCode(), CONV_NUMERIC_OUT_OF_RANGE);
        EXPECT_EQ(result->GetRangeDirection(), CONV_RANGE_UNKNOWN);
        EXPECT_TRUE(small.GuardIntact(0));
        EXPECT_EQ(small.value.GetLength(), -9);
        EXPECT_EQ(small.value.GetConvertedLength(), size);

        // A binary value takes the whole image, whatever its declared length.
        TestCell target = MakeCell(SQL_BINARY, 4);
        EXPECT_EQ(static_cast<ISqlToSqlConverter&>(converter).Convert(*c.cell.data, *target.data), nullptr);
        EXPECT_EQ(ReadBytes(*target.data), c.image);
        EXPECT_EQ(target.data->GetFullLength(), c.image.size());
    }
}

TEST(FixedToBinaryCvt, SourceWithoutAnImageIsRefused) {
    FixedToBinaryCvt converter;
    TestCell source = MakeCell(SQL_VARCHAR, 4);
    StoreBytes(*source.data, "abcd");
    TestBuffer buffer(SQL_C_BINARY, 8);
    EXPECT_THROW(static_cast<ISqlToCConverter&>(converter).Convert(*source.data, buffer.value),
                 InvalidOperationException);
    EXPECT_TRUE(buffer.GuardIntact(0));
}

}  // namespace
}  // namespace Orvex::Support
