#include "SQLEngine/ETree/Value/AggregateFunctions/ETDoubleMoments.h"

#include <cmath>
#include <limits>

#include "SQLEngine/ETree/Value/ETScalarFn.h"

namespace Orvex::SQLEngine {

namespace {

double Fitted(long double value, const char16_t* function) {
    const auto result = static_cast<double>(value);
    if (std::isinf(result)) {
        ThrowScalarFnError(SESqlErrorId::ScalarFnRangeError, function);
    }
    return result;
}

}  // namespace

// In this order of IEEE operations, which the double results are defined by.
void ETDoubleMoments::Add(double x) {
    ++m_count;
    const double delta = x - m_mean;
    m_mean = delta / static_cast<double>(m_count) + m_mean;
    m_squares = (x - m_mean) * delta + m_squares;
    const long double wideDelta = x - m_wideMean;
    m_wideMean += wideDelta / static_cast<long double>(m_count);
    m_wideSquares += (x - m_wideMean) * wideDelta;
}

// The double quotient stands unless it overflowed, or underflowed (below the smallest normal double,
// where it keeps few digits or none: the squares of 1e-200 are 0) while the twin's sum is not 0.
bool ETDoubleMoments::WideVariance(double variance, uint64_t divisor, long double& out) const {
    const bool overflowed = !std::isfinite(variance);
    const bool underflowed =
        std::fabs(variance) < std::numeric_limits<double>::min() && m_wideSquares != 0.0L;
    if ((!overflowed && !underflowed) || !std::isfinite(m_wideSquares)) {
        return false;
    }
    out = m_wideSquares / static_cast<long double>(divisor);
    return true;
}

double ETDoubleMoments::Variance(uint64_t divisor, const char16_t* function) const {
    const double variance = m_squares / static_cast<double>(divisor);
    long double wide = 0.0L;
    return WideVariance(variance, divisor, wide) ? Fitted(wide, function) : variance;
}

double ETDoubleMoments::Deviation(uint64_t divisor, const char16_t* function) const {
    const double variance = m_squares / static_cast<double>(divisor);
    long double wide = 0.0L;
    return WideVariance(variance, divisor, wide) ? Fitted(std::sqrt(wide), function) : std::sqrt(variance);
}

}  // namespace Orvex::SQLEngine
