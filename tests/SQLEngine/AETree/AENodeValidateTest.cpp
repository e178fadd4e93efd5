// The validation walk: every node that checks itself is reached below nodes that check nothing, and a
// chain of self-checking nodes is validated as deep as it goes on a small stack.
#include <gtest/gtest.h>

#include "SQLEngine/AETree/Boolean/AEBooleanTrue.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AEProject.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "tests/SQLEngine/AETree/AETreeTestSupport.h"
#include "tests/SQLEngine/AETree/SmallStack.h"

namespace Orvex::SQLEngine {
namespace {

using Support::AutoPtr;
using namespace Testing;

// Joins nested on the left, each with a second table on the right; the innermost one is left without
// its condition when asked.
AutoPtr<AERelationalExpr> JoinChain(int joins, bool innermostHasCondition) {
    AutoPtr<AERelationalExpr> chain = MakeTableNode(u"t", {u"a"});
    for (int i = 0; i < joins; ++i) {
        AutoPtr<AERelationalExpr> right = MakeTableNode(u"u", {u"b"});
        if (i == 0 && !innermostHasCondition) {
            chain.reset(new AEJoin(AE_INNER_JOIN, std::move(chain), std::move(right)));
        } else {
            chain.reset(new AEJoin(AE_INNER_JOIN, std::move(chain), std::move(right),
                                   AutoPtr<AEBooleanExpr>(new AEBooleanTrue())));
        }
    }
    return chain;
}

// SELECT t.a FROM (join chain) WHERE TRUE
AutoPtr<AEQuery> QueryOver(AutoPtr<AERelationalExpr> from) {
    AENamedRelationalExpr* first = nullptr;
    for (AENode* node = from.get(); node != nullptr; node = node->GetChild(0)) {
        if (node->GetNodeType() == AE_NT_TABLE) {
            first = node->GetAsRelationalExpr()->GetAsTable();
            break;
        }
    }
    AutoPtr<AEValueList> list(new AEValueList());
    list->AddNode(MakeColumnRef(first, 0));
    AutoPtr<AERelationalExpr> select(
        new AESelect(std::move(from), AutoPtr<AEBooleanExpr>(new AEBooleanTrue())));
    return AutoPtr<AEQuery>(
        new AEQuery(AutoPtr<AEQueryOperation>(new AEProject(std::move(select), std::move(list)))));
}

TEST(AENodeValidate, ReachesAJoinBelowNodesThatCheckNothing) {
    QueryOver(JoinChain(1, true))->Validate();
    AutoPtr<AEQuery> query = QueryOver(JoinChain(1, false));
    EngineErrorParams([&] { query->Validate(); }, "InvalidAET");
    AutoPtr<AEQuery> deeper = QueryOver(JoinChain(3, false));
    EngineErrorParams([&] { deeper->Validate(); }, "InvalidAET");
}

// Each join validates the joins below it, so the chain nests once per join: past the caller's share
// of levels the stack extender carries on.
TEST(AENodeValidate, ALongJoinChainIsValidatedOnASmallStack) {
    constexpr int kJoins = 700;
    RunOnSmallStack([] {
        QueryOver(JoinChain(kJoins, true))->Validate();
        AutoPtr<AEQuery> broken = QueryOver(JoinChain(kJoins, false));
        EngineErrorParams([&] { broken->Validate(); }, "InvalidAET");
    });
}

}  // namespace
}  // namespace Orvex::SQLEngine
