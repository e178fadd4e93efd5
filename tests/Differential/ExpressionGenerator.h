// ExpressionGenerator: seeded random WHERE conditions and select-list expressions over a table of every
// numeric, character and date type, its rows the types' edges, NULLs and random values, in the spelling
// of the store and of SQLite.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Differential/DifferentialRandom.h"
#include "Differential/DifferentialScript.h"
#include "Differential/DualSql.h"

namespace Orvex::Differential {

// Only what both sides compute alike is generated: no comparison of a DECIMAL with a floating value
// nor of DECIMAL arithmetic (SQLite keeps decimals as doubles), arithmetic that cannot overflow the
// 64 bits of an integer nor reach infinity, no division but of doubles, text compared with trailing
// blanks ignored (SQLite's RTRIM collation). Everything else (extremes, NULLs, -0.0, non-ASCII text and
// surrogate pairs, trailing blanks, LIKE) is fair game.
class ExpressionGenerator {
public:
    explicit ExpressionGenerator(uint64_t seed) : m_random(seed) {}

    // count queries, each standing alone; the table is made anew, with other rows, every so often.
    DifferentialScript Generate(const std::string& name, int count);

    // What a value is, for which operations and comparisons may take it.
    enum class Family { Exact, Float, Decimal, Text, Date };

    struct Operand {
        DualSql sql;
        Family family = Family::Exact;
        // Exact: bits of magnitude the value may need. Decimal: whole digits and scale.
        int bits = 0;
        int whole = 0;
        int scale = 0;
        // Whether SQLite holds the value exactly as the store does, so that it may be compared.
        bool comparable = true;
    };

private:
    void AddTable(DifferentialScript& script);
    // The table xe: one DOUBLE a row at the type's edges (the largest and least magnitudes of both
    // signs, a subnormal, -0.0) and a few ordinary values.
    void AddEdgeTable(DifferentialScript& script);
    // Aggregates or finite arithmetic over rows of xe whose running double sum stays finite, so that
    // both sides, adding in the order of the rows, give the same doubles.
    // A floating or exact column cast to an integer type.
    DualSql WholePartQuery();
    DualSql EdgeQuery();
    Operand Column();
    Operand Literal(Family family);
    // A value of the family: a column, a literal, arithmetic, a function, CASE, COALESCE or NULLIF.
    Operand Value(Family family, int depth);
    Operand AnyValue(int depth);
    Operand Comparable(Family family, int depth);
    Operand Arithmetic(Family family, int depth);
    Operand ExactFunction(int depth);
    // ROUND of a double to 0 to 3 places, halves away from zero at the digits it is written with. SQLite
    // rounds at those digits too while they are few: beyond a million it may round the binary value.
    Operand RoundedFloat(int depth);
    Operand TextFunction(int depth);
    DualSql Condition(int depth);
    // A comparison, BETWEEN, IN, LIKE or IS NULL.
    DualSql Predicate(int depth);
    // Two families that may be compared, the first of them numeric, text or date.
    std::pair<Family, Family> ComparedFamilies();

    DifferentialRandom m_random;
};

}  // namespace Orvex::Differential
