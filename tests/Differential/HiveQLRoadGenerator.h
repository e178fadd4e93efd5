// HiveQLRoadGenerator: seeded random statements for the driver's HiveQL road, run through the driver
// against the test server and compared with SQLite: joins on the right of CROSS JOIN and of other
// joins, SELECT * over FROM lists holding a join, TOP subqueries in IN, scalar and INSERT ... SELECT
// positions, LIKE patterns with backslashes, double-quoted names, date casts and interval literals,
// and plain selections, joins and aggregates, over small tables with NULLs and text holding
// backslashes, percent signs and underscores.
#pragma once

#include <cstdint>
#include <string>

#include "Differential/DifferentialRandom.h"
#include "Differential/DifferentialScript.h"
#include "Differential/DualSql.h"

namespace Orvex::Differential {

class HiveQLRoadGenerator {
public:
    explicit HiveQLRoadGenerator(uint64_t seed) : m_random(seed) {}

    // count statements, each standing alone (an INSERT ... SELECT with the table it fills, made and
    // dropped around it); the tables are made anew, with other rows, every so often.
    DifferentialScript Generate(const std::string& name, int count);

private:
    void AddTables(DifferentialScript& script);
    void AddInsertSelect(DifferentialScript& script);
    DualSql Query();
    DualSql NestedJoin();
    DualSql StarOverList();
    DualSql TopSubquery();
    DualSql LikeFilter(const std::string& column);
    DualSql QuotedNames();
    DualSql PlainQuery();
    DualSql DateArithmetic();
    std::string Table();
    std::string Comparison(const std::string& left, const std::string& right);

    DifferentialRandom m_random;
    int m_made = 0;
};

}  // namespace Orvex::Differential
