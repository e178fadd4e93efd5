// Query blocks from SQL text: select lists and star, joins, subqueries with outer references,
// aggregation, ORDER BY and TOP, each case as the tree the build gives or the error it raises.
#include <string>

#include <gtest/gtest.h>

#include "tests/DSI/ColumnBuilder.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::BuilderCase;
using Testing::BuilderEngine;

class QuerySpecBuilder : public testing::Test {
protected:
    void SetUp() override {
        m_engine.AddTable(u"t", {{u"a"}, {u"b"}, {u"c", DSI::Testing::kVarChar}});
        m_engine.AddTable(u"u", {{u"x"}, {u"y"}});
        m_engine.AddTable(u"v", {{u"a"}, {u"z"}});
        m_engine.AddTable(u"w", {{u"l", DSI::Testing::kLongVarBinary}});
        m_engine.AddTable(u"nosuch", {{u"a"}}, u"elsewhere");
    }

    BuilderEngine m_engine;
};

TEST_F(QuerySpecBuilder, SelectListsAndStar) {
    const BuilderCase cases[] = {
        {"SELECT * FROM t, u",
         "AEQuery(AEProject(AECrossJoin(AETable: db.t, AETable: db.u), AEValueList(AEColumn: db.t.a, "
         "AEColumn: db.t.b, AEColumn: db.t.c, AEColumn: db.u.x, AEColumn: db.u.y)))"},
        {"SELECT u.*, a FROM t, u",
         "AEQuery(AEProject(AECrossJoin(AETable: db.t, AETable: db.u), AEValueList(AEColumn: db.u.x, "
         "AEColumn: db.u.y, AEColumn: db.t.a)))"},
        {"SELECT a AS x, b + 1, c, 2 FROM t",
         "AEQuery(AEProject(AETable: db.t, AEValueList(AERename: x(AEColumn: db.t.a), AERename: "
         "EXPR_1(AEAdd(AEColumn: db.t.b, AELiteral: 1; Signed Integer Literal)), AEColumn: db.t.c, "
         "AERename: EXPR_2(AELiteral: 2; Unsigned Integer Literal))))"},
        {"SELECT 1",
         "AEQuery(AEProject(AEDummyTable, AEValueList(AERename: EXPR_1(AELiteral: 1; Unsigned Integer "
         "Literal))))"},
        {"SELECT DISTINCT a FROM t",
         "AEQuery(AEDistinct(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a))))"},
        {"SELECT A, T.B FROM t",
         "AEQuery(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a, AEColumn: db.t.b)))"},
        {"SELECT t1.a, t2.a FROM t t1, t t2",
         "AEQuery(AEProject(AECrossJoin(AETable: t1, AETable: t2), AEValueList(AEColumn: t1.a, AEColumn: "
         "t2.a)))"},
        {"SELECT d.y FROM (SELECT a FROM t) AS d (y)",
         "AEQuery(AEProject(AESubQuery: d(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a))), "
         "AEValueList(AEColumn: d.y)))"},
        {"SELECT x FROM (SELECT a, a FROM t) AS d (x, y)",
         "AEQuery(AEProject(AESubQuery: d(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a, AEColumn: "
         "db.t.a))), AEValueList(AEColumn: d.x)))"},
        {"SELECT * FROM (SELECT 1, 2) AS d",
         "AEQuery(AEProject(AESubQuery: d(AEProject(AEDummyTable, AEValueList(AERename: EXPR_1(AELiteral: 1; "
         "Unsigned Integer Literal), AERename: EXPR_2(AELiteral: 2; Unsigned Integer Literal)))), "
         "AEValueList(AEColumn: d.EXPR_1, AEColumn: d.EXPR_2)))"},
        // Generated names count on past nine: the tenth unnamed column is EXPR_10.
        {"SELECT d.EXPR_10 FROM (SELECT 1, 2, 3, 4, 5, 6, 7, 8, 9, 10) AS d",
         "AEQuery(AEProject(AESubQuery: d(AEProject(AEDummyTable, AEValueList(AERename: EXPR_1(AELiteral: "
         "1; Unsigned Integer Literal), AERename: EXPR_2(AELiteral: 2; Unsigned Integer Literal), "
         "AERename: EXPR_3(AELiteral: 3; Unsigned Integer Literal), AERename: EXPR_4(AELiteral: 4; "
         "Unsigned Integer Literal), AERename: EXPR_5(AELiteral: 5; Unsigned Integer Literal), AERename: "
         "EXPR_6(AELiteral: 6; Unsigned Integer Literal), AERename: EXPR_7(AELiteral: 7; Unsigned Integer "
         "Literal), AERename: EXPR_8(AELiteral: 8; Unsigned Integer Literal), AERename: EXPR_9(AELiteral: "
         "9; Unsigned Integer Literal), AERename: EXPR_10(AELiteral: 10; Unsigned Integer Literal)))), "
         "AEValueList(AEColumn: d.EXPR_10)))"},
        {"SELECT d.EXPR_11 FROM (SELECT 1, 2, 3, 4, 5, 6, 7, 8, 9, 10) AS d",
         "MultiPartColNameNotBound | d.EXPR_11"},
        {"SELECT * FROM (SELECT a FROM t) AS d (y, z)", "CorrelationSpecInvalidNumColumns | d | 1 | 2"},
        {"SELECT * FROM (SELECT a, a FROM t) AS d", "DuplicatedColumnName | a | d"},
        {"SELECT z.* FROM t", "InvalidColumnPrefix | z"},
        {"SELECT nosuch FROM t", "ColumnNotFound | nosuch"},
        {"SELECT t.nosuch FROM t", "MultiPartColNameNotBound | t.nosuch"},
        {"SELECT u.a FROM t", "MultiPartColNameNotBound | u.a"},
        {"SELECT a FROM t, t", "TableOrCorNameNotUnique | t"},
        {"SELECT a FROM t t1, t t2", "NonUniqueColRef | a"},
        {"SELECT *", "ColumnNotFound | *"},
        {"SELECT a FROM nosuch", "TableOrViewNotFound | nosuch"},
        {"SELECT a FROM s.nosuch", "TableOrViewNotFound | db.s.nosuch"},
        {"SELECT a FROM x.s.nosuch", "TableOrViewNotFound | x.s.nosuch"},
    };
    Testing::ExpectBuilds(m_engine, cases);
}

// The first names of a block are made once and shared; later ones are made afresh, and a second block
// counts from 1 again.
TEST_F(QuerySpecBuilder, GeneratedNamesCountOnPastTheSharedOnes) {
    std::string values = "1";
    for (int i = 2; i <= 70; ++i) {
        values += ", " + std::to_string(i);
    }
    const std::string tree =
        m_engine.Build("SELECT d.EXPR_63, d.EXPR_64, d.EXPR_70, 5 FROM (SELECT " + values + ") AS d");
    const std::string tail =
        "AEValueList(AEColumn: d.EXPR_63, AEColumn: d.EXPR_64, AEColumn: d.EXPR_70, "
        "AERename: EXPR_1(AELiteral: 5; Unsigned Integer Literal))))";
    ASSERT_GE(tree.size(), tail.size()) << tree;
    EXPECT_EQ(tree.substr(tree.size() - tail.size()), tail) << tree;
    EXPECT_NE(tree.find("AERename: EXPR_64(AELiteral: 64;"), std::string::npos);
    EXPECT_NE(tree.find("AERename: EXPR_70(AELiteral: 70;"), std::string::npos);
}

// Qualifiers of a column reference are fitted to what the data source supports: without schemas a
// lone qualifier before the table is read as a catalog, and a schema after a catalog is refused; the
// names fitted are those sought, in a select list and in ORDER BY alike.
TEST_F(QuerySpecBuilder, ColumnQualifiersFollowTheDataSource) {
    const BuilderCase withSchemas[] = {
        {"SELECT c.s.t.a FROM t", "MultiPartColNameNotBound | c.s.t.a"},
        {"SELECT s.t.a FROM t", "MultiPartColNameNotBound | s.t.a"},
    };
    Testing::ExpectBuilds(m_engine, withSchemas);
    m_engine.Test().Set(99, Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"")));
    const BuilderCase withoutSchemas[] = {
        {"SELECT c.s.t.a FROM t", "SchemaNotSupported"},
        {"SELECT s.t.a FROM t", "MultiPartColNameNotBound | s..t.a"},
        {"SELECT t.a FROM t", "AEQuery(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a)))"},
        {"SELECT db.t.a FROM t", "AEQuery(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a)))"},
        {"SELECT a FROM t ORDER BY s.t.a", "MultiPartColNameNotBound | s..t.a"},
        {"SELECT a FROM t ORDER BY db.t.a",
         "AEQuery(AESort(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a))))"},
    };
    Testing::ExpectBuilds(m_engine, withoutSchemas);
}

TEST_F(QuerySpecBuilder, Joins) {
    const BuilderCase cases[] = {
        {"SELECT a, x FROM t JOIN u ON a = x",
         "AEQuery(AEProject(AEJoin: AE_INNER_JOIN(AETable: db.t, AETable: db.u, AEComparison: "
         "EQ(AEValueList(AEColumn: db.t.a), AEValueList(AEColumn: db.u.x))), AEValueList(AEColumn: db.t.a, "
         "AEColumn: db.u.x)))"},
        {"SELECT * FROM t LEFT OUTER JOIN u ON t.a = u.x",
         "AEQuery(AEProject(AEJoin: AE_LEFT_OUTER_JOIN(AETable: db.t, AETable: db.u, AEComparison: "
         "EQ(AEValueList(AEColumn: db.t.a), AEValueList(AEColumn: db.u.x))), AEValueList(AEColumn: db.t.a, "
         "AEColumn: db.t.b, AEColumn: db.t.c, AEColumn: db.u.x, AEColumn: db.u.y)))"},
        {"SELECT * FROM t RIGHT OUTER JOIN u ON t.a = u.x",
         "AEQuery(AEProject(AEJoin: AE_RIGHT_OUTER_JOIN(AETable: db.t, AETable: db.u, AEComparison: "
         "EQ(AEValueList(AEColumn: db.t.a), AEValueList(AEColumn: db.u.x))), AEValueList(AEColumn: db.t.a, "
         "AEColumn: db.t.b, AEColumn: db.t.c, AEColumn: db.u.x, AEColumn: db.u.y)))"},
        {"SELECT * FROM t FULL OUTER JOIN u ON t.a = u.x",
         "AEQuery(AEProject(AEJoin: AE_FULL_OUTER_JOIN(AETable: db.t, AETable: db.u, AEComparison: "
         "EQ(AEValueList(AEColumn: db.t.a), AEValueList(AEColumn: db.u.x))), AEValueList(AEColumn: db.t.a, "
         "AEColumn: db.t.b, AEColumn: db.t.c, AEColumn: db.u.x, AEColumn: db.u.y)))"},
        {"SELECT * FROM {oj t LEFT OUTER JOIN u ON t.a = u.x}",
         "AEQuery(AEProject(AEJoin: AE_LEFT_OUTER_JOIN(AETable: db.t, AETable: db.u, AEComparison: "
         "EQ(AEValueList(AEColumn: db.t.a), AEValueList(AEColumn: db.u.x))), AEValueList(AEColumn: db.t.a, "
         "AEColumn: db.t.b, AEColumn: db.t.c, AEColumn: db.u.x, AEColumn: db.u.y)))"},
        {"SELECT * FROM t CROSS JOIN u",
         "AEQuery(AEProject(AECrossJoin(AETable: db.t, AETable: db.u), AEValueList(AEColumn: db.t.a, "
         "AEColumn: db.t.b, AEColumn: db.t.c, AEColumn: db.u.x, AEColumn: db.u.y)))"},
        {"SELECT * FROM t JOIN u ON a = x JOIN v ON z = y",
         "AEQuery(AEProject(AEJoin: AE_INNER_JOIN(AEJoin: AE_INNER_JOIN(AETable: db.t, AETable: db.u, "
         "AEComparison: EQ(AEValueList(AEColumn: db.t.a), AEValueList(AEColumn: db.u.x))), AETable: db.v, "
         "AEComparison: EQ(AEValueList(AEColumn: db.v.z), AEValueList(AEColumn: db.u.y))), "
         "AEValueList(AEColumn: db.t.a, AEColumn: db.t.b, AEColumn: db.t.c, AEColumn: db.u.x, AEColumn: "
         "db.u.y, AEColumn: db.v.a, AEColumn: db.v.z)))"},
        {"SELECT * FROM t JOIN v ON a = z", "NonUniqueColRef | a"},
        {"SELECT * FROM t JOIN v ON t.a = z",
         "AEQuery(AEProject(AEJoin: AE_INNER_JOIN(AETable: db.t, AETable: db.v, AEComparison: "
         "EQ(AEValueList(AEColumn: db.t.a), AEValueList(AEColumn: db.v.z))), AEValueList(AEColumn: db.t.a, "
         "AEColumn: db.t.b, AEColumn: db.t.c, AEColumn: db.v.a, AEColumn: db.v.z)))"},
        {"SELECT * FROM u, t JOIN v ON x = z", "ColumnNotFound | x"},
        {"SELECT * FROM t JOIN u ON t.nosuch = x", "MultiPartColNameNotBound | t.nosuch"},
        {"SELECT * FROM t JOIN u ON COUNT(a) = x", "AggrFunctionInOn"},
    };
    Testing::ExpectBuilds(m_engine, cases);
}

TEST_F(QuerySpecBuilder, Subqueries) {
    const BuilderCase cases[] = {
        {"SELECT a FROM t WHERE EXISTS (SELECT x FROM u WHERE EXISTS (SELECT z FROM v WHERE v.z = t.b))",
         "AEQuery(AEProject(AESelect(AETable: db.t, AEExistsPredicate(AESubQuery: "
         "(AEProject(AESelect(AETable: db.u, AEExistsPredicate(AESubQuery: (AEProject(AESelect(AETable: "
         "db.v, AEComparison: EQ(AEValueList(AEColumn: db.v.z), AEValueList(AEColumn: db.t.b))), "
         "AEValueList(AEColumn: db.v.z))))), AEValueList(AEColumn: db.u.x))))), AEValueList(AEColumn: "
         "db.t.a)))"},
        {"SELECT (SELECT MAX(x) FROM u WHERE u.y = t.a) FROM t",
         "AEQuery(AEProject(AETable: db.t, AEValueList(AERename: "
         "EXPR_1(AEValueSubQuery(AEProject(AEAggregate(AESelect(AETable: db.u, AEComparison: "
         "EQ(AEValueList(AEColumn: db.u.y), AEValueList(AEColumn: db.t.a))), AEValueList(AEAggrFunction: MAX "
         "ALL(AEColumn: db.u.x))), AEValueList(AERename: EXPR_1(AEProxyColumn: AEAggregate - column "
         "#0))))))))"},
        {"SELECT (SELECT x, y FROM u) FROM t", "MultiExprsInSubQuery"},
        {"SELECT a FROM t WHERE a IN (SELECT x FROM u ORDER BY x)", "OrderByInSubQueryWithoutTop"},
        {"SELECT a FROM t WHERE a IN (SELECT TOP 2 x FROM u ORDER BY x)",
         "AEQuery(AEProject(AESelect(AETable: db.t, AEInPredicate(AEValueList(AEColumn: db.t.a), AESubQuery: "
         "(AETopNSort(AEProject(AETable: db.u, AEValueList(AEColumn: db.u.x)), AELiteral: 2; Unsigned "
         "Integer Literal)))), AEValueList(AEColumn: db.t.a)))"},
        {"SELECT a FROM t WHERE b > (SELECT SUM(t.a) FROM u)", "AggrFunctionNotInSelListOrHaving"},
        {"SELECT a FROM t GROUP BY a HAVING a > (SELECT SUM(t.a + u.x) FROM u)", "MultiColumnsInAggrFn"},
        {"SELECT a FROM t WHERE a = (SELECT u.x FROM u, t)",
         "AEQuery(AEProject(AESelect(AETable: db.t, AEComparison: EQ(AEValueList(AEColumn: db.t.a), "
         "AEValueList(AEValueSubQuery(AEProject(AECrossJoin(AETable: db.u, AETable: db.t), "
         "AEValueList(AEColumn: db.u.x)))))), AEValueList(AEColumn: db.t.a)))"},
    };
    Testing::ExpectBuilds(m_engine, cases);
}

TEST_F(QuerySpecBuilder, Aggregation) {
    const BuilderCase cases[] = {
        {"SELECT a, COUNT(b) FROM t GROUP BY a",
         "AEQuery(AEProject(AEAggregate(AETable: db.t, AEValueList(AEColumn: db.t.a, AEAggrFunction: COUNT "
         "ALL(AEColumn: db.t.b)), AEValueList(AEProxyColumn: a)), AEValueList(AEProxyColumn: a, AERename: "
         "EXPR_1(AEProxyColumn: AEAggregate - column #1))))"},
        {"SELECT a + 1 FROM t GROUP BY a + 1",
         "AEQuery(AEProject(AEAggregate(AETable: db.t, AEValueList(AEAdd(AEColumn: db.t.a, AELiteral: 1; "
         "Signed Integer Literal)), AEValueList(AEProxyColumn: AEAggregate - column #0)), "
         "AEValueList(AERename: EXPR_1(AEProxyColumn: AEAggregate - column #0))))"},
        {"SELECT a + 1 FROM t GROUP BY a",
         "AEQuery(AEProject(AEAggregate(AETable: db.t, AEValueList(AEColumn: db.t.a), "
         "AEValueList(AEProxyColumn: a)), AEValueList(AERename: EXPR_1(AEAdd(AEProxyColumn: a, AELiteral: 1; "
         "Signed Integer Literal)))))"},
        {"SELECT COUNT(*) FROM t",
         "AEQuery(AEProject(AEAggregate(AETable: db.t, AEValueList(AECountStarAggrFunction)), "
         "AEValueList(AERename: EXPR_1(AEProxyColumn: AEAggregate - column #0))))"},
        {"SELECT COUNT(DISTINCT a), SUM(ALL b) FROM t",
         "AEQuery(AEProject(AEAggregate(AETable: db.t, AEValueList(AEAggrFunction: COUNT DISTINCT(AEColumn: "
         "db.t.a), AEAggrFunction: SUM ALL(AEColumn: db.t.b))), AEValueList(AERename: EXPR_1(AEProxyColumn: "
         "AEAggregate - column #0), AERename: EXPR_2(AEProxyColumn: AEAggregate - column #1))))"},
        {"SELECT a, b FROM t GROUP BY 2, a",
         "AEQuery(AEProject(AEAggregate(AETable: db.t, AEValueList(AEColumn: db.t.b, AEColumn: db.t.a), "
         "AEValueList(AEProxyColumn: b, AEProxyColumn: a)), AEValueList(AEProxyColumn: a, AEProxyColumn: "
         "b)))"},
        {"SELECT a FROM t GROUP BY a, a",
         "AEQuery(AEProject(AEAggregate(AETable: db.t, AEValueList(AEColumn: db.t.a), "
         "AEValueList(AEProxyColumn: a)), AEValueList(AEProxyColumn: a)))"},
        {"SELECT a FROM t GROUP BY a HAVING COUNT(*) > 1",
         "AEQuery(AEProject(AESelect(AEAggregate(AETable: db.t, AEValueList(AEColumn: db.t.a, "
         "AECountStarAggrFunction), AEValueList(AEProxyColumn: a)), AEComparison: "
         "GT(AEValueList(AEProxyColumn: AEAggregate - column #1), AEValueList(AELiteral: 1; Unsigned Integer "
         "Literal))), AEValueList(AEProxyColumn: a)))"},
        {"SELECT a FROM t HAVING 1 = 0",
         "AEQuery(AEProject(AESelect(AETable: db.t, AEComparison: EQ(AEValueList(AELiteral: 1; Unsigned "
         "Integer Literal), AEValueList(AELiteral: 0; Unsigned Integer Literal))), AEValueList(AEColumn: "
         "db.t.a)))"},
        {"SELECT a FROM t GROUP BY a HAVING EXISTS (SELECT 1 FROM u WHERE u.x = t.a)",
         "AEQuery(AEProject(AESelect(AEAggregate(AETable: db.t, AEValueList(AEColumn: db.t.a), "
         "AEValueList(AEProxyColumn: a)), AEExistsPredicate(AESubQuery: (AEProject(AESelect(AETable: db.u, "
         "AEComparison: EQ(AEValueList(AEColumn: db.u.x), AEValueList(AEProxyColumn: a))), "
         "AEValueList(AERename: EXPR_1(AELiteral: 1; Unsigned Integer Literal)))))), "
         "AEValueList(AEProxyColumn: a)))"},
        {"SELECT a FROM t GROUP BY a HAVING EXISTS (SELECT 1 FROM u WHERE u.y > MAX(t.b))",
         "AEQuery(AEProject(AESelect(AEAggregate(AETable: db.t, AEValueList(AEColumn: db.t.a, "
         "AEAggrFunction: MAX ALL(AEColumn: db.t.b)), AEValueList(AEProxyColumn: a)), "
         "AEExistsPredicate(AESubQuery: (AEProject(AESelect(AETable: db.u, AEComparison: "
         "GT(AEValueList(AEColumn: db.u.y), AEValueList(AEProxyColumn: AEAggregate - column #1))), "
         "AEValueList(AERename: EXPR_1(AELiteral: 1; Unsigned Integer Literal)))))), "
         "AEValueList(AEProxyColumn: a)))"},
        {"SELECT a, (SELECT COUNT(*) FROM u WHERE u.x = t.b) FROM t",
         "AEQuery(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a, AERename: "
         "EXPR_1(AEValueSubQuery(AEProject(AEAggregate(AESelect(AETable: db.u, AEComparison: "
         "EQ(AEValueList(AEColumn: db.u.x), AEValueList(AEColumn: db.t.b))), "
         "AEValueList(AECountStarAggrFunction)), AEValueList(AERename: EXPR_1(AEProxyColumn: AEAggregate - "
         "column #0))))))))"},
        {"SELECT a, COUNT(*) FROM t", "NonGroupingColInSelList | a"},
        {"SELECT a FROM t GROUP BY b", "NonGroupingColInSelList | a"},
        // A marker is one value for every group.
        {"SELECT ?, COUNT(*) FROM t",
         "AEQuery(AEProject(AEAggregate(AETable: db.t, AEValueList(AECountStarAggrFunction)), "
         "AEValueList(AERename: EXPR_1(AEParameter), AERename: EXPR_2(AEProxyColumn: AEAggregate - column "
         "#0))))"},
        {"SELECT a FROM t GROUP BY ?", "DynParamNotAllowed | GROUP BY"},
        {"SELECT a FROM t GROUP BY 0", "GroupByPositionNumberOutOfRange"},
        {"SELECT a FROM t GROUP BY 70000", "GroupByPositionNumberOutOfRange"},
        {"SELECT a, b FROM t GROUP BY 3", "GroupByPositionNumberOutOfRange"},
        {"SELECT * FROM t GROUP BY 1", "GroupByPositionNumberWithStar"},
        {"SELECT * FROM t GROUP BY a", "NonGroupingColInSelList | b"},
        {"SELECT a FROM t GROUP BY 'a'", "ExprInGroupByNotRowBased"},
        {"SELECT a FROM t GROUP BY COUNT(a)", "AggrFnAndSubQueryInGroupBy"},
        // Nothing gives a marker that is an aggregate's whole argument a type.
        {"SELECT SUM(?) FROM t", "DynParamNotAllowed | SUM"},
        {"SELECT COUNT(-?) FROM t", "DynParamNotAllowed | COUNT"},
        {"SELECT SUM(MAX(a)) FROM t", "NestedAggrFunctionNotAllowed"},
        {"SELECT SUM((SELECT x FROM u)) FROM t", "NestedAggrFunctionNotAllowed"},
        {"SELECT a FROM t WHERE SUM(b) > 1", "AggrFunctionInWhere"},
        {"SELECT a FROM t GROUP BY a HAVING EXISTS (SELECT 1 FROM u WHERE u.x = t.b)",
         "NonGroupingColInSelList | b"},
        {"SELECT MAX(a), (SELECT COUNT(*) FROM u WHERE u.x = t.b) FROM t", "NonGroupingColInSelList | b"},
        {"SELECT a FROM t GROUP BY (SELECT x FROM u WHERE u.x = t.a)", "AggrFnAndSubQueryInGroupBy"},
        {"SELECT a FROM t WHERE a IN (SELECT x FROM u GROUP BY t.a)", "ExprInGroupByNotRowBased"},
        {"SELECT a FROM t WHERE a IN (SELECT x FROM u GROUP BY b)", "ExprInGroupByNotRowBased"},
        {"SELECT a FROM t WHERE a IN (SELECT MAX(x) FROM u GROUP BY t.a + x)", "MultiColumnsInAggrFn"},
        {"SELECT a FROM t WHERE a IN (SELECT x FROM u GROUP BY nosuch)", "ColumnNotFound | nosuch"},
    };
    Testing::ExpectBuilds(m_engine, cases);
}

TEST_F(QuerySpecBuilder, OrderByAndTop) {
    const BuilderCase cases[] = {
        {"SELECT a AS x FROM t ORDER BY x",
         "AEQuery(AESort(AEProject(AETable: db.t, AEValueList(AERename: x(AEColumn: db.t.a)))))"},
        {"SELECT a, b FROM t ORDER BY 2 DESC",
         "AEQuery(AESort(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a, AEColumn: db.t.b))))"},
        {"SELECT a FROM t ORDER BY b",
         "AEQuery(AESort(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a, AEColumn: db.t.b))))"},
        {"SELECT a FROM t ORDER BY a + b DESC, 1",
         "AEQuery(AESort(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a, AERename: "
         "EXPR_1(AEAdd(AEColumn: db.t.a, AEColumn: db.t.b))))))"},
        {"SELECT a, COUNT(*) FROM t GROUP BY a ORDER BY SUM(b)",
         "AEQuery(AESort(AEProject(AEAggregate(AETable: db.t, AEValueList(AEColumn: db.t.a, "
         "AECountStarAggrFunction, AEAggrFunction: SUM ALL(AEColumn: db.t.b)), AEValueList(AEProxyColumn: "
         "a)), AEValueList(AEProxyColumn: a, AERename: EXPR_1(AEProxyColumn: AEAggregate - column #1), "
         "AERename: EXPR_2(AEProxyColumn: AEAggregate - column #2)))))"},
        {"SELECT TOP 5 a FROM t", "AEQuery(AETop(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a))))"},
        {"SELECT TOP 3 a FROM t ORDER BY a",
         "AEQuery(AETopNSort(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a)), AELiteral: 3; Unsigned "
         "Integer Literal))"},
        {"SELECT DISTINCT TOP 3 a FROM t",
         "AEQuery(AETop(AEDistinct(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a)))))"},
        {"SELECT a FROM t ORDER BY a LIMIT 10",
         "AEQuery(AETopNSort(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a)), AELiteral: 10; "
         "Unsigned Integer Literal))"},
        {"SELECT a FROM t UNION SELECT x FROM u ORDER BY 1",
         "AEQuery(AESort(AEUnion(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a)), AEProject(AETable: "
         "db.u, AEValueList(AEColumn: db.u.x)))))"},
        {"SELECT a FROM t ORDER BY 0", "OrderByPositionNumberOutOfRange"},
        {"SELECT a FROM t ORDER BY 'x'", "ConstantOrderByExpression"},
        {"SELECT a, b FROM t ORDER BY 5", "OrderByPositionNumberOutOfRange"},
        {"SELECT a, a FROM t ORDER BY a", "NonUniqueColRef | a"},
        {"SELECT DISTINCT a FROM t ORDER BY b", "OrderByExprNotInSelectDistinct"},
        {"SELECT a FROM t UNION SELECT x FROM u ORDER BY b", "OrderByExprNotInSelectList"},
        {"SELECT a FROM t ORDER BY ?", "DynParamNotAllowed | ORDER BY"},
        // A long binary value cannot be sorted, however the key names it.
        {"SELECT l FROM w ORDER BY w.l", "LOBInOrderByOrGroupBy"},
        {"SELECT l FROM w ORDER BY l", "LOBInOrderByOrGroupBy"},
        {"SELECT l AS k FROM w ORDER BY k", "LOBInOrderByOrGroupBy"},
        {"SELECT l FROM w ORDER BY 1", "LOBInOrderByOrGroupBy"},
        {"SELECT * FROM w ORDER BY 1", "LOBInOrderByOrGroupBy"},
        {"SELECT l FROM w UNION ALL SELECT l FROM w ORDER BY 1", "LOBInOrderByOrGroupBy"},
    };
    Testing::ExpectBuilds(m_engine, cases);
}

}  // namespace
}  // namespace Orvex::SQLEngine
