// ETExactSquareSums: the count, sum and sum of squares of exact values that VAR and STDDEV over NUMERIC
// and DECIMAL take their variance from, summed exactly as integers wide enough for any count of 38-digit
// values.
#pragma once

#include <cstdint>
#include <string>

#include "SQLEngine/ETree/Value/AggregateFunctions/ETWideInteger.h"
#include "Support/TypedDataWrapper/TDWExactNumericType.h"

namespace Orvex::SQLEngine {

// The sums stand at the finest scale of the values added so far; a finer value rescales them first. The
// function names the aggregate in ScalarFnRangeError.
class ETExactSquareSums {
public:
    explicit ETExactSquareSums(const char16_t* function) : m_function(function) {}

    void Reset() { *this = ETExactSquareSums(m_function); }
    // A value of more than 38 digits at the sums' scale raises ScalarFnRangeError.
    void Add(const Support::TDWExactNumericType& value);
    uint64_t Count() const { return m_count; }
    // (count x squares - sum x sum) / (count x divisor), exactly, rounded half away from zero to
    // resultScale; one of more digits than any DECIMAL raises ScalarFnRangeError. divisor is not 0.
    Support::TDWExactNumericType Variance(uint64_t divisor, int16_t resultScale) const;
    // The square root of that variance, exactly, rounded half away from zero to resultScale.
    Support::TDWExactNumericType Deviation(uint64_t divisor, int16_t resultScale) const;

private:
    // The variance's numerator and denominator at 10^-2 x resultScale.
    void VarianceFraction(uint64_t divisor, int16_t resultScale, ETWideInteger& out_numerator,
                          ETWideInteger& out_denominator) const;
    // digits over 10^resultScale as an exact value; ScalarFnRangeError past the exact type's digits.
    Support::TDWExactNumericType ToExact(std::string digits, int16_t resultScale) const;

    const char16_t* m_function;
    ETWideInteger m_sum;
    ETWideInteger m_squares;
    uint64_t m_count = 0;
    int16_t m_scale = 0;
};

}  // namespace Orvex::SQLEngine
