#include <functional>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AEAggregate.h"
#include "SQLEngine/AETree/Relational/AEDummyTable.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AESort.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Statement/AEDropTable.h"
#include "SQLEngine/AETree/Statement/AESearchedDelete.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "Support/ErrorException.h"
#include "tests/Driver/SQLizer/SQLizerTestTrees.h"

namespace Orvex::SparkODBC::SQLizerTesting {
namespace {

using Support::orvex_wstring;

class SQLizerBaseTest : public ::testing::Test {
protected:
    SQLizerBaseTest() : m_context(MakeContext()) {}

    std::string Generate(AEStatement* root, bool driverOptions = false, uint16_t major = 1,
                         uint16_t minor = 2) {
        SQLizerHiveSettings settings(major, minor);
        SQLizerTestGenerator generator(root, settings.Get());
        if (driverOptions) {
            generator.UseDriverOptions();
        }
        return generator.Text();
    }

    // SELECT t.b FROM t WHERE <condition over t>
    AutoPtr<AEStatement> Filtered(std::function<AutoPtr<AEBooleanExpr>(AETable*)> condition) {
        AutoPtr<AETable> t = MakeTableNode(u"t", {u"a", u"b"});
        AETable* table = t.get();
        return Query(Project(Where(std::move(t), condition(table)), {Col(table, 1)}));
    }

    // SELECT <value over t> FROM t
    AutoPtr<AEStatement> Selected(std::function<SharedPtr<AEValueExpr>(AETable*)> value) {
        AutoPtr<AETable> t = MakeTableNode(u"t", {u"a", u"b"});
        AETable* table = t.get();
        return Query(Project(std::move(t), {value(table)}));
    }

    AutoPtr<AEBooleanExpr> Eq(AETable* table, uint16_t column, const char16_t* value) {
        return Compare(m_context, 0, Col(table, column), IntLiteral(value));
    }

    TestContext m_context;
};

TEST_F(SQLizerBaseTest, SelectBlockWithFilter) {
    AutoPtr<AEStatement> query =
        Filtered([this](AETable* t) { return Compare(m_context, 2, Col(t, 0), IntLiteral(u"1")); });
    EXPECT_EQ(Generate(query.get()),
              "SELECT \"C_74\".\"b\"  FROM \"t\"  AS \"C_74\" WHERE (\"C_74\".\"a\" > 1)  ");
}

// Each row: a condition over t(a, b), and the text of the whole SELECT t.b FROM t WHERE ... statement.
TEST_F(SQLizerBaseTest, PredicatesCarryNegationAndParentheses) {
    struct PredicateCase {
        const char* name;
        std::function<AutoPtr<AEBooleanExpr>(AETable*)> condition;
        const char* expected;
    };
    const PredicateCase cases[] = {
        {"NotOverAnd",
         [this](AETable* t) {
             return AutoPtr<AEBooleanExpr>(new AENot(And(Eq(t, 0, u"1"), Eq(t, 1, u"2"))));
         },
         "SELECT \"C_74\".\"b\"  FROM \"t\"  AS \"C_74\" WHERE (NOT ((\"C_74\".\"a\" = 1) AND "
         "(\"C_74\".\"b\" = 2)))  "},
        {"NotIn",
         [this](AETable* t) {
             return AutoPtr<AEBooleanExpr>(new AENot(AutoPtr<AEBooleanExpr>(new AEInPredicate(
                 m_context.get(), Values({Col(t, 0)}),
                 AutoPtr<AENode>(Values({IntLiteral(u"1"), IntLiteral(u"2")}).release())))));
         },
         "SELECT \"C_74\".\"b\"  FROM \"t\"  AS \"C_74\" WHERE (\"C_74\".\"a\" NOT IN (1, 2))  "},
        {"IsNotNull",
         [](AETable* t) {
             return AutoPtr<AEBooleanExpr>(
                 new AENot(AutoPtr<AEBooleanExpr>(new AENullPredicate(Values({Col(t, 0)})))));
         },
         "SELECT \"C_74\".\"b\"  FROM \"t\"  AS \"C_74\" WHERE ((\"C_74\".\"a\" IS NOT NULL ))  "},
        // The inner NOT hands its word to IS NULL; the outer one writes its own.
        {"NotOverIsNotNull",
         [](AETable* t) {
             return AutoPtr<AEBooleanExpr>(new AENot(AutoPtr<AEBooleanExpr>(
                 new AENot(AutoPtr<AEBooleanExpr>(new AENullPredicate(Values({Col(t, 0)})))))));
         },
         "SELECT \"C_74\".\"b\"  FROM \"t\"  AS \"C_74\" WHERE (NOT ((\"C_74\".\"a\" IS NOT NULL )))  "},
        {"LikeWithEscape",
         [this](AETable* t) {
             return AutoPtr<AEBooleanExpr>(
                 new AELikePredicate(m_context.get(), Col(t, 1), TextLiteral(u"a!%"), TextLiteral(u"!")));
         },
         "SELECT \"C_74\".\"b\"  FROM \"t\"  AS \"C_74\" WHERE (\"C_74\".\"b\" LIKE 'a!%' ESCAPE '!')  "},
        {"NotLike",
         [this](AETable* t) {
             return AutoPtr<AEBooleanExpr>(new AENot(AutoPtr<AEBooleanExpr>(new AELikePredicate(
                 m_context.get(), Col(t, 1), TextLiteral(u"a%"), SharedPtr<AEValueExpr>()))));
         },
         "SELECT \"C_74\".\"b\"  FROM \"t\"  AS \"C_74\" WHERE ((\"C_74\".\"b\" NOT LIKE 'a%'))  "},
        {"CorrelatedExists",
         [this](AETable* t) {
             AutoPtr<AETable> u = MakeTableNode(u"u", {u"a"});
             AETable* inner = u.get();
             AutoPtr<AERelationalExpr> block = Project(
                 Where(std::move(u), Compare(m_context, 0, Col(inner, 0), Col(t, 0))), {Col(inner, 0)});
             return AutoPtr<AEBooleanExpr>(new AEExistsPredicate(
                 AutoPtr<AERelationalExpr>(new AESubQuery(std::move(block), u"", true, false))));
         },
         "SELECT \"C_74\".\"b\"  FROM \"t\"  AS \"C_74\" WHERE EXISTS (SELECT \"C_75\".\"a\"  FROM \"u\"  AS "
         "\"C_75\" WHERE (\"C_75\".\"a\" = \"C_74\".\"a\")  )  "},
        {"GreaterThanAny",
         [this](AETable* t) {
             AutoPtr<AETable> u = MakeTableNode(u"u", {u"a"});
             AETable* inner = u.get();
             AutoPtr<AERelationalExpr> block = Project(std::move(u), {Col(inner, 0)});
             return AutoPtr<AEBooleanExpr>(new AEQuantifiedComparison(
                 m_context.get(), 2, 1, Values({Col(t, 0)}),
                 AutoPtr<AERelationalExpr>(new AESubQuery(std::move(block), u"", false, false))));
         },
         "SELECT \"C_74\".\"b\"  FROM \"t\"  AS \"C_74\" WHERE (\"C_74\".\"a\" > ANY (SELECT \"C_75\".\"a\"  "
         "FROM \"u\"  AS \"C_75\" ))  "},
        {"True", [](AETable*) { return AutoPtr<AEBooleanExpr>(new AEBooleanTrue()); },
         "SELECT \"C_74\".\"b\"  FROM \"t\"  AS \"C_74\" WHERE TRUE  "},
    };
    for (const PredicateCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AEStatement> query = Filtered(c.condition);
        EXPECT_EQ(Generate(query.get()), c.expected);
    }
}

TEST_F(SQLizerBaseTest, ValuesAreWrittenInTheirOwnForms) {
    struct ValueCase {
        const char* name;
        std::function<SharedPtr<AEValueExpr>(AETable*)> value;
        const char* expected;
    };
    const ValueCase cases[] = {
        {"EscapedString", [](AETable*) { return TextLiteral(u"it's a\\b\tc"); },
         "SELECT 'it\\'s a\\\\b\\tc'  FROM \"t\"  AS \"C_74\" "},
        {"Interval",
         [](AETable*) { return SharedPtr<AEValueExpr>(new AEIntervalLiteral(14, u"1 02", 2, 0)); },
         "SELECT INTERVAL '1 02' DAY TO HOUR  FROM \"t\"  AS \"C_74\" "},
        {"CountStar", [](AETable*) { return SharedPtr<AEValueExpr>(new AECountStarAggrFunction()); },
         "SELECT COUNT(*)  FROM \"t\"  AS \"C_74\" "},
        {"SumDistinct",
         [](AETable* t) { return SharedPtr<AEValueExpr>(new AEAggrFunction(7, 1, Col(t, 0))); },
         "SELECT SUM(DISTINCT \"C_74\".\"a\")  FROM \"t\"  AS \"C_74\" "},
        {"Renamed", [](AETable* t) { return SharedPtr<AEValueExpr>(new AERename(Col(t, 0), u"x")); },
         "SELECT \"C_74\".\"a\" AS \"C_78\"  FROM \"t\"  AS \"C_74\" "},
        {"CaseWithoutElse",
         [this](AETable* t) {
             AutoPtr<AEValueList> arms(new AEValueList());
             arms->AddNode(
                 SharedPtr<AEValueExpr>(new AESearchedWhenClause(Eq(t, 0, u"1"), TextLiteral(u"x"))));
             return SharedPtr<AEValueExpr>(
                 new AESearchedCase(std::move(arms), SharedPtr<AEValueExpr>(), nullptr));
         },
         "SELECT CASE WHEN (\"C_74\".\"a\" = 1) THEN 'x' END  FROM \"t\"  AS \"C_74\" "},
        {"Null", [](AETable*) { return NullLiteral(); }, "SELECT NULL  FROM \"t\"  AS \"C_74\" "},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AEStatement> query = Selected(c.value);
        EXPECT_EQ(Generate(query.get()), c.expected);
    }
}

TEST_F(SQLizerBaseTest, QueryWithoutFromWritesNoSource) {
    AutoPtr<AEStatement> query =
        Query(Project(AutoPtr<AERelationalExpr>(new AEDummyTable()), {IntLiteral(u"1")}));
    EXPECT_EQ(Generate(query.get()), "SELECT 1   ");
}

TEST_F(SQLizerBaseTest, OrderByKeysAndTheirAliases) {
    auto build = [] {
        AutoPtr<AETable> t = MakeTableNode(u"t", {u"a", u"b"});
        AETable* table = t.get();
        AutoPtr<std::vector<AESortSpec>> keys(new std::vector<AESortSpec>{{0, true}, {1, false}});
        return Query(AutoPtr<AERelationalExpr>(
            new AESort(Project(std::move(t), {Col(table, 0), Col(table, 1)}), std::move(keys), 0)));
    };
    AutoPtr<AEStatement> plain = build();
    EXPECT_EQ(Generate(plain.get()),
              "SELECT \"C_74\".\"a\", \"C_74\".\"b\"  FROM \"t\"  AS \"C_74\"  ORDER BY \"C_74\".\"a\" ASC, "
              "\"C_74\".\"b\" DESC ");
    AutoPtr<AEStatement> aliased = build();
    EXPECT_EQ(Generate(aliased.get(), true),
              "SELECT \"C_74\".\"a\" AS \"C_43\", \"C_74\".\"b\" AS \"C_43_0\"  FROM \"t\"  \"C_74\"  ORDER "
              "BY \"C_43\" ASC, \"C_43_0\" DESC ");
}

TEST_F(SQLizerBaseTest, TopWritesItsCountBeforeTheBlock) {
    AutoPtr<AETable> t = MakeTableNode(u"t", {u"a"});
    AETable* table = t.get();
    AutoPtr<AEStatement> query = Query(AutoPtr<AERelationalExpr>(
        new AETop(AutoPtr<AERelationalExpr>(new SQLizerTestDistinct(Project(std::move(t), {Col(table, 0)}))),
                  IntLiteral(u"5"), false)));
    EXPECT_EQ(Generate(query.get()), "SELECT DISTINCT TOP 5 \"C_74\".\"a\"  FROM \"t\"  AS \"C_74\"   ");
}

TEST_F(SQLizerBaseTest, InnerJoinKeepsEqualitiesInOnAndMovesOthersToWhere) {
    auto build = [this](int32_t op, bool withFilter) {
        AutoPtr<AETable> t = MakeTableNode(u"t", {u"a", u"b"});
        AutoPtr<AETable> u = MakeTableNode(u"u", {u"a"});
        AETable* left = t.get();
        AETable* right = u.get();
        AutoPtr<AERelationalExpr> join(new AEJoin(SQLEngine::AE_INNER_JOIN, std::move(t), std::move(u),
                                                  Compare(m_context, op, Col(left, 0), Col(right, 0))));
        if (withFilter) {
            join = Where(std::move(join), Eq(left, 1, u"7"));
        }
        return Query(Project(std::move(join), {Col(left, 1)}));
    };
    AutoPtr<AEStatement> equi = build(0, false);
    EXPECT_EQ(Generate(equi.get()),
              "SELECT \"C_74\".\"b\"  FROM \"t\"  AS \"C_74\" INNER JOIN \"u\"  AS \"C_75\" ON "
              "(\"C_74\".\"a\" = \"C_75\".\"a\")  ");
    AutoPtr<AEStatement> moved = build(4, false);
    EXPECT_EQ(Generate(moved.get()),
              "SELECT \"C_74\".\"b\"  FROM \"t\"  AS \"C_74\" INNER JOIN \"u\"  AS \"C_75\"  WHERE "
              "(\"C_74\".\"a\" < \"C_75\".\"a\") ");
    AutoPtr<AEStatement> movedAfterFilter = build(4, true);
    EXPECT_EQ(Generate(movedAfterFilter.get()),
              "SELECT \"C_74\".\"b\"  FROM \"t\"  AS \"C_74\" INNER JOIN \"u\"  AS \"C_75\"  WHERE "
              "(\"C_74\".\"b\" = 7) AND (\"C_74\".\"a\" < \"C_75\".\"a\")  ");
}

// The server reads a row of joins from the left: a join on the left of a join is written in the row, one
// on the right as a derived table.
TEST_F(SQLizerBaseTest, OnlyAJoinOnTheRightOfAJoinBecomesADerivedTable) {
    for (const bool isOnTheRight : {false, true}) {
        SCOPED_TRACE(isOnTheRight ? "right" : "left");
        AutoPtr<AETable> t = MakeTableNode(u"t", {u"a"});
        AutoPtr<AETable> u = MakeTableNode(u"u", {u"a"});
        AutoPtr<AETable> v = MakeTableNode(u"v", {u"a"});
        AETable* tp = t.get();
        AETable* up = u.get();
        AETable* vp = v.get();
        AutoPtr<AERelationalExpr> inner(new AEJoin(SQLEngine::AE_LEFT_OUTER_JOIN, std::move(t), std::move(u),
                                                   Compare(m_context, 0, Col(tp, 0), Col(up, 0))));
        AutoPtr<AERelationalExpr> outer(
            isOnTheRight ? new AEJoin(SQLEngine::AE_INNER_JOIN, std::move(v), std::move(inner),
                                      Compare(m_context, 0, Col(up, 0), Col(vp, 0)))
                         : new AEJoin(SQLEngine::AE_INNER_JOIN, std::move(inner), std::move(v),
                                      Compare(m_context, 0, Col(up, 0), Col(vp, 0))));
        AutoPtr<AEStatement> query = Query(Project(std::move(outer), {Col(tp, 0), Col(vp, 0)}));
        EXPECT_EQ(
            Generate(query.get(), true),
            isOnTheRight
                ? "SELECT \"C_43\".\"C_43_3\" AS \"C_43_0\", \"C_76\".\"a\" AS \"C_43_1\"  FROM \"v\"  "
                  "\"C_76\" INNER JOIN  ( SELECT  \"C_75\".\"a\" AS \"C_43_2\", \"C_74\".\"a\" AS \"C_43_3\" "
                  " "
                  "FROM \"t\"  \"C_74\" LEFT OUTER JOIN \"u\"  \"C_75\" ON (\"C_74\".\"a\" = \"C_75\".\"a\") "
                  "  "
                  ")\"C_43\" ON (\"C_43\".\"C_43_2\" = \"C_76\".\"a\")  "
                : "SELECT \"C_74\".\"a\" AS \"C_43\", \"C_76\".\"a\" AS \"C_43_0\"  FROM \"t\"  \"C_74\" "
                  "LEFT OUTER JOIN \"u\"  \"C_75\" ON (\"C_74\".\"a\" = \"C_75\".\"a\")  INNER JOIN \"v\"  "
                  "\"C_76\" ON (\"C_75\".\"a\" = \"C_76\".\"a\")  ");
    }
}

TEST_F(SQLizerBaseTest, DerivedTableIsReadThroughItsAliases) {
    AutoPtr<AETable> t = MakeTableNode(u"t", {u"a"});
    AETable* table = t.get();
    AutoPtr<AESubQuery> derived(new AESubQuery(Project(std::move(t), {Col(table, 0)}), u"x", false, false));
    AESubQuery* x = derived.get();
    AutoPtr<AEStatement> query = Query(Project(std::move(derived), {MakeColumnRef(x, 0)}));
    EXPECT_EQ(Generate(query.get()),
              "SELECT \"a\"  FROM (SELECT \"C_74\".\"a\"  FROM \"t\"  AS \"C_74\" )  AS \"C_78\" ");
    EXPECT_EQ(Generate(query.get(), true),
              "SELECT \"C_43\" AS \"C_43_0\"  FROM (SELECT \"C_74\".\"a\" AS \"C_43\"  FROM \"t\"  \"C_74\" "
              ")  \"C_78\" ");
}

TEST_F(SQLizerBaseTest, UnionIsWrappedByServerVersion) {
    auto build = [](bool isAll) {
        AutoPtr<AETable> t = MakeTableNode(u"t", {u"a"});
        AutoPtr<AETable> u = MakeTableNode(u"u", {u"b"});
        AETable* tp = t.get();
        AETable* up = u.get();
        return Query(AutoPtr<AERelationalExpr>(
            new AEUnion(Project(std::move(t), {Col(tp, 0)}), Project(std::move(u), {Col(up, 0)}), isAll)));
    };
    struct UnionCase {
        const char* name;
        bool isAll;
        uint16_t major;
        uint16_t minor;
        const char* expected;
    };
    const UnionCase cases[] = {
        {"DistinctOn11", false, 1, 1,
         " SELECT DISTINCT  \"C_43\".\"C_43_0\" \"C_43_0\"  FROM  (SELECT \"C_74\".\"a\" AS \"C_43_0\"  FROM "
         "\"t\"  \"C_74\"  UNION ALL SELECT \"C_75\".\"b\" AS \"C_43_0\"  FROM \"u\"  \"C_75\"    )\"C_43\""},
        {"DistinctOn12", false, 1, 2,
         "SELECT \"C_74\".\"a\" AS \"C_43\"  FROM \"t\"  \"C_74\"  UNION SELECT \"C_75\".\"b\" AS \"C_43\"  "
         "FROM \"u\"  \"C_75\"  "},
        {"AllOn012", true, 0, 12,
         " SELECT  \"C_43\".\"C_43_0\" \"C_43_0\"  FROM  (SELECT \"C_74\".\"a\" AS \"C_43_0\"  FROM \"t\"  "
         "\"C_74\"  UNION ALL SELECT \"C_75\".\"b\" AS \"C_43_0\"  FROM \"u\"  \"C_75\"    )\"C_43\""},
        {"AllOn013", true, 0, 13,
         "SELECT \"C_74\".\"a\" AS \"C_43\"  FROM \"t\"  \"C_74\"  UNION ALL SELECT \"C_75\".\"b\" AS "
         "\"C_43\"  FROM \"u\"  \"C_75\"  "},
    };
    for (const UnionCase& c : cases) {
        SCOPED_TRACE(c.name);
        AutoPtr<AEStatement> query = build(c.isAll);
        EXPECT_EQ(Generate(query.get(), true, c.major, c.minor), c.expected);
        // The tree is left as it was: a second run decides the same way.
        EXPECT_EQ(Generate(query.get(), true, c.major, c.minor), c.expected);
    }
}

// SELECT DISTINCT <items> FROM t GROUP BY a: with a selected, the groups are distinct already.
TEST_F(SQLizerBaseTest, DistinctOverGroupsIsDroppedOnlyWhenEveryKeyIsSelected) {
    auto build = [](bool selectKey) {
        AutoPtr<AETable> t = MakeTableNode(u"t", {u"a", u"b"});
        AETable* table = t.get();
        AutoPtr<AEAggregate> aggregate(new AEAggregate(
            std::move(t), Values({Col(table, 0)}), AEAggregate::GroupingMap(),
            Values({Col(table, 0), SharedPtr<AEValueExpr>(new AECountStarAggrFunction())}), TestScope()));
        AEAggregate* groups = aggregate.get();
        std::vector<SharedPtr<AEValueExpr>> items;
        if (selectKey) {
            items.push_back(SharedPtr<AEValueExpr>(new AEProxyColumn(
                SharedPtr<AEValueExpr>(groups->GetAggregationList()->GetValue(0)), TestScope(), groups, 0)));
        }
        items.push_back(SharedPtr<AEValueExpr>(new AEProxyColumn(
            SharedPtr<AEValueExpr>(groups->GetAggregationList()->GetValue(1)), TestScope(), groups, 1)));
        return Query(
            AutoPtr<AERelationalExpr>(new SQLizerTestDistinct(Project(std::move(aggregate), items))));
    };
    AutoPtr<AEStatement> keySelected = build(true);
    EXPECT_EQ(Generate(keySelected.get(), true),
              "SELECT \"C_74\".\"a\" AS \"C_43\", COUNT(*) AS \"C_43_0\"  FROM \"t\"  \"C_74\" GROUP BY "
              "\"C_74\".\"a\"   ");
    AutoPtr<AEStatement> keyHidden = build(false);
    EXPECT_EQ(Generate(keyHidden.get(), true),
              "SELECT DISTINCT  \"C_43\".\"C_43_0\" \"C_43_1\"  FROM  (SELECT COUNT(*) AS \"C_43_0\"  FROM "
              "\"t\"  \"C_74\" GROUP BY \"C_74\".\"a\"    )\"C_43\" ");
}

TEST_F(SQLizerBaseTest, DataChangesWriteBareColumns) {
    auto target = [] { return SchemaTable(u"s", u"t", {u"a", u"b"}); };
    auto filter = [this](AETable* table, bool withCondition) {
        return withCondition ? Eq(table, 1, u"2") : AutoPtr<AEBooleanExpr>(new AEBooleanTrue());
    };
    for (const bool withCondition : {false, true}) {
        SCOPED_TRACE(withCondition);
        AutoPtr<AETable> t = target();
        AETable* table = t.get();
        AutoPtr<AEBooleanExpr> condition = filter(table, withCondition);
        AutoPtr<AEStatement> remove(new AESearchedDelete(std::move(t), std::move(condition)));
        EXPECT_EQ(Generate(remove.get()),
                  withCondition ? "DELETE FROM \"s\".\"t\" WHERE (\"b\" = 2)" : "DELETE FROM \"s\".\"t\"");

        t = target();
        table = t.get();
        AutoPtr<AESetClauseList> sets(new AESetClauseList());
        sets->AddNode(SharedPtr<AESetClause>(new AESetClause(MakeColumnRef(table, 0), IntLiteral(u"1"))));
        sets->AddNode(SharedPtr<AESetClause>(new AESetClause(MakeColumnRef(table, 1), NullLiteral())));
        condition = filter(table, withCondition);
        AutoPtr<AEStatement> update(
            new AESearchedUpdate(std::move(t), std::move(sets), std::move(condition)));
        EXPECT_EQ(Generate(update.get()),
                  withCondition ? "UPDATE \"s\".\"t\"  SET \"a\" = 1, \"b\" = NULL WHERE (\"b\" = 2)"
                                : "UPDATE \"s\".\"t\"  SET \"a\" = 1, \"b\" = NULL");
    }
}

TEST_F(SQLizerBaseTest, RefusedStatementsAndValuesNameTheRefusal) {
    AutoPtr<AEStatement> drop(new AEDropTable(u"", u"s", u"t"));
    std::vector<std::string> params = EngineErrorParams([&] { Generate(drop.get()); }, "InvalidOperation");
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0], "SQLizerBase::DefaultHandle");
    AutoPtr<AEStatement> withDefault =
        Selected([](AETable*) { return SharedPtr<AEValueExpr>(new AEDefault()); });
    params = EngineErrorParams([&] { Generate(withDefault.get()); }, "InvalidOperation");
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0], "SQLizerBase::DefaultHandle");
}

// A failed run leaves no scope, alias or clause behind: the next statement reads as if it came first.
TEST_F(SQLizerBaseTest, GenerationStartsFromAResetStateEveryTime) {
    AutoPtr<AEStatement> good = Selected([](AETable* t) { return Col(t, 0); });
    AutoPtr<AEStatement> bad = Selected([](AETable*) { return SharedPtr<AEValueExpr>(new AEDefault()); });
    SQLizerHiveSettings settings(1, 2);
    SQLizerTestGenerator fresh(good.get(), settings.Get());
    fresh.UseDriverOptions();
    const std::string expected = fresh.Text();
    EXPECT_EQ(fresh.Text(), expected);

    SQLizerTestGenerator reused(bad.get(), settings.Get());
    reused.UseDriverOptions();
    EXPECT_THROW(reused.Text(), Support::ErrorException);
    reused.SetRoot(good.get());
    EXPECT_EQ(reused.Text(), expected);
}

}  // namespace
}  // namespace Orvex::SparkODBC::SQLizerTesting
