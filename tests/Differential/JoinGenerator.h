// JoinGenerator: seeded random joins (inner, left, right, full and cross, nested in ON, comma joins with
// scalar-subquery conjuncts, long chains nested to the right, correlated subqueries whose nested bodies are
// DISTINCT, GROUP BY or UNION, COALESCE and CASE over padded sides) over small tables with NULLs, duplicates,
// keys of mixed types and indexes of every kind the store offers, and INSERT, UPDATE and DELETE whose sources
// read their own target under another name, in the spelling of the store and of SQLite.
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
    DualSql Query();
    // Tables listed by commas, chained by equalities, with a comparison with an uncorrelated scalar
    // subquery among the conjuncts.
    DualSql CommaJoinQuery();
    // An INSERT, UPDATE or DELETE of one table whose source or condition reads that table again under
    // another name; out_table is the table it changes.
    DualSql SelfReferencingChange(int& out_table);
    // The rows of a chain of outer and inner joins nested to the right, each joined on an equality with
    // the next table in: a plan that reads a join's second input again for every row of its first pays
    // for the whole chain at each level. At times only the first 3 rows are counted.
    DualSql NestedJoinCount();
    // A FROM item over up to tables relations; its aliases are appended to scope.
    DualSql Relation(int tables, std::vector<Alias>& scope);
    // A condition over the aliases, with at least one comparison that links left to right when both are
    // given.
    DualSql JoinCondition(const std::vector<Alias>& left, const std::vector<Alias>& right);
    DualSql Filter(const std::vector<Alias>& scope, int depth);
    // Correlated with the aliases: EXISTS, IN, a comparison with an aggregate, or (scalar) a count.
    DualSql Subquery(const std::vector<Alias>& scope, bool scalar);
    // EXISTS or IN over a subquery that is itself filtered by IN over a body correlated with it (and at
    // times with the scope): DISTINCT, GROUP BY or UNION.
    DualSql NestedSubquery(const std::vector<Alias>& scope);
    // A body giving one column of k, correlated with the alias: DISTINCT, GROUP BY or UNION.
    std::string CorrelatedBody(const Alias& outer);
    // COALESCE or CASE over a numeric column, which reads a padded side's NULLs as a value.
    std::string NullReplaced(const std::vector<Alias>& scope);
    // A column of one of the aliases, qualified, with its family's index.
    std::pair<std::string, int> ColumnOf(const std::vector<Alias>& scope);
    std::string ColumnOfFamily(const Alias& alias, int family);

    DifferentialRandom m_random;
    int m_nextAlias = 0;
};

}  // namespace Orvex::Differential
