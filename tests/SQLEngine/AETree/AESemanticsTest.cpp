#include "SQLEngine/AETree/AESemantics.h"

#include <sqlext.h>

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/Parser/PSNonTerminalType.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSTreeWalker.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/SqlErrorExpectations.h"
#include "tests/SQLEngine/AETree/TestValueNodes.h"
#include "tests/SQLEngine/Parser/ParserTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::ExpectSqlError;

TEST(AESemantics, PredicateOperandTypes) {
    constexpr int32_t kLike = PS_NT_LIKE;
    constexpr int32_t kComparison = 138;
    EXPECT_NO_THROW(AESemantics::CheckPredicateOperandTypes(SQL_VARCHAR, SQL_WCHAR, kLike));
    EXPECT_NO_THROW(AESemantics::CheckPredicateOperandTypes(SQL_INTEGER, SQL_DOUBLE, kComparison));
    ExpectSqlError([] { AESemantics::CheckPredicateOperandTypes(SQL_INTEGER, SQL_VARCHAR, kLike); },
                   SESqlErrorId::LikePredicateRequiresCharTypes, {});
    ExpectSqlError([] { AESemantics::CheckPredicateOperandTypes(SQL_VARBINARY, SQL_VARBINARY, kComparison); },
                   SESqlErrorId::CompareBinaryTypesNotSupported, {});
    ExpectSqlError([] { AESemantics::CheckPredicateOperandTypes(SQL_CHAR, SQL_LONGVARBINARY, kComparison); },
                   SESqlErrorId::CompareBinaryTypesNotSupported, {});
}

// The clause node of the first GROUP BY or ORDER BY in the statement.
struct ParsedClause {
    Support::AutoPtr<PSRootParseNode> tree;
    PSParseNode* clause = nullptr;
};

ParsedClause Parse(const std::string& sql, PSNonTerminalType clauseType) {
    PSLimitChecker checker(Testing::LimitProperties().Lookup(), true, false);
    PSParseTreeBuilder builder(
        &checker, Support::orvex_wstring(sql.data(), static_cast<int32_t>(sql.size()), Support::ENC_UTF8));
    ParsedClause parsed;
    parsed.tree = builder.Parse();
    for (PSTreeWalker walker(parsed.tree->GetRoot()); walker.HasMore();) {
        PSParseNode* node = walker.GetNext();
        if (node != nullptr && node->GetDataType() == PS_DT_NONTERMINAL &&
            node->GetNonTerminalType() == clauseType) {
            parsed.clause = node;
            break;
        }
    }
    return parsed;
}

TEST(AESemantics, DynamicParametersAreRefusedWhereNoneMayStand) {
    struct Case {
        const char* sql;
        PSNonTerminalType clause;
        const char* name;
        bool refused;
    };
    const Case cases[] = {
        {"SELECT a FROM t GROUP BY ?", PS_NT_GROUP_BY, "GROUP BY", true},
        {"SELECT a FROM t GROUP BY a, b + ?", PS_NT_GROUP_BY, "GROUP BY", true},
        {"SELECT a FROM t GROUP BY a, \"?\"", PS_NT_GROUP_BY, "GROUP BY", false},
        {"SELECT a FROM t ORDER BY ? DESC", PS_NT_ORDER_BY, "ORDER BY", true},
        {"SELECT a FROM t ORDER BY a", PS_NT_ORDER_BY, "ORDER BY", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        ParsedClause parsed = Parse(c.sql, c.clause);
        ASSERT_NE(parsed.clause, nullptr);
        const std::u16string name(c.name, c.name + std::char_traits<char>::length(c.name));
        if (c.refused) {
            ExpectSqlError([&] { AESemantics::CheckNoDynamicParameters(parsed.clause, name.c_str()); },
                           SESqlErrorId::DynParamNotAllowed, {c.name});
        } else {
            EXPECT_NO_THROW(AESemantics::CheckNoDynamicParameters(parsed.clause, name.c_str()));
        }
    }
}

TEST(AESemantics, SortableTypesAndSetOperationColumns) {
    Testing::TypedValue lob(SQL_LONGVARBINARY, 100);
    Testing::TypedValue text(SQL_LONGVARCHAR, 100);
    ExpectSqlError([&] { AESemantics::CheckSortableType(lob); }, SESqlErrorId::LOBInOrderByOrGroupBy, {});
    EXPECT_NO_THROW(AESemantics::CheckSortableType(text));

    auto two = Testing::MakeTableNode(u"t", {u"a", u"b"});
    auto three = Testing::MakeTableNode(u"u", {u"a", u"b", u"c"});
    auto otherTwo = Testing::MakeTableNode(u"v", {u"x", u"y"});
    ExpectSqlError([&] { AESemantics::CheckSetOperationColumns(*two, *three, u"UNION"); },
                   SESqlErrorId::InvalidNumberColumnsSet, {"UNION"});
    EXPECT_NO_THROW(AESemantics::CheckSetOperationColumns(*two, *otherTwo, u"UNION"));
}

TEST(AESemantics, AggregatesAndSubqueriesAreFound) {
    EXPECT_FALSE(AESemantics::ContainsAggregateOrSubQuery(nullptr));
    Testing::TypedValue plain(SQL_INTEGER);
    EXPECT_FALSE(AESemantics::ContainsAggregateOrSubQuery(&plain));
    AEValueSubQuery subquery(
        Support::AutoPtr<AERelationalExpr>(Testing::MakeTableNode(u"t", {u"a"}).release()), false);
    EXPECT_TRUE(AESemantics::ContainsAggregateOrSubQuery(&subquery));

    // Each kind is found below the root, and a column there is not mistaken for one.
    const std::pair<AENodeType, bool> kinds[] = {
        {AE_NT_AGGR_FUNCTION, true},  {AE_NT_COUNT_STAR_AGGR_FUNCTION, true},
        {AE_NT_VALUE_SUBQUERY, true}, {AE_NT_SUBQUERY, true},
        {AE_NT_COLUMN, false},
    };
    for (const auto& [kind, found] : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        AERename named(
            Support::SharedPtr<AEValueExpr>(new Testing::TypedValue(SQL_INTEGER, 0, -1, -1, false, kind)),
            u"r");
        EXPECT_EQ(AESemantics::ContainsAggregateOrSubQuery(&named), found);
    }
}

using Value = Support::SharedPtr<AEValueExpr>;

Value Typed(int16_t sqlType, AENodeType nodeType = AE_NT_COLUMN) {
    return Value(new Testing::TypedValue(sqlType, 0, -1, -1, false, nodeType));
}

TEST(AESemantics, OrderByItems) {
    auto table = Testing::MakeTableNode(u"t", {u"a", u"b"});
    AEValueList selectList;
    Value unsortable = Typed(SQL_INTEGER);
    unsortable->SetName(u"c");
    unsortable->GetColumnMetadata()->m_isSortable = false;
    selectList.AddNode(Testing::MakeColumnRef(table.get(), 0));
    selectList.AddNode(unsortable);
    const auto check = [&](Value item) { AESemantics::CheckOrderByExpression(selectList, item); };
    const auto literal = [](int32_t kind, const char16_t* text) {
        return Value(new AELiteral(kind, text, false, true));
    };

    EXPECT_NO_THROW(check(literal(9, u"1")));
    EXPECT_NO_THROW(check(literal(9, u"5")));
    EXPECT_NO_THROW(check(Testing::MakeColumnRef(table.get(), 1)));
    ExpectSqlError([&] { check(literal(9, u"0")); }, SESqlErrorId::OrderByPositionNumberOutOfRange, {});
    ExpectSqlError([&] { check(literal(9, u"2")); }, SESqlErrorId::InvalidOrderByColumn, {"c"});
    ExpectSqlError([&] { check(literal(2, u"abc")); }, SESqlErrorId::ConstantOrderByExpression, {});
    EXPECT_NO_THROW(check(Typed(SQL_INTEGER, AE_NT_COUNT_STAR_AGGR_FUNCTION)));
    ExpectSqlError([&] { check(Typed(SQL_INTEGER, AE_NT_PARAMETER)); },
                   SESqlErrorId::InvalidOrderByExpression, {});
}

TEST(AESemantics, GroupingClassification) {
    auto table = Testing::MakeTableNode(u"t", {u"x", u"y"});
    AEQueryScope* scope = Testing::TestScope();
    AEColumn* column = nullptr;
    const auto classify = [&](std::vector<Value> values) {
        AEValueList list;
        for (Value& v : values) {
            list.AddNode(v);
        }
        column = nullptr;
        return AESemantics::CheckGroupingColumn(&list, scope, column);
    };
    const Value aggregate = Typed(SQL_INTEGER, AE_NT_AGGR_FUNCTION);
    const Value countStar = Typed(SQL_INTEGER, AE_NT_COUNT_STAR_AGGR_FUNCTION);
    EXPECT_EQ(classify({aggregate, countStar}), 1);
    EXPECT_EQ(classify({Value(new AELiteral(9, u"1", false, true))}), 0);
    EXPECT_EQ(classify({Testing::MakeColumnRef(table.get(), 0)}), -1);
    EXPECT_EQ(AESemantics::CheckGroupingColumn(Testing::MakeColumnRef(table.get(), 0).Get(), nullptr, column),
              0);
    ExpectSqlError(
        [&] {
            classify({Testing::MakeColumnRef(table.get(), 0), Typed(SQL_INTEGER, AE_NT_AGGR_FUNCTION)});
        },
        SESqlErrorId::NonGroupingColInSelList, {"x"});
    EXPECT_EQ(AESemantics::FindQueryScope(Testing::MakeColumnRef(table.get(), 1).Get(), true), scope);
    EXPECT_EQ(AESemantics::FindQueryScope(aggregate.Get(), true), nullptr);
    AEProxyColumn proxy(Testing::MakeColumnRef(table.get(), 0), scope, nullptr, 0);
    EXPECT_EQ(AESemantics::FindQueryScope(&proxy, true), scope);
    Testing::ExpectInvalidArgument([] { AESemantics::FindQueryScope(nullptr, true); });
}

TEST(AESemantics, ScalarSubqueriesYieldOneColumn) {
    const auto subquery = [](std::initializer_list<const char16_t*> columns) {
        return AEValueSubQuery(
            Support::AutoPtr<AERelationalExpr>(Testing::MakeTableNode(u"t", columns).release()), false);
    };
    AEValueSubQuery one = subquery({u"a"});
    AEValueSubQuery two = subquery({u"a", u"b"});
    EXPECT_NO_THROW(AESemantics::CheckSubQueryColumnCount(&one));
    ExpectSqlError([&] { AESemantics::CheckSubQueryColumnCount(&two); }, SESqlErrorId::MultiExprsInSubQuery,
                   {});
    Testing::TypedValue other(SQL_INTEGER);
    Testing::ExpectInvalidArgument([&] { AESemantics::CheckSubQueryColumnCount(&other); });
}

}  // namespace
}  // namespace Orvex::SQLEngine
