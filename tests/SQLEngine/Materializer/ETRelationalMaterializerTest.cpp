#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Relational/ETRelationalExpr.h"
#include "tests/SQLEngine/AETree/SmallStack.h"
#include "tests/SQLEngine/DSIExt/ExecutorTestSupport.h"
#include "tests/SQLEngine/Materializer/RelationalTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using namespace Testing;

struct ShapeCase {
    const char* sql;
    const char* tree;
};

TEST(ETOrvexMaterializer, BuildsTheRelationalNodesOfEachQueryShape) {
    const ShapeCase cases[] = {
        {"SELECT t.a FROM t WHERE t.a = 1", "P(S(T))"},
        {"SELECT DISTINCT t.a, t.b FROM t", "D(O(P(T)))"},
        {"SELECT t.a FROM t ORDER BY t.b", "O(P(T))"},
        {"SELECT t.a FROM t, u", "P(X(T, C(T)))"},
        {"SELECT s.x FROM (SELECT t.a AS x FROM t) s", "P(SQ(P(T)))"},
        // Read again for each outer row, the derived table is read once into a copy.
        {"SELECT t.a FROM t LEFT JOIN (SELECT u.a AS x FROM u) s ON t.a = s.x", "P(LJ(T, SQ(C(P(T)))))"},
        {"SELECT t.a FROM t JOIN u ON t.a = u.a", "P(J(T, C(T)))"},
        {"SELECT t.a FROM t LEFT JOIN u ON t.a = u.a", "P(LJ(T, SQ(C(T))))"},
        {"SELECT t.a FROM t RIGHT JOIN u ON t.a = u.a", "P(RJ(T, SQ(C(T))))"},
        {"SELECT t.a FROM t FULL JOIN u ON t.a = u.a", "P(FJ(T, SQ(C(T))))"},
        // The tables of a join on the padded side are outer-join operands too; the join, read again
        // for every row of t and reading nothing outside itself, is read once into a copy.
        {"SELECT t.a FROM t LEFT JOIN (u JOIN v ON u.a = v.a) ON t.a = u.a",
         "P(LJ(T, SQ(C(J(SQ(C(T)), SQ(C(T)))))))"},
        // A cross join read again costs what its copy would.
        {"SELECT t.a FROM t CROSS JOIN (u CROSS JOIN v)", "P(X(T, X(C(T), C(T))))"},
        {"SELECT t.a FROM t CROSS JOIN (u JOIN v ON u.a = v.a AND u.a < v.a)",
         "P(X(T, SQ(C(J(C(T), C(T))))))"},
        // An inequality alone keeps about half of the pairs it tests: its rows replayed cost what
        // testing them does.
        {"SELECT t.a FROM t CROSS JOIN (u JOIN v ON u.a < v.a)", "P(X(T, J(C(T), C(T))))"},
        // The union's INTEGER describes itself with another length than a table's INTEGER column, which
        // changes nothing in the value: no conversion.
        {"SELECT t.a FROM t UNION ALL SELECT u.a FROM u", "U(P(T), P(T))"},
        {"SELECT t.a FROM t UNION SELECT u.a FROM u", "D(O(U(P(T), P(T))))"},
        // A branch whose column type is not the union's reads through a conversion.
        {"SELECT t.a FROM t UNION ALL SELECT 1.5 FROM u", "U(CV(P(T)), CV(P(T)))"},
        {"SELECT TOP 2 t.b FROM t", "TOP(P(T))"},
        {"SELECT TOP 2 t.b FROM t ORDER BY t.b", "TOP(O(P(T)))"},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.sql);
        MaterializedQuery m;
        ASSERT_EQ(m.Build(c.sql), "no error");
        EXPECT_EQ(ETPlanText(m.root.get()), c.tree);
    }
}

// With indexed joins allowed, an equi-join seeks each outer row's key in an index over its second
// input; a condition no index answers, and a FULL OUTER join, stay nested loops.
TEST(ETOrvexMaterializer, IndexesTheSecondInputOfEquiJoins) {
    const ShapeCase cases[] = {
        {"SELECT t.a FROM t JOIN u ON t.a = u.a", "P(IJ(T, IX(C(T))))"},
        {"SELECT t.a FROM t LEFT JOIN u ON t.a = u.a", "P(ILJ(T, IX(SQ(C(T)))))"},
        {"SELECT t.a FROM t RIGHT JOIN u ON t.a = u.a", "P(IRJ(T, IX(SQ(C(T)))))"},
        {"SELECT t.a FROM t FULL JOIN u ON t.a = u.a", "P(FJ(T, SQ(C(T))))"},
        {"SELECT t.a FROM t JOIN u ON t.a <> u.a", "P(J(T, C(T)))"},
        {"SELECT t.a FROM t JOIN u ON NOT (t.a = u.a)", "P(J(T, C(T)))"},
        {"SELECT t.a FROM t, u", "P(X(T, C(T)))"},
        // The sort key below the TOP that the derived table does not select is no column of it: the
        // index holds the derived table's columns alone.
        {"SELECT t.b FROM t LEFT JOIN (SELECT TOP 1 u.a AS x FROM u ORDER BY u.c DESC) s ON t.a = s.x",
         "P(ILJ(T, IX(SQ(C(TOP(O(P(T))))))))"},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.sql);
        MaterializedQuery m;
        m.indexedJoins = u"Y";
        ASSERT_EQ(m.Build(c.sql), "no error");
        EXPECT_EQ(ETPlanText(m.root.get()), c.tree);
    }
}

TEST(ETOrvexMaterializer, RefusesExcept) {
    MaterializedQuery m;
    EXPECT_EQ(m.Build("SELECT t.a FROM t EXCEPT SELECT u.a FROM u"), "InvalidOperation MaterializeExcept");
}

struct RowsCase {
    const char* sql;
    std::vector<IntRow> rows;
};

// t(a, b): (1, 10) (2, 20) (2, 21) (NULL, 30); u(a, c): (2, 5) (2, 6) (3, 7) (NULL, 8); v(a, d): (2, 100)
// (3, 300); e empty. The tables cannot rewind: a second pass over one that kept nothing finds no rows.
const RowsCase kRelationalRows[] = {
    {"SELECT t.a, u.c FROM t JOIN u ON t.a = u.a", {{2, 5}, {2, 5}, {2, 6}, {2, 6}}},
    {"SELECT t.b, u.c FROM t, u WHERE t.b = 10 AND u.c > 6", {{10, 7}, {10, 8}}},
    {"SELECT t.b, u.c FROM t LEFT JOIN u ON t.a = u.a",
     {{10, std::nullopt}, {20, 5}, {20, 6}, {21, 5}, {21, 6}, {30, std::nullopt}}},
    // The null row of the padded side reads as NULL in the WHERE above the join.
    {"SELECT t.b FROM t LEFT JOIN u ON t.a = u.a WHERE u.c IS NULL", {{10}, {30}}},
    {"SELECT u.c, t.b FROM t RIGHT JOIN u ON t.a = u.a",
     {{5, 20}, {5, 21}, {6, 20}, {6, 21}, {7, std::nullopt}, {8, std::nullopt}}},
    {"SELECT t.b, u.c FROM t FULL JOIN u ON t.a = u.a AND u.c = 5",
     {{std::nullopt, 6},
      {std::nullopt, 7},
      {std::nullopt, 8},
      {10, std::nullopt},
      {20, 5},
      {21, 5},
      {30, std::nullopt}}},
    // A condition conjunct on the preserved side decides matching, never which rows there are.
    {"SELECT t.b, u.c FROM t LEFT JOIN u ON t.a = u.a AND t.b = 20",
     {{10, std::nullopt}, {20, 5}, {20, 6}, {21, std::nullopt}, {30, std::nullopt}}},
    {"SELECT t.b, v.d FROM t LEFT JOIN (u JOIN v ON u.a = v.a) ON t.a = u.a",
     {{10, std::nullopt}, {20, 100}, {20, 100}, {21, 100}, {21, 100}, {30, std::nullopt}}},
    // A join read once into a copy, filtered from above; one reading the outer row is read for each.
    {"SELECT t.b, v.d FROM t CROSS JOIN (u JOIN v ON u.a = v.a) WHERE u.c = 5",
     {{10, 100}, {20, 100}, {21, 100}, {30, 100}}},
    {"SELECT t.b FROM t WHERE EXISTS (SELECT 1 FROM u CROSS JOIN (v JOIN u w ON v.a = w.a AND w.a = t.a))",
     {{20}, {21}}},
    // Tables inside a join on the padded side read as NULL there too, above the outer join.
    {"SELECT t.b FROM t LEFT JOIN (u JOIN v ON u.a = v.a) ON t.a = u.a WHERE v.d IS NULL", {{10}, {30}}},
    {"SELECT t.b, u.c FROM t LEFT JOIN (u JOIN v ON u.a = v.a) ON t.a = u.a WHERE u.c IS NULL OR v.d < 200",
     {{10, std::nullopt}, {20, 5}, {20, 6}, {21, 5}, {21, 6}, {30, std::nullopt}}},
    {"SELECT u.c FROM (t JOIN v ON t.a = v.a) RIGHT JOIN u ON t.a = u.a WHERE t.b IS NULL", {{7}, {8}}},
    {"SELECT t.b, u.c FROM t JOIN u ON t.a < u.a", {{10, 5}, {10, 6}, {10, 7}, {20, 7}, {21, 7}}},
    {"SELECT t.b, u.c FROM t LEFT JOIN u ON t.a = u.a AND u.c = 6",
     {{10, std::nullopt}, {20, 6}, {21, 6}, {30, std::nullopt}}},
    // Subqueries run again for every outer row: their tables are opened again, and a join inside
    // one fills its caches again.
    {"SELECT t.b FROM t WHERE EXISTS (SELECT u.c FROM u WHERE u.a = t.a)", {{20}, {21}}},
    {"SELECT t.b FROM t WHERE NOT EXISTS (SELECT u.c FROM u WHERE u.a = t.a)", {{10}, {30}}},
    {"SELECT t.b FROM t WHERE EXISTS (SELECT u.c FROM u JOIN v ON u.a = v.a WHERE v.a = t.a)", {{20}, {21}}},
    {"SELECT t.b FROM t WHERE EXISTS (SELECT s.x FROM (SELECT u.c AS x FROM u WHERE u.a = t.a) s, v "
     "WHERE s.x > 5)",
     {{20}, {21}}},
    {"SELECT t.b, e.f FROM t LEFT JOIN e ON t.a = e.a",
     {{10, std::nullopt}, {20, std::nullopt}, {21, std::nullopt}, {30, std::nullopt}}},
    {"SELECT t.b FROM t JOIN e ON t.a = e.a", {}},
    {"SELECT DISTINCT t.a FROM t", {{std::nullopt}, {1}, {2}}},
    {"SELECT t.a FROM t UNION SELECT u.a FROM u", {{std::nullopt}, {1}, {2}, {3}}},
    {"SELECT t.a FROM t UNION ALL SELECT v.a FROM v", {{std::nullopt}, {1}, {2}, {2}, {2}, {3}}},
    {"SELECT TOP 2 t.b FROM t ORDER BY t.b DESC", {{21}, {30}}},
    {"SELECT t.b FROM t LEFT JOIN (SELECT TOP 1 u.a AS x FROM u ORDER BY u.c DESC) s ON t.a = s.x",
     {{10}, {20}, {21}, {30}}},
    {"SELECT s.x FROM (SELECT DISTINCT u.a AS x FROM u) s, v WHERE s.x = v.a", {{2}, {3}}},
    {"SELECT t.b FROM t LEFT JOIN (SELECT u.a AS x FROM u WHERE u.c = 7) s ON t.a = s.x WHERE s.x IS NULL",
     {{10}, {20}, {21}, {30}}},
};

// Nested loops and indexed joins alike.
TEST(ETOrvexMaterializer, YieldsTheRowsOfJoinsAndDerivedTablesOverTablesThatCannotRewind) {
    for (const char16_t* indexedJoins : {u"N", u"Y"}) {
        for (const RowsCase& c : kRelationalRows) {
            SCOPED_TRACE(std::string(c.sql) + (indexedJoins[0] == u'Y' ? " (indexed)" : ""));
            MaterializedQuery m;
            m.indexedJoins = indexedJoins;
            ASSERT_EQ(m.Build(c.sql), "no error");
            EXPECT_EQ(m.Rows(), c.rows) << ETPlanText(m.root.get());
        }
    }
}

// Tables that evaluate what they are offered change which node evaluates a condition, never the rows.
TEST(ETOrvexMaterializer, PushedDownFiltersLeaveTheRowsUnchanged) {
    for (const RowsCase& c : kRelationalRows) {
        SCOPED_TRACE(c.sql);
        MaterializedQuery m;
        ASSERT_EQ(m.Build(c.sql, {"t", "u", "v", "e"}), "no error");
        EXPECT_EQ(m.Rows(), c.rows) << ETPlanText(m.root.get());
    }
}

TEST(ETOrvexMaterializer, InsertionRowsKeepTheirOrderAndTheirDefaultsAndNulls) {
    MaterializedQuery m;
    ASSERT_EQ(m.Build("INSERT INTO t VALUES (1, 2), (3, NULL), (5, 6)", {}, AE_NT_INSERTION_TABLE),
              "no error");
    EXPECT_EQ(ETPlanText(m.root.get()), "U(U(TC, TC), TC)");
    EXPECT_EQ(m.OrderedRows(), (std::vector<IntRow>{{1, 2}, {3, std::nullopt}, {5, 6}}));

    MaterializedQuery one;
    ASSERT_EQ(one.Build("INSERT INTO t VALUES (7, 8)", {}, AE_NT_INSERTION_TABLE), "no error");
    EXPECT_EQ(one.OrderedRows(), (std::vector<IntRow>{{7, 8}}));
}

// A long VALUES list is read and destroyed without recursing once per row.
TEST(ETOrvexMaterializer, LongInsertionListRunsOnASmallStack) {
    constexpr int kValuesRows = 10000;
    std::string sql = "INSERT INTO t VALUES (0, 0)";
    for (int i = 1; i < kValuesRows; ++i) {
        sql += ", (" + std::to_string(i) + ", 0)";
    }
    MaterializedQuery m;
    ASSERT_EQ(m.Build(sql, {}, AE_NT_INSERTION_TABLE), "no error");
    RunOnSmallStack([&] {
        const std::vector<IntRow> rows = m.OrderedRows();
        ASSERT_EQ(rows.size(), static_cast<size_t>(kValuesRows));
        for (int i = 0; i < kValuesRows; ++i) {
            ASSERT_EQ(rows[static_cast<size_t>(i)][0], i);
        }
        m.root.reset();
    });
}

// A table inside a correlated subquery that takes the filter on the outer row: what lies above it,
// a sort included, is read again for every outer row.
TEST(ETOrvexMaterializer, ReadsAFilterTakenOnTheOuterRowAgainForEveryOuterRow) {
    const RowsCase cases[] = {
        {"SELECT t.b FROM t WHERE EXISTS (SELECT DISTINCT u.c FROM u WHERE u.a = t.a)", {{20}, {21}}},
    };
    for (const RowsCase& c : cases) {
        SCOPED_TRACE(c.sql);
        MaterializedQuery m;
        m.takesOuterReferences = true;
        ASSERT_EQ(m.Build(c.sql, {"u"}), "no error");
        EXPECT_EQ(m.materializer->m_taken, (std::set<std::string>{"u: u.a=t.a"}));
        EXPECT_EQ(m.Rows(), c.rows) << ETPlanText(m.root.get());
    }
}

struct OfferCase {
    const char* sql;
    std::set<std::string> offered;
    // What the tables took: the offered filters that read the taking table alone.
    std::set<std::string> taken;
    const char* tree;
};

// Which filters each table is offered, by join type and by the side the filter reads; the filters a
// table takes leave the selection or join condition above it. A table that takes a filter is shown
// with the selection that evaluates it above its node.
TEST(ETOrvexMaterializer, OffersFiltersByJoinTypeAndSide) {
    const OfferCase cases[] = {
        {"SELECT t.b FROM t JOIN u ON t.a = u.a AND u.c = 5 AND t.b = 20",
         {"t: t.b=20", "u: u.c=5", "u: t.a=u.a"},
         {"t: t.b=20", "u: u.c=5"},
         "P(J(S(T), S(C(T))))"},
        {"SELECT t.b FROM t LEFT JOIN u ON t.a = u.a AND u.c = 5 AND t.b = 20",
         {"u: u.c=5", "u: t.a=u.a"},
         {"u: u.c=5"},
         "P(LJ(T, S(SQ(C(T)))))"},
        {"SELECT t.b FROM t RIGHT JOIN u ON t.a = u.a AND u.c = 5 AND t.b = 20",
         {"t: t.b=20", "t: t.a=u.a"},
         {"t: t.b=20"},
         "P(RJ(T, S(SQ(C(T)))))"},
        {"SELECT t.b FROM t FULL JOIN u ON t.a = u.a AND u.c = 5", {}, {}, "P(FJ(T, SQ(C(T))))"},
        {"SELECT t.b FROM t, u WHERE t.a = u.a AND u.c = 5 AND t.b = 20",
         {"t: t.b=20", "u: u.c=5", "u: t.a=u.a"},
         {"t: t.b=20", "u: u.c=5"},
         "P(S(X(S(T), S(C(T)))))"},
        // A WHERE above an outer join reaches the preserved side only.
        {"SELECT t.b FROM t LEFT JOIN u ON t.a = u.a WHERE u.c = 5 AND t.b = 20",
         {"t: t.b=20", "u: t.a=u.a"},
         {"t: t.b=20"},
         "P(S(LJ(S(T), SQ(C(T)))))"},
        // Everything taken: the selection has no node, the inner join becomes a cross join, and an outer
        // join keeps its node with a condition that always holds.
        {"SELECT t.b FROM t WHERE t.b = 20", {"t: t.b=20"}, {"t: t.b=20"}, "P(S(T))"},
        {"SELECT t.b FROM t JOIN u ON u.c = 5", {"u: u.c=5"}, {"u: u.c=5"}, "P(X(T, S(C(T))))"},
        {"SELECT t.b FROM t LEFT JOIN u ON u.c = 5", {"u: u.c=5"}, {"u: u.c=5"}, "P(LJ(T, S(SQ(C(T)))))"},
        // Into a derived table, rewritten over its select list; not past its TOP.
        {"SELECT s.x FROM (SELECT u.c AS x FROM u) s WHERE s.x = 5",
         {"u: expr=5"},
         {"u: expr=5"},
         "P(SQ(P(S(T))))"},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.sql);
        MaterializedQuery m;
        ASSERT_EQ(m.Build(c.sql, {"t", "u"}), "no error");
        EXPECT_EQ(m.materializer->m_offered, c.offered);
        EXPECT_EQ(m.materializer->m_taken, c.taken);
        EXPECT_EQ(ETPlanText(m.root.get()), c.tree);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
