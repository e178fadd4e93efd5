// DecimalGenerator: seeded random exact arithmetic and comparisons over DECIMAL values of up to 38
// digits (and BIGINT and INTEGER ones), which SQLite cannot hold: the reference spelling is the Python
// decimal expression of the same value (see PythonDecimalTarget).
#pragma once

#include <cstdint>
#include <string>

#include "Differential/DifferentialRandom.h"
#include "Differential/DifferentialScript.h"
#include "Differential/DualSql.h"

namespace Orvex::Differential {

// Only + - * and comparisons: a quotient's scale is the engine's choice. Every result fits 38 digits,
// so that the store must give it whole.
class DecimalGenerator {
public:
    explicit DecimalGenerator(uint64_t seed) : m_random(seed) {}

    // count queries, each standing alone; the one-row table is made anew every so often.
    DifferentialScript Generate(const std::string& name, int count);

private:
    struct Exact {
        // The store's spelling and the Python one.
        DualSql sql;
        // Digits the value may need, and of those after the point.
        int precision = 1;
        int scale = 0;
        // Typed as an integer, so that arithmetic with another stays a BIGINT and must fit its 18 digits.
        bool integer = false;
    };

    void AddTable(DifferentialScript& script);
    // A decimal of up to precision digits, scale of them after the point.
    std::string Digits(int precision, int scale);
    Exact Literal();
    Exact Value(int depth);
    DualSql Comparison(int depth);

    DifferentialRandom m_random;
    // This table's column values, as literals.
    std::vector<std::string> m_row;
};

}  // namespace Orvex::Differential
