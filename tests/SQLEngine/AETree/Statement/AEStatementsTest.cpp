#include "SQLEngine/AETree/Statement/AEStatements.h"

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;

TEST(AEStatements, HoldsStatementsInOrderAndRefusesIndexesPastTheEnd) {
    AEStatements statements;
    AutoPtr<AEStatement> query(
        new AEQuery(AutoPtr<AEQueryOperation>(Testing::MakeTableNode(u"t", {u"a"}).release())));
    AEStatement* held = query.get();
    statements.AddStatement(std::move(query));
    EXPECT_EQ(statements.GetCount(), 1u);
    EXPECT_EQ(statements.GetStatement(0), held);
    EXPECT_EQ(Testing::EngineErrorParams([&] { statements.GetStatement(1); }, "InvalidArgument"),
              (std::vector<std::string>{"AETree\\Statement\\AEStatements", "37"}));
}

}  // namespace
}  // namespace Orvex::SQLEngine
