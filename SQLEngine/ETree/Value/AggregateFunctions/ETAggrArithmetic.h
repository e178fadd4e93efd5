// ETAggrArithmetic: the per-type sums, quotients and checks that SUM, AVG, VAR and STDDEV share, in
// plain and DISTINCT form.
#pragma once

#include <cstdint>
#include <type_traits>

#include "SQLEngine/ETree/ETDataRequest.h"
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

// total = value + total, in the accumulator's arithmetic: integers and REAL widen to double (a 64-bit
// integer to the nearest double), exact numbers add exactly ("TDWNumericArithmeticError" past 16
// words), intervals add their totals in 64 bits and refuse a leading field past 999999999. precision
// is the fractional-seconds precision of the intervals with seconds.
template <class R, class T>
inline void Accumulate(R& total, const T& value, uint16_t precision) {
    if constexpr (std::is_arithmetic_v<T>) {
        total = static_cast<double>(value) + total;
    } else if constexpr (kHasSeconds<T>) {
        total = total.Add(value, precision);
    } else {
        total += value;
    }
}

// The quotient of a non-empty group's total: IEEE division for doubles; the exact quotient, truncated
// at 18 fractional digits, then rounded half away from zero to scale; intervals divided in their
// smallest unit, digits below it dropped toward zero.
template <class R>
inline R Divide(const R& total, uint64_t count, uint16_t precision, int16_t scale) {
    if constexpr (std::is_same_v<R, double>) {
        return total / static_cast<double>(count);
    } else if constexpr (std::is_same_v<R, Support::TDWExactNumericType>) {
        R quotient = total / count;
        quotient.Round(scale);
        return quotient;
    } else if constexpr (kHasSeconds<R>) {
        return total.Divide(count, precision);
    } else {
        return total / count;
    }
}

// One value into a running mean and sum of squared deviations (Welford's method), in this order of
// IEEE operations so that results repeat to the last bit.
inline void WelfordStep(uint64_t& count, double& mean, double& squares, double x) {
    ++count;
    const double delta = x - mean;
    mean = delta / static_cast<double>(count) + mean;
    squares = (x - mean) * delta + squares;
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

// The square root of an exact variance through double, cut to 17 significant digits and rounded to
// scale when it has more fractional digits.
void ExactSquareRoot(Support::TDWExactNumericType& value, int16_t scale);

// The type the caller's request describes, else that of its cell.
const Support::SqlTypeMetadata& ResultType(const ETDataRequest& request);

// Raises SESqlErrorException "LeadingPrecisionExceeded" with the precision when the leading field of
// the value has more digits than the result type's leading precision allows.
template <class T>
void CheckIntervalLeadingPrecision(const T& value, const Support::SqlTypeMetadata& resultType);

// Writes a value of R into the request's cell, clearing its NULL flag. Interval sums are first held
// against the result's leading precision, exact ones against its precision.
template <class R>
inline bool WriteSum(ETDataRequest& request, const R& value) {
    if constexpr (kIsInterval<R>) {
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
