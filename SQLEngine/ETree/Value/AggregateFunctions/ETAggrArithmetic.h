// ETAggrArithmetic: the per-type sums, quotients and checks that SUM, AVG, VAR and STDDEV share, in
// plain and DISTINCT form.
#pragma once

#include <cstdint>
#include <type_traits>

#include "SQLEngine/ETree/ETDataRequest.h"
#include "SQLEngine/ETree/Value/AggregateFunctions/ETDoubleSum.h"
#include "Support/TypedDataWrapper/SqlData.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"
#include "Support/TypedDataWrapper/TDWFractionalIntervalOperations.h"
#include "Support/TypedDataWrapper/TDWIntervalOperations.h"

namespace Orvex::Support {
class SqlTypeMetadata;
}  // namespace Orvex::Support

namespace Orvex::SQLEngine::ETAggrArithmetic {

template <class T>
constexpr bool kIsInterval = std::is_base_of_v<Support::TDWIntervalOperations<T>, T>;
template <class T>
constexpr bool kHasSeconds = std::is_base_of_v<Support::TDWFractionalIntervalOperations<T>, T>;

// The running total of a sum whose result is R: a double total keeps an extended-range twin.
template <class R>
using Accumulator = std::conditional_t<std::is_same_v<R, double>, ETDoubleSum, R>;

// total = value + total, in the accumulator's arithmetic: integers and REAL widen to double (a 64-bit
// integer to the nearest double), exact numbers add exactly ("TDWNumericArithmeticError" past 16
// words), intervals add their totals in 64 bits and refuse a leading field past 999999999. precision
// is the fractional-seconds precision of the intervals with seconds.
template <class R, class T>
inline void Accumulate(R& total, const T& value, uint16_t precision) {
    if constexpr (std::is_arithmetic_v<T>) {
        total.Add(static_cast<double>(value));
    } else if constexpr (kHasSeconds<T>) {
        total = total.Add(value, precision);
    } else {
        total += value;
    }
}

// total / count rounded half away from zero to scale.
Support::TDWExactNumericType ExactQuotient(const Support::TDWExactNumericType& total, uint64_t count,
                                           int16_t scale);

// The quotient of a non-empty group's total: IEEE division for doubles (of the twin where the double
// total overflowed); the exact quotient rounded half away from zero to scale, every digit above it
// kept; intervals divided in their smallest unit, digits below it dropped toward zero.
template <class R>
inline auto Divide(const R& total, uint64_t count, uint16_t precision, int16_t scale) {
    if constexpr (std::is_same_v<R, ETDoubleSum>) {
        return total.Mean(count);
    } else if constexpr (std::is_same_v<R, Support::TDWExactNumericType>) {
        return ExactQuotient(total, count, scale);
    } else if constexpr (kHasSeconds<R>) {
        return total.Divide(count, precision);
    } else {
        return total / count;
    }
}

// The divisor of a variance over count values; 0 (no result) for an empty group, and for one value
// of a sample.
inline uint64_t VarianceDivisor(uint64_t count, bool isPopulation) {
    return isPopulation || count == 0 ? count : count - 1;
}

// ScalarFnRangeError naming function for an exact value with more whole digits than the request's
// type holds.
void CheckExactFits(const Support::TDWExactNumericType& value, const ETDataRequest& request,
                    const char16_t* function);

// The type the caller's request describes, else that of its cell.
const Support::SqlTypeMetadata& ResultType(const ETDataRequest& request);

// Raises SESqlErrorException "LeadingPrecisionExceeded" with the precision when the leading field of
// the value has more digits than the result type's leading precision allows.
template <class T>
void CheckIntervalLeadingPrecision(const T& value, const Support::SqlTypeMetadata& resultType);

// Writes a mean into the request's cell; an exact one whose whole digits its type cannot hold raises
// ScalarFnRangeError instead.
template <class V>
inline bool WriteMean(ETDataRequest& request, const V& value) {
    if constexpr (std::is_same_v<V, Support::TDWExactNumericType>) {
        CheckExactFits(value, request, u"AVG");
    }
    Support::SqlData* data = request.GetSqlData();
    data->SetNull(false);
    *static_cast<V*>(data->GetBuffer()) = value;
    return false;
}

// Writes a value of R into the request's cell, clearing its NULL flag. Interval sums are first held
// against the result's leading precision, exact ones against its precision; a double sum must have a
// double.
template <class R>
inline bool WriteSum(ETDataRequest& request, const R& value) {
    if constexpr (std::is_same_v<R, ETDoubleSum>) {
        return WriteSum(request, value.Total(u"SUM"));
    } else if constexpr (kIsInterval<R>) {
        CheckIntervalLeadingPrecision(value, ResultType(request));
    } else if constexpr (std::is_same_v<R, Support::TDWExactNumericType>) {
        CheckExactFits(value, request, u"SUM");
    }
    Support::SqlData* data = request.GetSqlData();
    data->SetNull(false);
    *static_cast<R*>(data->GetBuffer()) = value;
    return false;
}

}  // namespace Orvex::SQLEngine::ETAggrArithmetic
