#include "SQLEngine/AETree/Statement/AEStatement.h"

#include <functional>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/ETree/Value/ETValueExpr.h"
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

}  // namespace
}  // namespace Orvex::SQLEngine
