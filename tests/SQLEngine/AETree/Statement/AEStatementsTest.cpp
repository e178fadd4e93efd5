#include "SQLEngine/AETree/Statement/AEStatements.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;

TEST(AEStatements, HoldsStatementsInOrderAndRefusesIndexesPastTheEnd) {
    AEStatements statements;
    EXPECT_EQ(statements.GetCount(), 0u);
    std::vector<AEStatement*> held;
    for (const char16_t* table : {u"t", u"u", u"v"}) {
        AutoPtr<AEStatement> query(
            new AEQuery(AutoPtr<AEQueryOperation>(Testing::MakeTableNode(table, {u"a"}).release())));
        held.push_back(query.get());
        statements.AddStatement(std::move(query));
        EXPECT_EQ(statements.GetCount(), held.size());
    }
    for (size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(statements.GetStatement(i), held[i]);
    }
    EXPECT_EQ(Testing::EngineErrorParams([&] { statements.GetStatement(3); }, "InvalidArgument"),
              (std::vector<std::string>{"AETree\\Statement\\AEStatements", "37"}));
}

}  // namespace
}  // namespace Orvex::SQLEngine
