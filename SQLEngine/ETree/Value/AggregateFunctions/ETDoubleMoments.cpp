#include "SQLEngine/ETree/Value/AggregateFunctions/ETDoubleMoments.h"

#include <cmath>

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

bool ETDoubleMoments::WideVariance(double variance, uint64_t divisor, long double& out) const {
    if (std::isfinite(variance) || !std::isfinite(m_wideSquares)) {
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
