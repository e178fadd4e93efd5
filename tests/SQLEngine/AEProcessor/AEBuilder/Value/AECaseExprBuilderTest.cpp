// CASE, NULLIF and COALESCE from SQL text; the last two become searched CASE expressions.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "SQLEngine/AETree/Relational/AENamedRelationalExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderSubtreeSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::BuilderEngine;
using Testing::SubtreeCase;

class CaseExprBuilder : public testing::Test {
protected:
    void SetUp() override {
        m_engine.AddTable(u"t", {{u"a"}, {u"b"}, {u"c"}, {u"s", DSI::Testing::kVarChar}});
    }

    BuilderEngine m_engine;
};

TEST_F(CaseExprBuilder, CaseForms) {
    const SubtreeCase cases[] = {
        {"SELECT CASE a WHEN 1 THEN 'x' END FROM t",
         "AEProject(AETable: db.t, AEValueList(AERename: EXPR_1(AESimpleCase(AEColumn: db.t.a, "
         "AEValueList(AESimpleWhenClause(AELiteral: 1; Unsigned Integer Literal, AELiteral: x; Character "
         "String Literal))))))"},
        {"SELECT CASE a WHEN 1 THEN 'x' WHEN 2 THEN 'y' ELSE 'z' END FROM t",
         "AEProject(AETable: db.t, AEValueList(AERename: EXPR_1(AESimpleCase(AEColumn: db.t.a, "
         "AEValueList(AESimpleWhenClause(AELiteral: 1; Unsigned Integer Literal, AELiteral: x; Character "
         "String Literal), AESimpleWhenClause(AELiteral: 2; Unsigned Integer Literal, AELiteral: y; "
         "Character String Literal)), AELiteral: z; Character String Literal))))"},
        {"SELECT CASE WHEN a > 1 THEN 'x' ELSE 'y' END FROM t",
         "AEProject(AETable: db.t, AEValueList(AERename: "
         "EXPR_1(AESearchedCase(AEValueList(AESearchedWhenClause(AEComparison: GT(AEValueList(AEColumn: "
         "db.t.a), AEValueList(AELiteral: 1; Unsigned Integer Literal)), AELiteral: x; Character String "
         "Literal)), AELiteral: y; Character String Literal))))"},
        {"SELECT NULLIF(a, b) FROM t",
         "AEProject(AETable: db.t, AEValueList(AERename: "
         "EXPR_1(AESearchedCase(AEValueList(AESearchedWhenClause(AEComparison: EQ(AEValueList(AEColumn: "
         "db.t.a), AEValueList(AEColumn: db.t.b)), AENull)), AEColumn: db.t.a))))"},
        {"SELECT COALESCE(a, b, c) FROM t",
         "AEProject(AETable: db.t, AEValueList(AERename: "
         "EXPR_1(AESearchedCase(AEValueList(AESearchedWhenClause(AENot(AENullPredicate(AEValueList(AEColumn: "
         "db.t.a))), AEColumn: db.t.a), AESearchedWhenClause(AENot(AENullPredicate(AEValueList(AEColumn: "
         "db.t.b))), AEColumn: db.t.b), AESearchedWhenClause(AENot(AENullPredicate(AEValueList(AEColumn: "
         "db.t.c))), AEColumn: db.t.c))))))"},
        {"SELECT CASE WHEN a > 1 THEN 'x' ELSE 1 END FROM t",
         "IncompatibleBinaryOperandTypes | SQL_CHAR | SQL_SMALLINT | union"},
        {"SELECT COALESCE(a, s, 0) FROM t",
         "IncompatibleBinaryOperandTypes | SQL_INTEGER | SQL_VARCHAR | union"},
        {"SELECT COALESCE(s, a, 0) FROM t",
         "IncompatibleBinaryOperandTypes | SQL_VARCHAR | SQL_INTEGER | union"},
    };
    Testing::ExpectSubtrees(m_engine, AE_NT_PROJECT, cases);
}

// NULLIF compares a copy of its first argument and returns another: the tree never shares a node.
TEST_F(CaseExprBuilder, NullIfBuildsItsFirstArgumentTwice) {
    AENode* found =
        AEUtils::FindFirstNodeOfType(m_engine.Prepare("SELECT NULLIF(a, b) FROM t"), AE_NT_SEARCHED_CASE);
    ASSERT_NE(found, nullptr);
    AENode* whenList = found->GetChild(0);
    AENode* compared = whenList->GetChild(0)->GetChild(0)->GetChild(0)->GetChild(0);
    AENode* returned = found->GetChild(1);
    EXPECT_NE(compared, returned);
    EXPECT_TRUE(compared->IsEqual(returned));
}

// Each argument that NULLIF or COALESCE uses twice appears as two nodes, the second a copy of the first
// or built again: equal, not shared, and a column's copy registered with its relation like the first.
TEST_F(CaseExprBuilder, RewriteUsesArgumentsTwiceAsEqualNodes) {
    m_engine.AddTable(u"u", {{u"x"}, {u"y", DSI::Testing::kVarChar}});
    struct TwiceCase {
        const char* sql;
        size_t pairs;
    };
    const TwiceCase cases[] = {
        {"SELECT COALESCE(a, c, 0) FROM t", 3},
        {"SELECT NULLIF(c, 0) FROM t", 1},
        {"SELECT NULLIF(0, c) FROM t", 1},
        {"SELECT NULLIF('x', s) FROM t", 1},
        {"SELECT COALESCE(-a, b + 1, 2.5) FROM t", 3},
        {"SELECT COALESCE(u.x, 1) FROM t LEFT OUTER JOIN u ON t.a = u.x", 2},
        {"SELECT a FROM t WHERE EXISTS (SELECT 1 FROM u WHERE COALESCE(t.b, u.x) = 1)", 2},
    };
    for (const TwiceCase& c : cases) {
        SCOPED_TRACE(c.sql);
        AENode* found = AEUtils::FindFirstNodeOfType(m_engine.Prepare(c.sql), AE_NT_SEARCHED_CASE);
        ASSERT_NE(found, nullptr);
        std::vector<std::pair<AENode*, AENode*>> pairs;
        AENode* whenList = found->GetChild(0);
        for (uint64_t i = 0; i < whenList->GetNumChildren(); ++i) {
            AENode* condition = whenList->GetChild(i)->GetChild(0);
            if (condition->GetNodeType() == AE_NT_NOT) {
                pairs.emplace_back(condition->GetChild(0)->GetChild(0)->GetChild(0),
                                   whenList->GetChild(i)->GetChild(1));
            } else {
                pairs.emplace_back(condition->GetChild(0)->GetChild(0), found->GetChild(1));
            }
        }
        ASSERT_EQ(pairs.size(), c.pairs);
        for (const auto& [first, second] : pairs) {
            EXPECT_NE(first, second);
            EXPECT_TRUE(first->IsEqual(second));
            EXPECT_EQ(Testing::CompactAETreeText(first), Testing::CompactAETreeText(second));
            if (first->GetNodeType() != AE_NT_COLUMN) {
                continue;
            }
            AEColumn* firstColumn = first->GetAsValueExpr()->GetAsColumn();
            AEColumn* secondColumn = second->GetAsValueExpr()->GetAsColumn();
            EXPECT_EQ(firstColumn->IsOuterReference(), secondColumn->IsOuterReference());
            EXPECT_EQ(firstColumn->GetQueryScope(), secondColumn->GetQueryScope());
            const auto& references = secondColumn->GetNamedRelationalExpr()->GetColumnReferences();
            for (AEColumn* column : {firstColumn, secondColumn}) {
                EXPECT_EQ(std::count_if(references.begin(), references.end(),
                                        [column](const auto& held) { return held.Get() == column; }),
                          1);
            }
        }
    }
}

// Rewrites build a marker more than once: the statement still has one parameter per marker, typed from
// its surroundings, and every copy stays registered so that each receives the bound value.
TEST_F(CaseExprBuilder, RewrittenMarkersCountOnce) {
    struct MarkerCase {
        const char* sql;
        size_t copies;
        int16_t sqlType;
    };
    const MarkerCase cases[] = {
        {"SELECT COALESCE(?, s) FROM t", 2, DSI::Testing::kVarChar},
        {"SELECT NULLIF(?, a) FROM t", 2, DSI::Testing::kInteger},
        {"SELECT NULLIF(?, s) FROM t", 2, DSI::Testing::kVarChar},
        {"SELECT a FROM t WHERE ? BETWEEN b AND c", 2, DSI::Testing::kInteger},
        {"SELECT COALESCE(a, ?, ?) FROM t", 4, DSI::Testing::kInteger},
    };
    for (const MarkerCase& c : cases) {
        SCOPED_TRACE(c.sql);
        m_engine.Prepare(c.sql);
        DSIExtDataEngineContext* context = m_engine.Context();
        EXPECT_EQ(context->GetAllParameters().size(), c.copies);
        for (AEParameter* parameter : context->GetAllParameters()) {
            EXPECT_EQ(parameter->GetMetadata()->GetSqlType(), c.sqlType);
        }
    }
}

// A simple CASE whose operand and WHEN values are all markers has nothing to type the comparison from:
// the build fails with an SQL error, never by reading a type that does not exist.
TEST_F(CaseExprBuilder, MarkerOnlySimpleCaseIsRefused) {
    const char* statements[] = {
        "SELECT CASE ? WHEN ? THEN a END FROM t",
        "SELECT CASE ? WHEN ? THEN a WHEN ? THEN b ELSE c END FROM t",
        "SELECT CASE -? WHEN ? THEN a END FROM t",
        "SELECT CASE - -? WHEN ? THEN a END FROM t",
        "SELECT CASE -(-?) WHEN +? THEN a END FROM t",
        "SELECT CASE ? WHEN - - -? THEN a WHEN ? THEN b END FROM t",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(m_engine.Build(sql), "DynParamNotAllowed | CASE");
    }
    // One typed WHEN value is enough to type the operand and the other markers.
    m_engine.Prepare("SELECT CASE ? WHEN ? THEN a WHEN 'x' THEN b END FROM t");
    for (AEParameter* parameter : m_engine.Context()->GetAllParameters()) {
        EXPECT_EQ(parameter->GetMetadata()->GetSqlType(), DSI::Testing::kChar);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
