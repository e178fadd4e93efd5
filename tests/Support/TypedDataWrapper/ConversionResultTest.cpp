#include "Support/TypedDataWrapper/ConversionResult.h"

#include <functional>

#include <gtest/gtest.h>

#include "ErrorExpectations.h"

namespace Orvex::Support {
namespace {

struct MakerCase {
    const char* key;
    std::function<AutoPtr<ConversionResult>()> make;
    int32_t code;
    int32_t rangeDirection;
    int32_t truncationDirection;
};

TEST(ConversionResult, EachMakerGivesItsKeyCodeAndDirections) {
    const MakerCase cases[] = {
        {"StrRightTrunc", ConversionResult::CreateStrRightTrunc, 7, 2, 2},
        {"StrRightTruncErr", ConversionResult::CreateStrRightTruncErr, 8, 2, 2},
        {"InvalidDatetimeValue", ConversionResult::CreateInvalidDatetimeValue, 2, 2, 2},
        {"DatetimeFieldOverflow", ConversionResult::CreateDatetimeFieldOverflow, 3, 2, 2},
        {"InvalidMultiFieldIntervalConversion", ConversionResult::CreateInvalidMultiFieldIntervalConversion,
         6, 2, 2},
        {"InvalidLeadingPrecision", ConversionResult::CreateInvalidLeadingPrecision, 10, 2, 2},
        {"IntervalFieldOverflow", [] { return ConversionResult::CreateIntervalFieldOverflow(1); }, 10, 1, 2},
        {"NumericValOutOfRange", [] { return ConversionResult::CreateNumericValOutOfRange(0); }, 5, 0, 2},
        {"FractionalTrunc", [] { return ConversionResult::CreateFractionalTrunc(0); }, 9, 2, 0},
        {"InvalidCharValForCast", ConversionResult::CreateInvalidCharValForCast, 11, 2, 2},
    };
    for (const MakerCase& c : cases) {
        SCOPED_TRACE(c.key);
        AutoPtr<ConversionResult> result = c.make();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(Narrow(result->GetMessageKey()), c.key);
        EXPECT_EQ(result->GetResultCode(), c.code);
        EXPECT_EQ(result->GetComponentId(), 3);
        EXPECT_FALSE(result->GetFlag());
        EXPECT_EQ(result->GetRangeDirection(), c.rangeDirection);
        EXPECT_EQ(result->GetTruncationDirection(), c.truncationDirection);
        EXPECT_FALSE(result->GetSQLState().IsSet());
    }
}

}  // namespace
}  // namespace Orvex::Support
