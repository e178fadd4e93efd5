#include "SQLEngine/ETree/Value/AggregateFunctions/ETDoubleSum.h"

#include <cmath>

#include "SQLEngine/ETree/Value/ETScalarFn.h"

namespace Orvex::SQLEngine {

namespace {

// The double sum where it is finite, or where an infinite or NaN value made it so; else the twin's.
double Choose(double sum, long double wide) {
    return std::isfinite(sum) || !std::isfinite(wide) ? sum : static_cast<double>(wide);
}

}  // namespace

double ETDoubleSum::Total(const char16_t* function) const {
    const double total = Choose(m_sum, m_wide);
    if (std::isinf(total) && std::isfinite(m_wide)) {
        ThrowScalarFnError(SESqlErrorId::ScalarFnRangeError, function);
    }
    return total;
}

double ETDoubleSum::Mean(uint64_t count) const {
    if (std::isfinite(m_sum) || !std::isfinite(m_wide)) {
        return m_sum / static_cast<double>(count);
    }
    return static_cast<double>(m_wide / static_cast<long double>(count));
}

}  // namespace Orvex::SQLEngine
