// DecimalGenerator: seeded random exact arithmetic and comparisons over DECIMAL values of up to 38
// digits (and BIGINT and INTEGER ones), which SQLite cannot hold: the reference spelling is the Python
// decimal expression of the same value (see PythonDecimalTarget).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Differential/DifferentialRandom.h"
#include "Differential/DifferentialScript.h"
#include "Differential/DualSql.h"

namespace Orvex::Differential {

// Only + - * and comparisons: a quotient's scale is the engine's choice. Every operand is a column, so
// its type is the one declared, and every result's type (scale the larger or the sum, whole digits one
// more than the wider or the sum) stays within 38 digits, so that the store must give it whole; a few
// statements a table are typed past 38 digits, and the store must give them rounded to the scale it
// describes. Beside them: AVG, VAR and STDDEV over the edges of DECIMAL(38,s) for every s (the largest
// values, the smallest step, values that cancel), CASE, COALESCE and UNION of two exact columns of
// different types, each rounded to the scale the store describes, and casts of exact values to the
// integer types that hold them, rounded half away from zero.
class DecimalGenerator {
public:
    explicit DecimalGenerator(uint64_t seed) : m_random(seed) {}

    // count queries, each standing alone; the one-row table is made anew every so often.
    DifferentialScript Generate(const std::string& name, int count);

private:
    struct Exact {
        // The store's spelling and the Python one.
        DualSql sql;
        // Of the value's type.
        int precision = 1;
        int scale = 0;
        // Typed as an integer, so that arithmetic with another is a BIGINT and must hold its value,
        // of at most held digits, in 18.
        bool integer = false;
        int held = 0;
    };

    struct Column {
        std::string name;
        std::string type;
        Exact value;
    };

    void AddTable(DifferentialScript& script);
    // The tables da and dv: a DECIMAL(38,s) column for each s, whose values AVG (da) and VAR and
    // STDDEV (dv) keep within their result types.
    void AddEdgeTables(DifferentialScript& script);
    // An aggregate over one column of da or dv.
    DualSql EdgeAggregate();
    // A whole query: CASE, COALESCE or UNION of two DECIMAL columns of dx whose value fits their
    // common type.
    DualSql MixedExact();
    // A whole query: a value of dx cast or converted to an integer type that holds its whole digits.
    DualSql Whole();
    // A decimal of up to precision digits, scale of them after the point.
    std::string Digits(int precision, int scale);
    // A value for a column of its own narrowest DECIMAL type: a decimal literal would be typed as wide
    // as can be, and any arithmetic with it would pass 38 digits.
    Column Literal(const std::string& name);
    Exact Value(int depth);
    // left op right for an operator drawn here, typed however many digits that takes.
    Exact Arithmetic(const Exact& left, const Exact& right);
    // Of two operands, a result whose type passes 38 digits, so that it is rounded to fewer places,
    // but whose whole digits fit.
    DualSql Rounded();
    DualSql Comparison(int depth);

    DifferentialRandom m_random;
    // This table's columns, the fixed ones first, with their values in Python.
    std::vector<Column> m_columns;
    // The literals of the rows of da and dv, by scale.
    std::vector<std::vector<std::string>> m_averaged;
    std::vector<std::vector<std::string>> m_varied;
};

}  // namespace Orvex::Differential
