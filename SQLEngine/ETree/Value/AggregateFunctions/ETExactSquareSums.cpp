#include "SQLEngine/ETree/Value/AggregateFunctions/ETExactSquareSums.h"

#include <cstddef>
#include <string>

#include "SQLEngine/ETree/Value/ETScalarFn.h"

namespace Orvex::SQLEngine {

namespace {

// The most significant digits the exact value type takes.
constexpr std::size_t kMaxExactDigits = 72;

}  // namespace

void ETExactSquareSums::Add(const Support::TDWExactNumericType& value) {
    const int16_t scale = value.Exponent < 0 ? static_cast<int16_t>(-value.Exponent) : int16_t{0};
    if (scale > m_scale) {
        const int32_t finer = scale - m_scale;
        m_sum = m_sum * ETWideInteger::PowerOfTen(finer);
        m_squares = m_squares * ETWideInteger::PowerOfTen(2 * finer);
        m_scale = scale;
    }
    Support::TDWExactNumericType scaled(value);
    scaled.TruncateToScale(m_scale);
    __int128 unscaled = 0;
    if (!scaled.GetNarrowUnscaled(unscaled)) {
        ThrowScalarFnError(SESqlErrorId::ScalarFnRangeError, m_function);
    }
    const ETWideInteger x(unscaled);
    m_sum += x;
    m_squares += x * x;
    ++m_count;
}

void ETExactSquareSums::VarianceFraction(uint64_t divisor, int16_t resultScale, ETWideInteger& out_numerator,
                                         ETWideInteger& out_denominator) const {
    const ETWideInteger n(static_cast<__int128>(m_count));
    out_numerator = n * m_squares;
    out_numerator -= m_sum * m_sum;
    out_denominator = n * ETWideInteger(static_cast<__int128>(divisor));
    // The sums stand at 10^-scale, their products at twice that.
    const int32_t shift = resultScale - 2 * static_cast<int32_t>(m_scale);
    if (shift >= 0) {
        out_numerator = out_numerator * ETWideInteger::PowerOfTen(shift);
    } else {
        out_denominator = out_denominator * ETWideInteger::PowerOfTen(-shift);
    }
}

Support::TDWExactNumericType ETExactSquareSums::Variance(uint64_t divisor, int16_t resultScale) const {
    ETWideInteger numerator;
    ETWideInteger denominator;
    VarianceFraction(divisor, resultScale, numerator, denominator);
    return ToExact(numerator.DivideRounded(denominator).ToDecimalString(), resultScale);
}

Support::TDWExactNumericType ETExactSquareSums::Deviation(uint64_t divisor, int16_t resultScale) const {
    // The root r of v at 10^-s is round(sqrt(v x 10^2s)) = floor((floor(sqrt(4 x v x 10^2s)) + 1) / 2),
    // every floor of an integer or of a square root of one: no digit is guessed.
    ETWideInteger numerator;
    ETWideInteger denominator;
    VarianceFraction(divisor, static_cast<int16_t>(2 * resultScale), numerator, denominator);
    numerator = numerator * ETWideInteger(4);
    ETWideInteger root = numerator.DivideTruncated(denominator).SquareRoot();
    root += ETWideInteger(1);
    return ToExact(root.DivideTruncated(ETWideInteger(2)).ToDecimalString(), resultScale);
}

Support::TDWExactNumericType ETExactSquareSums::ToExact(std::string digits, int16_t resultScale) const {
    if (digits.size() > kMaxExactDigits) {
        ThrowScalarFnError(SESqlErrorId::ScalarFnRangeError, m_function);
    }
    const auto fraction = static_cast<std::size_t>(resultScale);
    if (fraction > 0) {
        if (digits.size() <= fraction) {
            digits.insert(0, fraction + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - fraction, 1, '.');
    }
    return Support::TDWExactNumericType(digits, true);
}

}  // namespace Orvex::SQLEngine
