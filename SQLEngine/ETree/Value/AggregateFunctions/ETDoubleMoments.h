// ETDoubleMoments: the count, mean and sum of squared deviations that VAR and STDDEV over integers and
// approximate numbers take: Welford's steps in double, so that results repeat to the last bit, and an
// extended-range twin for values whose squares overflow or underflow a double (1e300 and -1e300 have a
// deviation, and so have 1e-200 and -1e-200).
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

class ETDoubleMoments {
public:
    void Add(double x);
    uint64_t Count() const { return m_count; }
    // The sum of squares over divisor (not 0), and its square root. A result of finite values that no
    // double holds raises ScalarFnRangeError naming function.
    double Variance(uint64_t divisor, const char16_t* function) const;
    double Deviation(uint64_t divisor, const char16_t* function) const;

private:
    // The twin's quotient where the double one overflowed although every value was finite, or underflowed
    // although the twin's did not; else false.
    bool WideVariance(double variance, uint64_t divisor, long double& out) const;

    uint64_t m_count = 0;
    double m_mean = 0.0;
    double m_squares = 0.0;
    long double m_wideMean = 0.0L;
    long double m_wideSquares = 0.0L;
};

}  // namespace Orvex::SQLEngine
