#include "SQLEngine/AETree/Statement/AEStatement.h"

#include <functional>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/SEInvalidArgumentException.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/DSIExt/DSIExtDataEngineContext.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/DSIExt/ErrorExpectations.h"
#include "tests/SQLEngine/Parser/ParseTreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using Support::SharedPtr;
using Testing::ExpectInvalidOperation;

// A statement over one value, enough to reach every statement behaviour that needs no table.
class ValueStatement : public AEUnaryExprT<AEStatement, AEValueExpr, SharedPtr<AEValueExpr>> {
public:
    explicit ValueStatement(SharedPtr<AEValueExpr> value) : AEUnaryExprT(std::move(value)) {}
    ValueStatement(const ValueStatement& other) = default;
    void Accept(AENodeVisitor&) override {}
    ValueStatement* Clone() const override { return new ValueStatement(*this); }
    AENodeType GetNodeType() const override { return AE_NT_QUERY; }
    Support::orvex_wstring GetLogString() const override { return u"ValueStatement"; }
};

ETParameter* FakeParameter(uintptr_t n) {
    return reinterpret_cast<ETParameter*>(n);
}

TEST(AEStatement, EveryKindDowncastFailsOnTheBaseWithItsName) {
    ValueStatement statement(SharedPtr<AEValueExpr>(new AENull()));
    AEStatement& s = statement;
    const AEStatement& c = statement;
    const std::pair<const char*, std::function<void()>> downcasts[] = {
        {"GetAsAlterTable", [&] { s.GetAsAlterTable(); }},
        {"GetAsCreateIndex", [&] { c.GetAsCreateIndex(); }},
        {"GetAsCreateTable", [&] { s.GetAsCreateTable(); }},
        {"GetAsCreateView", [&] { c.GetAsCreateView(); }},
        {"GetAsDropIndex", [&] { s.GetAsDropIndex(); }},
        {"GetAsDropTable", [&] { c.GetAsDropTable(); }},
        {"GetAsDropView", [&] { s.GetAsDropView(); }},
        {"GetAsGrant", [&] { c.GetAsGrant(); }},
        {"GetAsInsert", [&] { s.GetAsInsert(); }},
        {"GetAsInsertDefaults", [&] { c.GetAsInsertDefaults(); }},
        {"GetAsProcedure", [&] { s.GetAsProcedure(); }},
        {"GetAsQuery", [&] { c.GetAsQuery(); }},
        {"GetAsRevoke", [&] { s.GetAsRevoke(); }},
        {"GetAsSearchedDelete", [&] { c.GetAsSearchedDelete(); }},
        {"GetAsSearchedUpdate", [&] { s.GetAsSearchedUpdate(); }},
        {"GetAsSetCatalog", [&] { c.GetAsSetCatalog(); }},
        {"GetAsSetSchema", [&] { s.GetAsSetSchema(); }},
    };
    for (const auto& [name, call] : downcasts) {
        SCOPED_TRACE(name);
        ExpectInvalidOperation(call, name);
    }
    EXPECT_TRUE(s.IsStatement());
    EXPECT_EQ(s.GetAsStatement(), &s);
    EXPECT_FALSE(s.GetChild(0)->IsStatement());
}

TEST(AEStatement, ParameterNumbersRegisterOnceUntilReset) {
    ValueStatement statement(SharedPtr<AEValueExpr>(new AENull()));
    statement.RegisterETParameter(1, FakeParameter(0x10));
    Testing::ExpectInvalidArgument([&] { statement.RegisterETParameter(1, FakeParameter(0x20)); });
    EXPECT_EQ(statement.GetETParameters().at(1), FakeParameter(0x10));
    statement.RegisterETParameter(65535, FakeParameter(0x30));
    statement.ResetExecutionState();
    EXPECT_TRUE(statement.GetETParameters().empty());
    statement.RegisterETParameter(1, FakeParameter(0x20));
    EXPECT_EQ(statement.GetETParameters().at(1), FakeParameter(0x20));
}

TEST(AEStatement, RetainedNodesLiveUntilResetAndCopiesStartEmpty) {
    SharedPtr<AEValueExpr> value(new AENull());
    ValueStatement statement(value);
    SharedPtr<AEValueExpr> retained(new AENull());
    statement.RetainValueExpr(retained);
    EXPECT_EQ(retained->GetRefCount(), 2);
    AutoPtr<AEBooleanExpr> condition(new AEBooleanTrue());
    statement.RetainBooleanExpr(std::move(condition));
    EXPECT_EQ(condition, nullptr);
    statement.RegisterETParameter(3, FakeParameter(0x10));
    ETValueExpr* const link = reinterpret_cast<ETValueExpr*>(0x40);
    value->SetETValueExpr(link);

    AutoPtr<ValueStatement> copy(statement.Clone());
    EXPECT_TRUE(copy->GetETParameters().empty());
    EXPECT_EQ(retained->GetRefCount(), 2);
    copy->RegisterETParameter(3, FakeParameter(0x20));

    statement.ResetExecutionState();
    EXPECT_EQ(retained->GetRefCount(), 1);
    EXPECT_TRUE(statement.GetETParameters().empty());
    EXPECT_EQ(value->GetETValueExpr(), nullptr);
    // With no table below, the list stays empty and is walked for again on every call.
    EXPECT_TRUE(statement.GetTablesWithNeededColumns().empty());
    EXPECT_TRUE(statement.GetTablesWithNeededColumns().empty());
}

// SELECT t.b FROM t UNION ALL SELECT ... FROM u, where no column of u is read.
TEST(AEStatement, NeededTablesAreListedOnceAndMarked) {
    SharedPtr<DSIExtResultSet> read = Testing::MakeTable(u"", u"", u"t", {u"a", u"b"});
    SharedPtr<DSIExtResultSet> counted = Testing::MakeTable(u"", u"", u"u", {u"c"});
    AutoPtr<AETable> readTable(new AETable(read));
    AETable* readNode = readTable.get();
    AutoPtr<AEValueList> list(new AEValueList());
    list->AddNode(Testing::MakeColumnRef(readNode, 1));
    AutoPtr<AERelationalExpr> left(new AEProject(std::move(readTable), std::move(list)));
    AutoPtr<AERelationalExpr> right(new AETable(counted));
    AEQuery query(AutoPtr<AEQueryOperation>(new AEUnion(std::move(left), std::move(right), true)));

    const std::vector<AETable*>& tables = query.GetTablesWithNeededColumns();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0], readNode);
    const auto& marks = static_cast<Testing::TestTable*>(read.Get())->m_needed;
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0], std::make_pair(uint16_t(1), true));
    EXPECT_TRUE(static_cast<Testing::TestTable*>(counted.Get())->m_needed.empty());
    // Cached: a second call neither walks nor marks again.
    EXPECT_EQ(&query.GetTablesWithNeededColumns(), &tables);
    EXPECT_EQ(marks.size(), 1u);
    query.ResetExecutionState();
    EXPECT_EQ(query.GetTablesWithNeededColumns().size(), 1u);
}

// Read from the tree: every marker node in tree order, whatever the clause, and none for a statement
// without markers; the context refuses a missing statement.
TEST(AEStatement, DynamicParametersAreTheTreesMarkerNodes) {
    Testing::TestContext context = Testing::MakeContext();
    SharedPtr<DSIExtResultSet> data = Testing::MakeTable(u"", u"", u"t", {u"a"});
    AutoPtr<AETable> table(new AETable(data));
    AETable* tableNode = table.get();
    AutoPtr<AEValueList> list(new AEValueList());
    list->AddNode(SharedPtr<AEValueExpr>(new AEParameter(2, false, context.get())));
    list->AddNode(Testing::MakeColumnRef(tableNode, 0));
    list->AddNode(SharedPtr<AEValueExpr>(new AEParameter(1, false, context.get())));
    AEQuery query(AutoPtr<AEQueryOperation>(new AEProject(std::move(table), std::move(list))));

    std::vector<uint16_t> numbers;
    for (AEParameter* parameter : DSIExtDataEngineContext::GetDynamicParameters(&query)) {
        numbers.push_back(parameter->GetParameterIndex());
    }
    EXPECT_EQ(numbers, (std::vector<uint16_t>{2, 1}));

    ValueStatement plain(SharedPtr<AEValueExpr>(new AENull()));
    EXPECT_TRUE(plain.GetDynamicParameters().empty());
    Testing::ExpectError<SEInvalidArgumentException>(
        [] { DSIExtDataEngineContext::GetDynamicParameters(nullptr); }, "InvalidArgument");
}

}  // namespace
}  // namespace Orvex::SQLEngine
