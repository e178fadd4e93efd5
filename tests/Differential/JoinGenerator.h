// JoinGenerator: seeded random joins (inner, left, right, full and cross, nested in ON, with correlated
// subqueries) over small tables with NULLs, duplicates, keys of mixed types and indexes of every kind
// the store offers, in the spelling of the store and of SQLite.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Differential/DifferentialRandom.h"
#include "Differential/DifferentialScript.h"
#include "Differential/DualSql.h"

namespace Orvex::Differential {

class JoinGenerator {
public:
    explicit JoinGenerator(uint64_t seed) : m_random(seed) {}

    // count queries, each standing alone; the tables are made anew, with other rows and indexes, every
    // so often.
    DifferentialScript Generate(const std::string& name, int count);

private:
    // A table's occurrence in the query being built.
    struct Alias {
        std::string name;
        int table = 0;
    };

    void AddTables(DifferentialScript& script);
    // A FROM item over up to tables relations; its aliases are appended to scope.
    DualSql Relation(int tables, std::vector<Alias>& scope);
    // A condition over the aliases, with at least one comparison that links left to right when both are
    // given.
    DualSql JoinCondition(const std::vector<Alias>& left, const std::vector<Alias>& right);
    DualSql Filter(const std::vector<Alias>& scope, int depth);
    // Correlated with the aliases: EXISTS, IN, a comparison with an aggregate, or (scalar) a count.
    DualSql Subquery(const std::vector<Alias>& scope, bool scalar);
    // A column of one of the aliases, qualified, with its family's index.
    std::pair<std::string, int> ColumnOf(const std::vector<Alias>& scope);
    std::string ColumnOfFamily(const Alias& alias, int family);

    DifferentialRandom m_random;
    int m_nextAlias = 0;
};

}  // namespace Orvex::Differential
