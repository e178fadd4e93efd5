// The statement dispatch and the builder frame: which roots build and which are refused, independent
// builds, the parse tree left as it was, parameters one per marker, and statements as deep as the
// parser accepts built on a thread with a small stack.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AEProcessor/AEBuilder/Statement/AEStatementBuilder.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "Support/TypedDataWrapper/SqlTypeMetadata.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderTestSupport.h"
#include "tests/SQLEngine/AETree/SmallStack.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::orvex_wstring;
using Testing::BuilderEngine;

class StatementBuilder : public testing::Test {
protected:
    void SetUp() override {
        m_engine.AddTable(u"t", {{u"a"}, {u"b"}, {u"c", DSI::Testing::kVarChar}});
        m_engine.AddTable(u"u", {{u"x"}});
        // The builders reach the statement's context through the engine, which Prepare gives it.
        m_engine.Prepare("SELECT 1");
    }

    AutoPtr<PSRootParseNode> Parse(const std::string& sql) {
        return DSIExtSqlDataEngine::ParseStatement(
            &m_engine.Test().Connection(),
            orvex_wstring(sql.data(), static_cast<int32_t>(sql.size()), Support::ENC_UTF8), false);
    }

    BuilderEngine m_engine;
};

TEST_F(StatementBuilder, RootsThatAreNoStatementAreRefused) {
    AEStatementBuilder builder(&m_engine.Engine());
    PSNonTerminalParseNode where(PS_NT_WHERE_CLAUSE);
    PSNonTerminalParseNode grant(PS_NT_GRANT_STATEMENT);
    PSNonTerminalParseNode view(PS_NT_CREATE_VIEW_STATEMENT);
    PSIdentifierParseNode identifier(orvex_wstring(u"t"));
    const struct {
        const char* name;
        PSParseNode* root;
        const char* error;
    } cases[] = {
        {"non-terminal of a clause", &where, "InvalidParseTree | AEBuilder\\Statement\\AEStatementBuilder"},
        {"identifier", &identifier, "InvalidParseTree | AEBuilder\\AEParseTreeVisitor"},
        {"GRANT", &grant,
         "InvalidOperation | VisitNonTerminalParseNode | AEBuilder\\Statement\\AEStatementBuilder"},
        {"CREATE VIEW", &view,
         "InvalidOperation | VisitNonTerminalParseNode | AEBuilder\\Statement\\AEStatementBuilder"},
        {"no node", nullptr, "InvalidArgument | AEBuilder\\AEBuilderBaseT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = Testing::ErrorTextOf([&] { builder.Build(c.root); });
        // The line number that closes the text is the source's own.
        EXPECT_EQ(error.substr(0, error.rfind(" | ")), c.error);
    }
    Testing::ExpectInvalidArgument([] { AEStatementBuilder(nullptr); });
}

TEST_F(StatementBuilder, EachBuildHandsOverAnIndependentStatement) {
    AutoPtr<PSRootParseNode> query = Parse("SELECT a FROM t");
    AutoPtr<PSRootParseNode> other = Parse("SELECT x FROM u");
    AEStatementBuilder builder(&m_engine.Engine());
    AutoPtr<AEStatement> first = builder.Build(query->GetRoot());
    AutoPtr<AEStatement> second = builder.Build(other->GetRoot());
    EXPECT_EQ(Testing::CompactAETreeText(first.get()),
              "AEQuery(AEProject(AETable: db.t, AEValueList(AEColumn: db.t.a)))");
    EXPECT_EQ(Testing::CompactAETreeText(second.get()),
              "AEQuery(AEProject(AETable: db.u, AEValueList(AEColumn: db.u.x)))");
}

TEST_F(StatementBuilder, TheParseTreeIsOnlyRead) {
    const char* statements[] = {
        "SELECT a, COUNT(*) FROM t WHERE b BETWEEN 1 AND ? GROUP BY 1 HAVING COUNT(*) > 1 ORDER BY 2 DESC",
        "SELECT COALESCE(a, b, 0), NULLIF(c, 'x'), CASE WHEN a > 0 THEN 1 ELSE 2 END FROM t",
        "SELECT TOP 2 * FROM t JOIN u ON a = x WHERE EXISTS (SELECT 1 FROM u WHERE x = b) ORDER BY a",
        "SELECT a FROM t UNION SELECT x FROM u ORDER BY 1",
        "INSERT INTO t (a, b) VALUES (?, ?)",
        "UPDATE t SET a = a + 1 WHERE b IN (SELECT x FROM u)",
        "DELETE FROM t WHERE a < 10",
        "SELECT nosuch FROM t",
    };
    for (const char* sql : statements) {
        SCOPED_TRACE(sql);
        // A fresh context per statement, as each Prepare makes one: parameters belong to their tree.
        m_engine.Prepare("SELECT 1");
        AutoPtr<PSRootParseNode> root = Parse(sql);
        const std::string before = Testing::CompactTreeText(root->GetRoot());
        Testing::ErrorTextOf(
            [&] { DSIExtSqlDataEngine::BuildAEStatement(root->GetRoot(), &m_engine.Engine()); });
        EXPECT_EQ(Testing::CompactTreeText(root->GetRoot()), before);
    }
}

// Every marker in the tree, in pre-order.
std::vector<AEParameter*> MarkersOf(AENode* root) {
    std::vector<AEParameter*> markers;
    for (AETreeWalker walker(root); walker.HasMore();) {
        AENode* node = walker.GetNext();
        if (node->GetNodeType() == AE_NT_PARAMETER) {
            markers.push_back(static_cast<AEParameter*>(node));
        }
    }
    return markers;
}

TEST_F(StatementBuilder, ParametersAreOnePerMarkerAndEveryCopyIsKnown) {
    const struct {
        const char* sql;
        std::vector<int16_t> describedTypes;  // one record per marker, by number
        size_t copies;                        // marker nodes in the tree
        uint16_t firstInTree;                 // the number of the marker met first in pre-order
    } cases[] = {
        {"SELECT a FROM t WHERE ? BETWEEN a AND b", {DSI::Testing::kInteger}, 2, 1},
        // WHERE is built before the select list, yet value 1 is the select list's marker.
        {"SELECT a + ? FROM t WHERE c = ?", {DSI::Testing::kInteger, DSI::Testing::kVarChar}, 2, 2},
        // The inner difference is made before its parent: the marker takes the type of the literal's
        // kind, a whole number of any size.
        {"SELECT a FROM t WHERE a = ? - 65535 + 3", {DSI::Testing::kBigInt}, 1, 1},
        // The rewrites copy the marker: every copy receives the value and all describe one type.
        {"SELECT COALESCE(?, c) FROM t", {DSI::Testing::kVarChar}, 2, 1},
        // A small literal is SMALLINT, but the marker compared with it holds any whole number.
        {"SELECT NULLIF(?, 1) FROM t", {DSI::Testing::kBigInt}, 2, 1},
        // A marker under a sign in arithmetic is typed from the other operand, as a bare one is.
        {"SELECT -? + a FROM t", {DSI::Testing::kInteger}, 1, 1},
        {"SELECT c FROM t WHERE b * -(-?) > 1", {DSI::Testing::kInteger}, 1, 1},
        {"SELECT -? - ? FROM t", {DSI::Testing::kInteger, DSI::Testing::kInteger}, 2, 1},
        {"SELECT ? AS x, -? AS y FROM t", {DSI::Testing::kInteger, DSI::Testing::kInteger}, 2, 1},
        // Under a sign a marker is a number, whatever text it meets.
        {"SELECT a FROM t WHERE c = -?", {DSI::Testing::kInteger}, 1, 1},
        {"SELECT a FROM t WHERE -? = c", {DSI::Testing::kInteger}, 1, 1},
        {"SELECT a FROM t WHERE c IN (-?, 'x')", {DSI::Testing::kInteger}, 1, 1},
        // An inserted marker takes its target column's type: the listed one, else the table's in order.
        {"INSERT INTO t (c, a) VALUES (?, ?)", {DSI::Testing::kVarChar, DSI::Testing::kInteger}, 2, 1},
        {"INSERT INTO t VALUES (?, ?, ?)",
         {DSI::Testing::kInteger, DSI::Testing::kInteger, DSI::Testing::kVarChar},
         3,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        AEStatement* statement = nullptr;
        ASSERT_EQ(Testing::ErrorTextOf([&] { statement = m_engine.Prepare(c.sql); }), "no error");
        DSIExtDataEngineContext* context = m_engine.Context();
        std::vector<int16_t> types;
        uint16_t expectedNumber = 1;
        for (AEParameter* parameter : context->GetParameters()) {
            EXPECT_EQ(parameter->GetParameterIndex(), expectedNumber++);
            types.push_back(parameter->GetMetadata()->GetSqlType());
        }
        EXPECT_EQ(types, c.describedTypes);
        const std::vector<AEParameter*> markers = MarkersOf(statement);
        ASSERT_EQ(markers.size(), c.copies);
        EXPECT_EQ(markers.front()->GetParameterIndex(), c.firstInTree);
        const std::vector<AEParameter*>& all = context->GetAllParameters();
        for (AEParameter* marker : markers) {
            EXPECT_NE(std::find(all.begin(), all.end(), marker), all.end());
        }
    }
}

// Text joined to a number is refused by the type rules, also when the number is a signed marker.
TEST_F(StatementBuilder, ASignedMarkerIsNoText) {
    EXPECT_EQ(m_engine.Build("SELECT c || -? FROM t"),
              "IncompatibleBinaryOperandTypes | SQL_VARCHAR | SQL_INTEGER | binary plus");
}

// A failed build frees the markers it registered: the context keeps none of them.
TEST_F(StatementBuilder, AFailedBuildLeavesNoParameters) {
    const char* failing[] = {"SELECT ?, nosuch FROM t WHERE a = ?",
                             "SELECT a FROM t WHERE b = ? AND ? = a + SUM(?)"};
    for (const char* sql : failing) {
        SCOPED_TRACE(sql);
        m_engine.Prepare("SELECT a + ? FROM t WHERE c = ?");
        EXPECT_NE(Testing::ErrorTextOf([&] { m_engine.Prepare(sql); }), "no error");
        EXPECT_TRUE(m_engine.Context()->GetAllParameters().empty());
        EXPECT_TRUE(m_engine.Context()->GetParameters().empty());
    }
}

std::string RepeatText(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += text;
    }
    return out;
}

// count joins, each ON condition naming a column of its own table and of the one before.
std::string JoinChain(int count) {
    std::string sql = "SELECT j0.a FROM t AS j0";
    for (int i = 1; i <= count; ++i) {
        const std::string alias = "j" + std::to_string(i);
        sql += " INNER JOIN t AS " + alias + " ON " + alias + ".a = j" + std::to_string(i - 1) + ".b";
    }
    return sql;
}

TEST_F(StatementBuilder, StatementsAsDeepAsTheParserTakesBuildOnASmallStack) {
    // Far beyond what one stack holds, as long chains parse without limit; nesting as deep as the
    // parser's own stacks allow.
    const int chain = 20000;
    const std::string statements[] = {
        "SELECT 1" + RepeatText(" + 1", chain),
        "SELECT (SELECT x" + RepeatText(" + a", chain) + " FROM u) FROM t",
        "SELECT a FROM t WHERE a IN (" + RepeatText("SELECT x FROM u WHERE x IN (", 200) + "SELECT 1" +
            RepeatText(")", 201),
        "SELECT " + RepeatText("CASE WHEN a = 1 THEN ", 200) + "1" + RepeatText(" END", 200) + " FROM t",
        // Conditions of a nested block and of HAVING are walked again once built.
        "SELECT a FROM t WHERE EXISTS (SELECT x FROM u WHERE x = a" + RepeatText(" AND x = a", chain) + ")",
        "SELECT a FROM t WHERE EXISTS (SELECT x FROM u WHERE x = a" + RepeatText(" OR NOT x = b", chain) +
            ")",
        "SELECT a FROM t GROUP BY a HAVING COUNT(*) > 1" + RepeatText(" AND a > 1", chain),
        // The select list's item is compared with the grouping expression, in either operand order.
        "SELECT a" + RepeatText(" + b", 5000) + " FROM t GROUP BY a" + RepeatText(" + b", 5000),
        "SELECT a" + RepeatText(" * b", 5000) + " FROM t GROUP BY a" + RepeatText(" * b", 5000),
        JoinChain(3000),
    };
    for (const std::string& sql : statements) {
        SCOPED_TRACE(sql.substr(0, 60));
        // The tree's text would be as long as the square of its depth: only the statement is checked.
        std::string result;
        Testing::RunOnSmallStack([&] {
            result = Testing::ErrorTextOf([&] {
                AEStatement* statement = m_engine.Prepare(sql);
                EXPECT_EQ(statement->GetNodeType(), AE_NT_QUERY);
            });
        });
        EXPECT_EQ(result, "no error");
    }
}

// The checks an INSERT or a SET list runs once built walk the whole statement: deep values, a long
// VALUES list and a deep query source all stay within a small stack.
TEST_F(StatementBuilder, ChangesAsDeepAsTheParserTakesBuildOnASmallStack) {
    const int chain = 20000;
    struct DeepChange {
        std::string sql;
        AENodeType type;
    };
    const DeepChange changes[] = {
        {"INSERT INTO t (a, b) VALUES (1" + RepeatText(" + 1", chain) + ", ?)", AE_NT_INSERT},
        {"INSERT INTO t (a) VALUES (1)" + RepeatText(", (1)", chain), AE_NT_INSERT},
        {"INSERT INTO t (a) SELECT x FROM u WHERE x = 1" + RepeatText(" OR x = 1", chain), AE_NT_INSERT},
        {"UPDATE t SET a = a" + RepeatText(" + 1", chain) + ", b = ? WHERE a = 1" +
             RepeatText(" AND b = 1", chain),
         AE_NT_SEARCHED_UPDATE},
    };
    for (const DeepChange& change : changes) {
        SCOPED_TRACE(change.sql.substr(0, 60));
        std::string result;
        Testing::RunOnSmallStack([&] {
            result = Testing::ErrorTextOf([&] {
                AEStatement* statement = m_engine.Prepare(change.sql);
                EXPECT_EQ(statement->GetNodeType(), change.type);
            });
        });
        EXPECT_EQ(result, "no error");
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
