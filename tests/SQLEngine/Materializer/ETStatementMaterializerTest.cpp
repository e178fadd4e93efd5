// Materializing whole statements: each kind reaches the materializer that builds its root, the engine's
// refusals, and the executor context's current statement around every attempt.
#include "SQLEngine/Materializer/ETStatementMaterializer.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "SQLEngine/DSIExt/DSIExtExecutorContext.h"
#include "SQLEngine/ETree/Statement/ETDdlStatements.h"
#include "SQLEngine/Materializer/ETDdlMaterializer.h"
#include "SQLEngine/Materializer/ETOrvexMaterializer.h"
#include "Support/SharedPtr.h"
#include "tests/SQLEngine/AEProcessor/AEBuilder/PreparingEngine.h"
#include "tests/SQLEngine/ETree/ETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::SharedPtr;
using Testing::ThrownKey;

class ETStatementMaterializerFixture : public ::testing::Test {
protected:
    ETStatementMaterializerFixture() {
        m_engine.AddTable(u"t", {{u"a"}, {u"b", DSI::Testing::kVarChar, 10}});
        // CREATE TABLE, CREATE and DROP INDEX and DROP TABLE are supported.
        for (const std::pair<int32_t, uint32_t>& info :
             {std::pair<int32_t, uint32_t>{34, 0x1001}, {44, 0x3}, {52, 0x1}}) {
            m_engine.Test().Set(info.first, Support::AttributeData::MakeNewUInt32(info.second));
        }
        m_context.reset(new DSIExtExecutorContext(m_engine.Test().MakeContext(), nullptr));
        m_materializer.reset(new ETOrvexMaterializer(m_context.get()));
    }

    // The root of the statement, built as a result factory builds it.
    SharedPtr<ETStatement> Materialize(const std::string& sql) {
        AEStatement* statement = m_engine.Prepare(sql);
        EXPECT_NE(statement, nullptr) << sql;
        return m_materializer->MaterializeStatement(statement);
    }

    Testing::PreparingEngine m_engine;
    Support::AutoPtr<DSIExtExecutorContext> m_context;
    Support::AutoPtr<ETOrvexMaterializer> m_materializer;
};

TEST_F(ETStatementMaterializerFixture, TableStatementsBecomeTheirRootsAndCheckAgainAtExecution) {
    SharedPtr<ETStatement> create = Materialize("CREATE TABLE n (c INTEGER)");
    ASSERT_EQ(create->GetNodeType(), 75);
    EXPECT_EQ(create->GetAsRowCountStatement()->GetRowCount(), -1);
    // The table is new, so the work reaches the engine, whose base refuses it.
    EXPECT_EQ(ThrownKey([&] { create->GetAsRowCountStatement()->Execute(); }), "FuncNotSupported");

    SharedPtr<ETStatement> drop = Materialize("DROP TABLE t");
    ASSERT_EQ(drop->GetNodeType(), 77);
    EXPECT_EQ(ThrownKey([&] { drop->GetAsRowCountStatement()->Execute(); }), "FuncNotSupported");
    // The table's result set refuses index work by default, after the existence check passed.
    SharedPtr<ETStatement> createIndex = Materialize("CREATE UNIQUE INDEX i ON t (a DESC, b)");
    ASSERT_EQ(createIndex->GetNodeType(), 74);
    EXPECT_EQ(ThrownKey([&] { createIndex->GetAsRowCountStatement()->Execute(); }), "InvalidOperation");
    EXPECT_EQ(m_context->GetStatement(), nullptr);
}

TEST_F(ETStatementMaterializerFixture, AFailedBuildLeavesNoCurrentStatementAndNestingIsRefused) {
    // The engine never runs EXCEPT, so the build fails.
    EXPECT_EQ(ThrownKey([&] { Materialize("SELECT a FROM t EXCEPT SELECT a FROM t"); }), "InvalidOperation");
    EXPECT_EQ(m_context->GetStatement(), nullptr);
    EXPECT_EQ(Materialize("DROP TABLE t")->GetNodeType(), 77);

    AEStatement* other = m_engine.Prepare("DROP TABLE t");
    m_context->SetStatement(other);
    AEStatement* statement = m_engine.Prepare("CREATE TABLE n (c INTEGER)");
    EXPECT_EQ(ThrownKey([&] { m_materializer->MaterializeStatement(statement); }), "InvalidArgument");
    EXPECT_EQ(m_context->GetStatement(), other);
    m_context->SetStatement(nullptr);

    EXPECT_EQ(ThrownKey([&] { m_materializer->MaterializeStatement(nullptr); }), "InvalidArgument");
    EXPECT_EQ(ThrownKey([] { ETStatementMaterializer none(nullptr); }), "InvalidArgument");
    EXPECT_EQ(ThrownKey([] { ETDdlMaterializer none(nullptr); }), "InvalidArgument");
}

TEST_F(ETStatementMaterializerFixture, TheDdlMaterializerTakesOnlyItsOwnKinds) {
    ETDdlMaterializer ddl(m_materializer.get());
    EXPECT_EQ(ThrownKey([&] { ddl.Materialize(m_engine.Prepare("DELETE FROM t")); }), "InvalidOperation");
    EXPECT_EQ(ThrownKey([&] { ddl.Materialize(nullptr); }), "InvalidArgument");
}

}  // namespace
}  // namespace Orvex::SQLEngine
