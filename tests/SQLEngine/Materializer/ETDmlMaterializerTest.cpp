// Materializing data changes: the target as a plain table, the source read whole when it reads the
// target, conversions only where a type differs, and the trees run over an in-memory table.
#include "SQLEngine/Materializer/ETDmlMaterializer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "DSI/DSIConnectionPropertyTable.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Statement/AESearchedUpdate.h"
#include "SQLEngine/AETree/Statement/AESetClauseList.h"
#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Relational/ETTable.h"
#include "SQLEngine/ETree/Statement/ETRowCountStatement.h"
#include "SQLEngine/ETree/Statement/ETSetClause.h"
#include "SQLEngine/Materializer/ETOrvexMaterializer.h"
#include "Support/AttributeData.h"
#include "Support/SharedPtr.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/PreparingEngine.h"
#include "tests/SQLEngine/DSIExt/ExecutorTestSupport.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"
#include "tests/SQLEngine/ETree/Statement/MemoryTable.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::CellOf;
using Testing::MemoryTable;
using Testing::ScriptedTextCell;
using Testing::ThrownKey;

// Until the engine builds projections itself, a projection reads its table's rows as they are: enough
// for the SELECT a, b FROM t sources of these tests, which list every column in table order.
class DmlTestMaterializer : public ETOrvexMaterializer {
public:
    using ETOrvexMaterializer::ETOrvexMaterializer;

    AutoPtr<ETRelationalExpr> MaterializeProject(AEProject* node, IPushDownContainer*) override {
        AETable* table = AEUtils::FindFirstNodeOfType(node, AE_NT_TABLE)->GetAsRelationalExpr()->GetAsTable();
        AutoPtr<ETRelationalExpr> rows(new ETTable(table->GetTable(), false));
        node->SetETRelationalExpr(rows.get());
        return rows;
    }
};

class ETDmlMaterializerFixture : public ::testing::Test {
protected:
    ETDmlMaterializerFixture() {
        m_table->m_catalog = u"db";
        m_engine.Engine().AddTable(SharedPtr<DSIExtResultSet>(m_table));
        m_engine.Test().Set(DSI::DSI_CONN_DATA_SOURCE_READ_ONLY,
                            Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"N")));
    }

    // A context made now, reading the connection as it stands.
    void MakeMaterializer() {
        m_materializer.reset();
        m_context.reset(new DSIExtExecutorContext(m_engine.Test().MakeContext(), nullptr));
        m_context->SetWarningListener(&m_warnings);
        m_materializer.reset(new DmlTestMaterializer(m_context.get()));
    }

    SharedPtr<ETStatement> Materialize(const std::string& sql) {
        if (!m_materializer) {
            MakeMaterializer();
        }
        AEStatement* statement = m_engine.Prepare(sql);
        EXPECT_NE(statement, nullptr) << sql;
        return m_materializer->MaterializeStatement(statement);
    }

    // The statement built and run once; its row count.
    int64_t Run(const std::string& sql) {
        SharedPtr<ETStatement> root = Materialize(sql);
        root->GetAsRowCountStatement()->Execute();
        return root->GetAsRowCountStatement()->GetRowCount();
    }

    SharedPtr<MemoryTable> m_table =
        Testing::MakeMemoryTable(u"t", {{u"a"}, {u"b", DSI::Testing::kVarChar, 10}},
                                 {{CellOf(1), ScriptedTextCell("one")}, {CellOf(2), std::nullopt}});
    Testing::PreparingEngine m_engine;
    Testing::WarningCollector m_warnings;
    AutoPtr<DSIExtExecutorContext> m_context;
    AutoPtr<ETOrvexMaterializer> m_materializer;
};

TEST_F(ETDmlMaterializerFixture, InsertOfItsOwnRowsReadsThemAllBeforeWriting) {
    SharedPtr<ETStatement> insert = Materialize("INSERT INTO t SELECT a, b FROM t");
    ASSERT_EQ(insert->GetNodeType(), 78);
    EXPECT_EQ(insert->GetChild(0)->GetNodeType(), 62);
    EXPECT_EQ(insert->GetChild(1)->GetNodeType(), 41);
    insert->GetAsRowCountStatement()->Execute();
    EXPECT_EQ(insert->GetAsRowCountStatement()->GetRowCount(), 2);
    EXPECT_EQ(m_table->m_rows.size(), 4u);
    EXPECT_EQ(m_table->m_rows[2], m_table->m_rows[0]);
    // The tree goes before the statement it was built from.
    insert = nullptr;

    // A data source that calls itself read-only is copied all the same: its own claim does not stop the
    // statement's writes.
    m_engine.Test().Set(DSI::DSI_CONN_DATA_SOURCE_READ_ONLY,
                        Support::AttributeData::MakeNewWString(Support::orvex_wstring(u"Y")));
    MakeMaterializer();
    EXPECT_EQ(Materialize("INSERT INTO t SELECT a, b FROM t")->GetChild(1)->GetNodeType(), 41);
}

TEST_F(ETDmlMaterializerFixture, OnlyASourceColumnOfAnotherTypeIsConverted) {
    // Both columns change type.
    SharedPtr<ETStatement> insert = Materialize("INSERT INTO t (b, a) SELECT a, b FROM t");
    EXPECT_EQ(insert->GetChild(1)->GetNodeType(), 43);
    insert = nullptr;
    insert = Materialize("INSERT INTO t (a, b) SELECT a, b FROM t");
    EXPECT_EQ(insert->GetChild(1)->GetNodeType(), 41);
}

TEST_F(ETDmlMaterializerFixture, DeleteAndDefaultRowsRunOverTheTable) {
    m_table->m_defaults = {CellOf(7), ScriptedTextCell("d")};
    EXPECT_EQ(Run("INSERT INTO t DEFAULT VALUES"), 1);
    EXPECT_EQ(m_table->m_rows.back(), (MemoryTable::Row{CellOf(7), ScriptedTextCell("d")}));
    EXPECT_EQ(Run("DELETE FROM t"), 3);
    EXPECT_TRUE(m_table->m_rows.empty());
}

TEST_F(ETDmlMaterializerFixture, ASetClauseTakesItsColumnsTypeWhereItDiffers) {
    MakeMaterializer();
    AEStatement* statement = m_engine.Prepare("UPDATE t SET b = a, a = a");
    AESearchedUpdate* update = statement->GetAsSearchedUpdate();
    ETTable target(m_table, false);
    update->GetFirstOperand()->SetETRelationalExpr(&target);
    AESetClauseList* clauses = update->GetSecondOperand();
    ETDmlMaterializer dml(m_materializer.get());
    SharedPtr<ETSetClause> converted = dml.MaterializeSetClause(clauses->GetChild(0)->GetAsSetClause());
    EXPECT_EQ(converted->GetColumnNumber(), 1u);
    EXPECT_EQ(converted->GetOperand()->GetNodeType(), 19);
    SharedPtr<ETSetClause> same = dml.MaterializeSetClause(clauses->GetChild(1)->GetAsSetClause());
    EXPECT_EQ(same->GetColumnNumber(), 0u);
    EXPECT_EQ(same->GetOperand()->GetNodeType(), 18);

    EXPECT_EQ(ThrownKey([&] { dml.MaterializeSetClause(nullptr); }), "InvalidArgument");
    EXPECT_EQ(ThrownKey([&] { dml.Materialize(m_engine.Prepare("SELECT a FROM t")); }), "InvalidOperation");
    EXPECT_TRUE(ETDmlMaterializer::IsBaseTable(&target));
    EXPECT_EQ(ThrownKey([] { ETDmlMaterializer::IsBaseTable(nullptr); }), "InvalidArgument");
}

}  // namespace
}  // namespace Orvex::SQLEngine
