// ETDoubleSum: the running total of SUM and AVG over integers and approximate numbers: the sum IEEE
// double addition gives, so that results repeat to the last bit, and an extended-range twin that holds
// the total where the double sum of finite values overflows on the way.
#pragma once

#include <cstdint>

namespace Orvex::SQLEngine {

class ETDoubleSum {
public:
    void Add(double value) {
        m_sum = value + m_sum;
        m_wide += value;
    }
    // The total; ScalarFnRangeError naming function when finite values sum to more than a double holds.
    double Total(const char16_t* function) const;
    // The mean of count values, count above 0: 1e308 twice has a mean although its sum overflows.
    double Mean(uint64_t count) const;

private:
    double m_sum = 0.0;
    long double m_wide = 0.0L;
};

}  // namespace Orvex::SQLEngine
