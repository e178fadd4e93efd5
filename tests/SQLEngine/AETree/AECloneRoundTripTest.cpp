// Cloning whole statements built from SQL text: the clone dumps as its original does, every column
// reference of the clone points into the clone, and the clone still reads after the original is gone.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "DSI/DSIResults.h"
#include "DSI/DSIRowCountResult.h"
#include "DSI/IColumn.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AEQueryOperation.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/DSIExt/DSIExtProcedure.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/BuilderTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;

// A procedure of catalog "db" that declares no parameter list.
class RoundTripProcedure : public DSIExtProcedure {
public:
    RoundTripProcedure() : DSIExtProcedure(u"db", u"", u"proc") {
        m_results.AddResult(AutoPtr<DSI::IResult>(new DSI::DSIRowCountResult(-1)));
    }
    void Execute(const std::vector<DSIExtParameterValue*>&) override {}
    const std::vector<AutoPtr<DSIExtParameterDescription>>* GetParameters() override { return nullptr; }

protected:
    DSI::IResults* CreateResults() override { return &m_results; }

private:
    DSI::DSIResults m_results;
};

std::set<const AENode*> RoundTripNodesOf(AENode* root) {
    std::set<const AENode*> nodes;
    for (AETreeWalker walker(root); walker.HasMore();) {
        nodes.insert(walker.GetNext());
    }
    return nodes;
}

void ReadColumn(DSI::IColumn& column, std::string& out) {
    Support::orvex_wstring name;
    column.GetName(name);
    const Support::SqlTypeMetadata& type = *column.GetMetadata();
    out += name.IsNull() ? std::string("-") : Testing::Utf8(name);
    out += ':' + std::to_string(type.GetSqlType()) + '(' + std::to_string(type.GetPrecision()) + ',' +
           std::to_string(type.GetScale()) + ')' + std::to_string(column.GetColumnSize()) + '/' +
           std::to_string(column.IsNullable()) + ' ';
}

// Reads every node of the tree, with the names and types of every value and every relation's
// columns: under the address sanitizer a clone that still leans on its original fails here.
std::string ReadEveryNode(AENode* root) {
    std::string text;
    for (AETreeWalker walker(root); walker.HasMore();) {
        AENode* node = walker.GetNext();
        text += Testing::Utf8(node->GetLogString()) + ' ';
        if (node->IsValueExpr()) {
            ReadColumn(*node->GetAsValueExpr(), text);
        }
        // The test procedure declares no result set, so it has no columns to read.
        if (node->IsQueryOperation() && node->GetNodeType() != AE_NT_PROCEDURE) {
            AEQueryOperation* operation = node->GetAsQueryOperation();
            for (uint16_t i = 0; i < operation->GetColumnCount(); ++i) {
                ReadColumn(*operation->GetColumn(i), text);
            }
        }
    }
    return text;
}

// Every column and proxy column of the tree refers to a relation of the tree itself; returns how many
// references were checked.
int ExpectRoundTripReferencesInside(AENode* root) {
    const std::set<const AENode*> nodes = RoundTripNodesOf(root);
    int checked = 0;
    for (const AENode* node : nodes) {
        AENode* reference = nullptr;
        if (node->GetNodeType() == AE_NT_COLUMN) {
            reference = const_cast<AENode*>(node)->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr();
        } else if (node->GetNodeType() == AE_NT_PROXY_COLUMN) {
            reference = const_cast<AENode*>(node)->GetAsValueExpr()->GetAsProxyColumn()->GetRelationalExpr();
        } else {
            continue;
        }
        ++checked;
        EXPECT_EQ(nodes.count(reference), 1u) << Testing::CompactAETreeText(const_cast<AENode*>(node));
    }
    return checked;
}

TEST(AECloneRoundTrip, ClonesOfBuiltStatementsAreWholeAndIndependent) {
    Testing::BuilderEngine engine;
    engine.AddTable(u"t", {{u"a"}, {u"b"}, {u"s", DSI::Testing::kVarChar}});
    engine.AddTable(u"u", {{u"x"}, {u"y"}});
    engine.Engine().AddProcedure(Support::SharedPtr<DSIExtProcedure>(new RoundTripProcedure()));
    // The last column says whether the statement holds column references to check.
    const struct {
        const char* sql;
        bool hasReferences;
    } kRoundTripCorpus[] = {
        {"SELECT t.a, u.y FROM t INNER JOIN u ON t.a = u.x WHERE t.b > 1 ORDER BY u.y", true},
        {"SELECT * FROM t LEFT OUTER JOIN u ON t.a = u.x", true},
        {"SELECT a, COUNT(*), SUM(b) FROM t GROUP BY a HAVING SUM(b) > 2", true},
        {"SELECT DISTINCT s FROM t", true},
        {"SELECT d.p, d.q FROM (SELECT a, b + 1 FROM t) AS d (p, q) WHERE d.q < 5", true},
        {"SELECT a FROM t WHERE EXISTS (SELECT * FROM u WHERE u.x = t.a)", true},
        {"SELECT a, (SELECT MAX(y) FROM u WHERE u.x = t.b) FROM t", true},
        {"SELECT a FROM t WHERE b IN (SELECT x FROM u) AND s LIKE 'a%'", true},
        {"SELECT a, CASE WHEN b > 1 THEN 'big' ELSE s END FROM t", true},
        {"SELECT a FROM t UNION SELECT x FROM u UNION ALL SELECT y FROM u", true},
        {"SELECT a FROM t EXCEPT SELECT x FROM u", true},
        {"SELECT a, b FROM t WHERE a = ? ORDER BY 2 DESC", true},
        {"INSERT INTO u SELECT a, b FROM t WHERE s IS NOT NULL", true},
        {"INSERT INTO u VALUES (1, 2), (3, ?)", false},
        {"UPDATE u SET x = y + 1 WHERE y = 2", true},
        {"DELETE FROM t WHERE a NOT IN (SELECT x FROM u)", true},
        {"{CALL proc()}", false},
    };
    for (const auto& c : kRoundTripCorpus) {
        SCOPED_TRACE(c.sql);
        AENode* original = engine.Prepare(c.sql);
        ASSERT_NE(original, nullptr);
        const std::string text = Testing::CompactAETreeText(original);
        const std::string reading = ReadEveryNode(original);
        AutoPtr<AENode> copy(original->Clone());
        EXPECT_EQ(Testing::CompactAETreeText(copy.get()), text);
        EXPECT_EQ(ReadEveryNode(copy.get()), reading);
        EXPECT_EQ(ExpectRoundTripReferencesInside(copy.get()) > 0, c.hasReferences);
        // The clone shares no node with its original.
        const std::set<const AENode*> originalNodes = RoundTripNodesOf(original);
        for (const AENode* node : RoundTripNodesOf(copy.get())) {
            EXPECT_EQ(originalNodes.count(node), 0u);
        }
        // Building the next statement destroys this one; the clone must read on its own.
        engine.Prepare("SELECT 1 FROM u");
        EXPECT_EQ(Testing::CompactAETreeText(copy.get()), text);
        EXPECT_EQ(ReadEveryNode(copy.get()), reading);
    }
}

}  // namespace
}  // namespace Orvex::SQLEngine
