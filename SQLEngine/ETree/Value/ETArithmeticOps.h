// ETArithmeticOps: the per-value rules the arithmetic functors share: checked integer operations, the
// zero tests of divisors, day counts, the widening of interval factors, and the errors they raise.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/ETArithmeticOperation.h"
#include "Support/TypedDataWrapper/SqlData.h"

namespace Orvex::Support {
class SqlTypeMetadata;
class TDWExactNumericType;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine {

class ETArithmeticOps {
public:
    ETArithmeticOps() = delete;

    // The address of the fixed-size value in the request's cell, asked once when a node is built. A cell
    // whose value is not a T (an operand delivered in another type than the node reads) throws
    // "InvalidArgument" instead of being read past its end.
    template <class T>
    static T* ValueAddress(ETDataRequest& request) {
        Support::SqlData* data = request.GetSqlData();
        if (data->GetLength() != sizeof(T)) {
            ThrowMismatchedCell();
        }
        return static_cast<T*>(data->GetBuffer());
    }

    // Integers never wrap: a result outside the type raises "ScalarFnRangeError" with the operation's
    // name, in every width and for unsigned types too.
    template <class T>
    static T Add(T left, T right) {
        T result;
        if (__builtin_add_overflow(left, right, &result)) {
            ThrowRangeError(ET_ARITHMETIC_ADD);
        }
        return result;
    }
    template <class T>
    static T Subtract(T left, T right) {
        T result;
        if (__builtin_sub_overflow(left, right, &result)) {
            ThrowRangeError(ET_ARITHMETIC_SUBTRACT);
        }
        return result;
    }
    template <class T>
    static T Multiply(T left, T right) {
        T result;
        if (__builtin_mul_overflow(left, right, &result)) {
            ThrowRangeError(ET_ARITHMETIC_MULTIPLY);
        }
        return result;
    }
    // Truncates toward zero; the minimum by -1, whose quotient has no value in the type, is a range
    // error rather than a trap.
    template <class T>
    static T Divide(T left, T right) {
        CheckDivisor(right);
        if constexpr (std::is_signed_v<T>) {
            if (right == -1 && left == std::numeric_limits<T>::min()) {
                ThrowRangeError(ET_ARITHMETIC_DIVIDE);
            }
        }
        return static_cast<T>(left / right);
    }
    template <class T>
    static T Negate(T value) {
        static_assert(std::is_signed_v<T>);
        if (value == std::numeric_limits<T>::min()) {
            ThrowRangeError(ET_ARITHMETIC_NEGATE);
        }
        return static_cast<T>(-value);
    }

    // A floating result that overflowed, infinite from finite operands, raises "ScalarFnRangeError": an
    // infinity is no value of the type and would compare above every number. Infinite or NaN operands
    // give their IEEE results; other types (intervals) pass as they are.
    template <class T>
    static T CheckFinite(const T& value, const T& left, const T& right, ETArithmeticOperation operation) {
        if constexpr (std::is_floating_point_v<T>) {
            if (std::isinf(value) && std::isfinite(left) && std::isfinite(right)) {
                ThrowRangeError(operation);
            }
        }
        return value;
    }

    // "DivisionByZero" for 0, for +0.0 and -0.0 (an ordered comparison, so a NaN divides) and for an
    // exact zero at any scale.
    template <class T>
    static void CheckDivisor(T divisor) {
        if (divisor == 0) {
            ThrowDivisionByZero();
        }
    }
    static void CheckDivisor(const Support::TDWExactNumericType& divisor);

    // A day count of any integer type as a signed 64-bit count. An unsigned count keeps its value; one
    // beyond the signed range saturates, which no calendar reaches either, so it fails as it would.
    template <class N>
    static int64_t DayCount(N count) {
        static_assert(std::is_integral_v<N>);
        if constexpr (std::is_unsigned_v<N> && sizeof(N) == sizeof(int64_t)) {
            return count > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(count);
        } else {
            return static_cast<int64_t>(count);
        }
    }

    // The form in which an interval operation takes a number: integers as 64-bit integers of their
    // signedness, float as double, the exact type by reference.
    template <class N>
    static decltype(auto) Widen(const N& number) {
        if constexpr (std::is_integral_v<N> && std::is_signed_v<N>) {
            return static_cast<int64_t>(number);
        } else if constexpr (std::is_integral_v<N>) {
            return static_cast<uint64_t>(number);
        } else if constexpr (std::is_floating_point_v<N>) {
            return static_cast<double>(number);
        } else {
            return (number);
        }
    }

    // Products of intervals must fit the result type's leading precision (0 to 9 digits): otherwise
    // "LeadingPrecisionExceeded" with the leading field's digits, no sign.
    static void CheckIntervalLeadingPrecision(uint32_t leadingField,
                                              const Support::SqlTypeMetadata& resultType);

    // The fractional-seconds precision the interval operations read both operands at.
    static int32_t FractionalPrecisionOf(const ETDataRequest& request);

    // The unary and binary NULL rule: the result's flag set, nothing else written.
    static bool SetNull(ETDataRequest& result) {
        result.GetSqlData()->SetNull(true);
        return false;
    }

    // The result cell belongs to the caller and may be replaced between rows, so its address is asked
    // at every write.
    template <class R>
    static bool Store(ETDataRequest& result, const R& value) {
        *static_cast<R*>(result.GetSqlData()->GetBuffer()) = value;
        return false;
    }

    // An exact result the value type could hold only by dropping digits at or above the result's scale
    // (it stands at a coarser exponent than both exactExponent and the scale) needs more digits than
    // any result type has: "ScalarFnRangeError", never a shortened value.
    static void CheckExactDigitsKept(const Support::TDWExactNumericType& value, int32_t exactExponent,
                                     const ETDataRequest& result, ETArithmeticOperation operation);

    // Whether an exact value at or coarser than the type's scale has no more whole digits than the
    // type's precision leaves them.
    static bool FitsExactType(const Support::TDWExactNumericType& value,
                              const Support::SqlTypeMetadata& type);
    // An exact result at the result's scale, digits finer than it rounded half away from zero, stored
    // when it fits the result's precision; "ScalarFnRangeError" otherwise, never a longer value.
    static bool StoreExact(ETDataRequest& result, Support::TDWExactNumericType& value,
                           ETArithmeticOperation operation);

    [[noreturn]] static void ThrowRangeError(ETArithmeticOperation operation);
    [[noreturn]] static void ThrowDivisionByZero();

private:
    [[noreturn]] static void ThrowMismatchedCell();
};

}  // namespace Orvex::SQLEngine
