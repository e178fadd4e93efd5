#include "SQLEngine/AETree/AESemantics.h"

#include <sqlext.h>

#include <string>

#include <gtest/gtest.h>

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
        const Support::orvex_wstring name(c.name);
        if (c.refused) {
            ExpectSqlError([&] { AESemantics::CheckNoDynamicParameters(parsed.clause, name); },
                           SESqlErrorId::DynParamNotAllowed, {c.name});
        } else {
            EXPECT_NO_THROW(AESemantics::CheckNoDynamicParameters(parsed.clause, name));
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
}

}  // namespace
}  // namespace Orvex::SQLEngine
