// The shared operations reach each interval type's fields through one table and one base: each type
// must stay a plain value whose fields the table covers in full, and keep the operators it had.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#include <gtest/gtest.h>

#include "Support/TypedDataWrapper/TDWDayHourInterval.h"
#include "Support/TypedDataWrapper/TDWDayMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWDaySecondInterval.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWHourMinuteInterval.h"
#include "Support/TypedDataWrapper/TDWHourSecondInterval.h"
#include "Support/TypedDataWrapper/TDWMinuteSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSecondInterval.h"
#include "Support/TypedDataWrapper/TDWSingleFieldInterval.h"
#include "Support/TypedDataWrapper/TDWYearMonthInterval.h"

namespace Orvex::Support {
namespace {

template <class T, class N, class = void>
struct Divides : std::false_type {};
template <class T, class N>
struct Divides<T, N, std::void_t<decltype(std::declval<const T&>() / std::declval<N>())>> : std::true_type {};

// The single-field type divides by the four widest kinds only (a float is promoted to double); the
// other types without Fraction take all eleven.
static_assert(Divides<TDWSingleFieldInterval, int64_t>::value &&
              Divides<TDWSingleFieldInterval, uint64_t>::value &&
              Divides<TDWSingleFieldInterval, double>::value &&
              Divides<TDWSingleFieldInterval, float>::value &&
              Divides<TDWSingleFieldInterval, const TDWExactNumericType&>::value);
static_assert(!Divides<TDWSingleFieldInterval, int32_t>::value &&
              !Divides<TDWSingleFieldInterval, uint8_t>::value);
static_assert(Divides<TDWYearMonthInterval, int32_t>::value && Divides<TDWYearMonthInterval, uint8_t>::value);

template <class T>
class TDWIntervalOperationsTyped : public ::testing::Test {};

using IntervalTypes = ::testing::Types<TDWYearMonthInterval, TDWDayHourInterval, TDWDayMinuteInterval,
                                       TDWHourMinuteInterval, TDWSingleFieldInterval, TDWDaySecondInterval,
                                       TDWHourSecondInterval, TDWMinuteSecondInterval, TDWSecondInterval>;
TYPED_TEST_SUITE(TDWIntervalOperationsTyped, IntervalTypes);

// Converters write cell buffers as these types: the unsigned fields first, then the sign flag.
TYPED_TEST(TDWIntervalOperationsTyped, SetInvalidMarksEveryFieldAndLeavesTheSign) {
    using T = TypeParam;
    static_assert(std::is_standard_layout_v<T> && std::is_trivially_copyable_v<T>);
    constexpr size_t kFieldCount = offsetof(T, IsNegative) / sizeof(uint32_t);
    T value;
    value.IsNegative = true;
    value.SetInvalid();
    uint32_t fields[kFieldCount];
    std::memcpy(fields, &value, sizeof(fields));
    for (size_t i = 0; i < kFieldCount; ++i) {
        EXPECT_EQ(fields[i], 0xFFFFFFFFu) << "field " << i;
    }
    EXPECT_TRUE(value.IsNegative);
    EXPECT_FALSE(value.IsValid());
    EXPECT_TRUE(T().IsValid());
}

}  // namespace
}  // namespace Orvex::Support
