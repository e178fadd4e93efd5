// LongTextGenerator: seeded random queries over text of up to 5,000 characters (past the 4 KB a value
// keeps in a row), with characters outside the BMP: string functions, concatenation, CASE, COALESCE,
// UNION and DISTINCT, in the spelling of the store and of SQLite. The harness reads every text in small
// pieces, so the pieces of long values are compared with SQLite's whole ones.
#pragma once

#include <cstdint>
#include <string>

#include "Differential/DifferentialRandom.h"
#include "Differential/DifferentialScript.h"
#include "Differential/DualSql.h"

namespace Orvex::Differential {

// Only what both sides compute alike is generated: texts without letters that change case outside
// ASCII (SQLite maps ASCII only), without trailing blanks (LENGTH does not count them) and without
// control characters (LTRIM skips them in the store); REPEAT only where its result keeps to its
// described length.
class LongTextGenerator {
public:
    explicit LongTextGenerator(uint64_t seed) : m_random(seed) {}

    // count queries, each standing alone; the table is made anew, with other rows, every so often.
    DifferentialScript Generate(const std::string& name, int count);

private:
    void AddTable(DifferentialScript& script);
    std::string Text(int64_t longest);
    // A text value: a column, a function of one, a concatenation, CASE or COALESCE.
    DualSql TextValue(int depth);
    DualSql Query();

    DifferentialRandom m_random;
    int m_tables = 0;
};

}  // namespace Orvex::Differential
