// Set operations and VALUES lists from SQL text.
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Relational/AESetOperation.h"
#include "SQLEngine/AETree/Relational/AESubQuery.h"

#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderSubtreeSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Testing::BuilderEngine;
using Testing::SubtreeCase;

class SetOperationBuilder : public testing::Test {
protected:
    void SetUp() override {
        m_engine.AddTable(u"t", {{u"a"}, {u"b"}});
        m_engine.AddTable(u"u", {{u"x"}, {u"y", DSI::Testing::kTypeDate}});
    }

    BuilderEngine m_engine;
};

TEST_F(SetOperationBuilder, SetOperations) {
    const SubtreeCase cases[] = {
        {"SELECT a FROM t UNION ALL SELECT x FROM u",
         "AEQuery(AEUnion(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a)), AEProject(AETable: db.u, "
         "AEValueList(AEColumn: db.u.x))))"},
        {"SELECT a FROM t UNION SELECT x FROM u",
         "AEQuery(AEUnion(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a)), AEProject(AETable: db.u, "
         "AEValueList(AEColumn: db.u.x))))"},
        {"SELECT a FROM t EXCEPT SELECT x FROM u",
         "AEQuery(AEExcept(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a)), AEProject(AETable: db.u, "
         "AEValueList(AEColumn: db.u.x))))"},
        {"SELECT a FROM t UNION SELECT x FROM u EXCEPT SELECT b FROM t",
         "AEQuery(AEExcept(AEUnion(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a)), "
         "AEProject(AETable: db.u, AEValueList(AEColumn: db.u.x))), AEProject(AETable: db.t, "
         "AEValueList(AEColumn: db.t.b))))"},
        {"SELECT a, b FROM t EXCEPT SELECT x FROM u", "InvalidNumberColumnsSet | EXCEPT"},
        {"SELECT a FROM t UNION SELECT y FROM u",
         "IncompatibleSetColumnTypes | UNION | SQL_INTEGER | SQL_TYPE_DATE"},
    };
    Testing::ExpectSubtrees(m_engine, AE_NT_QUERY, cases);
}

// The tree log shows no ALL flag, so it is read from the nodes: outermost operation first.
TEST_F(SetOperationBuilder, AllFlags) {
    struct AllFlagCase {
        const char* sql;
        std::vector<bool> flags;
    };
    const AllFlagCase cases[] = {
        {"SELECT a FROM t UNION ALL SELECT x FROM u", {true}},
        {"SELECT a FROM t UNION SELECT x FROM u", {false}},
        {"SELECT a FROM t EXCEPT ALL SELECT x FROM u", {true}},
        {"SELECT a FROM t EXCEPT SELECT x FROM u UNION ALL SELECT b FROM t", {true, false}},
        {"SELECT a FROM t UNION VALUES (1), (2)", {false, true}},
    };
    for (const AllFlagCase& c : cases) {
        SCOPED_TRACE(c.sql);
        std::vector<bool> flags;
        for (AETreeWalker walker(m_engine.Prepare(c.sql)); walker.HasMore();) {
            AENode* node = walker.GetNext();
            if (node->GetNodeType() == AE_NT_UNION || node->GetNodeType() == AE_NT_EXCEPT) {
                flags.push_back(static_cast<AESetOperation*>(node->GetAsRelationalExpr())->IsAllOptPresent());
            }
        }
        EXPECT_EQ(flags, c.flags);
    }
}

TEST_F(SetOperationBuilder, CorrelatedOperandMakesTheSetOperationCorrelated) {
    const SubtreeCase cases[] = {
        {"SELECT a FROM t WHERE EXISTS (SELECT x FROM u WHERE x = a UNION SELECT b FROM t)",
         "AESubQuery: (AEUnion(AEProject(AESelect(AETable: db.u, AEComparison: EQ(AEValueList(AEColumn: "
         "db.u.x), AEValueList(AEColumn: db.t.a))), AEValueList(AEColumn: db.u.x)), AEProject(AETable: db.t, "
         "AEValueList(AEColumn: db.t.b))))"},
    };
    Testing::ExpectSubtrees(m_engine, AE_NT_SUBQUERY, cases);
    const AENode* subquery = AEUtils::FindFirstNodeOfType(m_engine.Prepare(cases[0].sql), AE_NT_SUBQUERY);
    ASSERT_NE(subquery, nullptr);
    EXPECT_TRUE(static_cast<const AESubQuery*>(subquery->GetAsRelationalExpr())->IsCorrelated());
}

TEST_F(SetOperationBuilder, ValuesLists) {
    const SubtreeCase cases[] = {
        {"SELECT a FROM t UNION VALUES (1), (2), (3)",
         "AEQuery(AEUnion(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a)), "
         "AEUnion(AEUnion(AETableConstructor(AEValueList(AELiteral: 1; Unsigned Integer Literal)), "
         "AETableConstructor(AEValueList(AELiteral: 2; Unsigned Integer Literal))), "
         "AETableConstructor(AEValueList(AELiteral: 3; Unsigned Integer Literal)))))"},
        {"SELECT a FROM t UNION VALUES (1), (2, 3)", "InvalidNumberColumnsSet | VALUES"},
    };
    Testing::ExpectSubtrees(m_engine, AE_NT_QUERY, cases);
}

}  // namespace
}  // namespace Orvex::SQLEngine
